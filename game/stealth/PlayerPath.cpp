// The path the child draws for the player: its dots, how strokes make them
// and how the player walks them.
#include "game/stealth/PlayerPath.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/BearRug.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/LevelObjectConstants.h"
#include "game/stealth/Pig.h"
#include "game/stealth/Player.h"
#include "game/stealth/PropEffects.h"
#include "game/stealth/SlidingLadder.h"
#include "game/stealth/StealthUnits.h"
#include "game/stealth/Train.h"

#include <cmath>
#include <cstdint>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kPoolInteractable = 0x382a7fceu;  // "InteractableBase"
constexpr std::uint32_t kStartStrokeDistSq = 624u;        // closer than 25 pixels to the player
constexpr std::uint32_t kContinueStrokeDistSq = 400u;     // closer than 20 pixels to the last dot
constexpr std::uint32_t kTooCloseDistSq = 120u;           // under 11 pixels: no dot
// Squared limits (about 17.3 pixels, or 22.4 for doors) beyond which the new dot is placed only 11
// pixels along.
constexpr std::uint32_t kStepDistSq = 300u;
constexpr std::uint32_t kDoorStepDistSq = 500u;
constexpr std::int64_t kStepRaw = 0xB0000;                // 11.0
// The last dot has to be approached more closely than the dots before it.
constexpr std::uint32_t kReachedLastDistSq = 40u;
constexpr std::uint32_t kReachedDistSq = 50u;

static_assert(kPoolInteractable == ka::HashString("InteractableBase"), "prop pool");

ka::Vector2 Flat(ka::Vector3 const& v)
{
    return ka::Vector2(v.x, v.y);
}

ka::Vector3 Raised(ka::Vector2 const& v)
{
    return ka::Vector3(v.x, v.y, Fixed());
}

// One component of the 11-pixel step from a difference d of a squared length.
Fixed StepComponent(Fixed d, float inverseLength)
{
    float const unit = static_cast<float>(d.GetRaw()) * (1.0f / 65536.0f) * inverseLength;
    std::int64_t const raw = static_cast<std::int64_t>(std::trunc(static_cast<double>(unit) * 65536.0));
    return Fixed::FromRaw(static_cast<std::int32_t>((raw * kStepRaw) >> 16));
}

}  // namespace

// ---- Dots ------------------------------------------------------------------------

ka::TileAnimation* NewWorldAnimation(ka::ContextPool& pool, char const* dataName)
{
    // The animation is owned by the caller and must go through DeleteWorldAnimation. It starts
    // hidden, anchored at the origin point and registered with the engine when one exists. It is
    // null when the data is missing.
    ka::AnimDataMap* const cache = pool.GetAnimDataMap();
    ka::TileAnimData* const data = cache != nullptr ? cache->GetAnimData(dataName) : nullptr;
    if (data == nullptr) {
        return nullptr;
    }
    ka::TileAnimation* const animation = new ka::TileAnimation(data);
    animation->SetAnchor(kOriginPoint);
    animation->SetAnchorEnabled(true);
    animation->SetVisible(false);
    if (ka::AnimationEngine* const engine = pool.GetAnimationEngine()) {
        engine->AddAnimation(animation);
    }
    return animation;
}

void DeleteWorldAnimation(ka::ContextPool& pool, ka::TileAnimation*& anim)
{
    // The pointer is nulled, so a second call sees null and does nothing.
    if (anim == nullptr) {
        return;
    }
    if (ka::AnimationEngine* const engine = pool.GetAnimationEngine()) {
        engine->RemoveAnimation(anim);
    }
    delete anim;
    anim = nullptr;
}

PathPoint::PathPoint(ka::ContextPool& pool, ka::Vector2 const& position)
    : ka::Vector2(position),
      m_rContextPool(pool),
      m_pAnim(NewWorldAnimation(pool, "A1_MoveGuide")),
      m_Sequence("Dot"),
      m_pInteractable(nullptr)
{
    if (m_pAnim != nullptr) {
        m_pAnim->SetVisible(true);
        m_pAnim->SetPosition(ka::Vector3(position.x, position.y, Fixed::FromRaw(kDepthRaw)));
    }
    // A new dot holds the first frame of "Dot".
    SetEnd(false);
}

