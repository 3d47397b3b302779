// Fixtures for the tile animation suites: a fresh device whose title has an
// AnimData folder on the search paths, with helpers to write and load
// animations; the GL variant adds a 320 x 240 headless context with a
// one-unit-per-pixel projection (y down) and an empty GL call log.
#pragma once

#include "engine/graphics2d/TileAnimData.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDeviceRoot.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace ka {
class Vector3;
// (x, y, z) in 16.16 as decimals.
void PrintTo(Vector3 const& v, std::ostream* out);
}  // namespace ka

namespace animtest {

class AnimFixture : public testsupport::DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Write(std::string const& name, testsupport::AnimDescription const& description) const;
    void Write(std::string const& name, testsupport::AnimFiles const& files) const;
    // A data loaded from the AnimData folder, with its debug lines cleared first.
    static std::unique_ptr<ka::TileAnimData> Load(std::string const& name);
    // How many captured debug lines are exactly text (a newline is added).
    static int CountLines(std::string const& text);
    // Whether a captured debug line starts with prefix.
    static bool HasLineStartingWith(std::string const& prefix);

    std::string m_Folder;
};

class AnimGLFixture : public AnimFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    testsupport::Rgba Pixel(int x, int y) const { return m_pGL->ReadPixel(x, y); }
    // Clears colour and depth to opaque black.
    static void Clear();

    std::unique_ptr<testsupport::GLTestContext> m_pGL;
};

// Layer, sequence and point names used across the suites.
extern const std::uint32_t kLayerBody;
extern const std::uint32_t kLayerHat;
extern const std::uint32_t kSeqWalk;
extern const std::uint32_t kSeqJump;
extern const std::uint32_t kPointOrigin;
extern const std::uint32_t kCallbackStep;

// An animation for playback: sequence "Walk" of walkFrames frames and "Jump"
// of 3, one layer "Body", a point "Origin" at (10 + frame, 0 - frame) on every
// frame, callback "Step" worth frame + 1 on even frames of "Walk". Shared
// texture storage without a texture, so nothing needs GL.
testsupport::AnimDescription PlaybackDescription(int walkFrames = 8);

// Per-frame storage: one sequence "Walk" of the given frames, each a grid of
// columns x rows 8-pixel tiles of one solid colour in the format.
testsupport::AnimDescription SolidDescription(std::uint8_t format, int frames, int columns, int rows,
                                              testsupport::Rgba colour);

}  // namespace animtest
