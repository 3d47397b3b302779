// The game's title: the framework's title shell plus the game's services
// (sound manager, scene manager, save game, style manager, learning log),
// the badge table, the game's debug settings, the home button's rules and
// the creature maker's resumption after a widget returned. It starts on the
// first logo (scene 9) and, on its way out, ends the scene, stores the play
// time and logs the title's exit. Main thread only.
#pragma once

#include "framework/app/BadgeManager.h"
#include "framework/app/Sequencer.h"
#include "framework/app/Title.h"

#include <cstdint>

namespace game {

class GameTitle : public kafw::Title {
public:
    static const std::uint32_t kNumBadges = 20;
    static const std::uint32_t kFirstSceneId = 9;  // the first logo
    static const std::uint32_t kMainMenuId = 58;
    static const std::uint32_t kCreatureMakerId = 43;
    // The controller's home button.
    static const std::uint32_t kHomeButton = 0x100;
    // The home sound of the main menu's quit, played to its end before the
    // application ends itself.
    static char const* const kHomeSound;
    static const std::uint32_t kHomeSoundCategory = 10;

    // Rows {index, index + 1, earned}; the earned flags come from the save
    // game at Enter. Handed to the badge manager, which keeps pointing at it.
    static kafw::BadgeManager::Badge s_Badges[kNumBadges];

    GameTitle();
    ~GameTitle() override;

    // The framework's Enter (which registers the settings), then the game's
    // services, the save game read, the badges, the animation rate, the
    // player's sound folder, the title-start record, scene 9 and the grade check.
    void Enter() override;
    // The framework's frame input, then the home button: the exit prompt in
    // scenes 13 to 42, the quit sequence in the main menu.
    void HandleInput() override;
    // The framework's update, then the title's own sequencer with the same delta.
    std::uint32_t Update() override;
    void Draw() override;
    // Ends the scene (reason: the scene manager's title exit reason), stores
    // the play time, destroys the game's services and logs the title's exit.
    void Leave() override;
    // The game's settings around the framework's.
    void RegisterSettings() override;
    // After a widget returned: resumes the creature maker (scene 43) only.
    virtual void Resume();

    bool IsQuitting() const { return m_bQuit; }
    kafw::Sequencer& GetSequencer() { return m_Sequencer; }

protected:
    // Resets the save game's level data when the profile's grade is above
    // the saved one, or the saved one is 255 and the profile's is not.
    void CheckGrade();
    // The title-start record, from the title's meta information when valid.
    void LogTitleStart();
    // Empties the sequencer and queues the home sound then PopApp; the final
    // scene change will have no fades and exit reason 0.
    void QueueQuit();

    kafw::Sequencer m_Sequencer;  // only the main menu's quit runs here
    bool m_bQuit;                 // set once, when the child quits from the main menu
};

}  // namespace game