PathPoint::~PathPoint()
{
    DeleteWorldAnimation(m_rContextPool, m_pAnim);
    // Releases the prop's target flag, so the prop can be targeted again.
    if (m_pInteractable != nullptr) {
        m_pInteractable->m_bPathTarget = false;
    }
}

void PathPoint::SetEnd(bool end)
{
    HoldFirstFrame(m_pAnim, end ? ka::HashString("End") : ka::HashString(m_Sequence.c_str()));
}

void PathPoint::SetInteractable(InteractableBase* prop)
{
    m_pInteractable = prop;
    // A target dot shows "End" and is drawn at the target depth; clearing the prop reverts both.
    SetEnd(prop != nullptr);
    if (m_pAnim != nullptr) {
        m_pAnim->SetDepth(Fixed::FromRaw(prop != nullptr ? kTargetDepthRaw : kDepthRaw));
    }
}

// ---- The player's path --------------------------------------------------------------

void Player::PopFrontDot()
{
    // Must not be called on an empty path.
    PathPoint* const dot = m_Path.front();
    m_Path.pop_front();
    // The rug dot goes with its dot, so no later stroke writes through it.
    if (dot == m_pRugPoint) {
        m_pRugPoint = nullptr;
    }
    delete dot;
}

void Player::ClearMoveQueue()
{
    while (!m_Path.empty()) {
        PopFrontDot();
    }
}

void Player::StartStroke(ka::Vector2 const& position)
{
    // A stroke starting at the player replaces the whole path; one starting at the last dot
    // continues it.
    if (SquaredPixelDistance(position, Flat(GetPosition())) <= kStartStrokeDistSq) {
        m_bDrawing = true;
        m_pRugPoint = nullptr;
        ClearMoveQueue();
    } else if (!m_Path.empty() && SquaredPixelDistance(position, *m_Path.back()) < kContinueStrokeDistSq) {
        m_bDrawing = true;
    }
}

void Player::ExtendStroke(ka::Vector2 const& position)
{
    if (!m_bDrawing) {
        return;
    }
    // The path holds at most 45 dots, and reaching that ends the stroke.
    if (m_Path.size() >= kMaxPathDots) {
        m_bDrawing = false;
        return;
    }
    if (AttemptMovePoint(position)) {
        return;
    }
    // Slide along what blocks the stroke: each axis on its own.
    ka::Vector2 const last = m_Path.empty() ? Flat(GetPosition()) : *m_Path.back();
    if (AttemptMovePoint(ka::Vector2(last.x, position.y))) {
        return;
    }
    AttemptMovePoint(ka::Vector2(position.x, last.y));
}

