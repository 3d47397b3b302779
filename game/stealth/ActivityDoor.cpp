/*
 * Implements a door whose opening depends on the scene manager's pop-up result. Activate only
 * marks the door busy and awaiting. Update then polls the pop-up result each frame: a pass
 * switches to the activated state, which opens the door, stops collisions and moves it to depth
 * 295; a failure starts a 2.0 s retry timer whose callback clears busy. The orientation action
 * picks the word that both states add to their sequence names. Enable and disable add and remove
 * the hull in the "ActivityDoor" pool.
 */
#include "game/stealth/ActivityDoor.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/StealthPools.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// The static_assert keeps this literal equal to the hash of "ActivityDoor", so it names the same
// pool as other code that hashes the string.
constexpr std::uint32_t kPoolActivityDoor = 0x8561e826u;
static_assert(kPoolActivityDoor == ka::HashString("ActivityDoor"), "pool name");

struct DoorWord {
    std::uint32_t value;
    char const* word;
};

// Maps an orientation value to the word stored in m_Direction. Values outside the table leave the
// direction unchanged.
DoorWord const kWords[] = {
    {kOrientationUp, "Up"},       {kOrientationDown, "Down"},          {kOrientationLeft, "Left"},
    {kOrientationRight, "Right"}, {ka::HashString("LeftRight"), "LeftRight"}, {ka::HashString("UpDown"), "UpDown"},
};
static_assert(ka::HashString("LeftRight") == 0x7d58e2aeu && ka::HashString("UpDown") == 0xd6376c62u, "door words");

// The constructor builds both states with the door as their owner, which is why the context is
// read as an ActivityDoor.
ActivityDoor& DoorOf(ka::StateBase const& state)
{
    return *state.GetContext<ActivityDoor>();
}

}  // namespace

ActivityDoorIdleState::ActivityDoorIdleState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateIdle)
{
}

void ActivityDoorIdleState::OnEnter()
{
    ActivityDoor& door = DoorOf(*this);
    // Shows only the first frame of the sequence whose name is "Idle" with the direction added.
    HoldFirstFrame(door.GetTileAnimation(), SuffixedHash("Idle", door.m_Direction));
}

ActivityDoorActivatedState::ActivityDoorActivatedState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateActivated)
{
}

void ActivityDoorActivatedState::OnEnter()
{
    ActivityDoor& door = DoorOf(*this);
    ka::TileAnimation* const animation = door.GetTileAnimation();
    if (animation != nullptr) {
        animation->Play(SuffixedHash("Activated", door.m_Direction), 0);
    }
    // The hull stays in its pools; it no longer blocks anyone.
    door.SetCollidable(false);
    if (animation != nullptr) {
        // 0x1270000 with 16 fractional bits is 0x127, which is 295.0.
        animation->SetDepth(Fixed::FromRaw(ActivityDoor::kOpenDepthRaw));
    }
}

KA_DEFINE_TYPE_INFO(ActivityDoor, InteractableBase);

// The retry timer's period is 0x20000 raw, that is 2.0 s, and its callback is OnRetryTimer on this
// door.
ActivityDoor::ActivityDoor(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), m_Direction(), m_bBusy(false), m_bAwaitingResult(false), m_IdleState(*this),
      m_ActivatedState(*this),
      m_RetryTimer(Fixed::FromRaw(kRetryRaw), false,
                   &ka::TimerCallback<ActivityDoor, &ActivityDoor::OnRetryTimer>, this, 0u, false)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
    }
    SetRegistration(kOriginPoint);
    SetCollidable(true);
}

ActivityDoor::~ActivityDoor() = default;

void ActivityDoor::Update(std::uint32_t deltaMs)
{
    InteractableBase::Update(deltaMs);
    if (m_bPaused) {
        return;
    }
    m_RetryTimer.Update(deltaMs);
    // Any result other than 1 or 2, including 0 when there is no scene manager, keeps the door
    // waiting.
    if (!m_bAwaitingResult) {
        return;
    }
    GameSceneManager* const manager = GameSceneManager::Get();
    std::uint32_t const result = manager != nullptr ? manager->m_PopupResult : 0u;
    if (result == kResultPassed) {
        // m_bBusy is cleared only by the retry timer, which only a failure starts, so an opened
        // door can never be activated again.
        m_StateMachine.SwitchToState(kStateActivated);
        m_bAwaitingResult = false;
    } else if (result == kResultFailed) {
        m_bAwaitingResult = false;
        m_RetryTimer.m_rRemaining = m_RetryTimer.m_rPeriod;
        m_RetryTimer.m_bActive = true;
    }
}

bool ActivityDoor::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key != kKeyOrientation) {
        return ka::Entity::HandleAction(key, value);
    }
    // True is returned for every orientation value, whether it matched or not.
    for (DoorWord const& word : kWords) {
        if (word.value == value) {
            m_Direction = word.word;
        }
    }
    return true;
}

void ActivityDoor::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_ActivatedState);
}

bool ActivityDoor::AllowActivation(ka::RTTIBase*)
{
    return !m_bBusy;
}

void ActivityDoor::Activate(ka::RTTIBase*)
{
    m_bAwaitingResult = true;
    m_bBusy = true;
}

void ActivityDoor::OnRetryTimer(std::uint32_t)
{
    // Clears only busy; m_bAwaitingResult stays false until the next Activate.
    m_bBusy = false;
}

void ActivityDoor::EnableImpl()
{
    InteractableBase::EnableImpl();
    // DisableImpl removes the hull from the same pool.
    AddHullToPool(GetContextPool(), kPoolActivityDoor, GetCollisionHull());
    SetCollidable(true);
}

void ActivityDoor::DisableImpl()
{
    InteractableBase::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolActivityDoor, GetCollisionHull());
    SetCollidable(false);
}

}  // namespace game
