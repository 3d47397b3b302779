// The creature maker's scene life on its bench: what the constructor lays
// out on either screen, the entry, the idle hint, the leaving and the
// destructor's bookkeeping.
#include "game/creaturemaker/A4Scene.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "game/shell/GameSaveGame.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/CreatureBench.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/FileTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace creaturebench {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

void ExpectAt(ka::Vector3 const& position, std::string const& point, int depth)
{
    ka::Vector2 const at = CreatureBench::BackgroundPoint(point);
    EXPECT_EQ(at.x, position.x) << point;
    EXPECT_EQ(at.y, position.y) << point;
    EXPECT_EQ(Fixed(depth), position.z) << point;
}

// A scene that counts the hints it is asked for.
class CountingScene : public game::A4Scene {
public:
    CountingScene() : game::A4Scene(true) {}
    void PressedHint() override
    {
        ++m_iHints;
        m_bHintWasIdle = m_bHintFromInactivity;
    }
    int m_iHints = 0;
    bool m_bHintWasIdle = false;
};

class A4SceneBuildTest : public CreatureBench {};

class A4SceneWideBuildTest : public CreatureBench {
protected:
    A4SceneWideBuildTest() : CreatureBench(480, 272) {}
};

TEST_F(A4SceneBuildTest, LaysOutTheWorkshopOnTheSmallScreen)
{
    game::A4Scene& scene = Build();
    EXPECT_EQ(ka::Vector3(Fixed(0), Fixed(0), Fixed(100)), scene.m_pBackground->GetPosition()) << "its own origin";
    EXPECT_TRUE(scene.m_pBackground->IsVisible());
    EXPECT_EQ(ka::HashString("Idle"), scene.m_pBackground->m_uCurrentSequenceHash);
    EXPECT_EQ(Fixed(2), scene.m_pTint->GetPosition().z);
    EXPECT_TRUE(scene.m_pTint->IsVisible());

    ASSERT_EQ(5u, scene.m_toolButtons.size());
    char const* const points[] = {"Color", "Camera", "Sound", "Test", "Clear"};
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(points[id]);
        kafw::Button* const button = scene.m_toolButtons[static_cast<std::size_t>(id)];
        EXPECT_EQ(id, button->m_iId);
        EXPECT_STREQ("Active", button->GetState());
        EXPECT_TRUE(button->IsEnabled());
        ExpectAt(button->GetPosition(), points[id], 2);
    }
    EXPECT_FALSE(scene.m_toolButtons[1]->IsVisible()) << "no camera widget";
    EXPECT_FALSE(scene.m_toolButtons[4]->IsVisible()) << "no photo";
    EXPECT_TRUE(scene.m_toolButtons[0]->IsVisible());

    ASSERT_NE(nullptr, scene.m_pAButton);
    EXPECT_EQ(nullptr, scene.m_pBigScareButton);
    ExpectAt(scene.m_pAButton->GetPosition(), "AButton", 2);
    EXPECT_FALSE(scene.m_pAButton->IsVisible());

    struct Prop {
        ka::TileAnimation* anim;
        char const* sequence;
        char const* point;
        int depth;
    } const props[] = {
        {scene.m_pRoom, "Room", "", 100},
        {scene.m_pBed, "Idle", "", 4},
        {scene.m_pCanister, "Idle", "ScreamCanister", 1},
        {scene.m_pCanisterHighlight, "Highlight", "ScreamCanister", 1},
        {scene.m_pParentPopUp, "Idle", "", 0},
        {scene.m_pSparkle, "Idle", "Body", 0},
    };
    for (Prop const& prop : props) {
        SCOPED_TRACE(prop.sequence);
        EXPECT_EQ(ka::HashString(prop.sequence), prop.anim->m_uCurrentSequenceHash);
        EXPECT_FALSE(prop.anim->IsVisible());
        if (std::string(prop.point).empty()) {
            EXPECT_EQ(Fixed(0), prop.anim->GetPosition().x);
            EXPECT_EQ(Fixed(prop.depth), prop.anim->GetPosition().z);
        } else {
            ExpectAt(prop.anim->GetPosition(), prop.point, prop.depth);
        }
    }

    ASSERT_EQ(4u, scene.m_partButtons.size());
    struct Part {
        char const* name;
        std::uint32_t id;
    } const parts[] = {{"Mouth", 89}, {"Claw", 88}, {"Eye", 87}, {"Body", 90}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(parts[i].name);
        game::partButton const* const part = scene.m_partButtons[i];
        EXPECT_EQ(parts[i].name, part->m_strName);
        EXPECT_EQ(parts[i].id, part->m_uId);
        ExpectAt(part->m_pButton->GetPosition(), parts[i].name, 2);
        ExpectAt(part->m_pAnim->GetPosition(), std::string(parts[i].name) + "Part", static_cast<int>(parts[i].id));
        EXPECT_EQ(ka::HashString((std::string(parts[i].name) + "1").c_str()), part->m_pAnim->m_uCurrentSequenceHash);
        EXPECT_STREQ("Active", part->m_pButton->GetState());
    }

    ka::Vector2 const face = BackgroundPoint("Face");
    EXPECT_EQ(face.x, scene.m_vFacePosition.x);
    EXPECT_EQ(face.y, scene.m_vFacePosition.y);
    EXPECT_EQ(320u, scene.m_uScreenWidth);
    EXPECT_EQ(240u, scene.m_uScreenHeight);
    EXPECT_STREQ("", scene.m_szLastRecording);
    EXPECT_EQ("2.4.10", scene.m_strMinWidgetVersion);
}

