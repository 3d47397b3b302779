// Test helpers for host runs on the generated sample package: the package
// written from tools/package/title-package.txt (KA_PACKAGE_DESCRIPTION), and
// the colour of a pixel of a screenshot the host saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hosttest {

// The package below titlePath; false with the reason in error.
bool WriteSamplePackage(std::string const& titlePath, std::string& error);

// Red, green and blue at (x, y) of the host's screenshot of frame in folder;
// empty (with the reason in error) when the file is unreadable or the point
// lies outside it.
std::vector<std::uint8_t> ShotPixel(std::string const& folder, std::uint32_t frame, int x, int y,
                                    std::string& error);

}  // namespace hosttest
