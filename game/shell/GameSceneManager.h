// The game's scene manager, the one kafw::SceneManager of the title. On top of
// the framework's table-driven changes it enters the game's scene tables,
// swaps the rows of scenes 41 to 43 with the game mode, picks the next scene
// from menu selections and game state, counts visits and writes the save
// game on every change, logs activity entries and exits, plays each scene's
// music, and runs the pop-up minigames over a stealth level. It also holds
// the game state several scenes share (public fields below). Main thread only.
#pragma once

#include "game/shell/Collectable.h"
#include "game/shell/GameBadge.h"
#include "game/shell/GameExitPopUp.h"
#include "game/shell/GameRewardPopUp.h"
#include "game/shell/GameSceneData.h"

#include "framework/app/SceneManager.h"

#include <cstdint>
#include <map>
#include <string>

namespace kafw {
class Menu;
}

namespace game {

class GameSceneManager : public kafw::SceneManager {
public:
    enum GameMode { eGameModeStory = 0, eGameModeActivity = 1 };

    // What a stealth level leaves for the tally screen; cleared whenever a level is built.
    struct LevelResult {
        std::uint32_t levelIndex;  // scene id - 13
        std::uint32_t timeMs;
        std::uint32_t tokens;      // collectables picked up
        std::uint8_t flags[3];     // non-zero = set, by the indices below
        enum { kHasScareCard = 0, kHasSouvenir = 1, kCollectableOwned = 2 };
    };

    static const std::uint32_t kNumSceneIds = 70;

    // Stealth-level scene id -> the collectable found in it.
    static std::map<std::uint32_t, t_Collectable> const s_LevelCollectableIdMap;

    // Builds the instance into kafw::SceneManager::sm_pInstance unless one
    // exists; the sound manager must exist first (it takes the music).
    static void Create();
    static void Destroy();
    // The instance as the game's manager, or null.
    static GameSceneManager* Get();

    ~GameSceneManager() override;

    // The change steps, then the pop-up if one runs (the level beneath waits),
    // else the current scene.
    void Update(std::uint32_t ms) override;
    // The scene factory: the framework's scenes, the cut-scenes, and the
    // levels, activities and menus of the creator table (GameSceneCreators);
    // false for an id without a scene. The first scene built opens the reward
    // pop-up.
    bool CreateScene(std::uint32_t id) override;
    // The exit prompt's pause: music, sound categories 1 to 10, then the menu,
    // or the scene and its pop-up.
    void PauseScene() override;
    // Music, categories 1 to 11, then the menu, else the pop-up (the level
    // under it stays paused), else the scene.
    void ResumeScene() override;
    // Story-mode levels finished or failed are marked completed and unlocked
    // before the framework's change.
    void DoneScene(kafw::ExitReason::eExitReason reason) override;
    // Logs an activity's start, enters the scene and closes an open exit prompt.
    void EnterScene() override;
    // The scene's Play, then its music from its game row.
    void PlayScene() override;
    // With a pop-up: its result and its close only. Else visit count, "Erase
    // Save Game", save-game write, the framework's leave and the activity's exit record.
    void LeaveScene(kafw::ExitReason::eExitReason reason) override;
    // The framework's destroy, then the menu of a menu scene.
    void DestroyScene() override;
    // The framework's choice, overridden for the menus, levels and tally screen.
    kafw::SceneData GetNextScene(kafw::ExitReason::eExitReason reason) override;
    // Ducks or restores the background music.
    virtual void DuckMusic(bool ducked);

    // Pop-up minigames over a stealth level, alternating 41 and 42: queues
    // the level's pause, a fade out, the pop-up's creation and a fade in;
    // achievement 4 at once.
    void OpenPopupScene();
    // Builds and enters the pop-up in place of the level's view, with the
    // minigames' music; its Play is not called.
    void CreatePopupScene(std::uint32_t id);
    // Locks the pop-up's input and queues its end: fade out, destroy, fade
    // in, the level resumed.
    void ClosePopupScene();
    // Leaves and deletes the pop-up, logs its exit and the level's start
    // again, shows the level's view and restores the level's music.
    void DestroyPopupScene();
    // Unless a fade or transition runs or the prompt is open: pauses the
    // scene and opens the exit prompt for the scene that quitting leads to.
    void ExitPrompt();
    // Shows, awards and saves the badge unless earned (or "Award All
    // Badges"); badge 19 once 19 are earned; achievement 11 with badges 6 and
    // 10. True when a badge was awarded.
    bool AwardBadge(GameBadge::eGameBadge badge);
    // Logs the achievement (badge 21 + a, or 32 for 11) and flags it in the
    // save record; 11 only once. True when recorded.
    bool AwardAchievement(GameBadge::eGameAchievement achievement);
    // A level-up notice in the reward pop-up.
    void ShowLevelUp();

