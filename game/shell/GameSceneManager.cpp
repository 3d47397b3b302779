/*
 * Runs the game's scene flow on top of kafw::SceneManager, wrapping each framework step with game
 * work. The constructor registers the story-mode table and indexes the game rows by id;
 * SetGameMode later repoints the rows that also exist in the activity table. DoneScene and
 * LeaveScene update and write the save game, EnterScene and LeaveScene log activity entries and
 * exits, and PlayScene picks the music from the scene's game row. ChooseNextScene replaces the
 * framework's next scene using the current id, the menu selection and m_LastLevelId. A non-null
 * m_pPopupScene diverts both Update and LeaveScene to the pop-up, and m_bLevelExitLogged carries
 * the tally screen's exit log over to the level's leave.
 */
#include "game/shell/GameSceneManager.h"

#include "game/shell/ActivityLog.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameTables.h"

#include "engine/core/Settings.h"
#include "engine/graphics2d/Window.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/Logger.h"
#include "framework/app/Menu.h"
#include "framework/app/ScreenTransition.h"

#include <cstdio>
#include <cstring>

namespace game {

namespace {

namespace Reason = kafw::ExitReason;

// When the framework's choice leads here, ChooseNextScene returns it unchanged, whatever the
// current scene.
const std::uint32_t kSettingsSceneId = 3;
const std::uint32_t kFirstActivityId = 41;
const std::uint32_t kMemoryMatchId = 41;
const std::uint32_t kDeductionId = 42;
const std::uint32_t kCreatureMakerId = 43;
const std::uint32_t kGameIntroId = 44;
const std::uint32_t kMainMenuId = 58;
const std::uint32_t kActivityPickerId = 59;
const std::uint32_t kBadgeMenuId = 60;
const std::uint32_t kModsMenuId = 61;
const std::uint32_t kFratRoomId = 63;
const std::uint32_t kCampusId = 64;
const std::uint32_t kLevelSelectId = 65;
const std::uint32_t kTallyScreenId = 66;
const std::uint32_t kPlayAgainA1Id = 67;
const std::uint32_t kFirstLevelId = 13;
// Level-select selections 1, 9 and 17 lead to these intros instead of the level; all other
// selections go to selection + 12.
const std::uint32_t kFirstIntroIds[] = {46, 48, 50};  // the intros of the three level styles
const std::uint32_t kFirstLevelSelections[] = {1, 9, 17};

// Settings flag that the next LeaveScene with a save game consumes once.
char const kEraseSaveGame[] = "Erase Save Game";

// True only for eExitReason2 and eExitReason3; DoneScene and LeaveScene gate their save-game
// updates on it.
bool IsDoneOrFailed(Reason::eExitReason reason)
{
    return reason == Reason::eExitReason2 || reason == Reason::eExitReason3;
}

}  // namespace

// Built during static initialisation by MakeLevelCollectableMap.
std::map<std::uint32_t, t_Collectable> const GameSceneManager::s_LevelCollectableIdMap = MakeLevelCollectableMap();

// Does nothing when any scene manager instance already exists.
void GameSceneManager::Create()
{
    if (sm_pInstance == nullptr) {
        sm_pInstance = new GameSceneManager();
    }
}

// Deletes through the base pointer; the overridden virtual destructor below runs first.
void GameSceneManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

GameSceneManager* GameSceneManager::Get()
{
    return static_cast<GameSceneManager*>(sm_pInstance);
}

// m_LastSceneId starts at kNumSceneIds (70) so IsRepeatedScene stays false until the first
// DoneScene.
GameSceneManager::GameSceneManager()
    : m_LevelResult(),
      m_PopupResult(0),
      m_LastLevelId(0),
      m_bLeadIsPello(false),
      m_Difficulty(0),
      m_bFirstScene(true),
      m_pPopupScene(nullptr),
      m_LastSceneId(kNumSceneIds),
      m_pMenu(nullptr),
      m_GameMode(eGameModeStory),
      m_SceneVisited(),
      m_BadgeCountAtMenu(0),
      m_bNextPopupIsActivity2(true),
      m_bLevelExitLogged(false)
{
    // Story mode is the starting table; the game-row map holds pointers into the static GameData
    // array.
    AddSceneData(GameSceneData::StoryMode, GameSceneData::kNumStoryModeRows);
    for (SceneData const& row : GameSceneData::GameData) {
        m_GameDataMap[row.id] = &row;
    }
}

GameSceneManager::~GameSceneManager()
{
    // Both pop-ups are members, so they are closed before the members are destroyed; the pop-up
    // scene is deleted before the framework's DestroyScene runs.
    ka::WindowManager* const windows = ka::WindowManager::Get();
    if (windows != nullptr) {
        if (m_RewardPopUp.GetWindowState() != ka::Window::eClosed) {
            windows->CloseWindow(&m_RewardPopUp);
        }
        // The prompt is a member too: it must not stay listed once it is gone.
        if (m_ExitPopUp.GetWindowState() != ka::Window::eClosed) {
            windows->CloseWindow(&m_ExitPopUp);
        }
    }
    delete m_pPopupScene;
    m_pPopupScene = nullptr;
    DestroyScene();
}

void GameSceneManager::Update(std::uint32_t ms)
{
    // The sequencer runs first so that queued steps such as fades and pop-up creation take effect
    // in this frame; while a pop-up exists the level beneath gets no updates.
    m_sequencer.Update(ms);
    if (m_pPopupScene != nullptr) {
        m_pPopupScene->Update(ms);
    } else if (m_pScene != nullptr) {
        m_pScene->Update(ms);
    }
}

void GameSceneManager::DoneScene(Reason::eExitReason reason)
{
    std::uint32_t const id = GetSceneId();
    // Recorded before the framework's change, so IsRepeatedScene compares the finished scene with
    // the one that follows.
    m_LastSceneId = id;
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    // Only story-mode levels ending with reason 2 or 3 are marked completed and unlocked.
    if (m_GameMode == eGameModeStory && IsDoneOrFailed(reason) && IsStealthLevel(id) && save != nullptr) {
        save->SetData_SceneCompleted(static_cast<int>(id), true);
        save->SetData_SceneUnlocked(static_cast<int>(id), true);
    }
    kafw::SceneManager::DoneScene(reason);
}

void GameSceneManager::LogActivityEnter(std::uint32_t id) const
{
    SceneData const* const row = GetGameData(id);
    if (row != nullptr && IsActivity(id)) {
        int level = 0;
        int sublevel = 0;
        if (GameSaveGame::s_pSaveGame != nullptr) {
            // Activities are indexed from 41, so 41 to 43 read save slots 0 to 2.
            level = GameSaveGame::s_pSaveGame->GetData_ActivityLevel(static_cast<int>(id - kFirstActivityId));
            sublevel = GameSaveGame::s_pSaveGame->GetData_ActivitySublevel(static_cast<int>(id - kFirstActivityId));
        }
        char text[16];
        // Text is level.sublevel, such as "2.3"; snprintf truncates anything past 15 characters.
        std::snprintf(text, sizeof text, "%d.%d", level, sublevel);
        LogActivityStart(row->activityId, text);
    } else if (row != nullptr && IsStealthLevel(id)) {
        LogLevelStart(row->activityId);
    }
}

void GameSceneManager::EnterScene()
{
    // Logged before the framework's enter; the exit prompt is closed only when it is open.
    LogActivityEnter(GetSceneId());
    kafw::SceneManager::EnterScene();
    if (m_ExitPopUp.GetWindowState() == ka::Window::eOpen && ka::WindowManager::Get() != nullptr) {
        ka::WindowManager::Get()->CloseWindow(&m_ExitPopUp);
    }
}

void GameSceneManager::PlayScene()
{
    kafw::SceneManager::PlayScene();
    ka::SoundManager* const sound = ka::SoundManager::sm_pInstance;
    if (sound == nullptr) {
        return;
    }
    // No game row stops the music. A named track plays with the row's restart flag; kNoMusic with
    // restart stops the music; kNoMusic without restart keeps the current track.
    SceneData const* const row = GetGameData(GetSceneId());
    if (row == nullptr) {
        sound->StopBackgroundMusic();
    } else if (std::strcmp(row->music, GameSceneData::kNoMusic) != 0) {
        sound->PlayBackgroundMusic(row->music, row->restart);
    } else if (row->restart) {
        sound->StopBackgroundMusic();
    }
}

void GameSceneManager::LeaveScene(Reason::eExitReason reason)
{
    // With a pop-up running, only the pop-up ends: no save, no framework leave, no logging for the
    // level beneath.
    if (m_pPopupScene != nullptr) {
        if (m_PopupResult == 0) {
            // A result the pop-up already set is kept; otherwise reason 2 counts as a win (2) and
            // any other reason as a loss (1).
            m_PopupResult = reason == Reason::eExitReason2 ? 2 : 1;
        }
        ClosePopupScene();
        return;
    }

    std::uint32_t const id = GetSceneId();
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    if (save != nullptr) {
        if (IsDoneOrFailed(reason) && id < kNumSceneIds) {
            int const scene = static_cast<int>(id);
            // The count is stored as 16 bits, so it wraps from 65535 to 0.
            save->SetData_SceneCount(scene, static_cast<std::uint16_t>(save->GetData_SceneCount(scene) + 1));
        }
        ka::Settings* const settings = ka::Settings::s_pSettings;
        if (settings != nullptr && settings->GetBoolValue(kEraseSaveGame)) {
            // The flag is cleared before the reset so the erase happens once, and the write below
            // persists the reset data.
            settings->SetBoolValue(kEraseSaveGame, false);
            save->ResetData();
        }
        save->WriteAllData();
    }

    kafw::SceneManager::LeaveScene(reason);

    // Uses the id read before the framework's leave; a level's exit is logged unless the tally
    // screen already did, and the flag is reset either way.
    if (IsActivity(id)) {
        LogActivityExit(reason);
    } else if (IsStealthLevel(id)) {
        // After the tally screen the level's exit is already logged.
        if (!m_bLevelExitLogged) {
            LogActivityExit(reason);
        }
        m_bLevelExitLogged = false;
    }
    // From here on CreateScene no longer opens the reward pop-up or snapshots the badge count.
    m_bFirstScene = false;
}

void GameSceneManager::DestroyScene()
{
    kafw::SceneManager::DestroyScene();
    // Deleted after the framework's destroy, which therefore runs while the menu still exists.
    delete m_pMenu;
    m_pMenu = nullptr;
}

kafw::SceneData GameSceneManager::GetNextScene(Reason::eExitReason reason)
{
    return ChooseNextScene(reason, MenuSelection());
}

std::int32_t GameSceneManager::MenuSelection() const
{
    // -1 without a menu; no case in ChooseNextScene matches it.
    return m_pMenu != nullptr ? m_pMenu->GetSelectedId() : -1;
}

kafw::SceneData GameSceneManager::ChooseNextScene(Reason::eExitReason reason, std::int32_t selection)
{
    // The framework's table choice is the default that every branch below keeps unless it
    // overrides it.
    kafw::SceneData next = kafw::SceneManager::GetNextScene(reason);
    if (next.id == kSettingsSceneId) {
        return next;
    }
    std::uint32_t const id = GetSceneId();
    bool const quit = reason == Reason::eExitReason0;

    if (id == kMainMenuId) {
        // Reasons 0 and 7 keep the framework's choice; selections other than 2, 3 and 4 do as
        // well.
        if (!quit && reason != Reason::eExitReason7) {
            switch (selection) {
            case 2: next = GetSceneDataFromTable(kGameIntroId); break;
            case 3: next = GetSceneDataFromTable(kModsMenuId); break;
            case 4: next = GetSceneDataFromTable(kBadgeMenuId); break;
            default: break;
            }
        }
    } else if (id == kActivityPickerId) {
        if (!quit) {
            switch (selection) {
            case 1: next = GetSceneDataFromTable(kFirstLevelId); break;
            case 2:
                next = GetSceneDataFromTable(kMemoryMatchId);
                // Achievement 3 is awarded when the choice is made, before the activity is built.
                AwardAchievement(GameBadge::eGameAchievement3);
                break;
            case 3:
                next = GetSceneDataFromTable(kDeductionId);
                AwardAchievement(GameBadge::eGameAchievement3);
                break;
            case 4: next = GetSceneDataFromTable(kCreatureMakerId); break;
            default: break;
            }
        }
    } else if (id == kPlayAgainA1Id) {
        if (!quit) {
            next = GetSceneDataFromTable(m_LastLevelId);
        }
    } else if (id == kCampusId) {
        if (!quit) {
            switch (selection) {
            case 1: next = GetSceneDataFromTable(kLevelSelectId); break;
            case 2: next = GetSceneDataFromTable(kFratRoomId); break;
            case 3: next = GetSceneDataFromTable(kCreatureMakerId); break;
            case 4: next = GetSceneDataFromTable(kActivityPickerId); break;
            default: break;
            }
            // The row above was looked up in the mode that held before.
            if (selection == 1) {
                SetGameMode(eGameModeStory);
            } else if (selection == 3 || selection == 4) {
                SetGameMode(eGameModeActivity);
            }
        }
    } else if (id == kLevelSelectId) {
        if (reason == Reason::eExitReason2) {
            // Example: selection 9 matches the table and gives 48, while selection 10 gives 22; a
            // selection of -1 wraps to 11 in unsigned arithmetic.
            std::uint32_t target = static_cast<std::uint32_t>(selection) + 12;
            for (std::size_t i = 0; i < sizeof kFirstLevelSelections / sizeof kFirstLevelSelections[0]; ++i) {
                if (selection == static_cast<std::int32_t>(kFirstLevelSelections[i])) {
                    target = kFirstIntroIds[i];
                }
            }
            next = GetSceneDataFromTable(target);
        }
    } else if (id == kTallyScreenId) {
        if (!quit) {
            // Carry on from the level's own row, as if the level had just ended.
            SetSceneData(GetSceneDataFromTable(m_LastLevelId));
            next = kafw::SceneManager::GetNextScene(reason);
            // Tells LeaveScene that this exit already counts as the level's, so the level's exit
            // is not logged twice.
            m_bLevelExitLogged = true;
        }
    } else if (IsStealthLevel(id)) {
        if (reason == Reason::eExitReason2) {
            // A stealth level ending with reason 2 always goes to the tally screen first.
            next = GetSceneDataFromTable(kTallyScreenId);
        }
    }
    return next;
}

void GameSceneManager::DuckMusic(bool ducked)
{
    m_backgroundMusic.SetIsDucked(ducked);
}

void GameSceneManager::SetGameMode(GameMode mode)
{
    // Returning early skips the table walk when the mode is already set.
    if (mode == m_GameMode) {
        return;
    }
    for (std::uint32_t i = 0; i < GameSceneData::kNumStoryModeRows; ++i) {
        kafw::SceneData const& story = GameSceneData::StoryMode[i];
        std::int32_t const a =
            FindSceneDataIndex(GameSceneData::ActivityMode, GameSceneData::kNumActivityModeRows, story.id);
        // Story rows with no activity counterpart are left pointing where they are.
        if (a >= 0) {
            m_sceneTable[story.id] = mode == eGameModeActivity ? &GameSceneData::ActivityMode[a] : &story;
        }
    }
    m_GameMode = mode;
}

bool GameSceneManager::IsScenePaused() const
{
    // The menu's pause takes precedence; without a scene the result is true.
    if (m_pMenu != nullptr) {
        return m_pMenu->IsPaused();
    }
    return m_pScene == nullptr || m_pScene->IsPaused();
}

SceneData const* GameSceneManager::GetGameData(std::uint32_t id) const
{
    auto const found = m_GameDataMap.find(id);
    // Null for any id without a game row, which PlayScene treats as a reason to stop the music.
    return found != m_GameDataMap.end() ? found->second : nullptr;
}

}  // namespace game