TEST_F(A4SceneBuildTest, CanvasesAreWhiteAtTheMappingsSize)
{
    game::A4Scene& scene = Build();
    for (kafw::Canvas* canvas : {&scene.m_canvas, &scene.m_galleryCanvas}) {
        EXPECT_EQ(320u, canvas->GetWidth());
        EXPECT_EQ(240u, canvas->GetHeight());
        canvas->CaptureBuffer();
        ka::Vector3 const colour = canvas->GetBufferColor(10, 10);
        EXPECT_EQ(Fixed(1), colour.x);
        EXPECT_EQ(Fixed(1), colour.y);
        EXPECT_EQ(Fixed(1), colour.z);
    }
}

TEST_F(A4SceneWideBuildTest, TheWideScreenHasTheScareButtonInsteadOfThePrompt)
{
    game::A4Scene& scene = Build();
    EXPECT_EQ(nullptr, scene.m_pAButton);
    ASSERT_NE(nullptr, scene.m_pBigScareButton);
    ExpectAt(scene.m_pBigScareButton->GetPosition(), "BigScareButton", 2);
    EXPECT_STREQ("Active", scene.m_pBigScareButton->GetState());
    EXPECT_FALSE(scene.m_pBigScareButton->IsVisible());
    EXPECT_EQ(480u, scene.m_uScreenWidth);
    EXPECT_EQ(272u, scene.m_uScreenHeight);
}

// The camera is offered when its widget is installed, unless a device of
// capability 6 has the small screen.
TEST_F(A4SceneBuildTest, CameraButtonFollowsTheWidget)
{
    ASSERT_TRUE(testsupport::MakeFolders(m_device.Root() + "/Widgets/Fotrel"));
    ASSERT_TRUE(testsupport::WriteFile(m_device.Root() + "/Widgets/Fotrel/libFotrel.so", {1}));
    EXPECT_TRUE(Build().m_toolButtons[1]->IsVisible());
    EXPECT_FALSE(m_pScene->m_bCapabilityQC200);

    PlatformControl::SetCapability(6, true);
    game::A4Scene& small = Build();
    EXPECT_TRUE(small.m_bCapabilityQC200);
    EXPECT_FALSE(small.m_toolButtons[1]->IsVisible());
    EXPECT_FALSE(small.HasCamera());
}

