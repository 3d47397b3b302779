/*
 * Wraps one tile animation that is added to a caller's engine. The constructor adds and places it,
 * and the destructor removes and deletes it. Every change of look goes through SetState, which
 * records the name and plays the sequence whose hash matches it. Enable, Disable and Prompt are
 * built on SetState. HitTest reads the hotspot rectangle from whatever sequence is playing.
 */
#include "framework/app/Button.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"

namespace kafw {

namespace {

// Prompt compares the playing sequence against this hash, so it must hash the same name that Play
// receives.
constexpr std::uint32_t kPromptHash = ka::HashString("Prompt");
constexpr std::uint32_t kHotspotHash = ka::HashString("Hotspot0");

}  // namespace

Button::Button(ka::TileAnimData* data, ka::AnimationEngine& engine, ka::Vector3 const& position)
    : m_iId(0), m_pEngine(&engine), m_pAnimation(new ka::TileAnimation(data)), m_bEnabled(false), m_bLocked(false)
{
    m_pEngine->AddAnimation(m_pAnimation);
    m_pAnimation->SetPosition(position);
    m_pAnimation->SetAnchor(ka::HashString("Origin"));
}

Button::~Button()
{
    if (m_pAnimation != nullptr) {
        // Removed from the engine before deletion, so the engine keeps no pointer to the freed
        // animation.
        m_pEngine->RemoveAnimation(m_pAnimation);
        delete m_pAnimation;
    }
}

void Button::Enable()
{
    m_bEnabled = true;
    SetState("Active");
}

void Button::Disable()
{
    m_bEnabled = false;
    SetState("Inactive");
}

void Button::Prompt()
{
    // A second prompt replays m_State and so restores the state's look. A first prompt leaves
    // m_State alone, so IsActive and IsTriggered still report the earlier state.
    if (m_pAnimation->m_uCurrentSequenceHash == kPromptHash) {
        SetState(m_State);
    } else {
        m_pAnimation->Play(kPromptHash, 0);
    }
}

void Button::Trigger() {}

bool Button::IsActive()
{
    return m_State == "Active";
}

bool Button::IsTriggered()
{
    return m_State == "Trigger";
}

bool Button::IsEnabled()
{
    return m_bEnabled;
}

void Button::SetLocked(bool locked)
{
    m_bLocked = locked;
}

bool Button::IsLocked() const
{
    return m_bLocked;
}

void Button::SetState(char const* name)
{
    m_State = name;
    m_pAnimation->Play(ka::HashString(name), 0);
}

void Button::SetState(std::string const& name)
{
    // A copy first: name may be the state itself (Prompt passes it).
    std::string const state(name);
    SetState(state.c_str());
}

char const* Button::GetState() const
{
    return m_State.c_str();
}

bool Button::Update(std::uint32_t)
{
    return m_pAnimation->IsAnimEnded();
}

void Button::SetPosition(ka::Vector3 position)
{
    m_pAnimation->SetPosition(position);
}

void Button::SetPosition(ka::Vector2 position)
{
    m_pAnimation->SetPosition(position);
}

void Button::SetPosition(ka::FixedPoint<long, 16u> x, ka::FixedPoint<long, 16u> y)
{
    m_pAnimation->SetPosition(x, y);
}

ka::Vector3 Button::GetPosition() const
{
    return m_pAnimation->GetPosition();
}

void Button::SetDepth(ka::FixedPoint<long, 16u> depth)
{
    m_pAnimation->SetDepth(depth);
}

void Button::SetVisible(bool visible)
{
    m_pAnimation->SetVisible(visible);
}

bool Button::IsVisible() const
{
    return m_pAnimation->IsVisible();
}

bool Button::HitTest(ka::Vector2 point, bool visibleOnly, bool respectLock)
{
    if (visibleOnly && !IsVisible()) {
        return false;
    }
    if (m_bLocked && respectLock) {
        return false;
    }
    // Read from the current sequence at call time, so the hit area follows whichever state or
    // prompt is playing. The bounds below are inclusive on all four sides.
    ka::Rectangle const hotspot = m_pAnimation->GetRect(kHotspotHash, -1, ka::AnimInfo::kCurrentSequence);
    return hotspot.left <= point.x && point.x <= hotspot.right && hotspot.top <= point.y && point.y <= hotspot.bottom;
}

}  // namespace kafw
