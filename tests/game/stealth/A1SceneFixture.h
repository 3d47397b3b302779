// Fixture for the stealth level scene on a 480 x 272 screen: the game's scene
// manager (journalling DoneScene, building a real scene for the stealth
// level ids), the "InteractionDistance" setting, list shuffling off, the
// three light textures and the HUD's animations (buttons with tiles, so that
// taps hit them). Levels are written by the test: one screen, a "Global" and
// an automatic arena, a white background and a level light lit on its left half.
#pragma once

#include "game/stealth/A1Scene.h"
#include "tests/game/shell/GameSceneManagerFixture.h"
#include "tests/support/LevelTextWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stealthtest {

// The game's manager that builds game::A1Scene for ids 13 to 40.
class A1SceneManager : public shelltest::ReasonManager {
public:
    explicit A1SceneManager(shelltest::Journal& journal) : ReasonManager(journal) {}
    bool CreateScene(std::uint32_t id) override;
};

class A1SceneTest : public shelltest::GameSceneManagerTest {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 272;

protected:
    typedef ka::FixedPoint<long, 16u> Fixed;
    typedef testsupport::LevelTextWriter::Entry Entry;

    A1SceneTest();
    void SetUp() override;
    void TearDown() override;

    // The level file of sceneId: both arenas over the screen, with entries (and level paths).
    void SaveLevel(std::uint32_t sceneId, std::vector<Entry> const& global, std::vector<Entry> const& automatic,
                   std::vector<testsupport::LevelTextWriter::PathRecord> const& paths = {});
    // The background and the level light of sceneId (lit where x < litColumns
    // of the light map, black elsewhere).
    void SaveLevelPictures(std::uint32_t sceneId, int litColumns = 120);
    // A new scene for sceneId (the last one destroyed first), not entered.
    game::A1Scene& Make(std::uint32_t sceneId);
    // Make, then Enter.
    game::A1Scene& EnterLevel(std::uint32_t sceneId);

    static Entry PlayerSpawn(int x, int y);
    // The "done <reason>" entries of the journal.
    std::vector<std::string> DoneReasons() const;
    static bool Printed(std::string const& text);

    std::unique_ptr<game::A1Scene> m_pScene;
};

}  // namespace stealthtest
