// Fixture for menu and scene tests: screen 0 (320 x 240) with its headless
// context, the frame clock on the stand-in's manual clock, search paths with
// an AnimData folder, input for one player, a silent sound manager and a
// scene manager that only records the reasons scenes end with. Frames of
// input go through apptest::FrameInput.
#pragma once

#include "framework/app/SceneManager.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/ControllerBits.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

// Controller bits of player 0.
using namespace testsupport::controller;

// Records DoneScene and carries nothing out.
class RecordingSceneManager : public kafw::SceneManager {
public:
    void DoneScene(kafw::ExitReason::eExitReason reason) override { m_reasons.push_back(reason); }

    std::vector<std::uint32_t> m_reasons;
};

class SceneFixture : public gltest::ScreenGLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes name.anim and name.tex into the title's AnimData folder.
    void WriteAnim(std::string const& name, testsupport::AnimDescription const& description) const;
    // The reasons DoneScene was called with, in order.
    std::vector<std::uint32_t> const& Reasons() const { return m_pManager->m_reasons; }

    std::unique_ptr<RecordingSceneManager> m_pManager;
};

// The same bounds rectangle (animation pixels) on every frame of a sequence,
// for animations without tiles (see animfolder:: for the rest).
void AddBounds(testsupport::AnimSequence& sequence, testsupport::AnimRect rect);
// A sequence of frames frames, each columns x rows 8-pixel tiles of one colour.
testsupport::AnimSequence SolidSequence(char const* name, int frames, int columns, int rows, std::uint8_t r,
                                        std::uint8_t g, std::uint8_t b);
// One layer and the sequences, a texel block per frame.
testsupport::AnimDescription SolidDescription(std::vector<testsupport::AnimSequence> const& sequences);

}  // namespace apptest
