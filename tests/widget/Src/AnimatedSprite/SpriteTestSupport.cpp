/*
 * Builds the sprite-suite fixtures and helpers. The file fixture changes the working directory
 * into the device root once the widget setup has run. Key and Animation fill fixture structs field
 * by field. QuadWords reads one quad's eight fixed-point words back out of an uploaded byte array.
 */
#include "tests/widget/Src/AnimatedSprite/SpriteTestSupport.h"

#include <unistd.h>

#include <cstring>

namespace spritetest {

void SpriteFileTest::SetUp()
{
    WidgetTest::SetUp();
    // This runs after WidgetTest::SetUp so that relative sprite paths resolve from the root. A
    // failed chdir is a fatal failure in SetUp, so gtest skips the test body instead of running it
    // from the wrong directory.
    ASSERT_EQ(0, ::chdir(m_device.Root().c_str()));
}

testsupport::SpriteKeyFixture Key(std::uint32_t sprite, float time, std::int16_t x, std::int16_t y)
{
    testsupport::SpriteKeyFixture key;
    key.sprite = sprite;
    key.time = time;
    key.x = x;
    key.y = y;
    return key;
}

testsupport::SpriteAnimationFixture Animation(std::string const& name, std::uint32_t playMode, float length,
                                              std::vector<testsupport::SpriteKeyFixture> const& keys)
{
    testsupport::SpriteAnimationFixture animation;
    animation.name = name;
    animation.playMode = playMode;
    animation.length = length;
    animation.keys = keys;
    return animation;
}

std::vector<float> QuadWords(std::vector<std::uint8_t> const& bytes, std::size_t quad)
{
    std::vector<float> words;
    for (std::size_t i = 0; i < 8; ++i) {
        // Quad q occupies words q*8 to q*8+7, at 4 bytes each. For quad 1, word i starts at byte
        // (8 + i) * 4, so the quad spans bytes 32 to 63.
        std::size_t const at = (quad * 8 + i) * 4;
        // If any word would run past the array, the result is an empty vector rather than a
        // partial one. For example, quad 1 of a 60-byte array is empty.
        if (at + 4 > bytes.size()) {
            return std::vector<float>();
        }
        std::int32_t value;
        std::memcpy(&value, &bytes[at], sizeof value);
        // The raw value is read in host byte order and divided by 65536 to turn 16.16 fixed point
        // into a float. A raw value of 98304 becomes 1.5.
        words.push_back(static_cast<float>(value) / 65536.0f);
    }
    return words;
}

}  // namespace spritetest
