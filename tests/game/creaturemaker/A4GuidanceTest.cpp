// The creature maker's guidance: the sound popup and its introduction, the
// hints, and the how-to-play walkthrough.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "game/shell/GameSaveGame.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/CreatureBench.h"
#include "tests/support/FileTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace creaturebench {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

class A4GuidanceTest : public CreatureBench {
protected:
    void InstallVoiceWidget()
    {
        std::string const folder = m_device.Root() + "/Widgets/Pavlet";
        ASSERT_TRUE(testsupport::MakeFolders(folder));
        ASSERT_TRUE(testsupport::WriteFile(folder + "/libPavlet.so", {1}));
    }
    // The hint numbers given, read from the debug lines.
    std::vector<int> HintsGiven() const
    {
        std::vector<int> hints;
        for (std::string const& line : PlatformControl::GetDebugLines()) {
            std::size_t const at = line.find("Is hint number ");
            if (at != std::string::npos) {
                hints.push_back(std::atoi(line.c_str() + at + 15));
            }
        }
        return hints;
    }
};

TEST_F(A4GuidanceTest, ThePopupsFirstOpeningLocksUntilItsIntroductionIsHeard)
{
    InstallVoiceWidget();
    game::A4Scene& scene = BuildEntered();
    scene.ShowSoundPopup();
    ASSERT_EQ(3u, scene.m_soundPopupButtons.size());
    ASSERT_NE(nullptr, scene.m_pSoundPopupBG);
    ka::Vector2 const bg = BackgroundPoint("PopupBG");
    EXPECT_EQ(ka::Vector3(bg.x, bg.y, Fixed(5)), scene.m_pSoundPopupBG->GetPosition());
    char const* const points[] = {"PlayButton", "RecordButton", "PopupBackButton"};
    for (std::size_t i = 0; i < 3; ++i) {
        ka::Vector2 const at = BackgroundPoint(points[i]);
        EXPECT_EQ(ka::Vector3(at.x, at.y, Fixed(2)), scene.m_soundPopupButtons[i]->GetPosition()) << points[i];
    }
    EXPECT_STREQ("Active", scene.m_soundPopupButtons[1]->GetState());
    EXPECT_FALSE(scene.GetBackButton()->IsVisible());
    EXPECT_FALSE(scene.GetPartButton(game::A4ButtonIDs::eEyeButton)->m_pButton->IsVisible());
    EXPECT_TRUE(scene.IsInputLocked()) << "never heard";
    EXPECT_EQ(4u, scene.m_sequencer.HasSeqID(789));

    scene.HideSoundPopup();
    EXPECT_TRUE(scene.IsSoundPopupOpen()) << "locked: it stays";
    Frame(12);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_EQ(1, Record().U8(973));
    EXPECT_STREQ("Active", scene.m_soundPopupButtons[0]->GetState());

    scene.Back();
    EXPECT_FALSE(scene.IsSoundPopupOpen());
    EXPECT_EQ(nullptr, scene.m_pSoundPopupBG);
    EXPECT_TRUE(scene.GetBackButton()->IsVisible());
    EXPECT_TRUE(scene.GetPartButton(game::A4ButtonIDs::eEyeButton)->m_pButton->IsVisible());

    scene.ShowSoundPopup();
    EXPECT_TRUE(scene.m_sequencer.IsEmpty()) << "introduced once a run";
    EXPECT_FALSE(scene.IsInputLocked());
}

TEST_F(A4GuidanceTest, WithoutTheVoiceWidgetRecordIsDisabled)
{
    game::A4Scene& scene = BuildEntered();
    scene.ShowSoundPopup();
    EXPECT_STREQ("Inactive", scene.m_soundPopupButtons[1]->GetState());
    EXPECT_STREQ("Active", scene.m_soundPopupButtons[0]->GetState());
}

