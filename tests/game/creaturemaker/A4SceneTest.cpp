// The creature maker on the game's scene manager: its back ends the scene
// once, and a resume without a widget exchange is the activity base's.
#include "game/creaturemaker/A4Scene.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneCreators.h"

#include "framework/app/Button.h"

#include "tests/game/shell/GameFactoryFixture.h"

#include <gtest/gtest.h>

namespace shelltest {
namespace {

class A4SceneTest : public GameFactoryTest {
protected:
    void SetUp() override
    {
        GameFactoryTest::SetUp();
        WriteActivityAnimations(m_device.TitlePath() + "/AnimData");
        game::GameSceneCreators::SetActivity(43, [](bool f) -> ka::Scene* { return new game::A4Scene(f); });
        ASSERT_TRUE(Create(43));
        Settle();
        m_pScene = dynamic_cast<game::A4Scene*>(m_pManager->GetScene());
        ASSERT_NE(nullptr, m_pScene);
    }

    game::A4Scene* m_pScene = nullptr;
};

TEST_F(A4SceneTest, BackEndsTheSceneOnceWithReasonTwo)
{
    m_pManager->SetTitleExitReason(0);  // leaving runs only the scene's leave
    m_pScene->Back();
    EXPECT_TRUE(m_pScene->IsInputLocked());
    EXPECT_EQ(43u, m_pManager->LastSceneId());
    EXPECT_EQ(m_pManager->GetSceneDataFromTable(43).next[2], m_pManager->GetNextSceneData().id);
    std::uint16_t const visits = game::GameSaveGame::s_pSaveGame->GetData_SceneCount(43);
    EXPECT_EQ(1u, visits) << "left with reason 2";
    m_pScene->Back();
    EXPECT_EQ(visits, game::GameSaveGame::s_pSaveGame->GetData_SceneCount(43)) << "a second back is ignored";
    EXPECT_EQ(ka::Window::eClosed, m_pManager->GetExitPopUp().GetWindowState()) << "no prompt";
    m_pManager->SetTitleExitReason(7);
}

// The title resumes the creature maker through the manager when a widget
// returns; without an exchange under way that is the base's resume.
TEST_F(A4SceneTest, ResumeWithoutAnExchangeIsTheBases)
{
    m_pScene->Pause();
    m_pScene->GetBackButton()->SetState("Trigger");
    m_pManager->ResumeScene();
    EXPECT_FALSE(m_pScene->IsPaused());
    EXPECT_STREQ("Active", m_pScene->GetBackButton()->GetState());
}

}  // namespace
}  // namespace shelltest
