/*
 * Wires the noise toys to the shared interactable base: a table maps each type value to its
 * animation data and sound. The factory asks AnimationOfType for the data, and Init copies the
 * sound once HandleAction has stored the type. Two states drive the toy: idle holds the first
 * frame, while activated plays the sequence, the sound, the event and the badge count. The state
 * ids double as the sequence ids the animation plays.
 */
#include "game/stealth/SimpleInteractable.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/shell/GameSaveGameData.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

struct ToyKind {
    std::uint32_t type;
    char const* animation;
    char const* sound;
};

ToyKind const kToyKinds[] = {
    {0x0d40ea0eu, "A1_Globe", "SFX_SqueakyGlobe"},      {0x0059756fu, "A1_TV", "SFX_TVJibberish"},
    {0x0d0f5e25u, "A1_RubberDucky", "SFX_RubberDucky"}, {0x0e09672bu, "A1_Robot", "SFX_ToyRobot"},
    {0xe892c632u, "A1_StuffedToy", "SFX_TinnyMonster"}, {0x0e01c194u, "A1_Radio", "SFX_EerieRiff"},
};

// Linear search: the first entry with the value wins, and null, when none matches, is what Init
// and AnimationOfType treat as an unknown kind.
ToyKind const* FindKind(std::uint32_t type)
{
    for (ToyKind const& kind : kToyKinds) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

// The state's context is taken to be the toy that owns it and is dereferenced without a check.
SimpleInteractable& Toy(ka::StateBase const& state)
{
    return *state.GetContext<SimpleInteractable>();
}

}  // namespace

SimpleInteractableIdleState::SimpleInteractableIdleState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateIdle)
{
}

void SimpleInteractableIdleState::OnEnter()
{
    HoldFirstFrame(Toy(*this).GetTileAnimation(), InteractableBase::kStateIdle);
}

SimpleInteractableActivatedState::SimpleInteractableActivatedState(ka::Character& owner)
    : InteractableState(owner, InteractableBase::kStateActivated)
{
}

void SimpleInteractableActivatedState::OnEnter()
{
    SimpleInteractable& toy = Toy(*this);
    if (ka::TileAnimation* const animation = toy.GetTileAnimation()) {
        animation->Play(InteractableBase::kStateActivated, 0);
    }
    PlayEffect(toy.m_SoundName);
    toy.ka::EventSource<InteractableBase>::FireEvent(kEventActivated, 0u);
    // Every activation counts, so one toy activated twenty times also reaches the mark.
    CountTowardsBadge(GameSaveGameData::kPropsActivated, SimpleInteractable::kBadgeMark, GameBadge::eGameBadge9);
}

KA_DEFINE_TYPE_INFO(SimpleInteractable, InteractableBase);

SimpleInteractable::SimpleInteractable(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), m_uKind(0u), m_SoundName(), m_IdleState(*this), m_ActivatedState(*this)
{
    SetRegistration(kOriginPoint);
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
        animation->Play(kStateIdle, 0);
    }
    SetCollidable(true);
    m_bAlertsEnemies = true;
}

SimpleInteractable::~SimpleInteractable() = default;

bool SimpleInteractable::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeyType) {
        m_uKind = value;
        return true;
    }
    if (key != kKeyOrientation) {
        return ka::Entity::HandleAction(key, value);
    }
    struct Turn {
        std::uint32_t value;
        int degrees;
    };
    // Values absent from the table leave the rotation as it is but are still reported as handled.
    static Turn const kTurns[] = {{kOrientationRight, 90}, {kOrientationLeft, -90}, {kOrientationUp, 180}};
    for (Turn const& turn : kTurns) {
        if (turn.value == value && GetTileAnimation() != nullptr) {
            GetTileAnimation()->SetZRotation(Fixed(turn.degrees));
        }
    }
    return true;
}

void SimpleInteractable::Init()
{
    InteractableBase::Init();
    // HandleAction must store the type before Init runs; an unknown or missing type leaves the
    // sound empty, so activation is silent, and leaves the fear value as the base set it.
    if (ToyKind const* const kind = FindKind(m_uKind)) {
        m_SoundName = kind->sound;
        m_iFearValue = 2;
    }
}

void SimpleInteractable::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_ActivatedState);
}

char const* SimpleInteractable::AnimationOfType(std::uint32_t type)
{
    ToyKind const* const kind = FindKind(type);
    return kind != nullptr ? kind->animation : "";
}

}  // namespace game
