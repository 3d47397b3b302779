/*
 * Implements the player character that follows a drawn path. The constructor picks the lead's
 * idles animation and idle list, and Init registers three states and starts in idle. Each frame,
 * Update plays sound callbacks from the idles animation, runs the current state, reports animation
 * ends to it, throws a carried spitball on the main animation's trigger, and keeps depth from the
 * hull. Collisions send pickups to TouchPickup, props to TouchInteractable and beds to a scene
 * event, while touch input goes to the current state. Activations, throws and roars set
 * m_AnimSuffix, which PlayAnimation appends to the direction base chosen by SetDirection; Update
 * clears the suffix once that sequence ends or stops.
 */
#include "game/stealth/Player.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/A1Hud.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/Bed.h"
#include "game/stealth/BellBelt.h"
#include "game/stealth/DepthRule.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Pennant.h"
#include "game/stealth/Pig.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/Spitball.h"
#include "game/stealth/StealthPools.h"
#include "game/stealth/StealthUnits.h"

namespace game {

KA_DEFINE_TYPE_INFO(Player, ka::Character);

// Shared by every player, and nothing in this file sets it back to true.
bool Player::s_FirstDoubleSpitballCollectionPerPower = true;

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kPoolPlayer = 0xa92a3ebeu;       // "PlayerCollision"
constexpr std::uint32_t kSoundCallbackKey = 0x0451252cu;
constexpr std::uint32_t kTriggerKey = 0x576deff9u;       // "Trigger"
constexpr std::uint32_t kSpitballName = 0xbfde1000u;     // "Spitball": callback value and point
constexpr std::uint32_t kCategoryEffects = 10u;
constexpr std::uint32_t kStreamedPriority = 50u;

static_assert(kPoolPlayer == ka::HashString("PlayerCollision"), "player pool");
static_assert(kSpitballName == ka::HashString("Spitball"), "spitball name");

// Squares the setting so it can be compared with squared distances without a root; a setting of 40
// gives 1600. Without settings it gives 0, so every strict "closer than" test against it fails.
std::uint32_t SquaredSetting(char const* name)
{
    std::uint32_t const value = ka::Settings::s_pSettings != nullptr ? ka::Settings::s_pSettings->GetU32Value(name) : 0u;
    return value * value;
}

Fixed RealSetting(char const* name)
{
    // Without settings the value is zero, so a speed read from it leaves the player standing.
    return ka::Settings::s_pSettings != nullptr ? ka::Settings::s_pSettings->GetRealValue(name) : Fixed();
}

ka::Vector2 Flat(ka::Vector3 const& v)
{
    return ka::Vector2(v.x, v.y);
}

// What a sound callback of the idles animation plays.
enum class CallbackSound { eEffect, eStreamed, eVoice };

struct SoundCallback {
    char const* value;
    char const* sound;
    CallbackSound how;
};

// Each entry maps a callback value, matched by hashing its first string, to a sound name and the
// way to play it; a value with no entry plays nothing.
SoundCallback const kSoundCallbacks[] = {
    {"SFX_BrummScratchTop", "SFX_BrummoScratchTop", CallbackSound::eEffect},
    {"SFX_BrummScratchSide", "SFX_BrummoScratchSide", CallbackSound::eEffect},
    {"GVBR001", "GVBR001", CallbackSound::eStreamed},
    {"SFX_PelloCap", "SFX_PelloCap", CallbackSound::eEffect},
    {"SFX_PelloFoot", "SFX_PelloFoot", CallbackSound::eEffect},
    {"GVPL001", "GVPL001", CallbackSound::eStreamed},
    {"GVPL085", "GVPL085", CallbackSound::eVoice},
    {"GVPL086", "GVPL086", CallbackSound::eVoice},
    {"GVPL087", "GVPL087", CallbackSound::eVoice},
    {"GVBR075", "GVBR075", CallbackSound::eVoice},
    {"GVBR076", "GVBR076", CallbackSound::eVoice},
    {"GVBR077", "GVBR077", CallbackSound::eVoice},
};

// Without a sound manager nothing plays.
void PlayStreamed(char const* name)
{
    if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
        ka::StreamingSound sound(name, true);
        sound.SetPriority(kStreamedPriority);
        sounds->Play(&sound, kCategoryEffects, true);
    }
}

