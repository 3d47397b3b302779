// Sprite model effects: the blend colour over time, the rings of the edge
// glow, and the trail's ghosts, read from the draws they make.
#include "widget/Src/AnimatedSprite/AnimatedModel2D.h"

#include "tests/widget/Src/AnimatedSprite/SpriteTestSupport.h"
#include "tests/widget/WidgetGLCalls.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using spritetest::Animation;
using spritetest::Key;
typedef std::vector<int> Ints;

// The fixture loads "hero" with a single 32 x 32 sprite over a one-pixel white page, starts
// "idle", takes its first key with a zero-time update and places the model at (100, 50). With
// that, the plain sprite's quad corner comes out at (84, 34) in every test.
class AnimatedModel2DEffectTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override
    {
        SpriteGLTest::SetUp();
        testsupport::SpriteTalFixture cells;
        cells.sprites.resize(1);
        cells.sprites[0].width = 32;
        cells.sprites[0].height = 32;
        cells.sprites[0].cells = {{0, 0, 0, 0, 0}};
        testsupport::SpriteAnimFixture anim;
        anim.animations = {Animation("idle", 1, 1.0f, {Key(0, 0.0f)})};
        ASSERT_TRUE(testsupport::WriteSprite(Root(), "hero", anim, cells,
                                             {testsupport::SpritePageBytes(1, 1, {{255, 255, 255, 255}})}));
        ASSERT_TRUE(m_model.load("hero", 0, 0));
        ASSERT_TRUE(m_model.startAnimation(0, 0));
        m_model.update(0.0f, false);
        m_model.setPosition({100.0f, 50.0f, 0.0f});
        // Clearing the recorded calls here means each test counts only the draws its own calls
        // make.
        widgetgl::ResetCalls();
    }

    static std::vector<widgetgl::Draw> const& Draws() { return widgetgl::Calls().draws; }

    // R, G, B, A of the first vertex of a coloured draw; empty for a plain one.
    static Ints Colour(widgetgl::Draw const& draw)
    {
        // The third upload is read as the per-vertex colour bytes. A draw without it, or with
        // fewer than four bytes in it, is reported as plain.
        if (draw.uploads.size() < 3 || draw.uploads[2].size() < 4) {
            return Ints();
        }
        std::vector<std::uint8_t> const& c = draw.uploads[2];
        return Ints{c[0], c[1], c[2], c[3]};
    }

    // Left and top of the first quad of a draw, in pixels.
    static std::vector<float> Corner(widgetgl::Draw const& draw)
    {
        // The first two position words of the first quad are its left and top; a draw without a
        // quad gives an empty vector.
        std::vector<float> const words = spritetest::QuadWords(draw.uploads.at(0), 0);
        return words.empty() ? words : std::vector<float>{words[0], words[1]};
    }

    AnimatedModel2D m_model;
};

TEST_F(AnimatedModel2DEffectTest, BlendMovesTheTintAndEndsAtItsDuration)
{
    m_model.setBlendEffect({{0, 0, 0, 1}, {1, 1, 1, 1}, 2.0f, 2.0f, 0});
    // At 0.5 s of a 2-s ramp the tint is a quarter of the way from black to white: 0.25 * 255 =
    // 63.75, truncated to 63. Alpha stays 1, so it reads 255.
    m_model.update(0.5f, false);
    m_model.render(1);
    ASSERT_EQ(1u, Draws().size());
    EXPECT_EQ((Ints{63, 63, 63, 255}), Colour(Draws()[0]));  // 0.25 each
    // This brings the total to 2 s, the effect's duration. The effect then stops colouring, and
    // the next render draws without a colour array.
    m_model.update(1.5f, false);
    widgetgl::ResetCalls();
    m_model.render(1);
    ASSERT_EQ(1u, Draws().size());
    EXPECT_EQ(Ints(), Colour(Draws()[0]));  // the plain sprite
}

TEST_F(AnimatedModel2DEffectTest, PingPongBlendComesBackInOddPeriods)
{
    // Mode 2 with a 1-s period rises from 0 to 1 in even periods and falls back in odd ones. At
    // 0.5 s: 0.5 * 255 = 127.5, giving 127. At 1.25 s: 1 - 0.25 = 0.75, giving 191. At 1.75 s:
    // 0.25, giving 63. At 2.75 s it rises again to 0.75, giving 191. Alpha follows, since it also
    // runs from 0 to 1.
    m_model.setBlendEffect({{0, 0, 0, 0}, {1, 1, 1, 1}, 1.0f, 5.0f, 2});
    struct Case {
        float step;
        int value;
    } const cases[] = {{0.5f, 127}, {0.75f, 191}, {0.5f, 63}, {1.0f, 191}};  // at 0.5, 1.25, 1.75, 2.75
    float at = 0.0f;
    for (Case const& c : cases) {
        at += c.step;
        SCOPED_TRACE(at);
        m_model.update(c.step, false);
        widgetgl::ResetCalls();
        // Only the blend pass is drawn, so each step yields exactly one draw.
        m_model.renderBlendEfffect();
        ASSERT_EQ(1u, Draws().size());
        EXPECT_EQ((Ints{c.value, c.value, c.value, c.value}), Colour(Draws()[0]));
    }
}