// The child's hint: achievement 2, the question manager through PlayHint
// back to WaitForAnswer; an idle hint neither.
TEST_F(A4GuidanceTest, ChildAndIdleHints)
{
    game::A4Scene& scene = BuildEntered();
    scene.m_bHintFromInactivity = true;
    scene.PressedHint();
    EXPECT_EQ(0, Record().U8(1492 + 2));
    EXPECT_EQ(1u, HintsGiven().size());
    scene.m_bHintFromInactivity = false;
    scene.PressedHint();
    EXPECT_EQ(1, Record().U8(1492 + 2));
    EXPECT_EQ(kafw::QuestionManager::eWaitForAnswer, scene.m_questionManager.GetState());
    EXPECT_EQ(2u, HintsGiven().size());

    scene.m_bTakingPicture = true;
    scene.PressedHint();
    EXPECT_EQ(2u, HintsGiven().size()) << "camera running: the timer only";
}

// Eight hints a pass without capability 2, each once; the next pass is
// shuffled anew.
TEST_F(A4GuidanceTest, HintsComeOnceEachAPass)
{
    game::A4Scene& scene = BuildEntered();
    std::srand(4);
    for (int i = 0; i < 16; ++i) {
        scene.m_bHintFromInactivity = true;
        scene.PressedHint();
        Frame(12);
    }
    std::vector<int> const hints = HintsGiven();
    ASSERT_EQ(16u, hints.size());
    std::vector<int> first(hints.begin(), hints.begin() + 8);
    std::vector<int> second(hints.begin() + 8, hints.end());
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), sorted);
    std::sort(second.begin(), second.end());
    EXPECT_EQ(sorted, second);
}

TEST_F(A4GuidanceTest, HintNineOnlyWithCapabilityTwoAndWithoutAReset)
{
    PlatformControl::SetCapability(2, true);
    ka::RandomExhaustiveBase::ms_disableAllShuffling = true;
    game::A4Scene& scene = BuildEntered();
    ka::RandomExhaustiveBase::ms_disableAllShuffling = false;
    scene.m_hintList.SetPosition(8);
    scene.PressedHint();
    EXPECT_EQ((std::vector<int>{9}), HintsGiven());
    EXPECT_EQ(1u, scene.m_sequencer.HasSeqID(123));
    EXPECT_EQ(0u, scene.m_sequencer.HasSeqID(0)) << "no reset step after hint 9";
}

TEST_F(A4GuidanceTest, AHintInThePopupReplaysItsIntroduction)
{
    InstallVoiceWidget();
    Record().SetU8(973, 1);
    game::A4Scene& scene = BuildEntered();
    scene.ShowSoundPopup();
    Frame(12);
    PlatformControl::ClearDebugLines();
    std::size_t const before = scene.m_hintList.GetHandedOut();
    scene.PressedHint();
    EXPECT_EQ(before + 1, scene.m_hintList.GetHandedOut()) << "a number spent";
    EXPECT_TRUE(HintsGiven().empty());
    EXPECT_EQ(4u, scene.m_sequencer.HasSeqID(789));
    EXPECT_FALSE(scene.IsInputLocked()) << "heard before";
}

// A skippable walkthrough ended by a touch leaves everything usable.
TEST_F(A4GuidanceTest, ASkippedWalkthroughLeavesTheButtonsActive)
{
    game::GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(43, true);
    game::A4Scene& scene = Build();
    scene.Enter();
    EXPECT_EQ(kafw::QuestionManager::eInstruction, scene.m_questionManager.GetState());
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_STREQ("Inactive", scene.m_toolButtons[game::A4Data::eColor]->GetState());
    EXPECT_GT(scene.m_sequencer.HasSeqID(789), 10u);
    PenDown(On("Eye"));
    EXPECT_EQ(0u, scene.m_sequencer.HasSeqID(789));
    Frame(20);
    EXPECT_FALSE(scene.IsInputLocked());
    EXPECT_EQ(kafw::QuestionManager::eWaitForAnswer, scene.m_questionManager.GetState());
    for (std::size_t id : {game::A4Data::eColor, game::A4Data::eSound, game::A4Data::eTest}) {
        EXPECT_STREQ("Active", scene.m_toolButtons[id]->GetState()) << id;
    }
    EXPECT_STREQ("Active", scene.GetBackButton()->GetState());
    EXPECT_FALSE(scene.GetTrainingOverlay()->IsVisible());
}

}  // namespace
}  // namespace creaturebench
