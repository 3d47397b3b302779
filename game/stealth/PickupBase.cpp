/*
 * Runs the life that all pickups share. Init registers the deriving class's states and starts the
 * machine. Update drives the machine, the sparkle timer and the end-of-sequence hook, and
 * collisions are passed to the current state. Enabling puts the hull in the pickup pool and makes
 * it collidable; disabling undoes both.
 */
#include "game/stealth/PickupBase.h"

#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/PickupBaseState.h"
#include "game/stealth/StealthPools.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kPoolPickup = 0xe30e718cu;  // "PickupBase"

}  // namespace

KA_DEFINE_TYPE_INFO(PickupBase, ka::Character);

PickupBase::PickupBase(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data), m_StateMachine(),
      m_SparkleTimer(Fixed(10), true, &ka::TimerCallback<PickupBase, &PickupBase::OnSparkleTimer>, this, 0u, true),
      m_Sparkle(pool, "A1_Sparkle")
{
    // Replaces the 10.0 s construction period at once with a random one.
    SetRandomSparklePeriod(m_SparkleTimer);
}

PickupBase::~PickupBase() = default;

void PickupBase::Init()
{
    ka::Character::Init();
    // The states must be in the machine before InitStateMachine chooses the first of them.
    SetStateMachineStates();
    InitStateMachine();
}

void PickupBase::Update(std::uint32_t deltaMs)
{
    m_StateMachine.Update(deltaMs);
    // A collected pickup is no longer collidable, so it stops sparkling.
    if (IsCollidable()) {
        m_SparkleTimer.Update(deltaMs);
    }
    ka::TileAnimation* const animation = GetTileAnimation();
    if (animation != nullptr && animation->IsAnimEnded()) {
        if (PickupBaseState* const state = GetCurrentState()) {
            state->OnAnimEnd();
        }
    }
}

void PickupBase::OnCollision(ka::CollisionInfo const& info)
{
    if (PickupBaseState* const state = GetCurrentState()) {
        state->OnCollision(info);
    }
}

PickupBaseState* PickupBase::GetCurrentState() const
{
    // Returns null when there is no state yet, or when the current state is not a PickupBaseState.
    return ka::dynamic_downcast<PickupBaseState>(m_StateMachine.GetCurrentState());
}

bool PickupBase::AllowCollect(ka::RTTIBase*)
{
    return true;
}

void PickupBase::Collect(ka::RTTIBase*)
{
    // This goes through DisableImpl, which takes the hull out of the pickup pool and clears
    // collision.
    Enable(false);
}

void PickupBase::OnSparkleTimer(std::uint32_t)
{
    SetRandomSparklePeriod(m_SparkleTimer);
    PlaySparkle(m_Sparkle.Get(), GetCollisionHull()->getPosition());
}

ka::Vector3 PickupBase::GetHighlightPosition()
{
    return GetPosition();
}

void PickupBase::EnableImpl()
{
    ka::Character::EnableImpl();
    AddHullToPool(GetContextPool(), kPoolPickup, GetCollisionHull());
    SetCollidable(true);
}

void PickupBase::DisableImpl()
{
    ka::Character::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolPickup, GetCollisionHull());
    SetCollidable(false);
}

}  // namespace game
