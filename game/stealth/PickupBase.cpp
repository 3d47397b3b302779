#include "game/stealth/PickupBase.h"

#include "engine/core/HashString.h"
#include "game/stealth/StealthPools.h"

namespace game {

namespace {

constexpr std::uint32_t kPoolPickup = 0xe30e718cu;  // "PickupBase"

}  // namespace

KA_DEFINE_TYPE_INFO(PickupBase, ka::Character);

PickupBase::PickupBase(ka::ContextPool& pool, ka::TileAnimData* data) : ka::Character(pool, data), m_StateMachine()
{
}

PickupBase::~PickupBase() = default;

void PickupBase::Init()
{
    ka::Character::Init();
    SetStateMachineStates();
    InitStateMachine();
}

void PickupBase::Update(std::uint32_t deltaMs)
{
    m_StateMachine.Update(deltaMs);
}

bool PickupBase::AllowCollect(ka::RTTIBase*)
{
    return true;
}

void PickupBase::Collect(ka::RTTIBase*)
{
    Enable(false);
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
