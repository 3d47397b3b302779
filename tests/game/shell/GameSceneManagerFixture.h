// Fixture for the game's scene manager: a device with the sound player, the
// game's sound manager, screen 0 with the window manager and the screen
// transition, input for one player, the learning log, a read save game and
// "Erase Save Game" registered, the exit prompt's animations (its layout puts
// Yes at (60, 100) and No at (180, 100), each 40 x 20, the caption at
// (160, 40)); and a test manager whose scenes are fixture scenes that
// journal what happens to them, frame by frame.
#pragma once

#include "game/shell/GameSceneManager.h"

#include "engine/graphics2d/Window.h"
#include "framework/app/Menu.h"
#include "tests/support/SoundFixture.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace shelltest {

// What the scenes did, each entry "<frame> <what>".
struct Journal {
    std::uint32_t frame = 0;
    std::vector<std::string> entries;

    void Add(std::string const& what) { entries.push_back(std::to_string(frame) + " " + what); }
    // The frames of the entries that read what, in order.
    std::vector<std::uint32_t> FramesOf(std::string const& what) const;
    bool Has(std::string const& what) const { return !FramesOf(what).empty(); }
};

class JournalView : public ka::Window {
public:
    void Draw() override {}
};

// A scene journalled as "<id>#<serial>".
class JournalScene : public ka::Scene {
public:
    JournalScene(Journal& journal, std::uint32_t id, std::uint32_t serial);
    ~JournalScene() override;

    void Update(std::uint32_t ms) override;
    void Enter() override;
    void Leave() override;
    void Play() override;
    void Resume() override;
    std::uint32_t GetNumViews() override { return 1; }
    ka::Window* GetView(std::uint32_t) override { return &m_view; }

private:
    Journal& m_journal;
    std::string m_name;
    JournalView m_view;
};

// The game's manager building journal scenes for the ids it is given (and the
// framework's scenes), in place of the game's factory.
class TestManager : public game::GameSceneManager {
public:
    explicit TestManager(Journal& journal) : m_journal(journal) {}

    bool CreateScene(std::uint32_t id) override;

    using GameSceneManager::ChooseNextScene;
    // Puts a journal scene of id over the current scene as its pop-up.
    JournalScene* OpenTestPopup(std::uint32_t id);
    // Points the table's entry of the row's id at row.
    void SetTableRow(kafw::SceneData const* row) { m_sceneTable[row->id] = row; }
    // The menu of the current scene (owned by the manager from now on).
    void SetMenu(kafw::Menu* menu) { m_pMenu = menu; }
    bool IsLevelExitLogged() const { return m_bLevelExitLogged; }
    bool IsFirstScene() const { return m_bFirstScene; }
    std::uint32_t LastSceneId() const { return m_LastSceneId; }

    std::set<std::uint32_t> m_Buildable;  // ids CreateScene builds
    bool m_bGameFactory = false;          // the game's factory builds instead

private:
    Journal& m_journal;
    std::uint32_t m_uSerial = 0;
};

// The learning log as type-then-fields rows.
std::vector<std::vector<std::string>> LearningLogRows();

// The journal's manager; each DoneScene is journalled as "done <reason>".
class ReasonManager : public TestManager {
public:
    explicit ReasonManager(Journal& journal) : TestManager(journal), m_rJournal(journal) {}
    void DoneScene(kafw::ExitReason::eExitReason reason) override
    {
        m_rJournal.Add("done " + std::to_string(reason));
        TestManager::DoneScene(reason);
    }

private:
    Journal& m_rJournal;
};

class GameSceneManagerTest : public soundtest::SoundFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // One 50-ms frame in the title's order: clock, input (handle takes it
    // when given, and answers whether it did), sound events, manager,
    // windows, sound manager. The handle's answer.
    bool Frame(std::function<bool()> const& handle = nullptr);
    // Frames until the manager's steps are done (at most 200).
    void Settle();
    // Row id becomes current (any scene before it destroyed) and its scene is
    // built and played; journal and log cleared.
    void Start(std::uint32_t id);
    // The learning log as type-then-fields rows.
    static std::vector<std::vector<std::string>> LogRows();
    // The save record as the file holds it.
    std::vector<std::uint8_t> SavedRecord() const;

    Journal m_journal;
    TestManager* m_pManager = nullptr;
    // Set before SetUp: the device's screen size (else the platform's).
    std::uint16_t m_uScreenWidth = 0;
    std::uint16_t m_uScreenHeight = 0;
};

}  // namespace shelltest
