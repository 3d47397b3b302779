/*
 * Builds the sample package from its description and runs the host on it with one fixed set of
 * arguments, then reads the run back: the sound names and missing-item lines in its debug output,
 * and single pixels of its PNG screenshots. SampleRun ties these together. SetUp writes the
 * package into device/Title under the fixture's temporary root. RunTwice runs the host twice
 * through RunHostTwice and keeps the first run's debug output in m_errors. The Expect methods then
 * check that output and the screenshots, so they only mean something after a run.
 */
#include "tests/host/PackageRun.h"

#include "tests/host/HostProcess.h"
#include "tests/host/RepeatCheck.h"

#include "tests/support/PngReader.h"
#include "tools/package/Description.h"
#include "tools/package/Generator.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace hosttest {

bool WriteSamplePackage(std::string const& titleFolder, std::string& error)
{
    std::ifstream in(KA_PACKAGE_DESCRIPTION, std::ios::binary);
    if (!in) {
        error = std::string("cannot read ") + KA_PACKAGE_DESCRIPTION;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(text.str(), errors);
    // Only the first parse error is reported, and no package is built or written when there was
    // any.
    if (!errors.empty()) {
        error = errors.front();
        return false;
    }
    return package::WritePackage(titleFolder, package::BuildPackage(description), error);
}

std::vector<std::string> PlayedSounds(std::string const& debugOutput)
{
    std::vector<std::string> played;
    std::istringstream lines(debugOutput);
    std::string const mark = "Playing audio file: ";
    for (std::string line; std::getline(lines, line);) {
        // compare(0, n, mark) == 0 holds only for a line that starts with the mark, and a shorter
        // line simply compares unequal; "Playing audio file: GVNA070" yields "GVNA070".
        if (line.compare(0, mark.size(), mark) == 0) {
            played.push_back(line.substr(mark.size()));
        }
    }
    return played;
}

std::string MissingItemLines(std::string const& debugOutput)
{
    std::string found;
    std::istringstream lines(debugOutput);
    for (std::string line; std::getline(lines, line);) {
        // The break adds a line once even when it holds several of the marks.
        for (char const* mark : {"Couldn't find sequence", "not found", "Failed to find"}) {
            if (line.find(mark) != std::string::npos) {
                found += line + "\n";
                break;
            }
        }
    }
    return found;
}

std::size_t CountInOrder(std::vector<std::string> const& played, std::vector<std::string> const& expected)
{
    // Greedy matching: a played name advances next only when it equals the next expected one, so
    // the result is how many of expected, from the front, were found in order. Played {A, X, B, A}
    // against expected {A, B, C} gives 2, and an expected name listed twice needs two plays.
    std::size_t next = 0;
    for (std::string const& name : played) {
        if (next < expected.size() && name == expected[next]) {
            ++next;
        }
    }
    return next;
}

std::vector<std::uint8_t> ShotPixel(std::string const& folder, std::uint32_t frame, int x, int y,
                                    std::string& error)
{
    char name[32];
    // Frame 740 gives "/frame-000740.png"; %06u pads to six digits, and name has room for any
    // 32-bit frame number.
    std::snprintf(name, sizeof name, "/frame-%06u.png", static_cast<unsigned>(frame));
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!testsupport::PngReader::Read(folder + name, rgba, width, height, error)) {
        return {};
    }
    if (x < 0 || y < 0 || x >= width || y >= height) {
        error = std::string(name) + ": the point lies outside the picture";
        return {};
    }
    // The index takes four bytes a pixel, row after row, and the fourth (alpha) is dropped. With a
    // width of 480, (300, 232) starts at (232 * 480 + 300) * 4 = 446640.
    std::size_t const at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

std::vector<std::uint8_t> ShotPixel(std::string const& folder, std::uint32_t frame, int x, int y)
{
    std::string error;
    // The reason is dropped, and callers see only an empty vector, which ExpectShots and Shows
    // both treat as a failed check.
    return ShotPixel(folder, frame, x, y, error);
}

std::vector<std::string> SampleGameArguments(std::string const& folder, std::string const& script,
                                             std::uint32_t frames, std::uint32_t shotEvery)
{
    // The device root folder/device and the screenshots in folder/shots are the paths that
    // SampleRun's Root() and Shots() name when folder is the fixture's root.
    return {"--app", KA_APP_PATH, "--root", folder + "/device", "--screen", "480x272", "--capability", "2",
            "--frames", std::to_string(frames), "--frame-ms", "50", "--input", script, "--screenshot-every",
            std::to_string(shotEvery), folder + "/shots"};
}

int RunSampleGame(std::string const& folder, std::string const& script, std::uint32_t frames,
                  std::uint32_t shotEvery, std::string& output)
{
    return RunHost(SampleGameArguments(folder, script, frames, shotEvery), folder + "/host-stderr.txt", output);
}

void SampleRun::SetUp()
{
    std::string error;
    // A failed ASSERT in SetUp ends the test before its body, so no run starts without a package.
    ASSERT_TRUE(WriteSamplePackage(Root() + "/Title", error)) << error;
}

int SampleRun::RunTwice(std::string const& script, std::uint32_t frames, std::uint32_t shotEvery)
{
    // The lambda captures by reference, which holds because RunHostTwice calls it only before this
    // call returns.
    return RunTwice([&](std::string const& folder) { return SampleGameArguments(folder, script, frames, shotEvery); });
}

int SampleRun::RunTwice(std::function<std::vector<std::string>(std::string const& folder)> const& arguments)
{
    return RunHostTwice(m_device.Root(), arguments, m_errors);
}

void SampleRun::ExpectPlayedInOrder(std::vector<std::string> const& expected) const
{
    std::size_t const next = CountInOrder(PlayedSounds(m_errors), expected);
    // next names the first expected sound that was not found in order; the ones after it go
    // unchecked.
    EXPECT_EQ(expected.size(), next) << "missing from " << next << ": "
                                     << (next < expected.size() ? expected[next] : std::string());
}

void SampleRun::ExpectShots(std::vector<Shot> const& shots) const
{
    for (Shot const& shot : shots) {
        SCOPED_TRACE(shot.frame);
        std::vector<std::uint8_t> const colour = ShotPixel(Shots(), shot.frame, shot.x, shot.y);
        // The ASSERT leaves ExpectShots at the first unreadable screenshot or out-of-range point,
        // so later shots are not checked.
        ASSERT_EQ(3u, colour.size());
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(shot.colour[c], colour[c], 24) << "channel " << c;
        }
    }
}

}  // namespace hosttest
