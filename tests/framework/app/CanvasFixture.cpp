/*
 * Implements the canvas fixtures declared in the header. MakeCanvas and Paint wrap a canvas's
 * setup and paint section, MirrorPixel and Printed read back the mirror and the captured debug
 * lines, and TextureFolderTest registers a temporary texture folder with the path registry for the
 * length of one test.
 */
#include "tests/framework/app/CanvasFixture.h"

#include "engine/core/PathRegistry.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace canvastest {

std::unique_ptr<kafw::Canvas> CanvasTest::MakeCanvas(ka::PixelFormat::ePixelFormat pixelFormat,
                                                     ka::TextureFormat::eTextureFormat textureFormat,
                                                     std::uint16_t width, std::uint16_t height)
{
    std::unique_ptr<kafw::Canvas> canvas(new kafw::Canvas(pixelFormat, textureFormat));
    // The canvas is initialised to its size before it is returned, so tests can paint at once.
    canvas->Initialize(width, height);
    return canvas;
}

void CanvasTest::Paint(kafw::Canvas& canvas, std::function<void()> const& drawing)
{
    canvas.BeginPaint();
    drawing();
    canvas.EndPaint();
}

std::uint32_t CanvasTest::MirrorPixel(kafw::Canvas const& canvas, int x, int y)
{
    // The mirror is row-major with no padding: pixel (x, y) is at x + width * y.
    std::size_t const index = static_cast<std::size_t>(x) + static_cast<std::size_t>(canvas.GetWidth()) * y;
    if (canvas.GetPixelFormat() == ka::PixelFormat::eRGBA8888) {
        std::uint32_t value = 0;
        // memcpy reads the bytes in host order with no alignment demand on the mirror.
        std::memcpy(&value, canvas.GetMirror() + index * 4, sizeof value);
        return value;
    }
    std::uint16_t value = 0;
    std::memcpy(&value, canvas.GetMirror() + index * 2, sizeof value);
    return value;
}

bool CanvasTest::Printed(std::string const& text)
{
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void TextureFolderTest::SetUp()
{
    // The base SetUp runs first, so the device root exists before the texture folder is made under
    // it.
    CanvasTest::SetUp();
    ka::PathRegistry::Create();
    m_textures = m_device.MakePath("Title/Textures");
    testsupport::MakeFolders(m_textures);
    // Adds the folder to the registry's search list, where texture files are then looked up by
    // name.
    ka::PathRegistry::sm_pInstance->m_TexturePaths.push_back(m_textures);
}

void TextureFolderTest::TearDown()
{
    // The registry is destroyed before the base teardown, the reverse of SetUp.
    ka::PathRegistry::Destroy();
    CanvasTest::TearDown();
}

std::string Describe(ka::Vector3 const& colour)
{
    std::ostringstream out;
    out << "(" << colour.x.ToFloat() << ", " << colour.y.ToFloat() << ", " << colour.z.ToFloat() << ")";
    return out.str();
}

}  // namespace canvastest

// Defined in namespace ka so that gtest finds it by argument lookup when it prints a failed
// Vector3 comparison.
void ka::PrintTo(Vector3 const& v, std::ostream* out)
{
    *out << canvastest::Describe(v);
}
