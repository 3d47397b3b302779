// A headless OpenGL ES 1.1 context for the suites and the benchmarks that
// draw, made through the platform's own OstralOpenGLConfig on the off-screen
// backend, with read-back of its pixels.
// Pixel rows count from the top, as on the screen and in captured frames.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

namespace Zendrak {
namespace Ostral {
class OstralOpenGLConfig;
}
}  // namespace Zendrak

namespace testsupport {

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(Rgba const& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(Rgba const& other) const { return !(*this == other); }
};
// Prints as {r, g, b, a} in test failures.
void PrintTo(Rgba const& colour, std::ostream* out);

class GLTestContext {
public:
    // Sets the device's screen to width x height and makes a current context
    // of that size (check IsValid).
    GLTestContext(std::uint16_t width, std::uint16_t height);
    ~GLTestContext();
    GLTestContext(GLTestContext const&) = delete;
    GLTestContext& operator=(GLTestContext const&) = delete;

    bool IsValid() const;
    Zendrak::Ostral::OstralOpenGLConfig& Config() { return *m_pConfig; }
    int Width() const { return m_iWidth; }
    int Height() const { return m_iHeight; }

    // The pixel at column x, row y (row 0 at the top) of the surface drawn now.
    Rgba ReadPixel(int x, int y) const;
    // Every pixel, RGBA, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    std::unique_ptr<Zendrak::Ostral::OstralOpenGLConfig> m_pConfig;
    int m_iWidth;
    int m_iHeight;
};

}  // namespace testsupport
