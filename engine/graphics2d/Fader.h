// A window that covers the whole screen with black at a variable opacity and
// fades that opacity in or out over a number of milliseconds of the frame
// clock. The screen transition owns one for scene changes. Main thread only.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/graphics2d/Window.h"

#include <cstdint>

namespace ka {

class Fader : public Window {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // Longest fade: the elapsed time is held in 16.16.
    static const std::uint16_t kMaxFadeMs = 32767;

    // A closed, visible window at level 0 (nothing drawn), its quad built for
    // screen 0 as it stands.
    Fader();
    ~Fader() override;

    // Fades to level 0 (FadeIn) or 1.0 (FadeOut) over ms milliseconds from the
    // frame clock's current time; 0 ms sets the level at once. Longer fades
    // than kMaxFadeMs take kMaxFadeMs.
    void FadeIn(std::uint16_t ms);
    void FadeOut(std::uint16_t ms);

    // A running fade overwrites the level at its next Update.
    void SetLevel(Fixed level);
    Fixed GetLevel() const { return m_Level; }
    // True when no fade runs.
    bool IsFadeComplete() const { return m_Rate == Fixed(); }

    // Rebuilds the quad when screen 0 has turned, then moves the level along the
    // running fade; ms is not used (the fade follows the frame clock).
    void Update(std::uint32_t ms) override;
    // The quad at the level's opacity; nothing at level 0.
    void Draw() override;

    // The two triangles over screen 0, width and height exchanged at a quarter turn.
    void SetupVertices();

    Fixed GetRate() const { return m_Rate; }
    Fixed GetTargetLevel() const { return m_TargetLevel; }
    std::uint32_t GetQuadOrientation() const { return m_uQuadOrientation; }
    // Vertex i (0 to 5) of the quad: x, y, z.
    std::int16_t const* GetQuadVertex(int i) const { return m_Quad[i]; }

private:
    void StartFade(std::uint16_t ms, Fixed target);

    std::uint32_t m_uQuadOrientation;
    std::int16_t m_Quad[6][3];
    Fixed m_Rate;          // level change per ms: negative fading in, positive fading out, 0 idle
    Fixed m_Level;         // 0 clear to 1.0 black
    Fixed m_TargetLevel;
    Fixed m_StartLevel;
    std::uint32_t m_uStartTime;  // frame clock ms when the fade began
    std::uint32_t m_uDuration;   // ms of the running fade
    Fixed m_Color[3];      // red, green, blue
};

}  // namespace ka