// Hashes each entry's value on every call and stops at the first match.
void PlayCallbackSound(std::uint32_t value)
{
    for (SoundCallback const& entry : kSoundCallbacks) {
        if (ka::HashString(entry.value) != value) {
            continue;
        }
        switch (entry.how) {
        case CallbackSound::eEffect:
            PlayEffect(entry.sound);
            break;
        case CallbackSound::eStreamed:
            PlayStreamed(entry.sound);
            break;
        case CallbackSound::eVoice:
            PlayVoice(entry.sound);
            break;
        }
        return;
    }
}

// true picks the spitball icon and false the bell belt icon; a missing HUD or icon is skipped.
void ShowHudIcon(bool spitball, bool visible)
{
    if (A1Hud* const hud = A1Hud::Get()) {
        ka::TileAnimation* const icon = spitball ? hud->m_pSpitballIcon : hud->m_pBellBeltIcon;
        if (icon != nullptr) {
            icon->SetVisible(visible);
        }
    }
}

// Only a visible animation counts, so a hidden idles animation left at its last frame does not
// keep signalling an end.
bool Ended(ka::TileAnimation const* animation)
{
    return animation != nullptr && animation->IsVisible() && animation->IsAnimEnded();
}

}  // namespace

// The walking speed and both belt ranges are read from the settings once here.
Player::Player(ka::ContextPool& pool, ka::TileAnimData* data, bool pello)
    : ka::Character(pool, data),
      ka::EventSource<Player>(),
      m_StateMachine(),
      m_bDrawing(false),
      m_pIdlesAnim(nullptr),
      m_IdleState(*this),
      m_CapturedState(*this),
      m_BearRugState(*this),
      m_Hull(),
      m_Path(),
      m_AnimSuffix(),
      m_uBaseSequence(kOrientationRight),
      m_MoveSpeed(RealSetting("PlayerMoveSpeed")),
      m_SavedVelocity(),
      m_IdleSequences(),
      m_uBellBeltUsageDistSq(SquaredSetting("BellBeltUsageDistance")),
      m_uBellBeltAutoDistSq(SquaredSetting("BellBeltAutoDistance")),
      m_pSpitball(nullptr),
      m_SpitballTarget(),
      m_pBellBelt(nullptr),
      m_bPaused(false),
      m_bPello(pello),
      m_pRugPoint(nullptr)
{
    SetRegistration(kOriginPoint);
    A1Scene* const scene = pool.GetScene<A1Scene>();
    if (scene != nullptr) {
        // The scene listens for every event this player fires.
        ka::EventSource<Player>::AddListener(scene);
    }
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->Play(kOrientationRight, 0);
    }
    m_pIdlesAnim = NewWorldAnimation(pool, pello ? "A1_Pello_Idles" : "A1_Brumm_Idles");

    bool const styleOne = scene != nullptr && scene->m_iLevelStyle == 1u;
    char const* const pelloIdles[] = {"Idle3", "Idle1", "Idle2"};
    char const* const brummIdles[] = {"Idle1", "Idle2", "Idle3", "Idle4"};
    // The first of each list is left out in style-1 levels.
    char const* const* const names = pello ? pelloIdles : brummIdles;
    std::size_t const count = pello ? 3u : 4u;
    // For Brumm in a style-1 level, i runs from 1 to 3 and adds Idle2, Idle3 and Idle4; Pello in
    // such a level gets Idle1 and Idle2.
    for (std::size_t i = styleOne ? 1u : 0u; i < count; ++i) {
        m_IdleSequences.Add(ka::HashString(names[i]));
    }
    m_IdleSequences.Reset();
}

