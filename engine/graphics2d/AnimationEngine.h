// The depth-sorted list of animations that a scene, view or menu updates once
// per frame and draws in depth order through one shared render buffer. It
// holds pointers only: owners add an animation after making it and remove it
// before deleting it.
#pragma once

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/graphics2d/RenderBuffer2D.h"

#include <cstdint>
#include <list>
#include <vector>

namespace ka {

class Animation;

// Main thread only. No animation may be removed while Update, Draw or
// FindAnimation runs over the list.
class AnimationEngine {
public:
    typedef std::list<Animation*> AnimationList;

    // Empty; depth and alpha tests on; screen rectangle (-1000, -1000, 32000, 32000).
    AnimationEngine();
    // Frees the list only; the animations belong to their owners.
    virtual ~AnimationEngine();
    AnimationEngine(AnimationEngine const&) = delete;
    AnimationEngine& operator=(AnimationEngine const&) = delete;

    void Init();

    // Inserts before the first listed animation whose depth is greater than
    // the new one's depth rounded down to a whole number, else at the end.
    // Adding an animation twice lists it twice.
    void AddAnimation(Animation* animation);
    // Removes the first entry for it; nothing when it is not listed.
    void RemoveAnimation(Animation* animation);
    bool HasAnimation(Animation* animation) const;

    // Sorts by depth (stable: equal depths keep their order), then updates
    // every listed animation in list order, visible or not.
    void Update(std::uint32_t elapsedMs);
    // Draws the visible animations in list order through the render buffer;
    // those off the screen rectangle release their per-frame resources instead.
    // Sets no matrix: the caller's projection and camera apply.
    void Draw();
    // Draw without the given animations: a layer of the engine that its owner
    // draws apart, later (over a light map, outside the camera). Those left
    // out are not asked whether they are on the screen, nor unloaded.
    void DrawExcept(std::vector<Animation*> const& apart);
    // Draw of the given animations alone, those the engine holds, in the
    // engine's order (not the order given).
    void DrawOnly(std::vector<Animation*> const& only);
    // Sorts, then the first animation (lowest depth first, visible or not)
    // that the point hits (HitTestBounds when useBounds, else HitTest); null
    // when none does.
    Animation* FindAnimation(Vector2 const& point, bool useBounds);

    AnimationList const& GetAnimations() const { return m_Animations; }
    RenderBuffer2D& GetRenderBuffer() { return m_RenderBuffer; }

    // Owners may change these three before drawing.
    bool m_bDepthTest;  // GL depth test, less or equal
    bool m_bAlphaTest;  // GL alpha test: texels of alpha 0.01 or less are dropped
    Rectangle m_ScreenRect;  // animations outside it are not drawn

private:
    void Sort();
    // Draw of the animations whose presence in the list equals listed.
    void DrawWhere(std::vector<Animation*> const* list, bool listed);

    AnimationList m_Animations;
    RenderBuffer2D m_RenderBuffer;
};

}  // namespace ka
