/*
 * Keeps the animation and the particle in step around each physics step. The constructor builds
 * the animation and picks the collider and registration, and Init resets the particle and joins
 * the engines before the hull is first sized. PrePhysics moves the particle to the centre of the
 * collider rectangle and records the offset back to the animation. PostPhysics adds that offset to
 * the particle's new position. The position itself lives in the animation when there is one and in
 * m_vOwnPosition otherwise.
 */
#include "engine/character/Character.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/PhysicsEngine.h"

namespace ka {

// The header writes these hashes as numbers; these checks fail the build if they stop matching the
// names.
static_assert(Character::kCollisionRect == HashString("Collision"), "collision rectangle name");
static_assert(Character::kFeetPoint == HashString("Feet"), "registration point name");

namespace {

typedef Character::Scalar Scalar;

// 0.5 in 16.16, used for rectangle midpoints.
const Scalar kHalf = Scalar::FromRaw(0x8000);
const Scalar kHullDepth = Scalar(1000);

// A particle at rest at the origin, as a new one is.
void ResetParticle(Particle& particle)
{
    particle.m_vSafePosition = Vector3();
    particle.m_vPreviousPosition = Vector3();
    particle.m_vPosition = Vector3();
    particle.m_rMass = Scalar(1);
    particle.m_rInverseMass = Scalar(1);
    particle.m_bFixed = false;
    particle.m_bMoved = true;
    particle.m_bXAnchored = false;
}

}  // namespace

KA_DEFINE_TYPE_INFO(Character, Entity);

Character::Character(ContextPool& pool, TileAnimData* data)
    : Entity(pool),
      m_Particle(),
      m_CollisionHull(),
      m_CollisionNotifier{nullptr, nullptr, nullptr},
      m_vOffset(),
      m_pAnimation(nullptr),
      m_pAnimInfo(nullptr),
      m_uCollider(0u),
      m_uRegistration(0u),
      m_bCollidable(true),
      m_vOwnPosition()
{
    InitTileAnimation(data);
    SetCollider(kCollisionRect);
    if (m_pAnimInfo != nullptr && m_pAnimInfo->GetPointSeries(kFeetPoint, AnimInfo::kCurrentSequence) != nullptr) {
        SetRegistration(kFeetPoint);
    }
    SetPosition(Vector3());
    // Previous equals position, so the particle starts with zero velocity.
    m_Particle.m_vPreviousPosition = m_Particle.m_vPosition;
}

Character::~Character()
{
    // Here, while this class's DisableImpl is still the one that runs.
    Enable(false);
    UnloadTileAnimation();
}

void Character::Init()
{
    // The particle and hull are set up before the base Init can hand the particle to the physics
    // engine, and sized after, so the first step already sees the frame's rectangle.
    InitializePhysics();
    Entity::Init();
    SizeCollisionToAnimRect();
}

void Character::Update(std::uint32_t) {}

Animation* Character::GetAnimation()
{
    return m_pAnimation;
}

TileAnimation* Character::GetTileAnimation()
{
    return m_pAnimation;
}

void Character::SetPosition(Vector3 const& position)
{
    if (m_pAnimation != nullptr) {
        m_pAnimation->SetPosition(position);
    } else {
        m_vOwnPosition = position;
    }
}

Vector3 Character::GetPosition() const
{
    return GetPositionReference();
}

Vector3 Character::GetPosition()
{
    return GetPositionReference();
}

Vector3 const& Character::GetPositionReference() const
{
    // The reference points into the animation when there is one, so it follows every later
    // SetPosition.
    return m_pAnimation != nullptr ? m_pAnimation->GetPosition() : m_vOwnPosition;
}

void Character::SetPosition(Vector2 const& position)
{
    SetPosition(Vector3(position.x, position.y, GetPositionReference().z));
}

void Character::SetDepth(Scalar depth)
{
    Vector3 const position = GetPositionReference();
    SetPosition(Vector3(position.x, position.y, depth));
}

Scalar Character::GetDepth()
{
    return GetPosition().z;
}

AbstractHull* Character::GetCollisionHull()
{
    return &m_CollisionHull;
}

AbstractHull const* Character::GetCollisionHull() const
{
    return &m_CollisionHull;
}

Vector3 Character::GetVelocity()
{
    // Position (5, 3) with previous (4, 3) gives velocity (1, 0).
    return m_Particle.m_vPosition - m_Particle.m_vPreviousPosition;
}

void Character::SetVelocity(Vector3 velocity)
{
    // Position (10, 0) and velocity (2, 0) leave previous at (8, 0); the position itself does not
    // move.
    m_Particle.m_vPreviousPosition = m_Particle.m_vPosition - velocity;
}

void Character::SetVelocity(Vector2 velocity)
{
    SetVelocity(Vector3(velocity.x, velocity.y, Scalar()));
}

void Character::KillVelocity()
{
    SetVelocity(Vector3(Scalar(), Scalar(), GetVelocity().z));
}

void Character::OnCollision(CollisionInfo const&) {}

void Character::InitializePhysics()
{
    ResetParticle(m_Particle);
    m_CollisionHull.Initialize(&m_Particle, Scalar(1), Scalar(1), Scalar(1), Scalar(), &m_CollisionNotifier, this,
                               kHullDepth);
    // Filled in after Initialize, which is given only the notifier's address.
    m_CollisionNotifier.m_pCallback = &HullCallback<Character, &Character::OnCollision>;
    m_CollisionNotifier.m_pObject = this;
    m_bCollidable = true;
    m_vOffset = Vector3();
}

void Character::AddToAnimationEngine()
{
    AnimationEngine* const engine = m_Pool.GetAnimationEngine();
    if (engine != nullptr && m_pAnimation != nullptr) {
        engine->AddAnimation(m_pAnimation);
    }
}

void Character::RemoveFromAnimationEngine()
{
    AnimationEngine* const engine = m_Pool.GetAnimationEngine();
    if (engine != nullptr && m_pAnimation != nullptr) {
        engine->RemoveAnimation(m_pAnimation);
    }
}

void Character::AddToPhysicsEngine()
{
    PhysicsEngine* const engine = m_Pool.GetPhysicsEngine();
    if (engine != nullptr) {
        engine->AddParticle(&m_Particle);
    }
}

void Character::RemoveFromPhysicsEngine()
{
    PhysicsEngine* const engine = m_Pool.GetPhysicsEngine();
    if (engine != nullptr) {
        engine->RemoveParticle(&m_Particle);
    }
}

void Character::SizeCollisionToAnimRect()
{
    Rectangle const rect =
        m_pAnimInfo != nullptr ? m_pAnimInfo->GetRect(m_uCollider, -1, AnimInfo::kCurrentSequence) : Rectangle();
    // A rectangle from left 2 to right 12 and top -20 to bottom 0 gives target (7, -10) and a 10 x
    // 20 hull; with the animation at (0, 0), the offset becomes (-7, 10, 0).
    Vector3 const target((rect.left + rect.right) * kHalf, (rect.top + rect.bottom) * kHalf, GetPosition().z);
    Vector3& position = m_Particle.m_vPosition;
    if (position.x != target.x || position.y != target.y || position.z != target.z) {
        m_Particle.m_bMoved = true;
    }
    // Moving both positions keeps the velocity.
    m_Particle.m_vPreviousPosition += target - position;
    position = target;
    m_CollisionHull.SetWidth(rect.right - rect.left);
    m_CollisionHull.SetHeight(rect.bottom - rect.top);
    // Animation position minus particle position; PostPhysics adds it back.
    m_vOffset = GetPosition() - target;
}

void Character::PrePhysics()
{
    if (IsEnabled()) {
        SizeCollisionToAnimRect();
    }
}

void Character::PostPhysics()
{
    if (IsEnabled()) {
        // With the offset (-7, 10, 0) and the particle stepped to (8, -10), the animation goes to
        // (1, 0).
        SetPosition(m_Particle.m_vPosition + m_vOffset);
    }
}

void Character::EnableImpl()
{
    AddToAnimationEngine();
    Entity::EnableImpl();
}

void Character::DisableImpl()
{
    RemoveFromAnimationEngine();
    Entity::DisableImpl();
}

void Character::InitTileAnimation(TileAnimData* data)
{
    // Read before unloading, since unloading takes the old animation out of the engine.
    bool const inEngine = IsInitialised() && IsEnabled();
    UnloadTileAnimation();
    // With no data the character is left without an animation, and its position comes from
    // m_vOwnPosition from then on.
    if (data == nullptr) {
        return;
    }
    m_pAnimation = data->CreateCellAnimation();
    m_pAnimInfo = m_pAnimation->GetAnimInfo();
    // Only a character that was live in the engine puts the new animation there.
    if (inEngine) {
        AddToAnimationEngine();
    }
}

void Character::UnloadTileAnimation()
{
    if (m_pAnimation == nullptr) {
        return;
    }
    // An engine must never keep a deleted animation; removing one it does not
    // list does nothing.
    RemoveFromAnimationEngine();
    delete m_pAnimation;
    // Cleared so that later calls see no animation rather than a deleted one.
    m_pAnimation = nullptr;
    m_pAnimInfo = nullptr;
}

void Character::SetCollider(std::uint32_t rectHash)
{
    // Nothing is resized now; the next SizeCollisionToAnimRect reads the new rectangle.
    m_uCollider = rectHash;
}

void Character::SetRegistration(std::uint32_t pointHash)
{
    // Stored even without an animation; only an existing animation is anchored here.
    m_uRegistration = pointHash;
    if (m_pAnimation != nullptr) {
        m_pAnimation->SetAnchor(pointHash);
        m_pAnimation->SetAnchorEnabled(true);
    }
}

void Character::SetCollidable(bool on)
{
    // Through the virtual accessor, so a derived class's own hull is switched.
    AbstractHull* const hull = GetCollisionHull();
    hull->SetCollidable(on);
    // Recorded whichever hull the accessor returned.
    m_bCollidable = on;
}

}  // namespace ka
