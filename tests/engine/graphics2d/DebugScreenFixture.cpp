/*
 * Builds the environment for the debug overlay, assertion screen and debug message tests. After
 * the base screen set-up it writes two generated fonts, creates the engine services and empties
 * the captured debug lines. TearDown resets the hooks and destroys those services in the reverse
 * order before the base tear-down. DebugLines returns the captured lines, each with one trailing
 * newline removed.
 */
#include "tests/engine/graphics2d/DebugScreenFixture.h"

#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/WindowManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/FrameHooks.h"
#include "tests/support/FontWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace gltest {

// These out-of-class definitions give the in-class constants storage. The constants need it
// whenever they are bound to a reference, as gtest's comparison macros do.
const std::uint16_t DebugScreenFixture::kDebugHeight;
const std::int16_t DebugScreenFixture::kDebugAdvance;
const std::uint16_t DebugScreenFixture::kMessageHeight;
const std::int16_t DebugScreenFixture::kMessageAdvance;

void DebugScreenFixture::SetUp()
{
    ScreenGLTest::SetUp();
    ResetFrameHooks();
    // The font files are written before the services that may read them are created.
    SaveFont("Debug", 7, kDebugHeight, 4, kDebugAdvance);
    SaveFont("REVaviz", 12, kMessageHeight, static_cast<std::uint16_t>(kMessageAdvance), kMessageAdvance);
    ka::GameHost::Create();
    ka::PathRegistry::Create();
    ka::WindowManager::Create();
    ka::Input::Create(1);
    ka::FontManager::Create();
    PlatformControl::ClearDebugLines();
}

void DebugScreenFixture::TearDown()
{
    // Hooks are reset before the services go, and the services are destroyed in the reverse order
    // of their creation.
    ResetFrameHooks();
    ka::FontManager::Destroy();
    ka::Input::Destroy();
    ka::WindowManager::Destroy();
    ka::PathRegistry::Destroy();
    ka::GameHost::Destroy();
    ScreenGLTest::TearDown();
}

void DebugScreenFixture::SaveFont(std::string const& name, std::uint32_t size, std::uint16_t height,
                                  std::uint16_t glyphWidth, std::int16_t advance) const
{
    testsupport::FontWriter const writer = testsupport::PrintableFont(height, glyphWidth, advance, advance);
    ASSERT_TRUE(writer.Save(m_device.TitlePath() + "/Fonts", name, size));
}

void DebugScreenFixture::ClearToBlue()
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<std::string> DebugScreenFixture::DebugLines()
{
    std::vector<std::string> lines = PlatformControl::GetDebugLines();
    for (std::string& line : lines) {
        // Only one trailing newline is removed, and the empty check keeps back() off an empty
        // line.
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
    }
    return lines;
}

}  // namespace gltest
