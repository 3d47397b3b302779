// Fixture for the game's title and application object on a fresh device:
// the headless screen, the silent audio service on the manual clock, and a
// title folder with the sounds the title plays. A test title can bring a
// journalled scene manager (the fixture scenes of the scene manager's tests)
// in place of the game's factory.
#pragma once

#include "game/shell/GameApp.h"
#include "game/shell/GameTitle.h"

#include "platform/control/PlatformControl.h"
#include "tests/game/shell/GameSceneManagerFixture.h"
#include "tests/support/TempDeviceRoot.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace shelltest {

// The game's title; given a journal, its scene manager builds journal scenes
// of the ids in m_Buildable (made, with the game's sound manager, before the
// title makes its own: Create makes none while one exists).
class TestTitle : public game::GameTitle {
public:
    void RegisterSettings() override;

    using game::GameTitle::CheckGrade;

    Journal* m_pJournal = nullptr;
    std::set<std::uint32_t> m_Buildable;
    ReasonManager* m_pManager = nullptr;  // owned by the title's scene manager slot
};

class GameTitleTest : public testsupport::DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The title folder's audio file of name (".ogg"), a tone of msecs.
    void WriteSound(std::string const& name, std::uint32_t msecs) const;
    // The player's save record file, as the save game keeps it.
    std::string SaveGamePath() const;

    // The application object, entered / exited.
    void EnterApp();
    void ExitApp();
    // The test title, entered with a journalled manager / left.
    void EnterTitle(std::set<std::uint32_t> const& buildable);
    void LeaveTitle();
    // One frame of 50 ms as the application object runs it, buttons held.
    void Frame(std::uint32_t buttons = 0);
    // Frames until the scene manager's steps are done.
    void Settle();
    // Scene id made current (and built, with a journalled title).
    void StartScene(std::uint32_t id);

    // The learning log as type-then-fields rows.
    static std::vector<std::vector<std::string>> LogRows();
    // Plays of the audio service whose file holds name.
    static std::vector<PlatformControl::AudioPlay> Plays(std::string const& name);

    std::unique_ptr<game::GameApp> m_pApp;
    TestTitle m_title;
    Journal m_journal;
    bool m_bTitleEntered = false;
};

}  // namespace shelltest
