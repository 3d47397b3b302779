/*
 * Tests the game title and its application object. Entering the app sets up the allocator,
 * managers, badges, settings and the title-start record, and exiting clears them. The tests also
 * cover how the title-exit reasons and codes follow from the way the title is left, how play time
 * and damaged save files are handled, and what the home button does in each scene. Finally they
 * check the grade check and how suspend and resume pause sounds. Tests that use EnterTitle run
 * with a journalled scene manager that builds only the listed scene ids. Tests that use EnterApp
 * run the full game.
 */
#include "tests/game/shell/GameTitleFixture.h"

#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/shell/GameSoundManager.h"

#include "engine/core/GameHost.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/BadgeManager.h"
#include "framework/app/Logger.h"
#include "framework/level/StyleManager.h"
#include "platform/AppManager.h"
#include "platform/SystemData.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/SaveRecordWriter.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using shelltest::GameTitleTest;
typedef std::vector<std::string> Row;
typedef game::GenericSaveGameData Generic;

// The button mask held for one frame to press home in these tests.
const std::uint32_t kHome = 0x100;

TEST_F(GameTitleTest, EnterSwitchesTheAllocatorOnceThenStartsTheGameOnItsSaveGame)
{
    testsupport::SaveRecordFields fields;
    // Only badges 3 and 7 are marked earned in the written save record, so the badge manager must
    // report two awarded.
    fields.badge[3] = 1;
    fields.badge[7] = 1;
    // The save record's folder, everything before the last slash, must exist before the file is
    // written.
    ASSERT_TRUE(testsupport::MakeFolders(SaveGamePath().substr(0, SaveGamePath().rfind('/'))));
    ASSERT_TRUE(testsupport::WriteFile(SaveGamePath(), testsupport::WriteSaveRecord(fields)));
    // The default is set to 1 beforehand, so the later check shows that Enter replaced it.
    ka::TileAnimation::SetDefaultFramesPerSecond(ka::Fixed(1));

    // The allocator override count goes from 0 to 1 across Enter, so the switch happens exactly
    // once.
    EXPECT_EQ(0u, PlatformControl::GetAllocOverideEnableCount());
    EnterApp();
    EXPECT_EQ(1u, PlatformControl::GetAllocOverideEnableCount());

    // The scene manager came after the sound manager: its music is registered there.
    game::GameSceneManager* const scenes = game::GameSceneManager::Get();
    ASSERT_NE(nullptr, scenes);
    ASSERT_NE(nullptr, dynamic_cast<game::GameSoundManager*>(ka::SoundManager::sm_pInstance));
    // The scene manager's own music object is the one registered with the sound manager, which
    // shows the sound manager existed first.
    EXPECT_EQ(&scenes->GetBackgroundMusic(), ka::SoundManager::sm_pInstance->GetBackgroundMusic());
    EXPECT_NE(nullptr, game::GameSaveGame::s_pSaveGame);
    EXPECT_NE(nullptr, kafw::StyleManager::sm_pInstance);
    EXPECT_NE(nullptr, kafw::Logger::sm_pInstance);

    // Badges {i, i + 1, earned} from the save record, handed to the badge manager.
    kafw::BadgeManager* const badges = kafw::BadgeManager::sm_pInstance;
    EXPECT_EQ(game::GameTitle::s_Badges, badges->m_pBadges);
    EXPECT_EQ(20u, badges->m_numBadges);
    EXPECT_EQ(2u, badges->m_numAwarded);
    for (std::uint32_t i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // For each index i, the badge number is i and its id is i + 1.
        EXPECT_EQ(i, game::GameTitle::s_Badges[i].number);
        EXPECT_EQ(i + 1, game::GameTitle::s_Badges[i].id);
        EXPECT_EQ(i == 3 || i == 7, game::GameTitle::s_Badges[i].awarded);
    }

    // 0xC0000 is 12 in 16.16, the rate Enter sets in place of the 1 set above.
    EXPECT_EQ(0xC0000, ka::TileAnimation::DefaultFPS.GetRaw());
    CSystemData* const system = CSystemData::Instance();
    std::string const local =
        system->GetLocalDataPath(system->GetCurrentPlayerID(), system->GetCurrentGamePackageID()).raw();
    EXPECT_EQ(local + "Audio/SFX", ka::PathRegistry::sm_pInstance->m_AudioPaths.back());

    // No meta.inf is written here, so the title-start record carries the default product id, part
    // number and package version.
    EXPECT_EQ((std::vector<Row>{{"TitleStart", "99", "PartNumber", "PackageVersion", "1"}}), LogRows());
    // Scene 9 is the first logo's scene.
    EXPECT_EQ(9u, scenes->GetSceneId());

    ExitApp();
    // Exit clears each singleton that Enter made.
    EXPECT_EQ(nullptr, kafw::SceneManager::sm_pInstance);
    EXPECT_EQ(nullptr, game::GameSaveGame::s_pSaveGame);
    EXPECT_EQ(nullptr, kafw::StyleManager::sm_pInstance);
    EXPECT_EQ(nullptr, kafw::Logger::sm_pInstance);
    EXPECT_EQ(nullptr, ka::SoundManager::sm_pInstance);
}

