// The invisible exit of a pennant level, a volume in the pool "Trigger"
// (which meets only the player). Once every pennant is taken the scene shows
// its arrow, standing outside and pointing in, and the first contact after
// that ends the level; earlier contacts do nothing. It may carry a
// staircase drawing.
#pragma once

#include "framework/level/Volume.h"
#include "game/stealth/OverlayAnimation.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class EndLevelVolume : public kafw::Volume {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kKeyStaircase = 0xa4c66e86u;    // staircase attribute
    static constexpr std::uint32_t kValueStaircase = 0xec4f31e4u;  // "Staircase"
    // The arrow stands this far outside the volume's position.
    static constexpr std::int32_t kArrowOffsetRaw = 0x1e0000;  // 30.0

    // The arrow ("A1_UniversalHighlight") waits hidden in the world's engine.
    explicit EndLevelVolume(ka::ContextPool& pool);
    ~EndLevelVolume() override;

    // The orientation (the arrow's suffix) and the staircase; the rest goes
    // to the volume.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // Ends the level at the first contact after the last pennant.
    void OnCollision(ka::CollisionInfo const& info) override;
    // Shows the arrow, placed and pointing by the suffix.
    void Highlight();

    std::string m_ArrowSuffix;  // "_R", "_D", "_L", "_U" or empty
    bool m_bTriggered;          // the level end has been asked for
    std::unique_ptr<OverlayAnimation> m_pStaircaseAnim;  // "A1_Staircase"; null without one
    OverlayAnimation m_pHighlightAnim;
};

}  // namespace game
