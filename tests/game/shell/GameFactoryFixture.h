// The game's scene manager with its own factory: the creator table holds
// journal scenes for the levels and activities and journal menus for the
// menus (each records what it was built with); the cut-scenes' clip sets are
// on the device, the badge manager holds the game's 20 badges, and the debug
// settings the factory and the badges read are registered.
#pragma once

#include "tests/game/shell/GameSceneManagerFixture.h"

#include "framework/app/BadgeManager.h"
#include "framework/app/Menu.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shelltest {

// What a creator of the table was asked for.
struct Built {
    std::string what;  // "level", "activity", "menu"
    std::uint32_t id;
    bool firstVisit;
    bool newBadges;
    bool newMods;
};

// What the creators were asked for, the levels whose enemies were reset and
// the level select's page, since SetUp.
extern std::vector<Built> g_Built;
extern std::vector<std::uint32_t> g_ResetLevels;
extern std::int32_t g_iLevelSelectPage;

// Every animation of the activity scene base: sequences by name, each frame
// with an origin at (0, 0) and bounds (and a hot spot) of 30 x 30 from it.
void WriteActivityAnimations(std::string const& folder);

class JournalMenu : public kafw::Menu {
public:
    explicit JournalMenu(std::uint32_t id) : kafw::Menu(nullptr, nullptr), m_uId(id) {}
    std::uint32_t m_uId;
};

class GameFactoryTest : public GameSceneManagerTest {
public:
    // Every sequence the cut-scenes hold first, in this order in each clip set.
    static char const* const kClipSequences[5];
    // The index of the sequence in the clip sets; -1 for none.
    static int SequenceIndex(char const* name);

protected:
    void SetUp() override;
    void TearDown() override;

    // The manager's factory builds id as the current scene (after any scene
    // before it is destroyed); its answer.
    bool Create(std::uint32_t id);
    // The badge is earned in the badge manager.
    void Earn(std::uint32_t badge);
    kafw::BadgeManager::Badge m_Badges[20];
};

}  // namespace shelltest
