// Test fixture: the screen transition's wipe model for a screen of width x
// height, with its "ScreenCapture" material (or one of another name).
#pragma once

#include "tests/support/ModelFileWriter.h"

#include <cstdint>

namespace fwtest {

// A quad over the whole screen (the model sits at the screen's centre),
// texture coordinates 0 to 1 with v running down the screen, and a
// three-key sequence "Wipe" at 10 keys a second.
testsupport::ModelFixture WipeModel(std::uint32_t width, std::uint32_t height, bool captureMaterial = true);

}  // namespace fwtest