TEST_F(GameTitleTest, TheTitleStartRecordTakesTheMetaInformationOnlyWhenItIsValid)
{
    struct Case {
        char const* meta;  // null: no meta.inf
        Row record;
    };
    Case const cases[] = {
        {nullptr, {"TitleStart", "99", "PartNumber", "PackageVersion", "1"}},
        {"ProductId=4242\nPartNumber=PN-7\nPackageVersion=1.2.3\n", {"TitleStart", "4242", "PN-7", "1.2.3", "1"}},
        {"ProductId=twelve\nPartNumber=PN-7\n", {"TitleStart", "99", "PartNumber", "PackageVersion", "1"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.meta != nullptr ? c.meta : "no meta.inf");
        std::string const meta = m_device.TitlePath() + "/meta.inf";
        // The previous case's file is removed first, so a case without meta.inf really has none.
        std::remove(meta.c_str());
        if (c.meta != nullptr) {
            // The temporary stream is closed at the end of the statement, so the file is complete
            // before EnterApp reads it.
            std::ofstream(meta) << c.meta;
        }
        // The log is cleared for each case, so the front row is this entry's title-start record.
        PlatformControl::ClearLearningLog();
        EnterApp();
        std::vector<Row> const rows = LogRows();
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(c.record, rows.front());
        ExitApp();
    }
}

// The game's registrations: name, group, type, default, minimum, maximum, step (16.16 raw).
struct Registration {
    char const* name;
    char const* group;
    std::uint32_t type;
    std::int32_t value, minimum, maximum, step;
};
// 1.0 in 16.16; 6553 in the table is one tenth.
const std::int32_t k1 = 0x10000;
Registration const kRegistrations[] = {
    {"Unlock All Games", "1.Global", 0, k1, 0, k1, k1},
    {"Unlock All Unlockables", "1.Global", 0, 0, 0, k1, k1},
    {"Unlock All Levels", "A1.GrimboltGeneral", 0, 0, 0, k1, k1},
    {"Skip Tutorials", "A1.GrimboltGeneral", 0, 0, 0, k1, k1},
    {"Skip Minigames", "A1.GrimboltGeneral", 0, 0, 0, k1, k1},
    {"Adjust Clear Color", "A1.GrimboltGeneral", 0, 0, 0, k1, k1},
    {"Draw Path Graph", "A1.GrimboltGeneral", 0, 0, 0, k1, k1},
    {"Draw Pathfinding", "A1.GrimboltGeneral", 0, 0, 0, k1, k1},
    {"Draw Viewcones", "A1.GrimboltGeneral", 0, 0, 0, k1, k1},
    {"Touch Interactables", "A1.GrimboltGeneral", 0, 0, 0, k1, k1},
    {"Interactable Cooldown", "A1.GrimboltGeneral", 2, 15 * k1, 0, 100 * k1, k1},
    {"PlayerMoveSpeed", "A1.GrimboltPlayer", 1, 0x28000, 0, 5 * k1, 6553},
    {"SpitballMoveSpeed", "A1.GrimboltPlayer", 1, 7 * k1, 0, 10 * k1, 6553},
    {"InteractionDistance", "A1.GrimboltPlayer", 2, 35 * k1, 0, 100 * k1, 2 * k1},
    {"BellBeltUsageDistance", "A1.GrimboltPlayer", 2, 50 * k1, 0, 100 * k1, 2 * k1},
    {"BellBeltAutoDistance", "A1.GrimboltPlayer", 2, 35 * k1, 0, 100 * k1, 2 * k1},
    {"ShowLastSeenPosition", "A1.GrimboltEnemy", 0, 0, 0, k1, k1},
    {"BasicPauseLength", "A1.GrimboltEnemy", 1, 3 * k1, 0, 10 * k1, 6553},
    {"BasicMoveSpeed", "A1.GrimboltEnemy", 1, k1, 0, 5 * k1, 6553},
    {"BasicChaseSpeed", "A1.GrimboltEnemy", 1, 0x19999, 0, 5 * k1, 6553},
    {"BasicLungeSpeed", "A1.GrimboltEnemy", 1, 3 * k1, 0, 6 * k1, 6553},
    {"BasicLungePrepTime", "A1.GrimboltEnemy", 1, 0x8000, 0, 3 * k1, 6553},
    {"BasicLungeDuration", "A1.GrimboltEnemy", 1, 0xCCCC, 0, 3 * k1, 6553},
    {"BasicLungeTriggerRadius", "A1.GrimboltEnemy", 2, 35 * k1, 0, 70 * k1, k1},
    {"BasicViewConeDegrees", "A1.GrimboltEnemy", 2, 130 * k1, 0, 360 * k1, 2 * k1},
    {"BasicLightViewDist", "A1.GrimboltEnemy", 2, 150 * k1, 0, 300 * k1, k1},
    {"BasicShadowViewDist", "A1.GrimboltEnemy", 2, 10 * k1, 0, 200 * k1, k1},
    {"JudgePauseLength", "A1.GrimboltEnemy", 1, 3 * k1, 0, 10 * k1, 6553},
    {"JudgeMoveSpeed", "A1.GrimboltEnemy", 1, k1, 0, 5 * k1, 6553},
    {"JudgeChaseSpeed", "A1.GrimboltEnemy", 1, 0x19999, 0, 5 * k1, 6553},
    {"JudgeLungeSpeed", "A1.GrimboltEnemy", 1, 3 * k1, 0, 6 * k1, 6553},
    {"JudgeLungePrepTime", "A1.GrimboltEnemy", 1, 0x8000, 0, 3 * k1, 6553},
    {"JudgeLungeDuration", "A1.GrimboltEnemy", 1, 0xCCCC, 0, 3 * k1, 6553},
    {"JudgeLungeTriggerRadius", "A1.GrimboltEnemy", 2, 55 * k1, 0, 70 * k1, k1},
    {"JudgeViewConeDegrees", "A1.GrimboltEnemy", 2, 130 * k1, 0, 360 * k1, 2 * k1},
    {"JudgeLightViewDist", "A1.GrimboltEnemy", 2, 150 * k1, 0, 300 * k1, k1},
    {"JudgeShadowViewDist", "A1.GrimboltEnemy", 2, 40 * k1, 0, 200 * k1, k1},
    // The registry keeps 16 bits of an integer: 75000 and 90000 wrap as on the device.
    {"TimeLimit", "A2.MonsterMatch", 2, static_cast<std::int32_t>(75000u << 16), 0,
     static_cast<std::int32_t>(90000u << 16), 1000 * k1},
    {"NumberOfBonusTiles", "A2.MonsterMatch", 2, 2 * k1, 0, 10 * k1, 2 * k1},
    {"BonusTilesSwitch", "A2.MonsterMatch", 0, 0, 0, k1, k1},
    {"HowQuicklyBonusTilesSwitch", "A2.MonsterMatch", 2, 300 * k1, 0, 3000 * k1, 50 * k1},
    {"FlipTime", "A2.MonsterMatch", 2, 1000 * k1, 0, 30000 * k1, 50 * k1},
    {"TimeBetweenVOsInHTP", "A2.MonsterMatch", 2, 500 * k1, 0, 2000 * k1, 10 * k1},
    {"A2 Level", "A2.MonsterMatch", 3, 0, 0, 5 * k1, k1},
    {"A3 Level", "A3.GuessTheMonster", 3, 0, 0, 5 * k1, k1},
    {"Shake Count Trigger", "1.Global", 2, 5 * k1, k1, 10 * k1, k1},
    {"Shake Sensitivity", "1.Global", 1, 30 * k1, 25 * k1, 50 * k1, k1},
};

TEST_F(GameTitleTest, TheGameRegistersItsSettingsAroundTheFrameworksAndSetsThePace)
{
    EnterApp();
    ka::Settings* const settings = ka::Settings::s_pSettings;
    // Any row added to or dropped from the table must also change this count.
    ASSERT_EQ(47u, sizeof kRegistrations / sizeof kRegistrations[0]);
    // Each group's names in table order, which the second loop compares with the registry's group
    // lists.
    std::map<std::string, std::vector<std::string>> expectedOrder;
    for (Registration const& r : kRegistrations) {
        SCOPED_TRACE(r.name);
        expectedOrder[r.group].push_back(r.name);
        ka::Setting const* const setting = settings->Find(r.name);
        ASSERT_NE(nullptr, setting);
        EXPECT_EQ(r.type, setting->m_uType);
        EXPECT_EQ(r.value, setting->m_rValue.GetRaw());
        EXPECT_EQ(r.minimum, setting->m_rMinimum.GetRaw());
        EXPECT_EQ(r.maximum, setting->m_rMaximum.GetRaw());
        EXPECT_EQ(r.step, setting->m_rStep.GetRaw());
        bool inGroup = false;
        // Membership is checked by pointer identity, so a setting of the same name in another
        // group does not count.
        for (auto const& entry : settings->GetGroups().at(r.group)) {
            inGroup = inGroup || entry.get() == setting;
        }
        EXPECT_TRUE(inGroup) << r.group;
    }
    // The game's groups hold the game's settings only, in registration order;
    // in "1.Global" the game's first two come before the framework's, its last two after.
    for (auto const& group : expectedOrder) {
        SCOPED_TRACE(group.first);
        std::vector<std::string> names;
        for (auto const& entry : settings->GetGroups().at(group.first)) {
            names.push_back(entry->m_szName);
        }
        // Every group except 1.Global must match exactly, which means it holds only the game's
        // settings, in registration order.
        if (group.first != "1.Global") {
            EXPECT_EQ(group.second, names);
            continue;
        }
        // More than four names are needed so that the game's first two and last two can sit around
        // the framework's settings.
        ASSERT_GT(names.size(), 4u);
        EXPECT_EQ(group.second[0], names[0]);
        EXPECT_EQ(group.second[1], names[1]);
        EXPECT_EQ(group.second[2], names[names.size() - 2]);
        EXPECT_EQ(group.second[3], names[names.size() - 1]);
    }

    // The framework's values as the game sets them, and the title's pace.
    EXPECT_TRUE(settings->GetBoolValue("Throttle Framerate"));
    EXPECT_FALSE(settings->GetBoolValue("Print FPS"));
    EXPECT_EQ(85u, settings->GetU32Value("Background Music Level"));
    EXPECT_EQ(40u, settings->GetU32Value("Sound Duck Amount"));
    EXPECT_EQ(8u, settings->GetU32Value("Sound Duck Step"));
    EXPECT_EQ(4u, settings->GetU32Value("Sound Ramp Up Step"));
    // The game host runs at a target of 20 frames with a frame step of 3.
    EXPECT_EQ(20, ka::GameHost::s_pGameHost->m_uTargetFrameRate);
    EXPECT_EQ(3, ka::GameHost::s_pGameHost->m_uFrameStep);

    // One step up adds the 16.16 tenth; the sensitivity stops at its minimum.
    ka::Setting* const chase = settings->Find("BasicChaseSpeed");
    chase->StepUp();
    // One step from 0x19999 adds 6553, the step registered for BasicChaseSpeed.
    EXPECT_EQ(0x19999 + 6553, chase->m_rValue.GetRaw());
    ka::Setting* const shake = settings->Find("Shake Sensitivity");
    // Ten steps of 1.0 from 30 would reach 20, but the value is clamped at the minimum of 25.
    for (int i = 0; i < 10; ++i) {
        shake->StepDown();
    }
    EXPECT_EQ(25 * k1, shake->m_rValue.GetRaw());
}

// The saved record's play time and first-activation flag.
struct SavedTimes {
    std::uint32_t playTime;
    std::uint8_t firstActivation;
};

// Returns the play time and first-activation flag read at their offsets in the record.
SavedTimes ReadSavedTimes(std::string const& path)
{
    std::vector<std::uint8_t> const bytes = testsupport::ReadFile(path);
    // Sentinel values remain when the file is missing or not exactly one record long, so the
    // callers' expectations fail instead of reading past the data.
    SavedTimes times{0xFFFFFFFFu, 0xFF};
    if (bytes.size() == game::GameSaveGame::kRecordSize) {
        times.playTime = ka::LittleEndian::ReadU32(bytes.data() + Generic::kPlayTime);
        times.firstActivation = bytes[Generic::kFirstActivation];
    }
    return times;
}

TEST_F(GameTitleTest, APlainExitLeavesWithReasonSevenStoresThePlayTimeAndLogsCodeThree)
{
    // Only scene 58 can be built, so the first logo's scene 9 is requested but not built.
    EnterTitle({58});
    // The start asked for the first logo's scene (the journal's manager builds none for it).
    EXPECT_EQ(9u, kafw::SceneManager::sm_pInstance->GetSceneId());
    EXPECT_EQ(1u, m_journal.FramesOf("create 9").size());
    StartScene(58);
    // 100 000 ms since the title started, in all.
    PlatformControl::AdvanceClock(100000 - ka::GameHost::s_pGameHost->GetCurrentMilliseconds());
    LeaveTitle();
    // Leaving from a running scene ends it once with reason 7 and queues no further scene.
    EXPECT_EQ(1u, m_journal.FramesOf("done 7").size());
    EXPECT_FALSE(m_journal.Has("done 0"));
    EXPECT_TRUE(m_journal.Has("leave 58#1"));
    EXPECT_FALSE(m_journal.Has("create 1"));
    SavedTimes const times = ReadSavedTimes(SaveGamePath());
    EXPECT_EQ(100u, times.playTime);
    // A completed run writes the first-activation flag as 0.
    EXPECT_EQ(0, times.firstActivation);
    std::vector<Row> const rows = LogRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ((Row{"TitleExit", "3"}), rows.back());
}

// The device may end the title at any frame, also while a change has no
// scene yet: nothing to leave, and no assertion; the rest of the exit runs.
TEST_F(GameTitleTest, AnExitWithoutASceneLeavesNothingAndStillStoresAndLogs)
{
    EnterTitle({58});
    // Scene 9 is not in the buildable set, so the title is left while the scene change has no
    // scene.
    ASSERT_EQ(nullptr, kafw::SceneManager::sm_pInstance->GetScene()) << "the first logo is never built";
    PlatformControl::AdvanceClock(100000 - ka::GameHost::s_pGameHost->GetCurrentMilliseconds());
    // Records assertion failures raised during the leave, so the test can require that there are
    // none.
    testsupport::AssertRecorder asserts;
    LeaveTitle();
    EXPECT_TRUE(asserts.Failures().empty());
    // With no scene there is nothing to end, so no done entry is written, but the play time and
    // the exit record still are.
    EXPECT_FALSE(m_journal.Has("done 7"));
    EXPECT_EQ(100u, ReadSavedTimes(SaveGamePath()).playTime);
    std::vector<Row> const rows = LogRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ((Row{"TitleExit", "3"}), rows.back());
}

// A save game cut to 10 bytes beside an empty ".bak": neither can be read. The
// title starts afresh as before, says so once, and the cut file survives the
// exit's write as a copy.
TEST_F(GameTitleTest, ASaveDamagedBeyondItsBakStartsAfreshSaysSoAndKeepsACopy)
{
    std::string const path = SaveGamePath();
    // Ten bytes cannot be a full record, and the .bak file is empty, so neither file can be read.
    std::vector<std::uint8_t> const cut(10, 0x50);
    ASSERT_TRUE(testsupport::MakeFolders(path.substr(0, path.rfind('/'))));
    ASSERT_TRUE(testsupport::WriteFile(path, cut));
    ASSERT_TRUE(testsupport::WriteFile(path + ".bak", {}));
    PlatformControl::ClearDebugLines();
    EnterTitle({58});
    std::size_t said = 0;
    // Counts the debug lines that contain the whole message; it must appear exactly once.
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        said += line.find("Save game SaveGame.bin cannot be read, nor its backup; a new save game was begun; "
                          "the damaged file is kept beside it as SaveGame.bin.damaged") != std::string::npos;
    }
    EXPECT_EQ(1u, said);
    // A freshly begun save reports first activation.
    EXPECT_TRUE(game::GameSaveGame::s_pSaveGame->GetData_FirstActivation());
    EXPECT_EQ(cut, testsupport::ReadFile(path + ".damaged"));

    PlatformControl::AdvanceClock(100000 - ka::GameHost::s_pGameHost->GetCurrentMilliseconds());
    LeaveTitle();
    EXPECT_EQ(100u, ReadSavedTimes(path).playTime);
    // The exit writes a new SaveGame.bin, but the .damaged copy still holds the cut bytes.
    EXPECT_EQ(cut, testsupport::ReadFile(path + ".damaged"));
    std::ifstream const bakCopy(path + ".bak.damaged");
    EXPECT_FALSE(bakCopy.is_open()) << "an empty file is not worth a copy";
}