TEST_F(A4SceneBuildTest, ReadsTheScreenStatisticsOnce)
{
    game::A4Scene& scene = Build();
    PlatformControl::SetScreenSize(480, 272);
    EXPECT_EQ(320u, scene.m_uScreenWidth) << "read when built, not later";
}

// A damaged record's roar position reads as the first roar; the five stored
// positions are kept.
TEST_F(A4SceneBuildTest, StoredRoarOutsideTheDefaultsReadsZero)
{
    struct Case {
        std::uint32_t stored;
        std::int32_t read;
    } const cases[] = {{0, 0}, {4, 4}, {5, 0}, {6, 0}, {0xFFFFFFFFu, 0}, {0x80000000u, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored);
        Record().SetU32(game::GameSaveGameData::kDefaultRoar, c.stored);
        EXPECT_EQ(c.read, Build().m_iCurrentRoar);
    }
}

TEST_F(A4SceneBuildTest, EnterReadsTheRecordedRoarFlag)
{
    Record().SetU8(game::GameSaveGameData::kRecordedVoicePresent, 1);
    PlatformControl::ClearDebugLines();
    EXPECT_TRUE(BuildEntered().m_bRecordedAudio);
    EXPECT_EQ(1u, CountDebug("Recorded audio found in save game.\n"));

    Record().SetU8(game::GameSaveGameData::kRecordedVoicePresent, 0);
    EXPECT_FALSE(BuildEntered().m_bRecordedAudio);
    EXPECT_EQ(1u, CountDebug("No recorded audio found in save game.\n"));
}

TEST_F(A4SceneBuildTest, HintListHoldsNineHintsOnlyWithCapabilityTwo)
{
    ka::RandomExhaustiveBase::ms_disableAllShuffling = true;
    std::vector<int> eight = BuildEntered().m_hintList.GetItems();
    PlatformControl::SetCapability(2, true);
    std::vector<int> nine = BuildEntered().m_hintList.GetItems();
    ka::RandomExhaustiveBase::ms_disableAllShuffling = false;
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), eight);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}), nine);
}

// The run's first entry queues the walkthrough and the flash check behind
// it; later entries (and entries with tutorials skipped, which leave the
// walkthrough due) go straight to building.
TEST_F(A4SceneBuildTest, FirstEntryOfARunQueuesTheFlashCheck)
{
    // Each scene's destructor clears the news, so each entry gets it anew.
    auto enter = [this]() -> game::A4Scene& {
        game::A4Scene& scene = Build();
        Record().SetU8(game::GameSaveGameData::kNewParts + 3, 1);  // the eye has news
        scene.Enter();
        return scene;
    };
    auto eyeFlashes = [](game::A4Scene& scene) {
        return scene.GetPartButton(game::A4ButtonIDs::eEyeButton)->m_bRepeatFlash;
    };
    ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", true);
    game::A4Scene& skipped = enter();
    EXPECT_EQ(kafw::QuestionManager::eWaitForAnswer, skipped.m_questionManager.GetState());
    EXPECT_TRUE(eyeFlashes(skipped)) << "checked at once";

    ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", false);
    game::A4Scene& first = enter();
    EXPECT_NE(kafw::QuestionManager::eWaitForAnswer, first.m_questionManager.GetState());
    EXPECT_FALSE(eyeFlashes(first)) << "checked after the walkthrough";
    EXPECT_FALSE(first.m_sequencer.IsEmpty());
    EXPECT_EQ(kafw::QuestionManager::eInstruction, first.m_questionManager.GetState());
    Frame(60);
    EXPECT_FALSE(eyeFlashes(first)) << "the walkthrough waits for a part tap";
    first.m_bFeatureChanged = true;
    Frame(80);
    EXPECT_TRUE(first.m_sequencer.IsEmpty());
    EXPECT_EQ(kafw::QuestionManager::eWaitForAnswer, first.m_questionManager.GetState());
    EXPECT_TRUE(eyeFlashes(first));

    game::A4Scene& second = enter();
    EXPECT_EQ(kafw::QuestionManager::eWaitForAnswer, second.m_questionManager.GetState());
    EXPECT_TRUE(eyeFlashes(second));
}

