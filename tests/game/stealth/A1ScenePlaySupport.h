// Helpers of the stealth scene's play-flow tests on the stealth bench: the
// queued steps of a sequencer as short text, bench animations that taps can
// hit or that raise the popup's voice callback, and the tutorial table made
// playable again (it is spent once per program run).
#pragma once

#include "engine/core/RandomExhaustiveBase.h"
#include "engine/graphics2d/Camera.h"
#include "framework/app/Sequencer.h"
#include "game/stealth/A1Scene.h"
#include "tests/support/StealthBench.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {
class A1Scene;
}

namespace playtest {

constexpr std::uint32_t kPopupVoiceKey = 0x0451252Cu;

// Each queued step, front first: "say NAME cCAT #ID" (" nowait" when it does
// not wait), "wait MS #ID", "show #ID" / "hide #ID", "anim NAME fFRAME #ID"
// (" nowait"), "duck 1 #666", "resume #ID", "pause #ID", "skippable 0 #ID",
// "unlock #ID", "clear #ID", "highlight X,Y #ID", "music NAME #ID", "call #ID";
// of the endings "hold NAME fFRAME #ID", "roar N #ID", "clamp 0 #ID",
// "shake N #ID", "scare #ID", "weakscare #ID", "complete #ID", "failed #ID",
// "popup #ID".
std::vector<std::string> Steps(kafw::Sequencer& sequencer);
// Only the steps that start with prefix.
std::vector<std::string> Steps(kafw::Sequencer& sequencer, std::string const& prefix);

// Rewrites bench animations in titlePath/AnimData: "A1_Light" and "A1_Gong"
// with a "Touch" rectangle like their collision one, "A1_Judge" with bounds
// and four tiles over it (so HitTest answers once drawn), and the popups
// "A1_PopUp_Brumm" / "A1_PopUp_Pello" whose "Up" raises the voice callback
// with voiceHash on its first frame.
bool WriteTappableAnimations(std::string const& titlePath, std::uint32_t voiceHash);
// The description with bounds and four tiles over the bench's collision
// rectangle on every frame, so that HitTest answers once drawn.
testsupport::AnimDescription Tappable(testsupport::AnimDescription description);

// Every tutorial playable again.
void RearmTutorials();

// The bench with tutorials rearmed and shuffling off; Play enters a level
// with the camera updated (as the view does each frame) and no highlights queued.
class PlayFlowTest : public stealthbench::StealthBench {
protected:
    void SetUp() override
    {
        StealthBench::SetUp();
        RearmTutorials();
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    }
    void TearDown() override
    {
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        StealthBench::TearDown();
    }

    Scene& Play(std::vector<testsupport::LevelTextWriter::Entry> const& global,
                std::vector<testsupport::LevelTextWriter::Entry> const& automatic,
                std::uint32_t sceneId = kFirstLevelId)
    {
        stealthbench::BenchLevel level;
        level.global = global;
        level.automatic = automatic;
        Scene& scene = EnterLevel(level, sceneId);
        scene.GetCamera()->Update(0);
        scene.m_HighlightSequencer.Empty();
        return scene;
    }
    std::vector<std::string> Steps() { return playtest::Steps(m_pScene->m_Sequencer); }
};

}  // namespace playtest
