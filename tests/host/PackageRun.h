// Test helpers for host runs of the game on the generated sample package:
// the package written from tools/package/title-package.txt, the sounds the
// run's debug output says were played, and colours of its screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hosttest {

// Writes the package of KA_PACKAGE_DESCRIPTION into titleFolder; false (with
// error) when the description or the writing fails.
bool WriteSamplePackage(std::string const& titleFolder, std::string& error);
// "Playing audio file: NAME" lines of the debug output, in order.
std::vector<std::string> PlayedSounds(std::string const& debugOutput);
// How many of expected appear in played in that order (others may come between).
std::size_t CountInOrder(std::vector<std::string> const& played, std::vector<std::string> const& expected);
// The red, green and blue at (x, y) of the screenshot of frame in folder;
// empty (with the reason in error) when it cannot be read or the point lies outside.
std::vector<std::uint8_t> ShotPixel(std::string const& folder, std::uint32_t frame, int x, int y,
                                    std::string& error);
std::vector<std::uint8_t> ShotPixel(std::string const& folder, std::uint32_t frame, int x, int y);

}  // namespace hosttest
