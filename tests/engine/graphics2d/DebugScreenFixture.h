// Fixture for the debug overlay, the assertion screen and the debug message
// screen: screen 0 with its headless context (ScreenGLTest), the frame clock,
// the path registry, the window manager, the input service (one player) and
// the font manager, with the two fonts they use generated in the title's
// Fonts folder. Every printable character has a solid glyph; the space is
// empty. Frame hooks are reset around each test.
#pragma once

#include "tests/engine/graphics2d/ScreenGLTest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gltest {

class DebugScreenFixture : public ScreenGLTest {
protected:
    // "Debug" 7: line height 7, glyphs 4 pixels wide, advance 5.
    static const std::uint16_t kDebugHeight = 7;
    static const std::int16_t kDebugAdvance = 5;
    // "REVaviz" 12: line height 12, glyphs and the space advance 8 (a glyph fills its advance).
    static const std::uint16_t kMessageHeight = 12;
    static const std::int16_t kMessageAdvance = 8;

    void SetUp() override;
    void TearDown() override;

    // Saves a font of printable characters under name and size.
    void SaveFont(std::string const& name, std::uint32_t size, std::uint16_t height, std::uint16_t glyphWidth,
                  std::int16_t advance) const;
    // Clears the frame to opaque blue, so that black and text both show.
    static void ClearToBlue();
    // Debug lines captured so far, without their newlines.
    static std::vector<std::string> DebugLines();
};

}  // namespace gltest
