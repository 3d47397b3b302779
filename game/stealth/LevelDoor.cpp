/*
 * Runs a level door. Level data marks it as the exit, sets a staircase depth and picks the facing
 * suffix and flips; Init closes it. When an exit door is touched, the scene decides what happens.
 * Without the pennant the scene reports an early exit; with it the door opens once, drops its
 * highlight, plays the flourish and ends the level. The highlight ring, placed at the hull at
 * depth 297.0, can show an arrow pushed 7.0 units outward.
 */
#include "game/stealth/LevelDoor.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/AbstractHull.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/ExitHighlight.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/StealthPools.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// These checks tie the header's constants to their hashed names at compile time.
static_assert(LevelDoor::kKeyExit == ka::HashString("exit"), "exit attribute");
static_assert(LevelDoor::kValueTrue == ka::HashString("True"), "True");
static_assert(LevelDoor::kValueStaircase == ka::HashString("Staircase"), "Staircase");
static_assert(LevelDoor::kPoolLevelDoor == ka::HashString("LevelDoor"), "pool name");
static_assert(LevelDoor::kDepthRaw == 297 * 65536 && LevelDoor::kArrowOffsetRaw == 7 * 65536, "door depths");

// Where a door turns to face the other way: across the screen's middle
// row, and its middle column (160.0 on 320-wide screens, else 240.0).
Fixed const kMiddleY = Fixed(140);
Fixed const kNarrowMiddleX = Fixed(160);
Fixed const kWideMiddleX = Fixed(240);

bool IsNarrowScreen()
{
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    // With no screen manager, the screen counts as wide.
    return screen != nullptr && screen->GetDeviceWidth() == 320u;
}

}  // namespace

KA_DEFINE_TYPE_INFO(LevelDoor, ka::Character);

LevelDoor::LevelDoor(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data), m_bOpened(false), m_Direction(), m_bExit(false),
      m_pHighlight(pool, "A1_UniversalHighlight", OverlayAnimation::kWorld),
      m_pFlourish(pool, "A1_DoorFlourish", OverlayAnimation::kWorld)
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->SetVisible(true);
    }
    SetRegistration(kOriginPoint);
    SetCollidable(true);
    PrepareExitHighlight(m_pHighlight.Get());
    if (ka::TileAnimation* const flourish = m_pFlourish.Get()) {
        HoldFirstFrame(flourish, ka::HashString("Idle"));
        flourish->SetDepth(Fixed(11));
    }
}

LevelDoor::~LevelDoor() = default;

void LevelDoor::Init()
{
    ka::Character::Init();
    // Close plays its sequence and "SFX_DoorClose", so every door starts closed.
    Close();
}

void LevelDoor::Update(std::uint32_t) {}

bool LevelDoor::HandleAction(std::uint32_t key, std::uint32_t value)
{
    ka::TileAnimation* const animation = GetTileAnimation();
    switch (key) {
    case kKeyExit:
        // Only "True" sets the exit flag, and nothing clears it.
        if (value == kValueTrue) {
            m_bExit = true;
        }
        return true;
    case kKeyStaircase:
        // After the factory's depth rule, so a staircase keeps this depth.
        if (value == kValueStaircase && animation != nullptr) {
            animation->SetDepth(Fixed::FromRaw(kDepthRaw));
        }
        return true;
    case kKeyOrientation:
        break;
    default:
        return ka::Entity::HandleAction(key, value);
    }
    // An orientation with no suffix is ignored, leaving the direction and flips as they were.
    char const* const suffix = ExitSuffix(value);
    if (suffix == nullptr) {
        return true;
    }
    // Stored before the animation check, so Open, Close and Highlight's arrow follow it.
    m_Direction = suffix;
    ka::Vector3 const at = GetPosition();
    bool const narrow = IsNarrowScreen();
    if (animation == nullptr) {
        return true;
    }
    switch (value) {
    case kOrientationLeft:
        // Example: a left door at y 200 is past 140.0 and flips vertically; at y 100 it keeps its
        // look.
        if (at.y > kMiddleY) {
            animation->SetVFlip(true);
        }
        break;
    case kOrientationRight:
        if (at.y < kMiddleY) {
            animation->SetVFlip(true);
        }
        break;
    case kOrientationUp:
        // Example: on a screen not 320 wide, an up door at x 200 lies below 240.0 and flips
        // horizontally.
        if ((narrow && at.x < kNarrowMiddleX) || at.x < kWideMiddleX) {
            animation->SetHFlip(true);
        }
        break;
    // Down, and any other orientation that has a suffix, takes this rule.
    default:  // "Down"
        if ((narrow && at.x > kNarrowMiddleX) || at.x > kWideMiddleX) {
            animation->SetHFlip(true);
        }
        break;
    }
    return true;
}

