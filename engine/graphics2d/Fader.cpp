/*
 * Keeps a full-screen quad and an opacity level, and moves that level toward a target over
 * frame-clock milliseconds. FadeIn and FadeOut go through StartFade, which records the start
 * level, start time and a per-millisecond rate. Update then works out the level from the elapsed
 * time each frame rather than adding to it, and rebuilds the quad whenever the screen orientation
 * changes. A rate of 0 marks an idle fader, and Draw blends the quad using the level as its alpha.
 */
#include "engine/graphics2d/Fader.h"

#include "engine/core/GameHost.h"
#include "engine/graphics2d/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>

namespace ka {

namespace {

// Falls back to orientation 0 when no screen manager exists, so the quad is then built unturned.
std::uint32_t ScreenOrientation()
{
    ScreenManager const* const screen = ScreenManager::Get();
    return screen != nullptr ? screen->GetOrientation() : 0u;
}

}  // namespace

// Defined here because std::min in StartFade binds it by reference.
const std::uint16_t Fader::kMaxFadeMs;

Fader::Fader()
    : m_uQuadOrientation(0)
    , m_Quad()
    , m_Rate()
    , m_Level()
    , m_TargetLevel()
    , m_StartLevel()
    , m_uStartTime(0)
    , m_uDuration(0)
    , m_Color()
{
    SetupVertices();
}

Fader::~Fader() = default;

void Fader::SetupVertices()
{
    std::int16_t width = 0;
    std::int16_t height = 0;
    ScreenManager const* const screen = ScreenManager::Get();
    if (screen != nullptr) {
        width = static_cast<std::int16_t>(screen->GetVirtualWidth());
        height = static_cast<std::int16_t>(screen->GetVirtualHeight());
    }
    m_uQuadOrientation = ScreenOrientation();
    // Orientations 1 and 2 exchange width and height; every other value keeps them.
    if (m_uQuadOrientation == 1u || m_uQuadOrientation == 2u) {
        std::swap(width, height);
    }
    std::int16_t const quad[6][3] = {{0, 0, 0},     {width, 0, 0}, {0, height, 0},
                                     {0, height, 0}, {width, 0, 0}, {width, height, 0}};
    std::copy(&quad[0][0], &quad[0][0] + 18, &m_Quad[0][0]);
}

void Fader::FadeIn(std::uint16_t ms)
{
    StartFade(ms, Fixed());
}

void Fader::FadeOut(std::uint16_t ms)
{
    StartFade(ms, Fixed(1));
}

void Fader::StartFade(std::uint16_t ms, Fixed target)
{
    if (ms == 0u) {
        m_Rate = Fixed();
        m_Level = target;
        return;
    }
    // Beyond 32767 ms the duration as a 16.16 number turns negative.
    m_uDuration = std::min(ms, kMaxFadeMs);
    m_StartLevel = m_Level;
    m_TargetLevel = target;
    m_uStartTime = GameHost::GetFrameTime();
    // Example: at level 0, FadeOut(500) gives a rate of 1/500 per ms, and 250 ms later Update sets
    // the level near 0.5. A target equal to the current level gives rate 0, so the fade is
    // complete at once.
    m_Rate = (target - m_StartLevel) / Fixed(static_cast<std::int32_t>(m_uDuration));
}

void Fader::SetLevel(Fixed level)
{
    m_Level = level;
}

void Fader::Update(std::uint32_t)
{
    if (ScreenOrientation() != m_uQuadOrientation) {
        SetupVertices();
    }
    if (m_Rate == Fixed()) {
        return;
    }
    std::uint32_t const elapsed = GameHost::GetFrameTime() - m_uStartTime;
    // Beyond kMaxFadeMs the elapsed time wraps in 16.16 and would send the
    // level back (a long suspend): every fade has ended by then.
    if (elapsed > kMaxFadeMs) {
        m_Rate = Fixed();
        m_Level = m_TargetLevel;
        return;
    }
    m_Level = m_StartLevel + Fixed(static_cast<std::int32_t>(elapsed)) * m_Rate;
    // Snapping to the target drops whatever rounding rate times elapsed leaves behind.
    bool const reached = m_Rate > Fixed() ? m_Level >= m_TargetLevel : m_Level <= m_TargetLevel;
    if (reached) {
        m_Rate = Fixed();
        m_Level = m_TargetLevel;
    }
}

void Fader::Draw()
{
    if (m_Level == Fixed()) {
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_SHORT, 0, m_Quad);
    // glColor4x takes 16.16 values, so the raw fixed values pass unchanged, and the level becomes
    // the alpha that the blend uses.
    glColor4x(m_Color[0].GetRaw(), m_Color[1].GetRaw(), m_Color[2].GetRaw(), m_Level.GetRaw());
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glPopMatrix();
}

}  // namespace ka
