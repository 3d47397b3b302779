/*
 * Implements the fade overlay as a singleton window that hands all fading to a ka::Fader. FadeIn
 * and FadeOut reset the wait counter before starting the fader. Update spends kDelayFrames updates
 * counting before it advances the fader. Draw paints the fader only in fade mode.
 */
#include "framework/app/ScreenTransition.h"

#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"

namespace kafw {

using ka::Fixed;

KA_DEFINE_TYPE_INFO(ScreenTransition, ka::Window);

ScreenTransition* ScreenTransition::sm_pInstance = nullptr;
// Out-of-class definition of the in-class constant, needed whenever it is odr-used.
const std::uint32_t ScreenTransition::kDelayFrames;

void ScreenTransition::Create(std::string const& modelFile)
{
    // A second Create keeps the existing instance and skips Initialize.
    if (sm_pInstance != nullptr) {
        return;
    }
    sm_pInstance = new ScreenTransition();
    sm_pInstance->Initialize(modelFile);
}

void ScreenTransition::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

ScreenTransition::ScreenTransition() : m_uDelayFrames(kDelayFrames), m_uFramesWaited(0), m_bFadeMode(true)
{
    SetScreen(ka::ScreenManager::Get());
}

ScreenTransition::~ScreenTransition() = default;

void ScreenTransition::Initialize(std::string const&) {}

void ScreenTransition::StartFade()
{
    m_bFadeMode = true;
    m_uFramesWaited = 0;
}

void ScreenTransition::FadeIn(std::uint16_t ms)
{
    StartFade();
    m_Fader.FadeIn(ms);
}

void ScreenTransition::FadeOut(std::uint16_t ms)
{
    StartFade();
    m_Fader.FadeOut(ms);
}

bool ScreenTransition::IsTransitionComplete() const
{
    return m_Fader.IsFadeComplete();
}

bool ScreenTransition::IsFadedOrTransitioning() const
{
    // A completed fade that left a nonzero level still counts as covering the screen.
    return !m_Fader.IsFadeComplete() || m_Fader.GetLevel() != Fixed();
}

void ScreenTransition::Update(std::uint32_t elapsedMs)
{
    if (IsTransitionComplete()) {
        return;
    }
    // With kDelayFrames 5, the first five updates after a start only count; the sixth advances the
    // fader.
    if (m_uFramesWaited < m_uDelayFrames) {
        ++m_uFramesWaited;
        return;
    }
    if (m_bFadeMode) {
        m_Fader.Update(elapsedMs);
    }
}

void ScreenTransition::Draw()
{
    if (!m_bFadeMode) {
        return;
    }
    // A 0-ms fade out sets the level but not the target: the level decides too,
    // so that such a fade covers the screen as IsFadedOrTransitioning says.
    bool const covered = m_Fader.GetTargetLevel() != Fixed() || m_Fader.GetLevel() != Fixed();
    if (covered || !m_Fader.IsFadeComplete()) {
        // Sets this window's orthographic projection before the fader draws over it.
        ka::ApplyOrthographicProjection(static_cast<ka::Window const*>(this), Fixed(0), Fixed(-1000));
        m_Fader.Draw();
    }
}

}  // namespace kafw
