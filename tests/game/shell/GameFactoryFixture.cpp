/*
 * Support code for the game factory fixture, which builds real scenes through GameSceneCreators.
 * The creators registered in SetUp record each call in g_Built and return journal-backed scenes or
 * menus, with the level hooks recording resets and the level-select page. SetUp also writes
 * animation files for the clip sets and activity animations and loads 20 badges. The globals are
 * reset on every SetUp. s_pJournal points at the fixture's journal only from SetUp to TearDown, so
 * creators must run in between. Create destroys any current scene and empties the manager's
 * sequencer before building the next one.
 */
#include "tests/game/shell/GameFactoryFixture.h"

#include "game/shell/GameSceneCreators.h"

#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"

#include <gtest/gtest.h>

namespace shelltest {

// One record per creator call, in call order, for tests to read.
std::vector<Built> g_Built;
std::vector<std::uint32_t> g_ResetLevels;
// Stays -1 until the page hook is called, so a test can tell that no page was set.
std::int32_t g_iLevelSelectPage = -1;

namespace {

Journal* s_pJournal = nullptr;
// Pre-incremented, so the first scene built in the process gets 1001. It is never reset, so
// serials keep rising across tests.
std::uint32_t s_uSerial = 1000;

ka::Scene* MakeLevel(std::uint32_t id, bool firstVisit)
{
    g_Built.push_back(Built{"level", id, firstVisit, false, false});
    return new JournalScene(*s_pJournal, id, ++s_uSerial);
}

void ResetEnemies(ka::Scene& level)
{
    // ASSERT_NE in a void function returns early on failure. The level id recorded is the
    // manager's current scene id, not one read from the scene.
    JournalScene* const scene = dynamic_cast<JournalScene*>(&level);
    ASSERT_NE(nullptr, scene);
    g_ResetLevels.push_back(game::GameSceneManager::Get()->GetSceneId());
}

void SetPage(std::int32_t page)
{
    g_iLevelSelectPage = page;
}

// One instantiation per id, since the creator takes no id; the id comes from the template
// argument.
template <std::uint32_t Id>
ka::Scene* MakeActivity(bool firstVisit)
{
    g_Built.push_back(Built{"activity", Id, firstVisit, false, false});
    return new JournalScene(*s_pJournal, Id, ++s_uSerial);
}

template <std::uint32_t Id>
kafw::Menu* MakeMenu(game::MenuArgs const& args)
{
    g_Built.push_back(Built{"menu", Id, args.firstVisit, args.newBadges, args.newMods});
    return new JournalMenu(Id);
}

// A fold expression registers each menu id with its own MakeMenu instantiation, for example
// SetMenu(58, &MakeMenu<58>).
template <std::uint32_t... Ids>
void SetMenus()
{
    (game::GameSceneCreators::SetMenu(Ids, &MakeMenu<Ids>), ...);
}

}  // namespace

// Every animation the scene opens: sequences by name, each frame with an
// origin at (0, 0) and bounds (and a hot spot) of 30 x 30 from it.
void WriteActivityAnimations(std::string const& folder)
{
    struct Anim {
        char const* name;
        std::vector<char const*> sequences;
    };
    Anim const anims[] = {
        {"DPad", {"Idle", "IdleHighlight"}},
        {"Stylus_Tap", {"Blank", "Show"}},
        {"Stylus_TovTap", {"Blank", "Show"}},
        {"TrainingOverlay", {"Idle", "Flash"}},
        {"BackButton", {"Inactive", "Active", "Trigger"}},
        {"A2_HUD", {"Hint", "HintPressed", "Pause", "PausePressed"}},
        {"A1_DialogBox", {"Paused"}},
    };
    for (Anim const& anim : anims) {
        std::vector<testsupport::AnimSequence> sequences;
        for (char const* name : anim.sequences) {
            // Each sequence gets a "Hotspot0" rect, bounds and an "Origin" point for both of its
            // frames.
            testsupport::AnimSequence sequence = animfolder::Sequence(name, 2);
            animfolder::AddRect(sequence, "Hotspot0", {0, 0, 30, 30});
            sequence.rects.push_back({ka::AnimInfo::kBoundsRect, {{0, 0, 30, 30}, {0, 0, 30, 30}}});
            sequence.points.push_back({ka::HashString("Origin"), {{0, 0}, {0, 0}}});
            sequences.push_back(sequence);
        }
        ASSERT_TRUE(testsupport::WriteAnimFiles(folder, anim.name, animfolder::Description(sequences)));
    }
}

// The order here is the index SequenceIndex returns; for example, "Intro1" gives 2.
char const* const GameFactoryTest::kClipSequences[5] = {"Black", "Idle", "Intro1", "Intro2", "Outro1"};

// Returns -1 for a null name or a name not in the list.
int GameFactoryTest::SequenceIndex(char const* name)
{
    for (int i = 0; i < 5; ++i) {
        if (name != nullptr && std::string(name) == kClipSequences[i]) {
            return i;
        }
    }
    return -1;
}

void GameFactoryTest::SetUp()
{
    GameSceneManagerTest::SetUp();
    ka::Settings::s_pSettings->RegisterBool("Unlock All Levels", false, "1.Global");
    ka::Settings::s_pSettings->RegisterBool("Award All Badges", false, "1.Global");

    std::vector<testsupport::AnimSequence> sequences;
    // All 13 clip sets share one description with the same five sequences.
    for (char const* name : kClipSequences) {
        sequences.push_back(animfolder::Sequence(name, 2));
    }
    testsupport::AnimDescription const description = animfolder::Description(sequences);
    for (char const* clipSet : {"UlmaraLogo", "TirrowLogo", "BrannocLogo", "GameTitleCard", "GameIntro", "GameOutro",
                                "Library_Intro", "Library_Outro", "YUF_Intro", "YUF_Outro", "ScareSim_Intro",
                                "ScareSim_Outro", "IntroOutro"}) {
        ASSERT_TRUE(testsupport::WriteAnimFiles(m_device.TitlePath() + "/AnimData", clipSet, description));
    }

    kafw::BadgeManager::Create();
    for (std::uint32_t i = 0; i < 20; ++i) {
        m_Badges[i] = kafw::BadgeManager::Badge{i, i + 1, false};
    }
    kafw::BadgeManager::sm_pInstance->SetBadges(m_Badges, 20);

    g_Built.clear();
    g_ResetLevels.clear();
    g_iLevelSelectPage = -1;
    s_pJournal = &m_journal;
    // Clears creators left by an earlier test before registering this fixture's.
    game::GameSceneCreators::Clear();
    game::GameSceneCreators::SetLevel(&MakeLevel, &ResetEnemies);
    game::GameSceneCreators::SetLevelSelectPage(&SetPage);
    game::GameSceneCreators::SetActivity(41, &MakeActivity<41>);
    game::GameSceneCreators::SetActivity(42, &MakeActivity<42>);
    game::GameSceneCreators::SetActivity(43, &MakeActivity<43>);
    SetMenus<58, 59, 60, 61, 62, 63, 64, 65, 66>();
    m_pManager->m_bGameFactory = true;
}

void GameFactoryTest::TearDown()
{
    game::GameSceneCreators::Clear();
    // The manager is destroyed here, so m_pManager is cleared to keep the base TearDown from using
    // the freed pointer.
    game::GameSceneManager::Destroy();
    m_pManager = nullptr;
    kafw::BadgeManager::Destroy();
    s_pJournal = nullptr;
    GameSceneManagerTest::TearDown();
}

bool GameFactoryTest::Create(std::uint32_t id)
{
    if (m_pManager->GetScene() != nullptr) {
        m_pManager->DestroyScene();
    }
    // Empties steps queued for the previous scene so they cannot run against the new one.
    m_pManager->GetSequencer().Empty();
    // Play-again 62 has no row of its own (67 to 69 stand for it).
    if (id != 62) {
        // Other ids load their row from the table before creation; 62 keeps whatever scene data is
        // already set.
        m_pManager->SetSceneData(m_pManager->GetSceneDataFromTable(id));
    }
    return m_pManager->CreateScene(id);
}

void GameFactoryTest::Earn(std::uint32_t badge)
{
    kafw::BadgeManager::sm_pInstance->AwardBadge(badge);
}

}  // namespace shelltest
