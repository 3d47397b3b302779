// Runs the host end to end on the TitleCheck deliverable, a title on the
// framework: a cut-scene, then a menu of one button, on the deterministic clock.
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "tests/host/HostProcess.h"
#include "tests/host/RepeatCheck.h"
#include "tests/host/TitleCheckParams.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/PngReader.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace titlecheck {

bool operator==(Colour const& a, Colour const& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::ostream& operator<<(std::ostream& out, Colour const& colour)
{
    return out << "(" << int(colour.r) << ", " << int(colour.g) << ", " << int(colour.b) << ")";
}

}  // namespace titlecheck

namespace {

using titlecheck::Colour;
using testsupport::AnimDescription;
using testsupport::AnimSequence;

const std::uint32_t kLayer = ka::HashString("Main");
const int kTile = 16;

// One frame of one colour, width x height pixels.
AnimSequence SolidSequence(char const* name, int width, int height, Colour colour)
{
    AnimSequence sequence;
    sequence.nameHash = ka::HashString(name);
    sequence.frames.push_back(testsupport::AnimGridFrame(
        kLayer, width / kTile, height / kTile, kTile, kTile,
        testsupport::AnimSolidTexels(1, width, height, colour.r, colour.g, colour.b, 255)));
    // The bounds tell the menu which animations a tap may hit.
    sequence.rects.push_back({ka::AnimInfo::kBoundsRect,
                              {{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)}}});
    return sequence;
}

AnimDescription Description(std::vector<AnimSequence> const& sequences)
{
    AnimDescription description;
    description.format = 1;
    description.tileWidth = kTile;
    description.tileHeight = kTile;
    description.layers = {{kLayer, 0}};
    description.sequences = sequences;
    return description;
}

// The deliverable's three animations in folder.
bool WriteAnimations(std::string const& folder)
{
    using namespace titlecheck;
    AnimDescription const cut =
        Description({SolidSequence("Black", 320, 240, kBlack), SolidSequence("Page1", 320, 240, kPage1)});
    AnimDescription const background = Description({SolidSequence("Idle", 320, 240, kBackground)});
    std::vector<AnimSequence> looks;
    for (ButtonLook const& look : kButtonLooks) {
        AnimSequence sequence = SolidSequence(look.state, kButtonSize, kButtonSize, look.colour);
        sequence.rects.push_back({ka::HashString("Hotspot0"), {{0, 0, kButtonSize - 1, kButtonSize - 1}}});
        sequence.points.push_back({ka::HashString("Origin"), {{0, 0}}});
        looks.push_back(sequence);
    }
    return testsupport::MakeFolders(folder) && testsupport::WriteAnimFiles(folder, kCutSceneAnim, cut) &&
           testsupport::WriteAnimFiles(folder, kMenuBackgroundAnim, background) &&
           testsupport::WriteAnimFiles(folder, kButtonAnim, Description(looks));
}

// A screenshot's pixels.
class Shot {
public:
    bool Read(std::string const& path, std::string& error)
    {
        return testsupport::PngReader::Read(path, m_rgba, m_width, m_height, error);
    }
    Colour At(int x, int y) const
    {
        std::size_t const at = (static_cast<std::size_t>(y) * m_width + x) * 4;
        return Colour{m_rgba[at], m_rgba[at + 1], m_rgba[at + 2]};
    }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    std::vector<std::uint8_t> m_rgba;
    int m_width = 0;
    int m_height = 0;
};

// The frames of the run and what they show. At 50 ms a frame the cut-scene
// has faded in by frame 20, its "Page1" lasts about 2.5 s, and after the
// change (fade out, the menu built, fade in) the menu stands from frame 90.
const std::uint32_t kFrames = 150;
const std::uint32_t kShotEvery = 10;
const std::uint32_t kTapDown = 120;  // the stylus goes down on the button ...
const std::uint32_t kTapUp = 135;    // ... and comes up again

class TitleRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteAnimations(Root() + "/Title/AnimData"));
        int const x = titlecheck::kButtonX + titlecheck::kButtonSize / 2;
        int const y = titlecheck::kButtonY + titlecheck::kButtonSize / 2;
        std::ofstream(Script()) << "# a tap on the menu's button\n"
                                << kTapDown << " touch 100 " << x << " " << y << "\n"
                                << kTapUp << " touch 0 " << x << " " << y << "\n";
    }

    std::string Root() const { return m_device.Root() + "/device"; }
    std::string Script() const { return m_device.Root() + "/input.txt"; }
    static std::string ShotName(std::string const& folder, std::uint32_t frame)
    {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06u.png", static_cast<unsigned>(frame));
        return folder + name;
    }

    // The whole run, headless, on the deterministic clock, screenshots into
    // shots; twice from the same start, the two runs repeating frame for frame.
    int RunTwice()
    {
        return hosttest::RunHostTwice(
            m_device.Root(),
            [&](std::string const& folder) {
                return std::vector<std::string>{"--app", KA_TITLECHECK_PATH, "--root", folder + "/device",
                                                 "--screen", "320x240", "--frames", std::to_string(kFrames), "--frame-ms", "50",
                                                 "--input", Script(), "--screenshot-every",
                                                 std::to_string(kShotEvery), folder + "/shots"};
            },
            m_errors);
    }

    // Checks the screenshot of frame: the whole screen one colour, or the
    // menu's background with the button in one of its looks.
    void ExpectScreen(std::string const& shots, std::uint32_t frame, Colour screen)
    {
        ExpectPicture(shots, frame, screen, screen);
    }
    void ExpectMenu(std::string const& shots, std::uint32_t frame, char const* look)
    {
        Colour button = titlecheck::kBlack;
        for (titlecheck::ButtonLook const& entry : titlecheck::kButtonLooks) {
            if (std::string(entry.state) == look) {
                button = entry.colour;
            }
        }
        SCOPED_TRACE(look);
        ExpectPicture(shots, frame, titlecheck::kBackground, button);
    }
    void ExpectPicture(std::string const& shots, std::uint32_t frame, Colour outside, Colour inside)
    {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        Shot shot;
        std::string error;
        ASSERT_TRUE(shot.Read(ShotName(shots, frame), error)) << error;
        ASSERT_EQ(320, shot.Width());
        ASSERT_EQ(240, shot.Height());
        int const left = titlecheck::kButtonX;
        int const top = titlecheck::kButtonY;
        int const right = left + titlecheck::kButtonSize - 1;
        int const bottom = top + titlecheck::kButtonSize - 1;
        struct Probe {
            int x, y;
            bool inside;
        };
        Probe const probes[] = {
            {0, 0, false},         {319, 239, false},      {left, top, true},        {right, bottom, true},
            {(left + right) / 2, (top + bottom) / 2, true}, {left - 1, top, false}, {right + 1, bottom, false},
            {left, top - 1, false}, {right, bottom + 1, false},
        };
        for (Probe const& probe : probes) {
            SCOPED_TRACE(testing::Message() << "pixel " << probe.x << "," << probe.y);
            EXPECT_EQ(probe.inside ? inside : outside, shot.At(probe.x, probe.y));
        }
    }

    testsupport::TempDeviceRoot m_device;
    std::string m_errors;
};

TEST_F(TitleRun, CutSceneThenMenuWhoseButtonATapActivatesAndASecondRunIsTheSame)
{
    std::string const shots = m_device.Root() + "/shots";
    ASSERT_EQ(0, RunTwice()) << m_errors;

    // Black until the cut-scene has faded in; then its "Page1" until it ends itself.
    ExpectScreen(shots, 10, titlecheck::kBlack);
    ExpectScreen(shots, 20, titlecheck::kPage1);
    ExpectScreen(shots, 50, titlecheck::kPage1);
    // The menu, its button selected; the tap activates it; its release gives it back its active look.
    ExpectMenu(shots, 90, "Select");
    ExpectMenu(shots, 110, "Select");
    ExpectMenu(shots, 130, "Activate");
    ExpectMenu(shots, 140, "Active");
}

}  // namespace
