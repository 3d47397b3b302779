// The game's cut-scene: the framework's cut-scene over a clip set, with a
// second animation of the shared clip set "GameIntro" (hidden at first, in
// the same engine) and the game's click sound on skips and on the buttons
// that do not skip. Scripts are tables of steps that a derived scene plays
// (see GameCutScenes.h); each ends in the completion step. Main thread only.
#pragma once

#include "framework/app/NisScene.h"

#include <cstdint>
#include <memory>

namespace ka {
class TileAnimData;
class TileAnimation;
}  // namespace ka

namespace game {

// One step of a cut-scene's script.
struct NisStep {
    enum Kind {
        eAnim,        // play sequence `name` of the animation to its end
        eAnimNoWait,  // start it and go on at once
        eSound,       // play sound `name` in category 1 to its end
        eSoundNoWait, // start it (an owned copy plays) and go on at once
        eWait,        // wait `ms` milliseconds
        eShow,        // make the animation visible
        eHide,        // make it invisible
    };
    enum Which { eFirst, eSecond };  // the clip set's animation, the shared "GameIntro" one

    Kind kind;
    Which which;
    char const* name;
    std::int32_t ms;
};

class GameNisScene : public kafw::NisScene {
    KA_DECLARE_TYPE_INFO()

    // Played in category 0 on a skip and on B, the pad or hint.
    static char const* const kClickSound;
    static const std::uint32_t kClickCategory = 0;
    // The scripts' voices and sounds.
    static const std::uint32_t kScriptSoundCategory = 1;

    // The framework's cut-scene over clipSet (no second animation of its
    // own), then the hidden "GameIntro" animation, added to the engine.
    explicit GameNisScene(char const* clipSet);
    // Empties the script first (its steps may point at the second
    // animation), then takes that animation out of the engine and deletes it.
    ~GameNisScene() override;

    // The click, then the framework's skip (completes once).
    void Skip() override;
    // The framework's skip on a new A, B, shoulder or stylus press; then a
    // new press of the pad, B or hint clicks.
    bool HandleInput(kafw::NisView& view) override;

    ka::TileAnimation* GetFirstAnim() const { return m_pAnim.get(); }
    ka::TileAnimation* GetSecondAnim() const { return m_pIntroAnim.get(); }
    bool IsScriptEmpty() const { return m_sequencer.IsEmpty(); }

    // Plays the click as a temporary streamed sound the manager copies.
    static void PlayClick();

protected:
    // Empties the script if anything is queued, appends the steps, then the
    // completion step.
    void PlayScript(NisStep const* steps, std::uint32_t count);
    template <std::size_t N>
    void PlayScript(NisStep const (&steps)[N])
    {
        PlayScript(steps, static_cast<std::uint32_t>(N));
    }

    std::unique_ptr<ka::TileAnimData> m_pIntroData;
    std::unique_ptr<ka::TileAnimation> m_pIntroAnim;

private:
    void AppendStep(NisStep const& step);
};

}  // namespace game