// Over 9999 ms in state 5: one hint, flagged as idle, and a reset step; with
// the popup open only the reset step.
TEST_F(A4SceneBuildTest, IdleTimeGivesOneHint)
{
    ka::Settings::s_pSettings->SetBoolValue("Skip Tutorials", true);
    CountingScene* const scene = new CountingScene();
    Adopt(scene);
    scene->Enter();
    Frame(199);  // 9950 ms
    EXPECT_EQ(0, scene->m_iHints);
    Frame(2);  // 10050 ms
    EXPECT_EQ(1, scene->m_iHints);
    EXPECT_TRUE(scene->m_bHintWasIdle);
    EXPECT_FALSE(scene->m_bHintFromInactivity);
    Frame();
    EXPECT_LE(game::A4Scene::GetInactivityTimer(), 100u) << "the reset step ran";
    Frame(150);
    EXPECT_EQ(1, scene->m_iHints);

    // Popup open (a stand-in button marks it): the timer is only reset.
    scene->m_soundPopupButtons.push_back(nullptr);
    Frame(60);
    EXPECT_EQ(1, scene->m_iHints);
    EXPECT_LT(game::A4Scene::GetInactivityTimer(), 9999u);
    scene->m_soundPopupButtons.clear();
}

TEST_F(A4SceneBuildTest, IdleTimeCountsOnlyInStateFive)
{
    CountingScene* const scene = new CountingScene();
    Adopt(scene);
    scene->m_questionManager.SetState(kafw::QuestionManager::eInstruction);
    Frame(250);
    EXPECT_EQ(0, scene->m_iHints);
    EXPECT_EQ(0u, game::A4Scene::GetInactivityTimer());
}

TEST_F(A4SceneBuildTest, BackEndsTheSceneOnceAndDestructionKeepsTheBooks)
{
    game::A4Scene& scene = BuildEntered();
    scene.Back();
    EXPECT_TRUE(scene.IsInputLocked());
    scene.Back();

    for (int part = 0; part < 4; ++part) {
        Record().SetU8(game::GameSaveGameData::kNewParts + static_cast<std::size_t>(part), 1);
    }
    m_pScene.reset();
    for (int part = 0; part < 4; ++part) {
        EXPECT_EQ(0, Record().U8(game::GameSaveGameData::kNewParts + static_cast<std::size_t>(part)));
    }
    EXPECT_EQ(0, Record().U8(game::GameSaveGameData::kAchievement + 6)) << "no part changed";

    BuildEntered().m_bAchievementEarned = true;
    m_pScene.reset();
    EXPECT_EQ(1, Record().U8(game::GameSaveGameData::kAchievement + 6));
}

TEST(A4Data, ButtonTableAndItsGuard)
{
    char const* const names[] = {"Color", "Camera", "Sound", "Test", "Clear"};
    for (int id = 0; id < game::A4_NUM_BUTTONS; ++id) {
        game::A4ButtonInfo const* const info = game::A4Data::GetButtonInfo(id);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(id, info->id);
        EXPECT_STREQ(names[id], info->name);
        EXPECT_EQ(std::string("A4_") + names[id] + "Button", info->animation);
    }
    testsupport::AssertRecorder recorder;
    EXPECT_EQ(nullptr, game::A4Data::GetButtonInfo(5));
    EXPECT_EQ(nullptr, game::A4Data::GetButtonInfo(-1));
    EXPECT_EQ((std::vector<std::string>(2, "(buttonID >= 0) && (buttonID < A4_NUM_BUTTONS)")), recorder.Failures());
    game::A4Data::SafeDeleteAnim(nullptr, nullptr);
}

}  // namespace
}  // namespace creaturebench
