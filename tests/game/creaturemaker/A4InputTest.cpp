// The creature maker's answers to the child: tool and part taps, tints, the
// scare, the locked dispatch that skips introductions, and B and menu.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "game/shell/GameSaveGame.h"
#include "platform/control/PlatformControl.h"
#include "framework/app/WaitSeqItem.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/CreatureBench.h"
#include "tests/support/FileTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace creaturebench {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

class A4InputTest : public CreatureBench {
protected:
    void Tap(ka::Vector2 const& at)
    {
        m_pScene->StylusDown(at);
        m_pScene->StylusUp(at);
    }
    ka::Vector2 Back() const { return ka::Vector2(Fixed(85), Fixed(21)); }
};

// Six taps cycle the tints from 1 round to 0; no select sound on the press.
TEST_F(A4InputTest, ColorTapsCycleTheTints)
{
    game::A4Scene& scene = BuildEntered();
    ka::TileAnimation* const body = scene.GetPartButton(game::A4ButtonIDs::eBodyButton)->m_pAnim;
    struct Tint {
        std::int32_t red, green, blue;
    } const tints[] = {{0x9696, 0x9696, 0x10000}, {0x9696, 0x10000, 0x9696}, {0x10000, 0x10000, 0x9696},
                       {0x10000, 0x9696, 0x10000}, {0x10000, 0x10000, 0x10000}, {0x10000, 0x6464, 0x8282},
                       {0x9696, 0x9696, 0x10000}};
    for (Tint const& tint : tints) {
        PlatformControl::ClearAudioLog();
        scene.StylusDown(On("Color"));
        EXPECT_STREQ("Trigger", scene.m_toolButtons[0]->GetState());
        EXPECT_TRUE(PlayedFiles().empty()) << "no select sound on the press";
        scene.StylusUp(On("Color"));
        EXPECT_STREQ("Active", scene.m_toolButtons[0]->GetState());
        ka::Vector3 const colour = body->GetModulationColor();
        EXPECT_EQ(tint.red, colour.x.GetRaw());
        EXPECT_EQ(tint.green, colour.y.GetRaw());
        EXPECT_EQ(tint.blue, colour.z.GetRaw());
    }
}

TEST_F(A4InputTest, PartTapsStepTheVariantAndAwardTheBonusBadge)
{
    Record().SetU8(game::GameSaveGameData::kScareCardFound + 0, 1);  // Eye 5
    game::A4Scene& scene = BuildEntered();
    game::partButton* const eye = scene.GetPartButton(game::A4ButtonIDs::eEyeButton);
    Record().SetU8(1759, 1);
    std::vector<std::uint32_t> shown;
    for (int tap = 0; tap < 5; ++tap) {
        Tap(On("Eye"));
        shown.push_back(eye->m_pAnim->m_uCurrentSequenceHash);
        EXPECT_EQ(tap >= 3, Record().U8(916 + 11) == 1) << "badge 11 when variant 5 comes up, tap " << tap;
    }
    EXPECT_EQ((std::vector<std::uint32_t>{ka::HashString("Eye2"), ka::HashString("Eye3"), ka::HashString("Eye4"),
                                          ka::HashString("Eye5"), ka::HashString("Eye1")}),
              shown);
    EXPECT_EQ(0, Record().U8(1759)) << "the news is seen";
    EXPECT_TRUE(scene.m_bFeatureChanged);
    EXPECT_TRUE(scene.m_bAchievementEarned);

    scene.m_bTookPicture = true;
    Tap(On("Body"));
    Tap(On("Claw"));
    EXPECT_EQ(ka::HashString("Body2_Photo"), scene.GetPartButton(game::A4ButtonIDs::eBodyButton)->m_pAnim->m_uCurrentSequenceHash);
    EXPECT_EQ(ka::HashString("Claw2"), scene.GetPartButton(game::A4ButtonIDs::eClawButton)->m_pAnim->m_uCurrentSequenceHash);
}

TEST_F(A4InputTest, ToolTapsReachTheirActions)
{
    game::A4Scene& scene = BuildEntered();
    scene.m_bTookPicture = true;
    scene.m_toolButtons[game::A4Data::eClear]->SetVisible(true);
    Tap(On("Clear"));
    EXPECT_FALSE(scene.m_bTookPicture);
    Tap(On("Sound"));
    EXPECT_EQ(1, scene.m_iCurrentRoar) << "no voice widget: the next roar";
    Tap(On("Test"));
    EXPECT_TRUE(scene.m_bScreamTestRunning);
    Tap(On("Eye"));
    EXPECT_EQ(0u, scene.GetPartButton(game::A4ButtonIDs::eEyeButton)->m_uCurrentVariant) << "parts rest in the test";
}

