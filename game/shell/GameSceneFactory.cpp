// The scene factory of the game's scene manager: every game scene id to its
// class and arguments. Cut-scenes are the shell's own; the levels, the
// activities and the menus come from the creator table that the highest game
// layer fills.
#include "game/shell/GameSceneManager.h"

#include "game/shell/GameCutScenes.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneCreators.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/HashString.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/WindowManager.h"
#include "framework/app/BadgeManager.h"
#include "framework/app/Menu.h"
#include "framework/app/SimpleScene.h"

#include <cstring>

namespace game {

namespace {

const std::uint32_t kPlayAgainId = 62;
// CreateMenuScene computes the new-badge and new-mod flags only for this id; other menus get them
// false.
const std::uint32_t kMainMenuId = 58;
// Building this cut-scene writes 0 into the save record's kIntroSkipped byte before the scene
// exists.
const std::uint32_t kGameIntroId = 44;
// Settings key read by UnlockAllLevels; when it is true, PrepareLevel never lowers hard
// difficulty.
char const kUnlockAllLevels[] = "Unlock All Levels";

// A cut-scene as the factory builds it: its class, whether a tap skips it,
// the sequences its two animations hold first (null: left as built) and
// whether the first starts hidden and the second shown.
struct CutSceneRow {
    std::uint32_t id;
    GameNisScene* (*make)();
    bool skippable;
    // Hashed with ka::HashString and held on the first animation; ignored when the scene has no
    // first animation.
    char const* firstHold;
    char const* secondHold;
    bool showSecond;
};

// One instantiation per cut-scene class gives a plain function pointer, so the table below can be
// a constant array.
template <class T>
GameNisScene* Make()
{
    return new T();
}

// Ids are unique here because FindCutScene stops at the first match. Row 46, for example, holds
// "Intro1" on the first animation and "Intro2" on the second, then hides the first and shows the
// second; rows with showSecond false keep the visibility the class built.
CutSceneRow const kCutScenes[] = {
    {9, &Make<UlmaraLogoNis>, false, nullptr, nullptr, false},
    {10, &Make<TirrowLogoNis>, false, nullptr, nullptr, false},
    {11, &Make<BrannocLogoNis>, true, nullptr, nullptr, false},
    {12, &Make<GameTitleCardNis>, false, nullptr, nullptr, false},
    {44, &Make<IntroScene>, true, "Intro1", nullptr, false},
    {45, &Make<OutroScene>, true, "Intro1", nullptr, false},
    {46, &Make<LibraryIntroScene>, true, "Intro1", "Intro2", true},
    {47, &Make<LibraryOutroScene>, true, "Outro1", nullptr, false},
    {48, &Make<YUFIntroScene>, true, "Intro1", "Intro2", true},
    {49, &Make<YUFOutroScene>, true, "Outro1", "Intro2", true},
    {50, &Make<ScareSimIntroScene>, true, "Intro1", "Intro2", true},
    {51, &Make<ScareSimOutroScene>, true, "Outro1", nullptr, false},
    {52, &Make<IntroA2Scene>, true, nullptr, nullptr, false},
    {53, &Make<OutroA2Scene>, true, nullptr, nullptr, false},
    {54, &Make<IntroA3Scene>, true, nullptr, nullptr, false},
    {55, &Make<OutroA3Scene>, true, nullptr, nullptr, false},
};

// Linear search over the table; null for any id not listed, which lets CreateScene fall through to
// the menu creators.
CutSceneRow const* FindCutScene(std::uint32_t id)
{
    for (CutSceneRow const& row : kCutScenes) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// Holds are applied before the visibility swap, each only when both the sequence name and its
// animation exist.
GameNisScene* BuildCutScene(CutSceneRow const& row)
{
    GameNisScene* const scene = row.make();
    scene->SetSkippable(row.skippable);
    ka::TileAnimation* const first = scene->GetFirstAnim();
    ka::TileAnimation* const second = scene->GetSecondAnim();
    if (row.firstHold != nullptr && first != nullptr) {
        first->Hold(ka::HashString(row.firstHold));
    }
    if (row.secondHold != nullptr && second != nullptr) {
        second->Hold(ka::HashString(row.secondHold));
    }
    if (row.showSecond) {
        if (first != nullptr) {
            first->SetVisible(false);
        }
        if (second != nullptr) {
            second->SetVisible(true);
        }
    }
    return scene;
}

// 0 without a badge manager, so CreateMenuScene's new-badge check stays false.
std::uint32_t EarnedBadges()
{
    return kafw::BadgeManager::sm_pInstance != nullptr ? kafw::BadgeManager::sm_pInstance->m_numAwarded : 0;
}

// False when no Settings object exists.
bool UnlockAllLevels()
{
    return ka::Settings::s_pSettings != nullptr && ka::Settings::s_pSettings->GetBoolValue(kUnlockAllLevels);
}

}  // namespace

// Offset into the save record's normal-completion bytes. Example: id 20 gives 7; ids 37 and 38
// both give 0, 39 gives 7.
std::int32_t GameSceneManager::LevelSlot(std::uint32_t id)
{
    switch (id) {
    case 37:
    case 38: return 0;
    case 39: return 7;
    case 40: return 15;
    default: return static_cast<std::int32_t>(id) - 13;
    }
}

// Page 0 for ids up to 20 and for 37 to 39, page 1 for 21 to 28 and 40, page 2 for the rest; id
// 29, for example, gives 2.
std::int32_t GameSceneManager::LevelSelectPage(std::uint32_t id)
{
    if (id <= 20 || (id >= 37 && id <= 39)) {
        return 0;
    }
    return id <= 28 || id == 40 ? 1 : 2;
}

bool GameSceneManager::CreateScene(std::uint32_t id)
{
    if (kafw::SceneManager::CreateScene(id)) {
        return true;
    }
    // Only before the first LeaveScene: the badge count is snapshotted for the main menu's
    // comparison, and the reward pop-up opens if it is closed.
    if (m_bFirstScene) {
        m_BadgeCountAtMenu = EarnedBadges();
        ka::WindowManager* const windows = ka::WindowManager::Get();
        if (windows != nullptr && m_RewardPopUp.GetWindowState() == ka::Window::eClosed) {
            windows->OpenWindow(&m_RewardPopUp, true);
        }
    }
    // Every scene built here starts in activity mode; PrepareLevel switches levels back to story
    // mode.
    SetGameMode(eGameModeActivity);
    if (IsPlayAgainMenu(id)) {
        id = kPlayAgainId;
    }
    // Read before the flag is set, so only the first build of an id sees true; ids of 70 and above
    // always count as first visits.
    bool const firstVisit = id >= kNumSceneIds || m_SceneVisited[id] == 0;
    if (id < kNumSceneIds) {
        m_SceneVisited[id] = 1;
    }
    // MenuSelection and IsScenePaused read m_pMenu, so it must stay null unless CreateMenuScene
    // sets it below.
    m_pMenu = nullptr;

    ka::Scene* scene = nullptr;
    if (IsStealthLevel(id)) {
        PrepareLevel(id);
        scene = GameSceneCreators::CreateLevel(id, firstVisit);
    } else if (IsActivity(id)) {
        scene = GameSceneCreators::CreateActivity(id, firstVisit);
    } else if (CutSceneRow const* const row = FindCutScene(id)) {
        if (id == kGameIntroId && GameSaveGame::s_pSaveGame != nullptr) {
            GameSaveGame::s_pSaveGame->Record().SetU8(GameSaveGameData::kIntroSkipped, 0);
        }
        scene = BuildCutScene(*row);
    } else if (GameSceneCreators::HasMenu(id)) {
        scene = CreateMenuScene(id, firstVisit);
    }
    // False when no branch matched the id or its creator returned null.
    if (scene == nullptr) {
        return false;
    }
    return SetCurrentScene(scene);
}

void GameSceneManager::PrepareLevel(std::uint32_t id)
{
    std::int32_t const slot = LevelSlot(id);
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    // Hard difficulty (1) falls back to normal unless the level was completed on normal or all
    // levels are unlocked. Example: id 20 reads byte kLevelCompletedNormal + 7.
    if (!UnlockAllLevels() && m_Difficulty == 1 && save != nullptr &&
        save->Record().U8(GameSaveGameData::kLevelCompletedNormal + static_cast<std::size_t>(slot)) == 0) {
        m_Difficulty = 0;
    }
    GameSceneCreators::SetLevelSelectPageTo(LevelSelectPage(id));
    SetGameMode(eGameModeStory);
    // LevelResult is plain data, so zeroing its bytes clears the tally screen's inputs.
    std::memset(&m_LevelResult, 0, sizeof m_LevelResult);
    m_LastLevelId = id;
}

ka::Scene* GameSceneManager::CreateMenuScene(std::uint32_t id, bool firstVisit)
{
    MenuArgs args = {firstVisit, false, false};
    if (id == kMainMenuId) {
        std::uint32_t const earned = EarnedBadges();
        // The snapshot is updated right after the comparison, so each rise in the badge count
        // shows as news once; the mod count is kept in the save game the same way.
        args.newBadges = m_BadgeCountAtMenu < earned;
        m_BadgeCountAtMenu = earned;
        GameSaveGame* const save = GameSaveGame::s_pSaveGame;
        ka::DownloadManager* const downloads = ka::DownloadManager::Get();
        if (save != nullptr && downloads != nullptr) {
            std::uint32_t const mods = downloads->GetNumDownloads();
            args.newMods = save->GetData_ModCount() < mods;
            save->SetData_ModCount(mods);
        }
    }
    m_pMenu = GameSceneCreators::CreateMenu(id, args);
    if (m_pMenu == nullptr) {
        return nullptr;
    }
    // The menu stays owned by the manager through m_pMenu; the SimpleScene only views it, and
    // DestroyScene deletes it.
    m_pMenu->SetScreen(ka::ScreenManager::Get());
    kafw::SimpleScene* const scene = new kafw::SimpleScene();
    scene->SetView(m_pMenu);
    return scene;
}

}  // namespace game
