/*
 * Implements the shared fixtures for the animation suites. AnimFixture brings up the device, then
 * the path registry, and creates the AnimData folder that every Write and Load use; TearDown
 * undoes these steps in reverse order. AnimGLFixture adds a headless GL context with a
 * one-unit-per-pixel orthographic projection and an emptied GL call log. The hash constants and
 * the two description builders give every suite the same names and sample animations.
 */
#include "tests/engine/graphics2d/AnimFixture.h"

#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/AnimGLCalls.h"

#include "engine/core/Vector3.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <ostream>

namespace ka {

// gtest finds this through argument-dependent lookup in namespace ka, so a failing Vector3
// expectation prints decimals rather than raw bytes.
void PrintTo(Vector3 const& v, std::ostream* out)
{
    *out << "(" << v.x.ToFloat() << ", " << v.y.ToFloat() << ", " << v.z.ToFloat() << ")";
}

}  // namespace ka

namespace animtest {

using testsupport::AnimDescription;

// Sequences, layers, points and callbacks are named by these hashes, for example as the name
// passed to Play.
const std::uint32_t kLayerBody = ka::HashString("Body");
const std::uint32_t kLayerHat = ka::HashString("Hat");
const std::uint32_t kSeqWalk = ka::HashString("Walk");
const std::uint32_t kSeqJump = ka::HashString("Jump");
const std::uint32_t kPointOrigin = ka::HashString("Origin");
const std::uint32_t kCallbackStep = ka::HashString("Step");

void AnimFixture::SetUp()
{
    DeviceTest::SetUp();
    ka::PathRegistry::Create();
    m_Folder = m_device.TitlePath() + "/AnimData";
    ASSERT_TRUE(testsupport::MakeFolders(m_Folder));
}

void AnimFixture::TearDown()
{
    // The registry goes first, before the device's own teardown, which reverses the order SetUp
    // used.
    ka::PathRegistry::Destroy();
    DeviceTest::TearDown();
}

void AnimFixture::Write(std::string const& name, AnimDescription const& description) const
{
    ASSERT_TRUE(testsupport::WriteAnimFiles(m_Folder, name, description));
}

void AnimFixture::Write(std::string const& name, testsupport::AnimFiles const& files) const
{
    ASSERT_TRUE(testsupport::WriteAnimFiles(m_Folder, name, files));
}

std::unique_ptr<ka::TileAnimData> AnimFixture::Load(std::string const& name)
{
    // Clearing first means CountLines and HasLineStartingWith see only the lines this load writes.
    PlatformControl::ClearDebugLines();
    return std::unique_ptr<ka::TileAnimData>(new ka::TileAnimData(name.c_str(), false, false));
}

int AnimFixture::CountLines(std::string const& text)
{
    int count = 0;
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        // Captured lines keep their trailing newline, so the text "Load animation: Hero" matches
        // only the line "Load animation: Hero\n".
        if (line == text + "\n") {
            ++count;
        }
    }
    return count;
}

bool AnimFixture::HasLineStartingWith(std::string const& prefix)
{
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        // An empty prefix matches every line, and a line shorter than the prefix never matches.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return true;
        }
    }
    return false;
}

void AnimGLFixture::SetUp()
{
    AnimFixture::SetUp();
    m_pGL.reset(new testsupport::GLTestContext(320, 240));
    ASSERT_TRUE(m_pGL->IsValid()) << "no headless OpenGL ES 1.1 context";
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrthox takes 16.16 arguments, so 320 << 16 is 320.0. Placing 0 at the top and 240 at the
    // bottom makes y grow downwards, and depth runs from −1000 to 1000.
    glOrthox(0, 320 << 16, 240 << 16, 0, -1000 << 16, 1000 << 16);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    Clear();
    // The log is a process-wide static, so emptying it here keeps earlier tests and this setup out
    // of each test's counts.
    ResetGLCalls();
}

void AnimGLFixture::TearDown()
{
    // The context is released before the base fixtures tear down the device underneath it.
    m_pGL.reset();
    ResetGLCalls();
    AnimFixture::TearDown();
}

void AnimGLFixture::Clear()
{
    glClearColorx(0, 0, 0, 0x10000);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

AnimDescription PlaybackDescription(int walkFrames)
{
    AnimDescription description;
    description.storageMode = 2;
    description.layers = {{kLayerBody, 0}};
    testsupport::AnimSequence walk;
    walk.nameHash = kSeqWalk;
    walk.layerBlockCount = 0;
    walk.frames.resize(static_cast<std::size_t>(walkFrames));
    testsupport::AnimPointSeries origin{kPointOrigin, {}};
    testsupport::AnimCallbackSeries step{kCallbackStep, {}};
    for (int f = 0; f < walkFrames; ++f) {
        // Frame f's origin is (10 + f, −f), so frame 3 sits at (13, −3).
        origin.points.push_back({static_cast<std::int16_t>(10 + f), static_cast<std::int16_t>(-f)});
        // Even frames carry f + 1 and odd frames carry 0, so frames 0 to 3 give 1, 0, 3, 0.
        step.values.push_back(f % 2 == 0 ? static_cast<std::uint32_t>(f + 1) : 0u);
    }
    walk.points.push_back(origin);
    walk.callbacks.push_back(step);
    testsupport::AnimSequence jump;
    jump.nameHash = kSeqJump;
    jump.layerBlockCount = 0;
    // Jump's three frames are left empty, with no points or callbacks.
    jump.frames.resize(3);
    description.sequences = {walk, jump};
    return description;
}

AnimDescription SolidDescription(std::uint8_t format, int frames, int columns, int rows, testsupport::Rgba colour)
{
    AnimDescription description;
    description.format = format;
    description.layers = {{kLayerBody, 0}};
    testsupport::AnimSequence walk;
    walk.nameHash = kSeqWalk;
    for (int f = 0; f < frames; ++f) {
        walk.frames.push_back(testsupport::AnimGridFrame(
            kLayerBody, columns, rows, 8, 8,
            testsupport::AnimSolidTexels(format, columns * 8, rows * 8, colour.r, colour.g, colour.b, colour.a)));
    }
    description.sequences = {walk};
    return description;
}

}  // namespace animtest