// The first Camera tap of a run: the panel and two lines, then the photo
// step; later taps go straight to the photo step.
TEST_F(A4InputTest, CameraTapsExplainOnceARun)
{
    std::string const folder = m_device.Root() + "/Widgets/Fotrel";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    ASSERT_TRUE(testsupport::WriteFile(folder + "/libFotrel.so", {1}));
    game::A4Scene& scene = BuildEntered();
    Tap(On("Camera"));
    EXPECT_TRUE(scene.IsInputLocked());
    EXPECT_EQ(3u, scene.m_sequencer.HasSeqID(456));
    EXPECT_FALSE(scene.GetPartButton(game::A4ButtonIDs::eEyeButton)->m_pButton->IsVisible());
    Frame();
    EXPECT_TRUE(scene.m_pParentPopUp->IsVisible());
    Frame(10);
    EXPECT_FALSE(scene.m_pParentPopUp->IsVisible());
    EXPECT_TRUE(scene.m_bTakingPicture) << "the photo step started the widget";
    EXPECT_TRUE(scene.IsInputLocked());

    // Back from the widget without a photo; the next tap goes straight on.
    scene.m_bTakingPicture = false;
    scene.UnlockAllMonsterButtons();
    scene.UnlockInput();
    Tap(On("Camera"));
    EXPECT_EQ(1u, scene.m_sequencer.HasSeqID(456));
}

TEST_F(A4InputTest, TheScare)
{
    game::A4Scene& scene = BuildEntered();
    InputFrame(0x10);
    EXPECT_FALSE(scene.m_bScaring) << "no test, no scare";
    scene.StartScreamTest();
    scene.m_bScareEnabled = false;
    PlatformControl::ClearAudioLog();
    InputFrame(0x10);
    EXPECT_FALSE(scene.m_bScaring) << "before it is enabled: nothing";
    scene.m_bScareEnabled = true;
    std::srand(2);
    EXPECT_TRUE(InputFrame(0x10));
    EXPECT_TRUE(scene.m_bScaring);
    EXPECT_FALSE(scene.m_bWaitingForScare);
    EXPECT_FALSE(scene.m_pAButton->IsVisible());
}

// Locked: a pen-down ends the skippable steps when allowed, and the photo
// feedback; only the back button answers true.
TEST_F(A4InputTest, LockedInputSkipsWhatMayBeSkipped)
{
    game::A4Scene& scene = BuildEntered();
    game::GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(43, false);
    scene.LockInput();
    scene.m_questionManager.SetState(kafw::QuestionManager::eInstruction);
    scene.m_sequencer.AppendItem(new kafw::WaitSeqItem(100000, 789));
    scene.m_sequencer.AppendItem(new kafw::WaitSeqItem(100000, 1011));
    EXPECT_FALSE(PenDown(On("Eye")));
    EXPECT_EQ(1u, scene.m_sequencer.HasSeqID(789)) << "the tutorial was never played";
    EXPECT_EQ(0u, scene.m_sequencer.HasSeqID(1011));
    PenUp(On("Eye"));

    game::GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(43, true);
    EXPECT_FALSE(PenDown(On("Eye")));
    PlatformControl::ClearDebugLines();
    EXPECT_EQ(0u, scene.m_sequencer.HasSeqID(789));
    PenUp(On("Eye"));
    EXPECT_TRUE(scene.IsInputLocked());

    PlatformControl::ClearAudioLog();
    EXPECT_TRUE(PenDown(Back()));
    EXPECT_STREQ("Trigger", scene.GetBackButton()->GetState());
    EXPECT_EQ(1u, CountDebug("A4Scene::LockInput\n")) << "Back asked to leave";
}

TEST_F(A4InputTest, BAndMenuGoBack)
{
    game::A4Scene& scene = BuildEntered();
    scene.StartScreamTest();
    InputFrame(0x20);
    EXPECT_FALSE(scene.m_bScreamTestRunning) << "B ends the test";
    scene.LockInput();
    scene.StartScreamTest();
    InputFrame(0x100);
    EXPECT_FALSE(scene.m_bScreamTestRunning) << "menu also when locked";
}

}  // namespace
}  // namespace creaturebench
