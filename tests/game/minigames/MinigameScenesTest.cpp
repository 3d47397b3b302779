// The memory match and the deduction game as far as they stand: scenes of
// the activity base whose paused frames only check the pause button, and
// whose leave counts a completed play.
#include "game/minigames/A2Scene.h"
#include "game/minigames/A3Scene.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneCreators.h"

#include "engine/graphics2d/WindowManager.h"
#include "platform/control/PlatformControl.h"
#include "tests/game/shell/GameFactoryFixture.h"

#include <gtest/gtest.h>

namespace shelltest {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

class MinigameScenesTest : public GameFactoryTest, public testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override
    {
        m_uScreenWidth = 480;
        m_uScreenHeight = 272;
        GameFactoryTest::SetUp();
        WriteActivityAnimations(m_device.TitlePath() + "/AnimData");
        game::GameSceneCreators::SetActivity(41, [](bool f) -> ka::Scene* { return new game::A2Scene(f); });
        game::GameSceneCreators::SetActivity(42, [](bool f) -> ka::Scene* { return new game::A3Scene(f); });
        ASSERT_TRUE(Create(GetParam()));
        Settle();
        m_pScene = dynamic_cast<game::GameActivityScene*>(m_pManager->GetScene());
        ASSERT_NE(nullptr, m_pScene);
    }

    game::GameActivityScene* m_pScene = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Activities, MinigameScenesTest, testing::Values(41u, 42u),
                         [](testing::TestParamInfo<std::uint32_t> const& info) {
                             return info.param == 41 ? "MemoryMatch" : "Deduction";
                         });

TEST_P(MinigameScenesTest, IsItsActivitysScene)
{
    if (GetParam() == 41) {
        EXPECT_NE(nullptr, dynamic_cast<game::A2Scene*>(m_pScene));
    } else {
        EXPECT_NE(nullptr, dynamic_cast<game::A3Scene*>(m_pScene));
    }
}

// Paused by its pause button, the scene's frames run the resume-by-tap
// check: a tap on the button on the 10th frame resumes it.
TEST_P(MinigameScenesTest, PausedFramesCheckThePauseButton)
{
    m_pScene->StylusDown(ka::Vector2(Fixed(430), Fixed(85)));
    ASSERT_TRUE(m_pScene->IsPaused());
    for (int i = 0; i < 9; ++i) {
        Frame();
    }
    PlatformControl::InjectTouch(1, 430, 85);
    Frame();
    EXPECT_FALSE(m_pScene->IsPaused());
}

TEST_P(MinigameScenesTest, LeavingAfterAnAnswerCountsThePlay)
{
    m_pScene->TrackCompletion();
    m_pScene->Leave();
    EXPECT_EQ(1u, game::GameSaveGame::s_pSaveGame->Record().U32(game::GameSaveGameData::kActivityCompletions));
    EXPECT_TRUE(kafw::BadgeManager::sm_pInstance->m_pBadges[7].awarded);
}

}  // namespace
}  // namespace shelltest
