/*
 * Gathers contact flags for a character by linking a notifier into its body hull and its
 * edge-probe hull. The notifiers' callbacks only ever set flags, and only ClearData resets them.
 * Update separately works out which side of the body the probe lies on from the two particles' x
 * positions. Both notifiers point back at this detector, so it must stay at one address while they
 * are linked.
 */
#include "framework/level/SurfaceDetector.h"

#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"

namespace kafw {

SurfaceDetector::SurfaceDetector(ka::RectangleHull* body, ka::RectangleHull* edge)
    : m_pBody(body),
      m_pEdge(edge),
      m_BodyNotifier{this, &ka::HullCallback<SurfaceDetector, &SurfaceDetector::OnCollision>, nullptr},
      m_EdgeNotifier{this, &ka::HullCallback<SurfaceDetector, &SurfaceDetector::OnEdgeCollision>, nullptr},
      m_bCeiling(false),
      m_bGround(false),
      m_bLeft(false),
      m_bRight(false),
      m_bEdgeFree(true),
      m_bProbeLeft(false),
      m_bProbeRight(false)
{
    Register();
}

SurfaceDetector::~SurfaceDetector()
{
    // Each notifier is unlinked from its hull, so the hull no longer holds a notifier that points
    // at a destroyed detector.
    if (m_pBody != nullptr) {
        m_pBody->RemoveNotifier(&m_BodyNotifier);
    }
    if (m_pEdge != nullptr) {
        m_pEdge->RemoveNotifier(&m_EdgeNotifier);
    }
}

void SurfaceDetector::Initialize(ka::RectangleHull* body, ka::RectangleHull* edge)
{
    // A notifier links into one hull's list at a time.
    if (m_pBody != nullptr && m_pBody != body) {
        m_pBody->RemoveNotifier(&m_BodyNotifier);
    }
    if (m_pEdge != nullptr && m_pEdge != edge) {
        m_pEdge->RemoveNotifier(&m_EdgeNotifier);
    }
    m_pBody = body;
    m_pEdge = edge;
    Register();
}

void SurfaceDetector::Register()
{
    if (m_pBody != nullptr) {
        m_pBody->AddNotifier(&m_BodyNotifier);
    }
    if (m_pEdge != nullptr) {
        m_pEdge->AddNotifier(&m_EdgeNotifier);
    }
}

void SurfaceDetector::ClearData()
{
    m_bCeiling = false;
    m_bGround = false;
    m_bLeft = false;
    m_bRight = false;
    m_bEdgeFree = true;
    m_bProbeLeft = false;
    m_bProbeRight = false;
}

void SurfaceDetector::Update(std::uint32_t)
{
    if (m_pBody == nullptr || m_pEdge == nullptr || m_pBody->GetParticle() == nullptr ||
        m_pEdge->GetParticle() == nullptr) {
        return;
    }
    // Example: body x 5.0 and probe x 3.0 give 2.0 > 0, so the probe is left; equal x falls to
    // right. deltaMs is not used.
    m_bProbeLeft = m_pBody->GetParticle()->m_vPosition.x - m_pEdge->GetParticle()->m_vPosition.x > ka::Fixed();
    m_bProbeRight = !m_bProbeLeft;
}

void SurfaceDetector::OnCollision(ka::CollisionInfo const& info)
{
    ka::Fixed const zero;
    // One contact can set two flags: a normal of (0.7, 0.7) marks both ground and a right wall,
    // while a zero component sets neither flag of its pair.
    if (info.m_vNormal.y < zero) {
        m_bCeiling = true;
    } else if (info.m_vNormal.y > zero) {
        m_bGround = true;
    }
    if (info.m_vNormal.x < zero) {
        m_bLeft = true;
    } else if (info.m_vNormal.x > zero) {
        m_bRight = true;
    }
}

void SurfaceDetector::OnEdgeCollision(ka::CollisionInfo const&)
{
    m_bEdgeFree = false;
}

}  // namespace kafw
