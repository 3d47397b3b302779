/*
 * Fills the detector from contacts reported through a notifier linked to the character's hull.
 * Each ladder-pool contact records the ladder's bounds from its x and y projections. It then
 * either checks a mounted character's vertical span against those bounds, or decides whether and
 * where an unmounted one may mount. SetEnabled keeps the notifier linked exactly while enabled.
 */
#include "framework/level/LadderDetector.h"

#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Interval.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/level/KitMath.h"

namespace kafw {

namespace {

typedef ka::Fixed Fixed;

const ka::Vector2 kXAxis(Fixed(1), Fixed());
const ka::Vector2 kYAxis(Fixed(), Fixed(1));

}  // namespace

// The notifier carries this and calls OnLadderCollision, so copying a detector is deleted.
LadderDetector::LadderDetector()
    : m_Notifier{this, &ka::HullCallback<LadderDetector, &LadderDetector::OnLadderCollision>, nullptr},
      m_pHull(nullptr),
      m_pLadderPool(nullptr),
      m_rLeft(),
      m_rRight(),
      m_rTop(),
      m_rBottom(),
      m_rMountReach(10),
      m_rSpanMargin(-5),
      m_rHorizontalReach(15),
      m_uMountPosition(kBetween),
      m_uMountedFrom(kBetween),
      m_bMounted(false),
      m_bLadderAvailable(false),
      m_bOffLadder(true),
      m_bEnabled(false),
      m_bTouched(false),
      m_bMountAnywhere(false)
{
}

LadderDetector::~LadderDetector()
{
    SetEnabled(false);
}

void LadderDetector::Initialise(ka::RectangleHull* hull, ka::CollisionPool* ladderPool)
{
    // Unlinks from the old hull while m_pHull still names it; after the assignment, SetEnabled
    // would act on the new hull.
    if (m_pHull != hull) {
        SetEnabled(false);
    }
    m_pHull = hull;
    m_pLadderPool = ladderPool;
    SetEnabled(true);
}

void LadderDetector::SetEnabled(bool enabled)
{
    // Also keeps the notifier from being linked twice.
    if (enabled == m_bEnabled || m_pHull == nullptr) {
        return;
    }
    m_bEnabled = enabled;
    if (enabled) {
        m_pHull->AddNotifier(&m_Notifier);
    } else {
        m_pHull->RemoveNotifier(&m_Notifier);
    }
}

void LadderDetector::SetMounted(bool mounted)
{
    m_bMounted = mounted;
    m_uMountedFrom = m_uMountPosition;
}

void LadderDetector::ClearData()
{
    m_bOffLadder = true;
    m_bLadderAvailable = false;
    m_bTouched = false;
}

void LadderDetector::Update(std::uint32_t) {}

void LadderDetector::OnLadderCollision(ka::CollisionInfo const& info)
{
    if (info.m_pOtherPool != m_pLadderPool || info.m_pOther == nullptr || m_pHull == nullptr) {
        return;
    }
    ka::Interval const x = info.m_pOther->getProjection(kXAxis);
    ka::Interval const y = info.m_pOther->getProjection(kYAxis);
    m_rLeft = x.min;
    m_rRight = x.max;
    m_rTop = y.min;
    m_rBottom = y.max;

    ka::Interval const own = m_pHull->getProjection(kYAxis);
    if (m_bMounted) {
        // With a margin of -5 the hull may reach up to 5 past either end. Example: ladder top 100,
        // hull top 96 gives 101 > 100, still on. Only this line clears m_bOffLadder, and ClearData
        // sets it again each frame, so staying on needs a contact every frame.
        if (!m_bMountAnywhere && own.min - m_rSpanMargin > m_rTop && m_rBottom - m_rSpanMargin > own.max) {
            m_bOffLadder = false;
        }
    } else if (m_pHull->GetParticle() != nullptr &&
               Abs(GetLadderHorizontalCenter() - m_pHull->GetParticle()->m_vPosition.x) < m_rHorizontalReach) {
        Fixed const bottom = own.max;
        // Example: ladder 100 to 300, reach 10. Feet at 105 give 95 <= 100, so top. Feet at 292
        // satisfy 292 >= 290, so bottom. Feet at 200 count only with mount anywhere. Top is tested
        // first.
        if (bottom - m_rMountReach <= m_rTop) {
            m_bLadderAvailable = true;
            m_uMountPosition = kTop;
        } else if (bottom >= m_rBottom - m_rMountReach) {
            m_bLadderAvailable = true;
            m_uMountPosition = kBottom;
        } else if (m_bMountAnywhere) {
            m_bLadderAvailable = true;
            m_uMountPosition = kBetween;
        }
    }
    m_bTouched = true;
}

ka::Vector2 LadderDetector::GetLadderCenter() const
{
    return ka::Vector2(GetLadderHorizontalCenter(), GetLadderVerticalCenter());
}

Fixed LadderDetector::GetLadderHorizontalCenter() const
{
    // Half rounds toward zero.
    return Half(m_rLeft + m_rRight);
}

Fixed LadderDetector::GetLadderVerticalCenter() const
{
    return Half(m_rTop + m_rBottom);
}

}  // namespace kafw