TEST_F(GameTitleTest, HomeInTheMainMenuPlaysTheHomeSoundToItsEndThenPopsAndTheExitIsAQuit)
{
    EnterTitle({58});
    StartScene(58);
    // Requests already queued are drained, so only a pop caused by home is counted below.
    CAppManager::Instance()->TakeRequests();
    PlatformControl::ClearAudioLog();

    Frame(kHome);
    // Home in this scene makes the title quit with exit reason 0 and plays the home sound once at
    // volume 100.
    EXPECT_TRUE(m_title.IsQuitting());
    EXPECT_EQ(0u, kafw::SceneManager::sm_pInstance->GetTitleExitReason());
    ASSERT_EQ(1u, Plays(game::GameTitle::kHomeSound).size());
    EXPECT_EQ(100, Plays(game::GameTitle::kHomeSound)[0].volume);

    // No pop while the sound plays (300 ms); one once it has ended.
    int popped = -1;
    for (int frame = 0; frame < 20 && popped < 0; ++frame) {
        // The state is read before the frame, so a pop that arrives while the sound was still
        // playing is flagged.
        bool const playing = Plays(game::GameTitle::kHomeSound)[0].state == PlatformControl::AudioPlayState::Playing;
        Frame();
        for (CAppManager::tRequest const& request : CAppManager::Instance()->TakeRequests()) {
            EXPECT_FALSE(playing) << "popped while the home sound played";
            EXPECT_EQ(CAppManager::tRequest::kPop, request.kind);
            popped = frame;
        }
    }
    // The sound lasts 300 ms and a frame is 50 ms, which is six frames counting the press, so the
    // pop cannot come before loop frame 4.
    EXPECT_GE(popped, 4);
    EXPECT_EQ(PlatformControl::AudioPlayState::Finished, Plays(game::GameTitle::kHomeSound)[0].state);

    // The manager's exit: the menu left with reason 0 and no change queued; title-exit code 1.
    LeaveTitle();
    // Reason 0 from home replaces the plain exit's reason 7, and the title-exit code becomes 1
    // instead of 3.
    EXPECT_EQ(1u, m_journal.FramesOf("done 0").size());
    EXPECT_TRUE(m_journal.Has("leave 58#1"));
    EXPECT_FALSE(m_journal.Has("create 1"));
    std::vector<Row> const rows = LogRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ((Row{"TitleExit", "1"}), rows.back());
}