Player::~Player()
{
    // Out of the pools while this class's RemoveFromPhysicsEngine still runs.
    Enable(false);
    if (A1Scene* const scene = GetContextPool().GetScene<A1Scene>()) {
        ka::EventSource<Player>::RemoveListener(scene);
    }
    // Each dot goes through PopFrontDot so the rug dot is cleared with it, and each dot's
    // destructor releases the prop it targeted.
    while (!m_Path.empty()) {
        PopFrontDot();
    }
    DeleteWorldAnimation(GetContextPool(), m_pIdlesAnim);
}

void Player::Init()
{
    // The character is set up first. The states are added before the machine starts, so the idle
    // state is already registered when it is entered.
    ka::Character::Init();
    SetStateMachineStates();
    InitStateMachine();
}

void Player::SetStateMachineStates()
{
    m_StateMachine.AddState(&m_IdleState);
    m_StateMachine.AddState(&m_CapturedState);
    m_StateMachine.AddState(&m_BearRugState);
}

void Player::InitStateMachine()
{
    m_StateMachine.InitStateMachine(kStateIdle);
}

PlayerState* Player::GetCurrentState() const
{
    // Null when there is no state or when the state is not a PlayerState; every caller here checks
    // for null.
    return ka::dynamic_downcast<PlayerState>(m_StateMachine.GetCurrentState());
}

std::uint32_t Player::GetStateId() const
{
    ka::StateBase const* const state = m_StateMachine.GetCurrentState();
    return state != nullptr ? state->GetId() : 0u;
}

void Player::SwitchToState(std::uint32_t stateId)
{
    m_StateMachine.SwitchToState(stateId);
}

void Player::Update(std::uint32_t deltaMs)
{
    // These sounds are handled before the pause check, so they still play while paused; the
    // callback is cleared so it plays only once.
    if (m_pIdlesAnim != nullptr && m_pIdlesAnim->IsVisible()) {
        std::uint32_t const value = m_pIdlesAnim->GetCallback(kSoundCallbackKey);
        if (value != 0u) {
            PlayCallbackSound(value);
            m_pIdlesAnim->ClearPendingCallback(kSoundCallbackKey);
        }
    }
    if (m_bPaused) {
        return;
    }
    m_StateMachine.Update(deltaMs);

    ka::TileAnimation* const main = GetTileAnimation();
    // If both animations end in the same frame, the state is told only once.
    if (Ended(main) || Ended(m_pIdlesAnim)) {
        if (PlayerState* const state = GetCurrentState()) {
            state->OnAnimEnd();
        }
    }
    // The trigger is only read while the idles animation is hidden, which is when the main
    // animation is the one on screen.
    bool const idlesHidden = m_pIdlesAnim == nullptr || !m_pIdlesAnim->IsVisible();
    if (main != nullptr && idlesHidden) {
        std::uint32_t const trigger = main->GetCallback(kTriggerKey);
        if (trigger != 0u) {
            // Only the spitball trigger acts: the ball leaves from the "Spitball" point of the
            // current frame towards the target that FireSpitballAt stored. Any other trigger is
            // cleared and ignored.
            if (trigger == kSpitballName && m_pSpitball != nullptr) {
                ka::Vector3 const from = main->GetPoint(kSpitballName, -1, ka::AnimInfo::kCurrentSequence);
                m_pSpitball->FireAt(Flat(from), m_SpitballTarget);
                PlayEffect("SFX_Spitball");
            }
            main->ClearPendingCallback(kTriggerKey);
        }
    }
    // Once the suffixed sequence has ended or stopped, the suffix is dropped so the next
    // PlayAnimation plays the plain walk of the same base.
    if (main != nullptr && (main->IsAnimEnded() || main->GetCurrentSpeed() == Fixed()) &&
        main->m_uCurrentSequenceHash == ka::HashAppend(m_uBaseSequence, m_AnimSuffix.c_str())) {
        m_AnimSuffix.clear();
    }
    // A spitball still flying in any direction is carried; one stopped by a
    // candle or a gong is let go.
    if (m_pSpitball != nullptr && m_pSpitball->IsFired()) {
        ka::Vector3 const velocity = m_pSpitball->GetVelocity();
        if (velocity.x == Fixed() && velocity.y == Fixed()) {
            // The player lets go, and the icon hides, so a new spitball can be collected.
            m_pSpitball = nullptr;
            ShowHudIcon(true, false);
        }
    }
    SetDepth(DepthOfCentre(m_Hull.getPosition().y));
}

