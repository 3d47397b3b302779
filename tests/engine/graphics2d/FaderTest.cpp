/*
 * Checks the fader's level over time, its completion, its full-screen quad and its drawing. The
 * fixture fixes the clock at 1000 ms, creates the frame clock and a fresh fader. UpdateAt moves
 * the clock, runs one clock frame, then updates the fader, so levels follow the clock time since a
 * fade started. Each fade is set up after UpdateAt(0), so it starts at the fixture's start time.
 */
#include "engine/graphics2d/Fader.h"

#include "engine/core/GameHost.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/ScreenGLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using ka::Fixed;

// The frame clock runs on the stand-in's manual clock; the fader reads the
// clock's time of the last frame.
class FaderTest : public gltest::ScreenGLTest {
protected:
    void SetUp() override
    {
        ScreenGLTest::SetUp();
        // This is the start time; UpdateAt gives offsets from it.
        PlatformControl::SetClock(1000);
        ka::GameHost::Create();
        m_pFader.reset(new ka::Fader());
    }
    void TearDown() override
    {
        // The fader goes before the frame clock it reads.
        m_pFader.reset();
        ka::GameHost::Destroy();
        ScreenGLTest::TearDown();
    }

    // Moves the clock to start + ms, runs a frame of the clock and updates the fader.
    void UpdateAt(std::uint32_t ms)
    {
        PlatformControl::SetClock(1000 + ms);
        ka::GameHost::s_pGameHost->Update();
        // The level tracks the clock, not the 50 passed here, as the expected levels of the fade
        // tests show.
        m_pFader->Update(50);
    }

    std::unique_ptr<ka::Fader> m_pFader;
};

TEST_F(FaderTest, StartsClearClosedAndIdle)
{
    EXPECT_EQ(Fixed(), m_pFader->GetLevel());
    EXPECT_TRUE(m_pFader->IsFadeComplete());
    EXPECT_EQ(0u, m_pFader->GetWindowState());
    EXPECT_TRUE(m_pFader->GetVisible());
}

TEST_F(FaderTest, FadeOutRisesByTheRoundedRateAndEndsExactlyAtOne)
{
    UpdateAt(0);
    m_pFader->FadeOut(500);
    // 65536 / 500 = 131.07, rounded down to 131 raw per millisecond.
    EXPECT_EQ(Fixed::FromRaw(131), m_pFader->GetRate());
    struct {
        std::uint32_t ms;
        std::int32_t level;
        bool complete;
    } const steps[] = {{0, 0, false}, {250, 32750, false}, {500, 65500, false}, {501, 65536, true}, {900, 65536, true}};
    for (auto const& s : steps) {
        SCOPED_TRACE(testing::Message() << "+" << s.ms << " ms");
        UpdateAt(s.ms);
        EXPECT_EQ(s.level, m_pFader->GetLevel().GetRaw());
        EXPECT_EQ(s.complete, m_pFader->IsFadeComplete());
    }
}

// The rate is rounded down, so a fade reaches its target a little after its
// duration: it ends on the level, not on the clock.
TEST_F(FaderTest, AFadeEndsWhenItsLevelReachesTheTargetNotWhenItsDurationIsOver)
{
    struct {
        bool out;
        std::uint16_t ms;
        std::int32_t rate;
        std::uint32_t lastRunning;  // ms after the start
        std::int32_t lastLevel;
    } const cases[] = {
        {true, 1000, 65, 1008, 65520},    // 65536 / 65 = 1008.2
        {true, 3000, 21, 3120, 65520},    // 65536 / 21 = 3120.8
        {true, 7, 9362, 7, 65534},        // 65536 / 9362 = 7.0002
        {false, 1000, -66, 992, 64},      // rounded down, a fade in is quicker
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.out ? "FadeOut(" : "FadeIn(") << c.ms << ")");
        // Each case starts from the opposite end of its fade, so a fade in starts at 1 and falls.
        m_pFader->SetLevel(c.out ? Fixed() : Fixed(1));
        UpdateAt(0);
        c.out ? m_pFader->FadeOut(c.ms) : m_pFader->FadeIn(c.ms);
        EXPECT_EQ(c.rate, m_pFader->GetRate().GetRaw());
        // At lastRunning the level is still one step short. For example 1008 × 65 = 65520, and for
        // the fade in 65536 − 992 × 66 = 64. One more millisecond passes the target and the level
        // is clamped.
        UpdateAt(c.lastRunning);
        EXPECT_EQ(c.lastLevel, m_pFader->GetLevel().GetRaw());
        EXPECT_FALSE(m_pFader->IsFadeComplete());
        UpdateAt(c.lastRunning + 1);
        EXPECT_EQ(c.out ? Fixed(1) : Fixed(), m_pFader->GetLevel());
        EXPECT_TRUE(m_pFader->IsFadeComplete());
    }
}