TEST_F(GameTitleTest, HomeOpensThePromptInLevelsAndActivitiesAndIsIgnoredElsewhere)
{
    struct Case {
        std::uint32_t scene;
        bool prompt;
    };
    // Only scenes 13 and 42 open the prompt; in the others home does nothing.
    Case const cases[] = {{12, false}, {13, true}, {42, true}, {43, false}, {59, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.scene);
        EnterTitle({c.scene});
        StartScene(c.scene);
        CAppManager::Instance()->TakeRequests();
        Frame(kHome);
        for (int i = 0; i < 20; ++i) {
            Frame();
        }
        game::GameExitPopUp& prompt = game::GameSceneManager::Get()->GetExitPopUp();
        // The twenty extra frames give the prompt time to open. In every case the title keeps
        // running with reason 7 and sends no request to the app.
        EXPECT_EQ(c.prompt, prompt.GetWindowState() == ka::Window::eOpen);
        EXPECT_FALSE(m_title.IsQuitting());
        EXPECT_EQ(7u, kafw::SceneManager::sm_pInstance->GetTitleExitReason());
        EXPECT_TRUE(CAppManager::Instance()->TakeRequests().empty());
        LeaveTitle();
        // The journal is cleared, so the next case's lookups see only that case's entries.
        m_journal.entries.clear();
    }
}

