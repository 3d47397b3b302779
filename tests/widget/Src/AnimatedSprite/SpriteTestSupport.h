// Fixtures of the sprite suites: a device root as the working directory
// (sprites are found under "res/AnimatedSprites/" relative to it), and for
// drawing the headless context with the texture manager, the quad renderer,
// the render-state colours and the sprite data manager.
#pragma once

#include "tests/support/GLTest.h"
#include "tests/support/SpriteFileWriter.h"
#include "tests/widget/WidgetTest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spritetest {

// Sprite files in a device root that is the working directory.
class SpriteFileTest : public widgettest::WidgetTest {
protected:
    void SetUp() override;
    std::string const& Root() const { return m_device.Root(); }
};

// The same with the GL services that sprites draw through.
class SpriteGLTest : public testsupport::GLTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string const& Root() const { return m_device.Root(); }

    // Destroys the sprite data manager early (TearDown then skips it).
    void DestroyManager();

private:
    std::string m_workingPath;
    bool m_managerAlive = false;
};

// One key showing sprite at time with offsets (x, y).
testsupport::SpriteKeyFixture Key(std::uint32_t sprite, float time, std::int16_t x = 0, std::int16_t y = 0);
testsupport::SpriteAnimationFixture Animation(std::string const& name, std::uint32_t playMode, float length,
                                              std::vector<testsupport::SpriteKeyFixture> const& keys);

// The 8 16.16 words of quad i in an uploaded position or texture-coordinate
// array, as floats (corners top-left, bottom-left, bottom-right, top-right).
std::vector<float> QuadWords(std::vector<std::uint8_t> const& bytes, std::size_t quad);

}  // namespace spritetest
