// The dots of the path the child draws for the player: each dot is a world
// position with its own frozen "A1_MoveGuide" animation in the scene's world
// engine, showing "Dot", or "End" on the last dot and on a dot dropped onto a
// prop. The player owns its dots; the drawing and walking rules live with the
// player (PlayerPath.cpp).
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <string>

namespace ka {
class ContextPool;
class TileAnimation;
}  // namespace ka

namespace game {

class InteractableBase;

class PathPoint : public ka::Vector2 {
public:
    static constexpr std::int32_t kDepthRaw = 0x1260000;        // 294.0
    static constexpr std::int32_t kTargetDepthRaw = 0x140000;   // 20.0, over the prop

    // The dot at position, shown, holding "End" (SetEnd(false) after "Dot").
    PathPoint(ka::ContextPool& pool, ka::Vector2 const& position);
    // Out of the engine; a targeted prop is no longer a path target.
    virtual ~PathPoint();
    PathPoint(PathPoint const&) = delete;
    PathPoint& operator=(PathPoint const&) = delete;

    // Frame 0 of "End" (true) or of the dot's own sequence (false), flips kept.
    void SetEnd(bool end);
    // Non-null: "End" at depth 20.0; null: the own sequence at depth 294.0.
    void SetInteractable(InteractableBase* prop);

    ka::ContextPool& m_rContextPool;
    ka::TileAnimation* m_pAnim;  // owned; null without the animation data
    std::string m_Sequence;      // "Dot"
    InteractableBase* m_pInteractable;  // not owned; the prop the dot targets
};

// A new animation of the named data in the pool's world engine, anchored at
// "Origin", hidden; null when the pool has no such data.
ka::TileAnimation* NewWorldAnimation(ka::ContextPool& pool, char const* dataName);
// Out of the world engine and deleted; anim becomes null.
void DeleteWorldAnimation(ka::ContextPool& pool, ka::TileAnimation*& anim);

}  // namespace game