TEST_F(FaderTest, FadeInFallsToZeroFromTheCurrentLevel)
{
    m_pFader->SetLevel(Fixed(1));
    UpdateAt(0);
    m_pFader->FadeIn(200);
    UpdateAt(100);
    // 100 ms of 200 is half way; the tolerance covers the rounded rate.
    EXPECT_NEAR(0.5f, m_pFader->GetLevel().ToFloat(), 0.001f);
    EXPECT_FALSE(m_pFader->IsFadeComplete());
    UpdateAt(201);
    EXPECT_EQ(Fixed(), m_pFader->GetLevel());
    EXPECT_TRUE(m_pFader->IsFadeComplete());
    EXPECT_EQ(Fixed(), m_pFader->GetTargetLevel());
}

TEST_F(FaderTest, ZeroDurationAndFadesToTheCurrentLevelCompleteAtOnce)
{
    m_pFader->SetLevel(Fixed::FromRaw(0x4000));
    // A zero duration jumps straight to the target, here from a quarter level.
    m_pFader->FadeOut(0);
    EXPECT_EQ(Fixed(1), m_pFader->GetLevel());
    EXPECT_TRUE(m_pFader->IsFadeComplete());

    // The level is already 1, so this fade out has nothing to do and stays complete, even after an
    // update.
    m_pFader->FadeOut(300);
    EXPECT_TRUE(m_pFader->IsFadeComplete()) << "already black";
    UpdateAt(10);
    EXPECT_EQ(Fixed(1), m_pFader->GetLevel());

    m_pFader->FadeIn(0);
    EXPECT_EQ(Fixed(), m_pFader->GetLevel());
    EXPECT_TRUE(m_pFader->IsFadeComplete());
}

TEST_F(FaderTest, LongFadesEndAtTheirTargetInsteadOfWrapping)
{
    struct {
        std::uint16_t ms;
        std::uint32_t midway;
        float midwayLevel;
        std::uint32_t end;  // first update that ends it
    } const cases[] = {
        // Past 32767 ms the elapsed time no longer fits 16.16: a suspend must not send the level back.
        {30000, 15000, 0.46f, 40000},
        // Longer fades than 32767 ms take 32767 ms.
        {60000, 16384, 0.5f, 32768},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "FadeOut(" << c.ms << ")");
        m_pFader->SetLevel(Fixed());
        UpdateAt(0);
        // For 30000 ms the rate is 2 raw, so 15000 ms gives 30000 raw ≈ 0.46. For 60000 ms, capped
        // at 32767, the rate is also 2, giving 32768 raw = 0.5 at 16384.
        m_pFader->FadeOut(c.ms);
        UpdateAt(c.midway);
        EXPECT_NEAR(c.midwayLevel, m_pFader->GetLevel().ToFloat(), 0.01f);
        EXPECT_FALSE(m_pFader->IsFadeComplete());
        // At rate 2 the level reaches 65536 at 32768 ms. The first case is checked at 40000 ms,
        // past the elapsed times that fit 16.16, and must still hold at 1.
        UpdateAt(c.end);
        EXPECT_EQ(Fixed(1), m_pFader->GetLevel());
        EXPECT_TRUE(m_pFader->IsFadeComplete());
    }
}

TEST_F(FaderTest, QuadCoversTheScreenAndIsRebuiltWhenTheScreenTurns)
{
    struct {
        std::uint32_t orientation;
        std::int16_t width, height;
    } const cases[] = {{0, 320, 240}, {1, 240, 320}, {3, 320, 240}, {2, 240, 320}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        ka::ScreenManager::Get()->SetOrientation(c.orientation);
        // The quad is checked after an update, which is when it follows the new orientation.
        m_pFader->Update(0);
        EXPECT_EQ(c.orientation, m_pFader->GetQuadOrientation());
        // Two triangles, (0,0) (w,0) (0,h) and (0,h) (w,0) (w,h), cover the screen in pixels.
        std::int16_t const expected[6][3] = {{0, 0, 0},        {c.width, 0, 0}, {0, c.height, 0},
                                             {0, c.height, 0}, {c.width, 0, 0}, {c.width, c.height, 0}};
        for (int i = 0; i < 6; ++i) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(expected[i][k], m_pFader->GetQuadVertex(i)[k]) << "vertex " << i << " value " << k;
            }
        }
    }
}

TEST_F(FaderTest, DrawCoversTheScreenAtTheLevelsOpacity)
{
    struct {
        std::int32_t level;
        int grey;  // what remains of a white screen
    } const cases[] = {{0, 255}, {0x8000, 127}, {0x10000, 0}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ApplyScreenProjection();
        // Texturing is switched on first to see whether Draw turns it off for its untextured quad.
        glEnable(GL_TEXTURE_2D);
        m_pFader->SetLevel(Fixed::FromRaw(c.level));
        m_pFader->Draw();
        for (auto const& at : {std::make_pair(0, 0), std::make_pair(319, 239), std::make_pair(160, 120)}) {
            EXPECT_NEAR(c.grey, ReadPixel(at.first, at.second).r, 1) << at.first << ", " << at.second;
        }
        if (c.level != 0) {
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
            EXPECT_TRUE(glIsEnabled(GL_BLEND));
        } else {
            EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "nothing is touched at level 0";
        }
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        // Depth 1 means Draw popped every matrix it pushed.
        EXPECT_EQ(1, depth);
    }
}

}  // namespace
