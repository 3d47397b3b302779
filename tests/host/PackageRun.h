// Test helpers for host runs of the game on the generated sample package:
// the package written from tools/package/title-package.txt, the sounds the
// run's debug output says were played, and colours of its screenshots.
#pragma once

#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hosttest {

// Writes the package of KA_PACKAGE_DESCRIPTION into titleFolder; false (with
// error) when the description or the writing fails.
bool WriteSamplePackage(std::string const& titleFolder, std::string& error);
// "Playing audio file: NAME" lines of the debug output, in order.
std::vector<std::string> PlayedSounds(std::string const& debugOutput);
// The lines of the debug output that tell of an item the package lacks (a
// sequence, a file or a sound: "Couldn't find sequence", "not found", "Failed
// to find"), each on a line of its own; empty when there are none.
std::string MissingItemLines(std::string const& debugOutput);
// How many of expected appear in played in that order (others may come between).
std::size_t CountInOrder(std::vector<std::string> const& played, std::vector<std::string> const& expected);
// The red, green and blue at (x, y) of the screenshot of frame in folder;
// empty (with the reason in error) when it cannot be read or the point lies outside.
std::vector<std::uint8_t> ShotPixel(std::string const& folder, std::uint32_t frame, int x, int y,
                                    std::string& error);
std::vector<std::uint8_t> ShotPixel(std::string const& folder, std::uint32_t frame, int x, int y);

// Runs KA_APP_PATH in the host as the sample runs do: 480 x 272, capability 2,
// the 50-ms clock, the input script, frames frames, a screenshot every
// shotEvery frames into folder/shots, the device root folder/device and the
// debug output in output (also kept in folder/host-stderr.txt); the exit status.
std::vector<std::string> SampleGameArguments(std::string const& folder, std::string const& script,
                                             std::uint32_t frames, std::uint32_t shotEvery);
int RunSampleGame(std::string const& folder, std::string const& script, std::uint32_t frames,
                  std::uint32_t shotEvery, std::string& output);

// A fixture for scripted runs: the sample package written into a fresh
// device root, the run, and checks of its sounds and screenshots.
class SampleRun : public ::testing::Test {
protected:
    struct Shot {
        std::uint32_t frame;
        int x;
        int y;
        std::vector<std::uint8_t> colour;  // within 24 a channel
    };

    void SetUp() override;

    std::string Root() const { return m_device.Root() + "/device"; }
    std::string Shots() const { return m_device.Root() + "/shots"; }
    int Run(std::string const& script, std::uint32_t frames, std::uint32_t shotEvery)
    {
        return RunSampleGame(m_device.Root(), script, frames, shotEvery, m_errors);
    }
    // Run, then the same again from a copy of the device root as it stood
    // before: both runs must repeat frame for frame (digests, screenshots,
    // debug output). The first run's status and output are kept.
    int RunTwice(std::string const& script, std::uint32_t frames, std::uint32_t shotEvery);
    // The same for any run: arguments(folder) are the host's arguments for
    // a run whose device root is folder/device and screenshots folder/shots.
    int RunTwice(std::function<std::vector<std::string>(std::string const& folder)> const& arguments);
    // The expected sounds were played in that order (others may come between).
    void ExpectPlayedInOrder(std::vector<std::string> const& expected) const;
    void ExpectShots(std::vector<Shot> const& shots) const;

    testsupport::TempDeviceRoot m_device;
    std::string m_errors;  // the run's debug output
};

}  // namespace hosttest