void Player::SetPosition(ka::Vector3 const& position)
{
    ka::Character::SetPosition(position);
    // The idles animation follows, so swapping between the two animations does not jump.
    if (m_pIdlesAnim != nullptr) {
        m_pIdlesAnim->SetPosition(position);
    }
}

void Player::SetPosition(ka::Vector2 const& position)
{
    // Keeps the current z.
    SetPosition(ka::Vector3(position.x, position.y, GetPositionReference().z));
}

void Player::AddToPhysicsEngine()
{
    ka::Character::AddToPhysicsEngine();
    // The circle is what the player collides with, not the character's rectangle.
    AddHullToPool(GetContextPool(), kPoolPlayer, &m_Hull);
}

void Player::RemoveFromPhysicsEngine()
{
    ka::Character::RemoveFromPhysicsEngine();
    RemoveHullFromPool(GetContextPool(), kPoolPlayer, &m_Hull);
}

ka::AbstractHull* Player::GetCollisionHull()
{
    return &m_Hull;
}

ka::AbstractHull const* Player::GetCollisionHull() const
{
    return &m_Hull;
}

void Player::InitializePhysics()
{
    ka::Character::InitializePhysics();
    // Binds the circle to the character's particle and collision notifier, with this player as its
    // owner.
    m_Hull.Initialize(&m_Particle, Fixed(1), Fixed(), Fixed(1), &m_CollisionNotifier, this, Fixed(1));
}

// Places the particle at the centre of the collider rectangle and sets the radius to the distance
// from that centre to a corner. For left 10, right 30, top 0 and bottom 40, the centre is (20, 20)
// and the radius is |(-10, -20)|, about 22.36. Without animation info the rectangle is empty.
void Player::SizeCollisionToAnimRect()
{
    ka::Rectangle const rect =
        m_pAnimInfo != nullptr ? m_pAnimInfo->GetRect(m_uCollider, -1, ka::AnimInfo::kCurrentSequence) : ka::Rectangle();
    Fixed const half = Fixed::FromRaw(0x8000);
    ka::Vector3 const target((rect.left + rect.right) * half, (rect.top + rect.bottom) * half, GetPosition().z);
    ka::Vector3& position = m_Particle.m_vPosition;
    if (position.x != target.x || position.y != target.y || position.z != target.z) {
        // The moved flag is only raised when the centre actually changes.
        m_Particle.m_bMoved = true;
    }
    // Moving both positions keeps the velocity.
    m_Particle.m_vPreviousPosition += target - position;
    position = target;
    Fixed const radius = ka::Vector2(rect.left - target.x, rect.top - target.y).magnitude();
    // The radius is only reset, and the projection only marked dirty, when the radius changes.
    if (radius != m_Hull.GetRadius()) {
        m_Hull.SetRadius(radius);
        m_Hull.SetProjectionDirty(true);
    }
    // Stores the character position relative to the hull centre.
    m_vOffset = GetPosition() - target;
}

