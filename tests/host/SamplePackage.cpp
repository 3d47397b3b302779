/*
 * Builds the sample package from the description file and reads back single pixels of host
 * screenshots for the host tests. WriteSamplePackage reads the whole description, parses it and
 * writes the built package only when parsing reported nothing. ShotPixel finds a screenshot by its
 * frame number, decodes the PNG and returns one pixel's colour, leaving the reason in error on any
 * failure.
 */
#include "tests/host/SamplePackage.h"

#include "tests/support/PngReader.h"
#include "tools/package/Description.h"
#include "tools/package/Generator.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace hosttest {

bool WriteSamplePackage(std::string const& titlePath, std::string& error)
{
    // KA_PACKAGE_DESCRIPTION is a path the build supplies, read whole in binary.
    std::ifstream in(KA_PACKAGE_DESCRIPTION, std::ios::binary);
    if (!in) {
        error = std::string("cannot read ") + KA_PACKAGE_DESCRIPTION;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(text.str(), errors);
    // Only the first parse error is passed on, and no package is written when there is any.
    if (!errors.empty()) {
        error = errors.front();
        return false;
    }
    return package::WritePackage(titlePath, package::BuildPackage(description), error);
}

std::vector<std::uint8_t> ShotPixel(std::string const& folder, std::uint32_t frame, int x, int y,
                                    std::string& error)
{
    char name[32];
    // Frame numbers are padded to six digits, so frame 40 names "/frame-000040.png" inside folder.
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
    // Rows are width pixels of four bytes each, so (2, 1) on a 320-wide shot starts at byte (320 +
    // 2) * 4 = 1288; the fourth byte, alpha, is left out.
    std::size_t const at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

}  // namespace hosttest