TEST_F(GameTitleTest, TheTitlesResumeResumesOnlyTheCreatureMaker)
{
    for (std::uint32_t scene : {43u, 58u}) {
        SCOPED_TRACE(scene);
        EnterTitle({scene});
        StartScene(scene);
        m_title.Resume();
        // A resume reaches scene 43 once and never reaches scene 58.
        EXPECT_EQ(scene == 43 ? 1u : 0u, m_journal.FramesOf("resume " + std::to_string(scene) + "#1").size());
        LeaveTitle();
        m_journal.entries.clear();
    }
}

TEST_F(GameTitleTest, TheGradeCheckResetsTheLevelDataOnlyForAHigherOrAFirstGrade)
{
    struct Case {
        std::uint8_t saved;
        std::uint32_t profile;
        bool reset;
    };
    // Going by these cases, a reset happens when a saved 255 meets a profile grade or when the
    // saved grade is below the profile's, for example 2 against 3. No reset happens when the saved
    // grade is equal or higher, such as 4 or 3 against 3, or when both are 255.
    Case const cases[] = {{255, 3, true}, {4, 3, false}, {2, 3, true}, {3, 3, false}, {255, 255, false}};
    EnterTitle({});
    game::GameSaveGame* const save = game::GameSaveGame::s_pSaveGame;
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "saved " << int(c.saved) << ", profile " << c.profile);
        PlatformControl::SetPlayerGrade(PlatformControl::GetCurrentPlayer(), c.profile);
        save->Record().SetU8(Generic::kGrade, c.saved);
        // The activity level is set to 7 before each check, so 1 afterwards can only mean a reset.
        save->Record().SetU8(Generic::kActivityLevel, 7);
        m_title.CheckGrade();
        EXPECT_EQ(c.reset ? 1 : 7, save->GetData_ActivityLevel(0));
    }
}