bool Player::AttemptMovePoint(ka::Vector2 target)
{
    ka::Vector2 const from = m_Path.empty() ? Flat(GetPosition()) : *m_Path.back();
    ka::CollisionPoolMap* const pools = GetContextPool().GetCollisionPoolMap();
    ka::CollisionPool* const pool = pools != nullptr ? pools->GetPool(kPoolInteractable) : nullptr;
    ka::Vector3 hit;
    // Traces from the last dot, or from the player, through the prop pool to find the first prop
    // the segment crosses.
    ka::AbstractHull* const hull = pool != nullptr ? pool->Trace(Raised(from), Raised(target), hit) : nullptr;
    InteractableBase* const prop = hull != nullptr ? ka::dynamic_downcast<InteractableBase>(hull->GetOwner()) : nullptr;
    bool const rug = ka::dynamic_downcast<BearRug>(prop) != nullptr;

    ka::Vector2 point = target;
    bool snapped = false;
    if (prop != nullptr) {
        if (prop->m_bPathTarget) {
            ka::TileAnimation const* const art = prop->GetTileAnimation();
            // A prop that is already a target refuses a point inside its art, unless it is a rug.
            if (art != nullptr && art->HitTest(target) && !rug) {
                return false;
            }
        } else if (prop->AllowActivation(this) || (!rug && ka::dynamic_downcast<Pig>(prop) == nullptr &&
                                                    ka::dynamic_downcast<Train>(prop) == nullptr)) {
            // The dot snaps to the prop's hull centre when the prop allows activation, or when it
            // is none of rug, pig or train.
            point = Flat(prop->GetCollisionHull()->getPosition());
            snapped = true;
        }
    }

    bool const door = ka::dynamic_downcast<ActivityDoor>(prop) != nullptr;
    std::uint32_t const distanceSq = SquaredPixelDistance(point, from);
    bool stepped = false;
    // From (0, 0) to (30, 40) the squared distance is 2500, which is over 300, so the dot lands at
    // (6.6, 8.8) and the snap to the prop is dropped.
    if (distanceSq > (door ? kDoorStepDistSq : kStepDistSq)) {
        float const inverseLength = static_cast<float>(1.0 / std::sqrt(static_cast<double>(static_cast<float>(distanceSq))));
        point = ka::Vector2(from.x + StepComponent(point.x - from.x, inverseLength),
                            from.y + StepComponent(point.y - from.y, inverseLength));
        snapped = false;
        stepped = true;
    }
    // A point under 11 pixels away adds no dot but still counts as accepted, so the stroke goes
    // on.
    if (!stepped && distanceSq <= kTooCloseDistSq && !snapped) {
        return true;
    }
    A1Scene* const scene = GetContextPool().GetScene<A1Scene>();
    if (scene != nullptr && !scene->HasLineOfSight(Raised(from), Raised(point), true, true)) {
        // Only a snapped door or sliding ladder may be reached through a blocked line of sight.
        bool const passes = snapped && (door || ka::dynamic_downcast<SlidingLadder>(prop) != nullptr);
        if (!passes) {
            return false;
        }
    }
    if (prop == nullptr && m_pRugPoint != nullptr) {
        // Drawing on past a rug, away from any prop, gives the rug up.
        if (m_pRugPoint->m_pInteractable != nullptr) {
            m_pRugPoint->m_pInteractable->m_bPathTarget = false;
        }
        m_pRugPoint->SetInteractable(nullptr);
        m_pRugPoint = nullptr;
    }
    // The previous last dot stops showing "End" unless it marks a prop.
    if (!m_Path.empty() && m_Path.back()->m_pInteractable == nullptr) {
        m_Path.back()->SetEnd(false);
    }
    PathPoint* const dot = new PathPoint(GetContextPool(), point);
    m_Path.push_back(dot);
    dot->SetEnd(true);
    if (snapped) {
        prop->m_bPathTarget = true;
        dot->SetInteractable(prop);
        if (rug) {
            m_pRugPoint = dot;
        }
    }
    return true;
}

void Player::FollowPath(std::uint32_t deltaMs)
{
    if (m_Path.empty()) {
        SetVelocity(ka::Vector2());
        // The idle timer only advances, and the frame only holds, when no suffixed sequence is
        // playing.
        if (m_AnimSuffix.empty()) {
            if (ka::TileAnimation* const animation = GetTileAnimation()) {
                animation->Hold(animation->GetHFlip(), animation->GetVFlip());
            }
            m_IdleState.m_IdleTimer.Update(deltaMs);
        }
        return;
    }
    PathPoint const& front = *m_Path.front();
    ka::Vector2 const position = Flat(GetPosition());
    ka::Vector2 const delta = front - position;
    std::uint32_t const reach = m_Path.size() == 1u ? kReachedLastDistSq : kReachedDistSq;
    if (SquaredPixelDistance(front, position) < reach) {
        // The target dot is kept and the velocity is left as it was, so the player walks on until
        // touching the prop pops the dot.
        if (front.m_pInteractable != nullptr && front.m_pInteractable->m_bPathTarget) {
            return;  // walks on until it touches the prop
        }
        PopFrontDot();
        if (m_Path.empty()) {
            SetVelocity(ka::Vector2());
            m_IdleState.RestartIdleTimer();
        }
        return;
    }
    // The "Idle" suffix does not block walking; it is cleared like the empty one.
    if (!m_AnimSuffix.empty() && m_AnimSuffix != "Idle") {
        SetVelocity(ka::Vector2());  // no walking while a throw or an activation plays
        return;
    }
    m_AnimSuffix.clear();
    SwapVisibleAnim(false);
    ka::Vector2 direction;
    // A zero delta gives no direction, so the velocity is zero.
    if (!delta.safeNormalize(direction)) {
        direction = ka::Vector2();
    }
    SetVelocity(direction * m_MoveSpeed);
    SetDirection(DegreesOfRadians(ka::atan2(delta.y, delta.x)), false);
}

}  // namespace game