void Player::OnCollision(ka::CollisionInfo const& info)
{
    // A hull without an owner is ignored. Pickups are checked first, then props, then beds; any
    // other owner does nothing.
    ka::RTTIBase* const other = info.m_pOther != nullptr ? info.m_pOther->GetOwner() : nullptr;
    if (other == nullptr) {
        return;
    }
    if (PickupBase* const pickup = ka::dynamic_downcast<PickupBase>(other)) {
        TouchPickup(pickup);
    } else if (InteractableBase* const prop = ka::dynamic_downcast<InteractableBase>(other)) {
        TouchInteractable(prop);
    } else if (ka::dynamic_downcast<Bed>(other) != nullptr) {
        ka::EventSource<Player>::FireEvent(kEventBed, 0u);
    }
}

void Player::TouchPickup(ka::Character* character)
{
    // A pickup that refuses collection is left alone.
    PickupBase* const pickup = ka::dynamic_downcast<PickupBase>(character);
    if (pickup == nullptr || !pickup->AllowCollect(this)) {
        return;
    }
    A1Scene* const scene = GetContextPool().GetScene<A1Scene>();
    // One spitball and one bell belt can be carried at a time; a second belt is passed over
    // without a sound.
    if (Spitball* const spitball = ka::dynamic_downcast<Spitball>(pickup)) {
        if (m_pSpitball != nullptr) {
            // A second one stays where it lies; the line comes once a run.
            if (s_FirstDoubleSpitballCollectionPerPower) {
                s_FirstDoubleSpitballCollectionPerPower = false;
                if (A1Dialogue const* const dialogue = A1Dialogue::Get()) {
                    PlayVoice(dialogue->m_sNA170);
                }
            }
            return;
        }
        spitball->Collect(this);
        m_pSpitball = spitball;
        ShowHudIcon(true, true);
        if (scene != nullptr) {
            scene->PlayTutorial(kTutorialSpitball);
        }
    } else if (BellBelt* const belt = ka::dynamic_downcast<BellBelt>(pickup)) {
        if (m_pBellBelt != nullptr) {
            return;
        }
        belt->Collect(this);
        m_pBellBelt = belt;
        ShowHudIcon(false, true);
        if (scene != nullptr) {
            scene->PlayTutorial(kTutorialBellBelt);
        }
    } else if (ka::dynamic_downcast<Pennant>(pickup) != nullptr) {
        pickup->Collect(this);
        ka::EventSource<Player>::FireEvent(kEventPennant, 0u);
    }
}

void Player::TouchInteractable(InteractableBase* prop)
{
    if (prop == nullptr) {
        return;
    }
    // A prop that the path does not target was walked into by chance.
    if (!prop->m_bPathTarget) {
        // Only a pig reacts to being walked into.
        if (ka::dynamic_downcast<Pig>(prop) != nullptr && prop->AllowActivation(this)) {
            prop->Activate(this);
        }
        return;
    }
    // The dots up to the first one on a prop were walked.
    while (!m_Path.empty()) {
        // For the dots A, B, C on a prop, and D, the dots A, B and C are popped and D is kept.
        // Without any target dot, every dot goes.
        bool const targeted = m_Path.front()->m_pInteractable != nullptr;
        PopFrontDot();
        if (targeted) {
            break;
        }
    }
    prop->m_bPathTarget = false;
    if (BearRug* const rug = ka::dynamic_downcast<BearRug>(prop)) {
        // A rug that refuses activation is only reached, not used.
        if (rug->AllowActivation(this)) {
            HideUnder(rug);
        }
        return;
    }
    ActivateObject(prop);
}

void Player::HideUnder(BearRug* rug)
{
    // The rug is stored before the switch, so it is in place when the state is entered.
    m_BearRugState.m_pRug = rug;
    m_StateMachine.SwitchToState(kStateBearRug);
}

void Player::CaughtBy(ka::Character* captor)
{
    m_CapturedState.m_pCaptor = captor;
    m_StateMachine.SwitchToState(kStateCaptured);
}