TEST_F(AnimatedModel2DEffectTest, EdgeDrawsRingsInwardWithRisingAlphaThenTheSprite)
{
    // A width of 3 gives rings offset 3, 2 and 1 pixels from the sprite's corner (84, 34). Each
    // ring has six copies: left, right, up, down, then left and right again.
    m_model.setEadgeEffect({{1.0f, 0.5f, 0.0f, 0.8f}, 3.0f, 0.0f, 0.5f, static_cast<float>(M_PI / 2), 0.0f});
    m_model.render(1);
    ASSERT_EQ(19u, Draws().size());  // 3 rings of 6 copies, then the sprite
    float const step = 0.8f * 0.5f / 3.0f;
    float const alphas[3] = {0.1f, 0.1f + step, 0.1f + 2 * step};
    for (int ring = 0; ring < 3; ++ring) {
        SCOPED_TRACE("ring " + std::to_string(ring));
        float const s = 3.0f - ring;
        std::vector<std::vector<float>> const corners = {{84 - s, 34}, {84 + s, 34}, {84, 34 - s},
                                                         {84, 34 + s}, {84 - s, 34}, {84 + s, 34}};
        for (int copy = 0; copy < 6; ++copy) {
            widgetgl::Draw const& draw = Draws()[static_cast<std::size_t>(ring * 6 + copy)];
            EXPECT_EQ(corners[static_cast<std::size_t>(copy)], Corner(draw)) << "copy " << copy;
            // Green 0.5 * 255 = 127.5 truncates to 127. For the first ring, alpha 0.1 * 255 = 25.5
            // truncates to 25.
            EXPECT_EQ((Ints{255, 127, 0, static_cast<int>(alphas[ring] * 255.0f)}), Colour(draw));
            // Glow copies are added to the texture with GL_ADD, while the sprite itself is
            // modulated.
            EXPECT_EQ(GL_ADD, draw.texEnvMode);
        }
    }
    EXPECT_EQ((Ints{255, 255, 255, 255}), Colour(Draws()[18]));
    EXPECT_EQ((std::vector<float>{84, 34}), Corner(Draws()[18]));
    EXPECT_EQ(GL_MODULATE, Draws()[18].texEnvMode);
    // The turn: a quarter turn later the last two copies move along y.
    widgetgl::ResetCalls();
    m_model.render(1);
    ASSERT_EQ(19u, Draws().size());
    std::vector<float> const turned = Corner(Draws()[4]);
    ASSERT_EQ(2u, turned.size());
    EXPECT_NEAR(84.0f, turned[0], 1e-3f);
    EXPECT_NEAR(31.0f, turned[1], 1e-3f);
}

TEST_F(AnimatedModel2DEffectTest, PulsingEdgeBelowOnePixelDrawsOneRing)
{
    // With pulse 1 and 0.5 s elapsed, the one-pixel width still yields one ring: six copies and
    // the sprite, the first copy one pixel left at x = 83.
    m_model.setEadgeEffect({{1, 1, 1, 1}, 1.0f, 0.0f, 0.5f, 0.0f, 1.0f});
    m_model.update(0.5f, false);  // pulse at 0.5
    m_model.render(1);
    ASSERT_EQ(7u, Draws().size());
    EXPECT_EQ((std::vector<float>{83, 34}), Corner(Draws()[0]));
}

TEST_F(AnimatedModel2DEffectTest, TrailShowsNoGhostUntilAFrameWasRecordedAfterTheStart)
{
    m_model.setTrailEffect({{1, 0, 0, 1}, {0, 0, 1, 1}, 0.1f, 1.0f, 0.0f, 1.0f});
    // The trail holds 20 slots as soon as it is set, and still 20 after frames are recorded.
    EXPECT_EQ(20u, m_model.getTrail().size());
    m_model.render(1);
    ASSERT_EQ(1u, Draws().size());  // the sprite only
    EXPECT_EQ((Ints{255, 255, 255, 255}), Colour(Draws()[0]));
    m_model.update(0.1f, false);
    widgetgl::ResetCalls();
    m_model.render(1);  // the frame recorded at 0 is never drawn
    ASSERT_EQ(1u, Draws().size());
    m_model.update(0.1f, false);
    // Moving after the second recorded frame puts the ghost at the old place and the sprite 20
    // pixels right.
    m_model.setPosition({120.0f, 50.0f, 0.0f});
    widgetgl::ResetCalls();
    m_model.render(1);
    ASSERT_EQ(2u, Draws().size());
    EXPECT_EQ((std::vector<float>{84, 34}), Corner(Draws()[0]));  // where it was
    // The only ghost is drawn in the effect's second colour, blue, before the sprite.
    EXPECT_EQ((Ints{0, 0, 255, 255}), Colour(Draws()[0]));
    EXPECT_EQ((std::vector<float>{104, 34}), Corner(Draws()[1]));
    EXPECT_EQ(20u, m_model.getTrail().size());
}

TEST_F(AnimatedModel2DEffectTest, EveryActiveEffectDrawsTheSpriteOnceMore)
{
    m_model.setTrailEffect({{1, 0, 0, 1}, {0, 0, 1, 1}, 0.1f, 1.0f, 0.0f, 1.0f});
    // The expected count is written as 1 + 7 + 1, with the seven matching the one ring and sprite
    // of a width-1 edge in the pulsing test.
    m_model.setEadgeEffect({{1, 1, 1, 1}, 1.0f, 0.0f, 0.5f, 0.0f, 0.0f});
    m_model.setBlendEffect({{0, 0, 0, 1}, {1, 1, 1, 1}, 2.0f, 2.0f, 0});
    m_model.update(0.5f, false);
    m_model.render(1);
    EXPECT_EQ(1u + 7u + 1u, Draws().size());
}

}  // namespace
