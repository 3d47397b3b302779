// Fixture for canvas tests: screen 0 at 320 x 240 on the headless context,
// with small helpers for colours, paint sections and captured debug lines.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "framework/app/Canvas.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace canvastest {

inline ka::Vector3 Rgb(double r, double g, double b)
{
    return ka::Vector3(ka::Fixed(r), ka::Fixed(g), ka::Fixed(b));
}

inline ka::Vector3 At(double x, double y)
{
    return ka::Vector3(ka::Fixed(x), ka::Fixed(y), ka::Fixed(1));
}

ka::Vector3 const kWhite = Rgb(1, 1, 1);
ka::Vector3 const kBlack = Rgb(0, 0, 0);
ka::Vector3 const kRed = Rgb(1, 0, 0);
ka::Vector3 const kGreen = Rgb(0, 1, 0);
ka::Vector3 const kBlue = Rgb(0, 0, 1);

class CanvasTest : public gltest::ScreenGLTest {
protected:
    // A 320 x 240 canvas, 5-6-5 pixels in an RGB texture, as the game uses.
    static std::unique_ptr<kafw::Canvas> MakeCanvas(
        ka::PixelFormat::ePixelFormat pixelFormat = ka::PixelFormat::eRGB565,
        ka::TextureFormat::eTextureFormat textureFormat = ka::TextureFormat::eRGB, std::uint16_t width = 320,
        std::uint16_t height = 240);
    // One paint section around the drawing.
    static void Paint(kafw::Canvas& canvas, std::function<void()> const& drawing);
    // A 16-bit pixel of the mirror (formats 1 and 3) or a 32-bit one (format 0).
    static std::uint32_t MirrorPixel(kafw::Canvas const& canvas, int x, int y);
    // Whether a captured debug line equals text.
    static bool Printed(std::string const& text);
};

// CanvasTest with a path registry whose texture folders end in
// <root>/Title/Textures (m_textures), for texture files.
class TextureFolderTest : public CanvasTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string m_textures;
};

// A colour as (r, g, b) in floating point.
std::string Describe(ka::Vector3 const& colour);

}  // namespace canvastest

namespace ka {
// Test failures print vectors through Describe.
void PrintTo(Vector3 const& v, std::ostream* out);
}  // namespace ka