void Player::ActivateObject(InteractableBase* prop)
{
    if (prop == nullptr) {
        return;
    }
    // A refusal plays the sound and leaves the player's suffix and animation unchanged.
    if (!prop->AllowActivation(this)) {
        PlayEffect("SFX_InactiveObject");
        return;
    }
    m_AnimSuffix = "_Activate";
    SwapVisibleAnim(false);
    ka::Vector3 const from = GetPosition();
    ka::Vector3 const to = prop->GetPosition();
    // The heading is four-way: a prop straight below gives 90 degrees (y down), which is the Down
    // base, playing its "_Activate" sequence.
    SetDirection(DegreesOfRadians(ka::atan2(to.y - from.y, to.x - from.x)), true);
    prop->Activate(this);
    bool const door = ka::dynamic_downcast<ActivityDoor>(prop) != nullptr;
    ka::EventSource<Player>::FireEvent(door ? kEventActivityDoor : kEventInteractable, 0u);
}

void Player::FireSpitballAt(ka::Vector2 target, bool voiceWhenEmpty)
{
    // Throwing only happens from the idle state.
    if (GetStateId() != kStateIdle) {
        return;
    }
    // This only aims. The ball leaves later, when Update sees the main animation's "Spitball"
    // trigger, and flies towards the target stored here. A second call while "_Spitball" plays is
    // ignored.
    if (m_pSpitball != nullptr && m_pSpitball->IsCollected() && m_AnimSuffix != "_Spitball") {
        m_SpitballTarget = target;
        m_AnimSuffix = "_Spitball";
        SwapVisibleAnim(false);
        ka::Vector3 const from = GetPosition();
        SetDirection(DegreesOfRadians(ka::atan2(target.y - from.y, target.x - from.x)), false);
        return;
    }
    // The voice plays only when no spitball is carried at all, not when a carried one cannot be
    // thrown yet.
    if (voiceWhenEmpty && m_pSpitball == nullptr) {
        if (A1Dialogue const* const dialogue = A1Dialogue::Get()) {
            PlayVoice(dialogue->m_sNA169);
        }
    }
}

void Player::UseBellBeltOn(ka::Character* enemy, bool automatic)
{
    if (m_pBellBelt == nullptr || enemy == nullptr) {
        return;
    }
    std::uint32_t const distanceSq = SquaredPixelDistance(Flat(enemy->GetPosition()), Flat(GetPosition()));
    // The range is strict: with an automatic range of 40, the limit is 1600, and an enemy exactly
    // 40 pixels away is refused.
    if (distanceSq >= (automatic ? m_uBellBeltAutoDistSq : m_uBellBeltUsageDistSq)) {
        return;
    }
    Enemy* const target = ka::dynamic_downcast<Enemy>(enemy);
    // The belt is only let go, and the event fired, when the enemy is an Enemy and takes it.
    if (target == nullptr || !target->AttemptAttachBellBelt(Flat(GetPosition()))) {
        return;
    }
    ka::EventSource<Player>::FireEvent(kEventBellBelt, 0u);
    m_pBellBelt = nullptr;
    ShowHudIcon(false, false);
}

void Player::Roar(std::uint32_t n)
{
    m_AnimSuffix = "_Activate";
    SwapVisibleAnim(true);
    char const* const roars[] = {"Roar1", "Roar2", "Roar3"};
    // An n outside 1 to 3 still shows the idles animation but starts no roar.
    if (m_pIdlesAnim != nullptr && n >= 1u && n <= 3u) {
        m_pIdlesAnim->Play(ka::HashString(roars[n - 1u]), 0);
    }
}

void Player::Pause()
{
    // Update skips the states while paused, and the velocity is held back until Resume.
    m_bPaused = true;
    m_SavedVelocity = GetVelocity();
    SetVelocity(ka::Vector3());
}

