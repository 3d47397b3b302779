/*
 * Keeps a list of animation pointers in depth order and draws the visible, on-screen ones in list
 * order through one shared render buffer, under depth and alpha test state that it sets and clears
 * itself. AddAnimation places a new item only roughly, by whole depth. The stable Sort run by
 * Update and FindAnimation puts it in exact order. DrawExcept and DrawOnly both go through
 * DrawWhere, which filters the same loop by whether each item is in a given vector.
 */
#include "engine/graphics2d/AnimationEngine.h"

#include "engine/graphics2d/Animation.h"
#include "engine/graphics2d/GLTexture.h"

#include <GLES/gl.h>

#include <algorithm>

namespace ka {

namespace {

constexpr FixedPoint<long, 16u>::RawType kWholeMask = ~FixedPoint<long, 16u>::RawType(0xFFFF);
// 0.01: texels this transparent are dropped and write no depth.
constexpr GLfixed kAlphaReference = 655;

}  // namespace

AnimationEngine::AnimationEngine()
    : m_bDepthTest(true),
      m_bAlphaTest(true),
      m_ScreenRect(FixedPoint<long, 16u>(-1000), FixedPoint<long, 16u>(-1000), FixedPoint<long, 16u>(32000),
                   FixedPoint<long, 16u>(32000))
{
}

AnimationEngine::~AnimationEngine() = default;

void AnimationEngine::Init()
{
}

void AnimationEngine::AddAnimation(Animation* animation)
{
    // Clearing the fraction rounds toward minus infinity for negative depths too.
    FixedPoint<long, 16u> const whole = FixedPoint<long, 16u>::FromRaw(animation->GetDepth().GetRaw() & kWholeMask);
    AnimationList::iterator const before = std::find_if(
        m_Animations.begin(), m_Animations.end(), [whole](Animation const* listed) { return listed->GetDepth() > whole; });
    m_Animations.insert(before, animation);
}

void AnimationEngine::RemoveAnimation(Animation* animation)
{
    AnimationList::iterator const found = std::find(m_Animations.begin(), m_Animations.end(), animation);
    if (found != m_Animations.end()) {
        m_Animations.erase(found);
    }
}

bool AnimationEngine::HasAnimation(Animation* animation) const
{
    return std::find(m_Animations.begin(), m_Animations.end(), animation) != m_Animations.end();
}

void AnimationEngine::Sort()
{
    // std::list::sort is a stable merge sort of the nodes.
    m_Animations.sort([](Animation const* a, Animation const* b) { return a->GetDepth() < b->GetDepth(); });
}

void AnimationEngine::Update(std::uint32_t elapsedMs)
{
    // Sorting first lets depths changed since the last frame take effect before this frame's
    // updates.
    Sort();
    for (Animation* animation : m_Animations) {
        animation->Update(elapsedMs);
    }
}

void AnimationEngine::Draw()
{
    DrawWhere(nullptr, false);
}

void AnimationEngine::DrawExcept(std::vector<Animation*> const& apart)
{
    DrawWhere(&apart, false);
}

void AnimationEngine::DrawOnly(std::vector<Animation*> const& only)
{
    DrawWhere(&only, true);
}

void AnimationEngine::DrawWhere(std::vector<Animation*> const* list, bool listed)
{
    if (m_bDepthTest) {
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (m_bAlphaTest) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFuncx(GL_GREATER, kAlphaReference);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    // 0x10000 is 1.0 in GLfixed, so the current colour is opaque white and does not tint items
    // that draw without setting a colour of their own.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);
    glDisable(GL_CULL_FACE);

    for (Animation* animation : m_Animations) {
        if (!animation->m_bVisible) {
            continue;
        }
        // Skips an item whose membership differs from listed. DrawExcept passes false, so members
        // are skipped; DrawOnly passes true, so non-members are. Each check searches the whole
        // vector.
        if (list != nullptr && (std::find(list->begin(), list->end(), animation) != list->end()) != listed) {
            continue;
        }
        if (animation->IsOnScreen(m_ScreenRect)) {
            animation->DrawBuffered(m_RenderBuffer);
        } else {
            animation->UnloadOffscreenResources();
        }
    }

    // Queued quads are drawn here while the depth and alpha tests are still set, before the state
    // is reset for whatever draws next.
    m_RenderBuffer.Flush();
    GLTexture::UnBind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
}

Animation* AnimationEngine::FindAnimation(Vector2 const& point, bool useBounds)
{
    Sort();
    for (Animation* animation : m_Animations) {
        if (useBounds ? animation->HitTestBounds(point) : animation->HitTest(point)) {
            return animation;
        }
    }
    return nullptr;
}

}  // namespace ka