TEST_F(GameTitleTest, SuspendAndResumePauseTheMusicAndCategoriesOneToElevenUnlessThePromptIsOpen)
{
    for (char const* name : {"Music", "Voice", "Click", "Hud"}) {
        // 60 s tones, so no sound ends during the test and each keeps its one entry in the audio
        // log.
        WriteSound(name, 60000);
    }
    EnterApp();
    // The first logo plays (and stops the music) before the sounds start;
    // the music's stream then counts against the limit of three.
    Frame();
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    // The limit is raised to four, so the music's stream and three sounds all fit.
    sound->SetGlobalLimit(ka::SoundClass::Streaming, 4);
    struct Sound {
        char const* name;
        std::uint32_t category;  // none for the music
        bool paused;
    };
    // Category 12 lies outside categories 1 to 11, so Hud keeps playing while the app is
    // suspended.
    Sound const sounds[] = {{"Music", 0, true}, {"Voice", 1, true}, {"Click", 11, true}, {"Hud", 12, false}};
    sound->PlayBackgroundMusic("Music", true);
    for (Sound const& s : sounds) {
        if (s.category != 0) {
            ASSERT_TRUE(sound->Play(s.name, s.category, 100)) << s.name;
        }
    }
    // Each sound must be paused exactly when the app is suspended and its row says paused;
    // otherwise it must be playing.
    auto const expect = [&sounds](bool suspended) {
        for (Sound const& s : sounds) {
            SCOPED_TRACE(s.name);
            ASSERT_EQ(1u, Plays(s.name).size());
            EXPECT_EQ(suspended && s.paused ? PlatformControl::AudioPlayState::Paused
                                            : PlatformControl::AudioPlayState::Playing,
                      Plays(s.name)[0].state);
        }
    };
    Frame();

    m_pApp->Suspend();
    PlatformControl::AdvanceClock(0);
    expect(true);
    // A touch that comes while another application runs never reaches the title.
    PlatformControl::InjectTouch(1, 100, 100);
    m_pApp->Resume();
    PlatformControl::AdvanceClock(0);
    expect(false);
    Frame();
    std::vector<ka::Screen::MultiTouchState> const& touches = ka::ScreenManager::Get()->GetTouchStates();
    EXPECT_TRUE(touches.empty() || (!touches.front().m_bPressed && !touches.front().m_bDown));

    // With the exit prompt open neither touches the sounds.
    ka::WindowManager::Get()->OpenWindow(&game::GameSceneManager::Get()->GetExitPopUp(), false);
    m_pApp->Suspend();
    PlatformControl::AdvanceClock(0);
    expect(false);
    m_pApp->Resume();
    PlatformControl::AdvanceClock(0);
    expect(false);
}

}  // namespace
