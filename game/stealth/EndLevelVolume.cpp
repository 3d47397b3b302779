/*
 * Ends a pennant level through an exit volume. Contact counts only once the scene reports the
 * pennant collected, and a latch makes sure the level end is asked for only once. Attributes
 * choose the arrow's suffix and may add a staircase drawing placed at the volume. Highlight plays
 * and places the arrow from that suffix.
 */
#include "game/stealth/EndLevelVolume.h"

#include "engine/core/ContextPool.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/ExitHighlight.h"
#include "game/stealth/LevelObjectConstants.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// The header's raw offset must stay 30.0 in 16.16.
static_assert(EndLevelVolume::kArrowOffsetRaw == 30 * 65536, "arrow offset");

}  // namespace

KA_DEFINE_TYPE_INFO(EndLevelVolume, kafw::Volume);

EndLevelVolume::EndLevelVolume(ka::ContextPool& pool)
    : kafw::Volume(pool, kPoolTrigger), m_ArrowSuffix(), m_bTriggered(false), m_pStaircaseAnim(),
      m_pHighlightAnim(pool, "A1_UniversalHighlight", OverlayAnimation::kWorld)
{
    PrepareExitHighlight(m_pHighlightAnim.Get());
}

EndLevelVolume::~EndLevelVolume() = default;

bool EndLevelVolume::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeyOrientation) {
        // An orientation without a suffix keeps the one already set, and the key is still
        // consumed.
        if (char const* const suffix = ExitSuffix(value)) {
            m_ArrowSuffix = suffix;
        }
        return true;
    }
    if (key != kKeyStaircase) {
        return kafw::Volume::HandleAction(key, value);
    }
    // Only the staircase value adds a drawing, and only once; any other staircase value is
    // consumed and ignored.
    if (value == kValueStaircase && m_pStaircaseAnim == nullptr) {
        m_pStaircaseAnim.reset(new OverlayAnimation(GetContextPool(), "A1_Staircase", OverlayAnimation::kWorld));
        if (ka::TileAnimation* const staircase = m_pStaircaseAnim->Get()) {
            // The factory has placed the volume already.
            ka::Vector3 const at = GetPosition();
            staircase->SetVisible(true);
            staircase->SetPosition(ka::Vector2(at.x, at.y));
            // A fixed depth rather than one from the depth rule.
            staircase->SetDepth(Fixed(297));
        }
    }
    return true;
}

void EndLevelVolume::OnCollision(ka::CollisionInfo const&)
{
    if (m_bTriggered) {
        return;
    }
    A1Scene* const scene = GetContextPool().GetScene<A1Scene>();
    // The latch is set only with the pennant taken, so the volume stays ready until then.
    if (scene != nullptr && scene->m_bPennantCollected) {
        m_bTriggered = true;
        scene->LevelEndPennant();
    }
}

void EndLevelVolume::Highlight()
{
    ka::TileAnimation* const highlight = m_pHighlightAnim.Get();
    if (highlight == nullptr) {
        return;
    }
    std::uint32_t arrow = 0u;
    ka::Vector2 outward;
    // Without a known suffix the arrow is shown without being played or moved. Example: outward
    // (1, 0) at (100, 50) places the arrow at (130, 50).
    if (ExitArrow(m_ArrowSuffix, arrow, outward)) {
        ka::Vector3 const at = GetPosition();
        ka::Vector2 const step = outward * Fixed::FromRaw(kArrowOffsetRaw);
        highlight->Play(arrow, 0);
        highlight->SetPosition(ka::Vector2(at.x + step.x, at.y + step.y));
    }
    highlight->SetVisible(true);
}

}  // namespace game