void Player::Resume()
{
    m_bPaused = false;
    SetVelocity(m_SavedVelocity);
}

void Player::OnTriggeredTouch(ka::Vector2 const& position)
{
    // Touches are dropped when there is no current PlayerState.
    if (PlayerState* const state = GetCurrentState()) {
        state->OnTriggeredTouch(position);
    }
}

void Player::OnHeldTouch(ka::Vector2 const& position)
{
    if (PlayerState* const state = GetCurrentState()) {
        state->OnHeldTouch(position);
    }
}

void Player::OnReleasedTouch(ka::Vector2 const& position)
{
    if (PlayerState* const state = GetCurrentState()) {
        state->OnReleasedTouch(position);
    }
}

void Player::SetDirection(Fixed degrees, bool fourWay)
{
    Fixed const d45(45);
    Fixed const d90(90);
    Fixed const d135(135);
    Fixed const d180(180);
    // Degrees grow clockwise because y points down. Four-way: -45 to 45 is Right, above 45 up to
    // 135 is Down, -135 up to -45 is Up, and the rest stays Left.
    std::uint32_t base = kOrientationLeft;
    if (fourWay) {
        if (degrees >= -d45 && degrees <= d45) {
            base = kOrientationRight;
        } else if (degrees > d45 && degrees <= d135) {
            base = kOrientationDown;
        } else if (degrees >= -d135 && degrees < -d45) {
            base = kOrientationUp;
        }
    } else {
        Fixed const half = Fixed::FromRaw(0x168000);  // 22.5
        // The eight-way mode pushes the heading 22.5 away from zero and then bins it in 45-degree
        // steps. For example, 30 becomes 52.5, which is DownRight; 10 becomes 32.5, which is
        // Right; -100 becomes -122.5, which is Up. Anything beyond ±180 after the push stays Left.
        Fixed const b = degrees >= Fixed() ? degrees + half : degrees - half;
        if (b >= -d45 && b <= d45) {
            base = kOrientationRight;
        } else if (b > d45 && b <= d90) {
            base = kOrientationDownRight;
        } else if (b > d90 && b <= d135) {
            base = kOrientationDown;
        } else if (b > d135 && b <= d180) {
            base = kOrientationDownLeft;
        } else if (b >= -d90 && b < -d45) {
            base = kOrientationUpRight;
        } else if (b >= -d135 && b < -d90) {
            base = kOrientationUp;
        } else if (b >= -d180 && b < -d135) {
            base = kOrientationUpLeft;
        }
    }
    std::uint32_t const old = m_uBaseSequence;
    m_uBaseSequence = base;
    ka::TileAnimation* const animation = GetTileAnimation();
    // A new base, a new suffix or a missing animation starts from frame 0.
    if (base != old || animation == nullptr ||
        animation->m_uCurrentSequenceHash != ka::HashAppend(base, m_AnimSuffix.c_str())) {
        PlayAnimation(0u);
        return;
    }
    if (!animation->IsAnimEnded() && animation->GetCurrentSpeed() != Fixed()) {
        return;  // already running
    }
    // A walk that stopped mid-cycle resumes where it stopped.
    std::uint32_t const frame = animation->GetCurrentFrame();
    // A walk stopped on its last frame starts over. With 8 frames, frame 7 gives 0 and frame 3
    // gives 3.
    PlayAnimation(frame + 1u == animation->GetTotalFrames() ? 0u : frame);
}

void Player::PlayAnimation(std::uint32_t frame)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->Play(ka::HashAppend(m_uBaseSequence, m_AnimSuffix.c_str()), static_cast<std::int32_t>(frame), false,
                        false);
    }
}

void Player::SwapVisibleAnim(bool showIdles)
{
    // When both animations exist, exactly one of them is visible.
    if (m_pIdlesAnim != nullptr) {
        m_pIdlesAnim->SetVisible(showIdles);
    }
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(!showIdles);
    }
}

}  // namespace game