void LevelDoor::OnCollision(ka::CollisionInfo const&)
{
    // Doors that are not exits ignore touches, and an opened door ignores every later one.
    if (!m_bExit || m_bOpened) {
        return;
    }
    A1Scene* const scene = GetContextPool().GetScene<A1Scene>();
    if (scene == nullptr) {
        return;
    }
    // The door stays closed, so each touch before the pennant is collected reports again.
    if (!scene->m_bPennantCollected) {
        scene->ExitDoorTooEarly();
        return;
    }
    // Set before opening so that touches during the opening return early.
    m_bOpened = true;
    Highlight(false);
    Open();
    scene->LevelEndPennant();
}

void LevelDoor::Open()
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->Play(SuffixedHash("Open", m_Direction), 0);
    }
    if (ka::TileAnimation* const flourish = m_pFlourish.Get()) {
        // The flourish moves to the door's position on each opening.
        flourish->SetPosition(GetPosition());
        flourish->SetVisible(true);
        flourish->Play(ka::HashString("Idle"), 0);
    }
    PlayEffect("SFX_DoorOpen");
}

void LevelDoor::Close()
{
    if (ka::TileAnimation* const animation = GetTileAnimation()) {
        animation->Play(SuffixedHash("Close", m_Direction), 0);
    }
    PlayEffect("SFX_DoorClose");
}

void LevelDoor::Highlight(bool on)
{
    ka::TileAnimation* const highlight = m_pHighlight.Get();
    if (highlight == nullptr) {
        return;
    }
    ka::Vector3 const hull = GetCollisionHull()->getPosition();
    highlight->SetPosition(ka::Vector2(hull.x, hull.y));
    // The ring takes the door's depth whether it is shown or hidden.
    highlight->SetDepth(Fixed::FromRaw(kDepthRaw));
    highlight->SetVisible(on);
    if (!on) {
        // A hidden ring holds its current frame with its flips kept.
        highlight->Hold(highlight->GetHFlip(), highlight->GetVFlip());
        return;
    }
    std::uint32_t arrow = 0u;
    ka::Vector2 outward;
    // Example: an outward direction of (0, -1) plays the arrow and moves the ring to y minus 7.0.
    // With no arrow for the direction, the ring stays at the hull with its current sequence.
    if (ExitArrow(m_Direction, arrow, outward)) {
        highlight->Play(arrow, 0);
        ka::Vector3 const from = highlight->GetPosition();
        ka::Vector2 const step = outward * Fixed::FromRaw(kArrowOffsetRaw);
        highlight->SetPosition(ka::Vector2(from.x + step.x, from.y + step.y));
    }
}

void LevelDoor::EnableImpl()
{
    ka::Character::EnableImpl();
    // Doors join only the "LevelDoor" pool, none of the prop pools.
    AddHullToPool(GetContextPool(), kPoolLevelDoor, GetCollisionHull());
    SetCollidable(true);
}

void LevelDoor::DisableImpl()
{
    ka::Character::DisableImpl();
    RemoveHullFromPool(GetContextPool(), kPoolLevelDoor, GetCollisionHull());
    SetCollidable(false);
}

}  // namespace game