    // Points the rows of scenes 41 to 43 at the mode's table; the same mode changes nothing.
    void SetGameMode(GameMode mode);
    GameMode GetGameMode() const { return m_GameMode; }

    static bool IsStealthLevel(std::uint32_t id) { return id >= 13 && id <= 40; }
    // The level's position in the level select (page * 8 + place): id - 13,
    // but 0 for 37 and 38, 7 for 39, 15 for 40.
    static std::int32_t LevelSlot(std::uint32_t id);
    // The level select's page that shows the level.
    static std::int32_t LevelSelectPage(std::uint32_t id);
    static bool IsActivity(std::uint32_t id) { return id >= 41 && id <= 43; }
    static bool IsActivityIntro(std::uint32_t id) { return id == 52 || id == 54 || id == 56; }
    static bool IsActivityOutro(std::uint32_t id) { return id == 53 || id == 55 || id == 57; }
    static bool IsPlayAgainMenu(std::uint32_t id) { return id >= 67 && id <= 69; }
    // The scene that was current at the last DoneScene is current again.
    bool IsRepeatedScene() const { return m_LastSceneId == GetSceneId(); }
    // The scene that was current at the last DoneScene (70 before the first).
    std::uint32_t GetLastSceneId() const { return m_LastSceneId; }
    // The menu's or the scene's pause; true without a scene.
    bool IsScenePaused() const;

    // The scene's game row, or null.
    SceneData const* GetGameData(std::uint32_t id) const;
    ka::Scene* GetPopupScene() const { return m_pPopupScene; }
    GameRewardPopUp& GetRewardPopUp() { return m_RewardPopUp; }
    GameExitPopUp& GetExitPopUp() { return m_ExitPopUp; }

    // Game state shared with the scenes.
    LevelResult m_LevelResult;
    std::uint32_t m_PopupResult;  // 0 none, 1 lost, 2 won
    std::uint32_t m_LastLevelId;  // the last stealth level built
    bool m_bLeadIsPello;          // set by each stealth level
    std::uint32_t m_Difficulty;   // 0 normal, 1 hard

protected:
    GameSceneManager();

    // GetNextScene with the menu's selection given (-1: none).
    kafw::SceneData ChooseNextScene(kafw::ExitReason::eExitReason reason, std::int32_t selection);
    std::int32_t MenuSelection() const;
    // What a level needs before it is built: difficulty, level-select page,
    // story mode, a cleared result, the last level id.
    void PrepareLevel(std::uint32_t id);
    // The menu of the id (the main menu with its news) wrapped in a scene;
    // null when the id has no menu.
    ka::Scene* CreateMenuScene(std::uint32_t id, bool firstVisit);
    // The activity start record of a level (its row's id, "1.1") or an
    // activity (its row's id, its saved level and sublevel); nothing else.
    void LogActivityEnter(std::uint32_t id) const;
    // Steps of a pop-up's close.
    void ResetLevelEnemies();
    void ResumeLevel();
    // Notice, badge manager and save record.
    void GiveBadge(std::uint32_t badge);

    std::map<std::uint32_t, SceneData const*> m_GameDataMap;
    bool m_bFirstScene;
    ka::Scene* m_pPopupScene;  // owned
    std::uint32_t m_LastSceneId;
    kafw::Menu* m_pMenu;  // owned; the menu of the current menu scene
    GameMode m_GameMode;
    GameRewardPopUp m_RewardPopUp;  // opened once, as an overlay, by the first scene built
    GameExitPopUp m_ExitPopUp;      // opened by ExitPrompt, closed by itself or the next scene
    std::uint8_t m_SceneVisited[kNumSceneIds];
    std::uint32_t m_BadgeCountAtMenu;
    bool m_bNextPopupIsActivity2;
    bool m_bLevelExitLogged;
    std::string m_PopupReturnMusic;
};

}  // namespace game
