/*
 * Provides the fixture behind the stealth scene tests: a scene manager that builds an A1Scene for
 * stealth level ids, files written into the device's title folder, and helpers that build, enter
 * and inspect one scene at a time. SetUp swaps in that manager, which journals into m_journal,
 * writes the HUD and dialog-box animations and the black light textures, and turns shuffling off
 * until TearDown. SaveLevel and SaveLevelPictures write a level's text, background and light
 * texture under the file name a scene reports for that level. Make keeps at most one scene in
 * m_pScene, while DoneReasons and Printed read back the journal and the debug lines.
 */
#include "tests/game/stealth/A1SceneFixture.h"

#include "engine/core/Agent.h"
#include "engine/core/HashString.h"
#include "engine/core/RandomExhaustiveBase.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "framework/level/SpawnPointFactory.h"
#include "framework/level/StyleManager.h"
#include "game/stealth/A1Dialogue.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TextureFileWriter.h"
#include "tests/support/TiledBackgroundWriter.h"

#include <gtest/gtest.h>

namespace stealthtest {

namespace {

// The HUD's buttons in screen pixels (their "Origin" is the screen's centre,
// so the animation's own coordinates are the screen's): back at (10, 10) to
// (26, 26), hint at (18, 10) to (34, 26) overlapping back, pause at (90, 10)
// to (106, 26); each of four 8 x 8 tiles.
void WriteHudAnimations(std::string const& folder)
{
    struct Look {
        char const* name;
        int x;
    };
    // BellBelt and Spitball sit at x 150 and 190, beyond the three buttons.
    Look const looks[] = {{"Back", 10},   {"BackPressed", 10},   {"Hint", 18},     {"HintPressed", 18},
                          {"Pause", 90},  {"PausePressed", 90},  {"BellBelt", 150}, {"Spitball", 190}};
    std::uint32_t const body = ka::HashString("Body");
    std::vector<testsupport::AnimSequence> sequences;
    for (Look const& look : looks) {
        testsupport::AnimSequence sequence;
        sequence.nameHash = ka::HashString(look.name);
        testsupport::AnimFrame frame;
        std::int16_t const x = static_cast<std::int16_t>(look.x);
        // Four 8 x 8 tiles at (x, 10), (x + 8, 10), (x, 18) and (x + 8, 18) make one 16 x 16
        // block; for Back, x = 10 covers 10 to 26, matching the bounds rect below.
        frame.layers = {{body, {{x, 10, 0, 0}, {static_cast<std::int16_t>(x + 8), 10, 0, 0}, {x, 18, 0, 0},
                                {static_cast<std::int16_t>(x + 8), 18, 0, 0}}}};
        sequence.frames = {frame};
        sequence.rects = {{ka::AnimInfo::kBoundsRect, {{x, 10, static_cast<std::int16_t>(x + 16), 26}}}};
        sequence.points = {{ka::HashString("Origin"), {{A1SceneTest::kWidth / 2, A1SceneTest::kHeight / 2}}}};
        sequences.push_back(sequence);
    }
    testsupport::AnimDescription description;
    description.storageMode = 2;
    description.layers = {{body, 0}};
    description.sequences = sequences;
    // Both HUD files get the same description.
    for (char const* name : {"A1_HUD_Tov", "A1_HUD_Glimmet"}) {
        ASSERT_TRUE(testsupport::WriteAnimFiles(folder, name, description));
    }
    std::vector<testsupport::AnimSequence> boxes;
    // The dialog box gets one-frame "Paused" and "Congratulations" sequences, centred on the
    // screen like the HUD.
    for (char const* name : {"Paused", "Congratulations"}) {
        boxes.push_back(animfolder::Sequence(name, 1));
        boxes.back().points = {{ka::HashString("Origin"), {{A1SceneTest::kWidth / 2, A1SceneTest::kHeight / 2}}}};
    }
    ASSERT_TRUE(testsupport::WriteAnimFiles(folder, "A1_DialogBox", animfolder::Description(boxes)));
}

// A 240 x 136 light texture in 5-6-5: white in the columns below litColumns.
std::vector<std::uint8_t> LightTexture(int litColumns)
{
    testsupport::TextureFileFixture fixture;
    fixture.format = 3;
    // Half the screen size in each direction.
    fixture.width = A1SceneTest::kWidth / 2;
    fixture.height = A1SceneTest::kHeight / 2;
    for (std::uint32_t y = 0; y < fixture.height; ++y) {
        for (std::uint32_t x = 0; x < fixture.width; ++x) {
            // Each texel is two bytes, both 0xFF or both 0x00, so litColumns 0 gives an all-black
            // texture and 240 an all-white one.
            std::uint8_t const value = static_cast<int>(x) < litColumns ? 0xFF : 0x00;
            fixture.texels.insert(fixture.texels.end(), {value, value});
        }
    }
    return testsupport::TextureFileBytes(fixture);
}

}  // namespace

bool A1SceneManager::CreateScene(std::uint32_t id)
{
    // Stealth level ids get an A1Scene; any other id goes to ReasonManager.
    if (IsStealthLevel(id)) {
        return SetCurrentScene(new game::A1Scene(id, true));
    }
    return ReasonManager::CreateScene(id);
}

A1SceneTest::A1SceneTest()
{
    // Set in the constructor so the sizes are already in place when the base SetUp runs.
    m_uScreenWidth = kWidth;
    m_uScreenHeight = kHeight;
}

void A1SceneTest::SetUp()
{
    GameSceneManagerTest::SetUp();
    // The game scene manager the base fixture made is replaced by one that journals into
    // m_journal, which DoneReasons reads.
    game::GameSceneManager::Destroy();
    m_pManager = new A1SceneManager(m_journal);
    kafw::SceneManager::sm_pInstance = m_pManager;
    kafw::StyleManager::Create();
    ka::Settings::s_pSettings->RegisterU32("InteractionDistance", 35, 0, 100, 2, "A1.GrimboltPlayer");
    // Shuffling stays off for the whole test and is switched back on in TearDown.
    ka::RandomExhaustiveBase::SetAllShufflingEnabled(false);
    std::string const textures = m_device.TitlePath() + "/Textures/";
    ASSERT_TRUE(testsupport::MakeFolders(textures));
    // Lights of level objects add nothing: their textures are black.
    for (char const* name : {"yellowGlow.tex", "yellowGlow_train.tex", "parentAlarm.tex"}) {
        testsupport::WriteFile(textures + name, LightTexture(0));
    }
    WriteHudAnimations(m_device.TitlePath() + "/AnimData");
    // Cleared so that Printed sees only the lines printed during this test.
    PlatformControl::ClearDebugLines();
}

void A1SceneTest::TearDown()
{
    // The scene is released first, before the style manager and the base fixture are torn down.
    m_pScene.reset();
    kafw::StyleManager::Destroy();
    ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
    GameSceneManagerTest::TearDown();
}

void A1SceneTest::SaveLevel(std::uint32_t sceneId, std::vector<Entry> const& global,
                            std::vector<Entry> const& automatic,
                            std::vector<testsupport::LevelTextWriter::PathRecord> const& paths)
{
    testsupport::LevelTextWriter::Arena main;
    main.right = kWidth;
    main.bottom = kHeight;
    main.entries = global;
    // The "Automatic" arena copies the global arena's bounds and differs only in its entries and
    // its name.
    testsupport::LevelTextWriter::Arena props = main;
    props.entries = automatic;
    props.name = "Automatic";
    testsupport::LevelTextWriter level;
    level.AddArena(testsupport::LevelTextWriter::kGlobal, main);
    level.AddArena(testsupport::LevelTextWriter::kAutomaticArena, props);
    if (!paths.empty()) {
        level.AddPaths(paths);
    }
    // A scene is built only to get the level file name, and it is released again straight after.
    ASSERT_TRUE(level.Save(m_device.TitlePath() + "/Levels", Make(sceneId).GetLevelFunFile(sceneId)));
    m_pScene.reset();
}

void A1SceneTest::SaveLevelPictures(std::uint32_t sceneId, int litColumns)
{
    std::string const name = game::A1Scene(sceneId, true).GetLevelFunFile(sceneId);
    // 480 / 32 = 15 columns and (272 + 31) / 32 = 9 rows, rounding the height up to whole tiles.
    testsupport::TiledBackgroundWriter background(kWidth / 32, (kHeight + 31) / 32);
    std::vector<std::uint8_t> const white = testsupport::TiledBackgroundWriter::SolidTile(0xFFFF);
    for (std::uint16_t y = 0; y < (kHeight + 31) / 32; ++y) {
        for (std::uint16_t x = 0; x < kWidth / 32; ++x) {
            background.SetTile(x, y, white);
        }
    }
    ASSERT_TRUE(background.Save(m_device.TitlePath() + "/Levels", name));
    // The light texture takes the level file's name followed by "_Light.tex".
    testsupport::WriteFile(m_device.TitlePath() + "/Textures/" + name + "_Light.tex", LightTexture(litColumns));
}

game::A1Scene& A1SceneTest::Make(std::uint32_t sceneId)
{
    // The old scene is destroyed before the new one is built, so two scenes never exist at once.
    m_pScene.reset();
    m_pScene.reset(new game::A1Scene(sceneId, true));
    return *m_pScene;
}

game::A1Scene& A1SceneTest::EnterLevel(std::uint32_t sceneId)
{
    game::A1Scene& scene = Make(sceneId);
    scene.Enter();
    return scene;
}

A1SceneTest::Entry A1SceneTest::PlayerSpawn(int x, int y)
{
    // A spawn point whose agent id is the hash of "Player".
    return Entry{kafw::SpawnPointFactory::kElementTypeId, x, y, {{ka::Agent::kKeyId, ka::HashString("Player")}}};
}

std::vector<std::string> A1SceneTest::DoneReasons() const
{
    std::vector<std::string> reasons;
    for (std::string const& entry : m_journal.entries) {
        // Keeps each entry's text from "done" onward, so an entry ending in " done 2" gives "done
        // 2"; entries without " done " are skipped.
        std::string::size_type const done = entry.find(" done ");
        if (done != std::string::npos) {
            reasons.push_back(entry.substr(done + 1));
        }
    }
    return reasons;
}

bool A1SceneTest::Printed(std::string const& text)
{
    // True if any debug line contains text as a substring.
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace stealthtest
