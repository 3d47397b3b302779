/*
 * Runs the title's life around the framework's Title. Enter creates the game's services in a set
 * order, loads the save game into the badge table and opens the first scene. HandleInput turns the
 * home button into the scene manager's exit prompt or a queued quit. Update drives the title's own
 * sequencer, which QueueQuit fills. Leave ends any open scene, writes the save game and tears the
 * services down before the base Leave runs. m_bQuit links QueueQuit to Leave, where it forces exit
 * reason 0.
 */
#include "game/shell/GameTitle.h"

#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/shell/GameSoundManager.h"

#include "engine/core/GameHost.h"
#include "engine/core/Input.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/FunctionSeqItem.h"
#include "framework/app/Logger.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/level/StyleManager.h"
#include "platform/AppManager.h"
#include "platform/MetaInfo.h"
#include "platform/PlayerProfile.h"
#include "platform/RazSystem.h"
#include "platform/SystemData.h"

#include <string>

namespace game {

namespace {

const std::uint32_t kFirstPromptSceneId = 13;
const std::uint32_t kLastPromptSceneId = 42;
// A grade byte of 255 is handled apart from the plain comparison in CheckGrade.
const std::uint8_t kNoGrade = 255;
const std::uint32_t kDefaultProductId = 99;
const std::uint8_t kTitleStartFlag = 1;
const std::uint32_t kQuitStepId = 0;
const std::uint32_t kHomeSoundVolume = 100;
char const kTitleContext[] = "Title";
char const kPlayerSoundFolder[] = "Audio/SFX";

kafw::BadgeManager::Badge MakeBadge(std::uint32_t index)
{
    return kafw::BadgeManager::Badge{index, index + 1, false};
}

// A free function, so its address can be stored in the FunctionSeqItem that QueueQuit appends.
void PopApp()
{
    CAppManager::Instance()->PopApp();
}

}  // namespace

char const* const GameTitle::kHomeSound = "h_OROM_HomeSfx_6";

kafw::BadgeManager::Badge GameTitle::s_Badges[GameTitle::kNumBadges] = {
    MakeBadge(0),  MakeBadge(1),  MakeBadge(2),  MakeBadge(3),  MakeBadge(4),  MakeBadge(5),  MakeBadge(6),
    MakeBadge(7),  MakeBadge(8),  MakeBadge(9),  MakeBadge(10), MakeBadge(11), MakeBadge(12), MakeBadge(13),
    MakeBadge(14), MakeBadge(15), MakeBadge(16), MakeBadge(17), MakeBadge(18), MakeBadge(19),
};

GameTitle::GameTitle() : m_bQuit(false) {}

GameTitle::~GameTitle() {}

void GameTitle::Enter()
{
    kafw::Title::Enter();

    // The scene manager hands its music to the sound manager: sound first.
    GameSoundManager::Create();
    GameSceneManager::Create();
    GameSaveGame::Create();
    kafw::StyleManager::Create();
    kafw::Logger::Create();

    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    save->ReadAllData();
    // Runs after ReadAllData so the earned flags come from the stored record, and before the table
    // is handed to the badge manager.
    for (std::uint32_t i = 0; i < kNumBadges; ++i) {
        s_Badges[i].awarded = save->GetData_Badge(static_cast<int>(i));
    }
    kafw::BadgeManager::sm_pInstance->SetBadges(s_Badges, kNumBadges);

    ka::TileAnimation::SetDefaultFramesPerSecond(ka::Fixed(12));

    // The player's own sounds, searched before the title's.
    CSystemData* const system = CSystemData::Instance();
    std::string const local =
        system->GetLocalDataPath(system->GetCurrentPlayerID(), system->GetCurrentGamePackageID()).raw();
    ka::PathRegistry::sm_pInstance->m_AudioPaths.push_back(local + kPlayerSoundFolder);

    // Needs the logger created above.
    LogTitleStart();

    GameSceneManager* const scenes = GameSceneManager::Get();
    scenes->SetSceneData(scenes->GetSceneDataFromTable(kFirstSceneId));
    scenes->CreateCurrScene();

    // Comes last, so a reset of level data acts on the save game that was just read.
    CheckGrade();
}

void GameTitle::LogTitleStart()
{
    RAZ::CMetaInfo const meta(CSystemData::Instance()->GetCurrentTitlePath());
    std::string partNumber = "PartNumber";
    std::string packageVersion = "PackageVersion";
    kafw::EnterData data;
    data.number = kDefaultProductId;
    if (meta.IsValid()) {
        data.number = meta.GetProductId();
        partNumber = meta.GetPartNumber().raw();
        packageVersion = meta.GetPackageVersion().raw();
    }
    data.SetFlag(kTitleStartFlag);
    // These point into the local strings, so LogEnter must run before this function returns.
    data.firstText = partNumber.c_str();
    data.secondText = packageVersion.c_str();
    kafw::Logger::sm_pInstance->LogEnter(kTitleContext, data);
}

void GameTitle::CheckGrade()
{
    RAZ::CSystem const system;
    RAZ::CPlayerProfile const profile(system.GetCurrentPlayerID());
    // Both are compared as the record keeps them: unsigned bytes.
    std::uint8_t const grade = static_cast<std::uint8_t>(profile.GetGrade());
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    std::uint8_t const saved = save->GetData_Grade();
    // Examples: saved 3 with profile 4 resets; saved 255 with profile 2 resets; saved 4 with
    // profile 3 keeps the data; saved 2 with profile 255 also resets, because 255 is the largest
    // byte.
    if (saved < grade || (saved == kNoGrade && grade != kNoGrade)) {
        save->ResetLevelData();
    }
}

void GameTitle::HandleInput()
{
    kafw::Title::HandleInput();

    ka::Controller* const controller = ka::Input::s_pInput->GetController(0);
    if (controller == nullptr || controller->GetTriggeredButtons(kHomeButton) == 0) {
        return;
    }
    GameSceneManager* const scenes = GameSceneManager::Get();
    std::uint32_t const id = scenes->GetSceneId();
    if (id >= kFirstPromptSceneId && id <= kLastPromptSceneId) {
        scenes->ExitPrompt();
    }
    // The id is read again after ExitPrompt instead of reusing id; 58 lies outside 13 to 42.
    if (scenes->GetSceneId() == kMainMenuId) {
        QueueQuit();
    }
}

void GameTitle::QueueQuit()
{
    m_bQuit = true;
    // Drops anything queued before, so the home sound and then PopApp are the only steps, in this
    // order.
    m_Sequencer.Empty();
    m_Sequencer.AppendItem(
        new kafw::PlaySoundSeqItem(kHomeSound, kHomeSoundCategory, kQuitStepId, false, kHomeSoundVolume));
    // Set at once, not as a sequence step, so it is already in place when PopApp runs.
    GameSceneManager::Get()->SetTitleExitReason(kafw::ExitReason::eExitReason0);
    m_Sequencer.AppendItem(new kafw::FunctionSeqItem(&PopApp, kQuitStepId));
}

std::uint32_t GameTitle::Update()
{
    std::uint32_t const delta = kafw::Title::Update();
    m_Sequencer.Update(delta);
    return delta;
}

void GameTitle::Draw()
{
    kafw::Title::Draw();
}

void GameTitle::Leave()
{
    GameSceneManager* const scenes = GameSceneManager::Get();
    // 7 (leave without a change) unless the child quit from the main menu (0).
    std::uint32_t const reason = scenes->GetTitleExitReason();
    // Between the steps of a change (or before the first scene) there is no
    // scene to leave.
    if (scenes->GetScene() != nullptr || scenes->GetPopupScene() != nullptr) {
        // The stored reason is cast back to the enum that DoneScene takes.
        scenes->DoneScene(static_cast<kafw::ExitReason::eExitReason>(reason));
    }

    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    save->SetData_FirstActivation(false);
    // Whole seconds, truncated: 125400 ms stores 125.
    save->SetData_PlayTime(ka::GameHost::s_pGameHost->GetCurrentMilliseconds() / 1000u);
    save->WriteAllData();

    // The sound manager is not destroyed here.
    GameSceneManager::Destroy();
    kafw::StyleManager::Destroy();
    GameSaveGame::Destroy();

    kafw::LeaveData data;
    // A quit from the main menu logs 0, whatever reason the scene manager holds.
    data.exitReason = m_bQuit ? static_cast<std::uint32_t>(kafw::ExitReason::eExitReason0) : reason;
    kafw::Logger::sm_pInstance->LogLeave(kTitleContext, data);
    kafw::Logger::Destroy();

    // The title's sequencer may still hold the home sound, which needs the sound manager.
    m_Sequencer.Empty();
    kafw::Title::Leave();
}

void GameTitle::Resume()
{
    kafw::SceneManager* const scenes = kafw::SceneManager::sm_pInstance;
    // Goes through the base scene manager pointer and does nothing when it is null or the current
    // scene is not 43.
    if (scenes != nullptr && scenes->GetSceneId() == kCreatureMakerId) {
        scenes->ResumeScene();
    }
}

}  // namespace game
