/*
 * Runs one activity-1 stealth level on top of the scroller scene. The constructor picks the lead,
 * style and hint set from the scene id, builds the dialogue and HUD singletons, the
 * half-resolution light map with its lights, and the overlay sprites. LoadLevel then spawns the
 * player, wires props, enemies and the fear meter together as event listeners, and starts timers
 * and sound banks; UnloadLevel undoes that wiring before the base class frees the arenas. Enter
 * refuses a level that IsPlayable rejects. Draw renders the world, multiplies in the light map,
 * then draws m_ScreenLayer flat over everything.
 */
#include "game/stealth/A1Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/DebugOverlay.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/level/StyleManager.h"
#include "game/shell/GameSceneManager.h"
#include "game/shell/GameSoundManager.h"
#include "engine/core/Controller.h"
#include "engine/core/Input.h"
#include "framework/app/ExitReason.h"
#include "framework/app/FrameworkSoundType.h"
#include "framework/app/SceneManager.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "framework/level/SpawnPoint.h"
#include "framework/level/SpawnPointFactory.h"
#include "framework/level/WorldSpace.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/A1Hud.h"
#include "game/stealth/FearMeter.h"
#include "game/stealth/Light.h"
#include "game/stealth/LightBuffer.h"
#include "game/stealth/ActivityDoor.h"
#include "game/stealth/Bed.h"
#include "game/stealth/Enemy.h"
#include "game/stealth/InteractableBase.h"
#include "game/stealth/LevelElementFactories.h"
#include "game/stealth/ParentAlarm.h"
#include "game/stealth/Player.h"
#include "game/stealth/Train.h"
#include "platform/PlatformCaps.h"

#include <GLES/gl.h>

#include <cstdlib>

namespace game {

KA_DEFINE_TYPE_INFO(A1Scene, kafw::ScrollerScene);

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

constexpr std::uint32_t kOrigin = ka::HashString("Origin");
constexpr std::uint32_t kHudCapability = 4u;
constexpr std::uint32_t kPlayerSpawnName = ka::HashString("Player");
// UpdatePlayerLitState compares each light-map channel against this raw 16.16 value.
constexpr ka::FixedPoint<long, 16u>::RawType kLitThreshold = 0xE666;  // just under 0.9

// Style-1 levels use the first list of each pair and all other styles the second. Both lists are
// loaded only when the level has enemies.
char const* const kIdleLinesStyle1[] = {"GVCP001", "GVCP002", "GVCP003", "GVCP004"};
char const* const kIdleLinesOther[] = {"GVRE001", "GVRE002", "GVRE003", "GVRE004"};
char const* const kChaseLinesStyle1[] = {"GVCP008", "GVCP009", "GVCP001"};
char const* const kChaseLinesOther[] = {"GVRE008", "GVRE009", "GVRE001"};
// With n trains the whistles n down to 1 are listed.
char const* const kTrainWhistles[] = {"SFX_ToyTrainWhistle_01", "SFX_ToyTrainWhistle_02", "SFX_ToyTrainWhistle_03"};

// Indexed by sceneId - kFirstLevelId, so order matters: the "b" and "c" variants take the last
// four ids.
char const* const kLevelFiles[] = {
    "A1_Level1",  "A1_Level2",  "A1_Level3",  "A1_Level4",  "A1_Level5",  "A1_Level6",  "A1_Level7",
    "A1_Level8",  "A1_Level9",  "A1_Level10", "A1_Level11", "A1_Level12", "A1_Level13", "A1_Level14",
    "A1_Level15", "A1_Level16", "A1_Level17", "A1_Level18", "A1_Level19", "A1_Level20", "A1_Level21",
    "A1_Level22", "A1_Level23", "A1_Level24", "A1_Level1b", "A1_Level1c", "A1_Level8b", "A1_Level16b",
};
static_assert(sizeof(kLevelFiles) / sizeof(kLevelFiles[0]) == A1Scene::kLastLevelId - A1Scene::kFirstLevelId + 1u,
              "one level file per scene id");

// Levels whose background has an easier variant at difficulty 0.
bool HasEasyBackground(std::uint32_t sceneId)
{
    switch (sceneId) {
    case 16: case 17: case 19: case 20:
    case 22: case 23: case 24: case 25: case 26: case 27: case 28:
    case 39: case 40:
        return true;
    default:
        return false;
    }
}

// Answers 0 without a screen manager, which then counts as not the 320-wide device.
std::uint32_t DeviceWidth()
{
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    return screen != nullptr ? screen->GetDeviceWidth() : 0u;
}

// Without a scene manager the difficulty reads as 0: easy backgrounds are used and enemies with a
// minimum mode above 0 are disabled.
std::uint32_t Difficulty()
{
    GameSceneManager const* const manager = GameSceneManager::Get();
    return manager != nullptr ? manager->m_Difficulty : 0u;
}

// Null when there is no sound manager or it is not a GameSoundManager; every caller checks.
GameSoundManager* SoundManager()
{
    return dynamic_cast<GameSoundManager*>(ka::SoundManager::sm_pInstance);
}

// Width and height of the current screen in virtual pixels, fractions cleared.
ka::Vector2 ScreenSize()
{
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    if (screen == nullptr) {
        return ka::Vector2(Fixed(480), Fixed(272));
    }
    ka::Rectangle rect;
    screen->GetVirtualPixelMapping(rect);
    Fixed const width = rect.right - rect.left;
    Fixed const height = rect.bottom - rect.top;
    return ka::Vector2(Fixed(std::abs(width.ToInt())), Fixed(std::abs(height.ToInt())));
}

// On a miss the texture is left unloaded and only a message is printed; nothing stops the caller.
void LoadTexture(ka::TextureFile& texture, std::string const& name)
{
    ka::PathRegistry const* const registry = ka::PathRegistry::sm_pInstance;
    std::string path;
    if (registry == nullptr || !registry->FindFile(registry->m_TexturePaths, name, path)) {
        ka::AutomationPrintf("A1Scene: texture %s not found\n", name.c_str());
        return;
    }
    texture.Load(path);
}

}  // namespace

// The constructor hands all three to the style manager with a count of 3.
ka::AgentStyle const A1Scene::g_AgentStyles[3] = {
    ka::AgentStyle("Simulator", nullptr, 0u),
    ka::AgentStyle("YUF", nullptr, 0u),
    ka::AgentStyle("Library", nullptr, 0u),
};

// Twenty entries whose values carry a true flag and the indices 0 to 19 in order. As a static it
// outlives each scene instance.
std::map<std::uint32_t, std::pair<bool, std::uint32_t>> A1Scene::s_FirstTutorialPerPowerMap =
    create_map<std::uint32_t, std::pair<bool, std::uint32_t>>(0x59062EC4u, {true, 0u})(0xE930126Eu, {true, 1u})(
        0x4DE0BDCDu, {true, 2u})(0x16C08C10u, {true, 3u})(0x0088070Fu, {true, 4u})(0xF0960D9Cu, {true, 5u})(
        0xF7D38927u, {true, 6u})(0x17481F41u, {true, 7u})(0xF842A3F7u, {true, 8u})(0x00972309u, {true, 9u})(
        0xC7051B5Du, {true, 10u})(0xB85473F5u, {true, 11u})(0x97A962E9u, {true, 12u})(0xBFBFC57Cu, {true, 13u})(
        0x6FE14042u, {true, 14u})(0xA230DFB5u, {true, 15u})(0x79CC0776u, {true, 16u})(0x0097230Au, {true, 17u})(
        0x649E49E4u, {true, 18u})(0xA7A8872Fu, {true, 19u});

// Static, so these start true once per run and not once per level.
bool A1Scene::s_FirstLibraryCapturePerPower = true;
bool A1Scene::s_FirstFearFailurePerPower = true;

// Ids 13–20 and 37–39 give style 1, ids 21–28 and 40 give style 2, and every other id gives style
// 3, the scare simulation. For example, 30 gives 3.
std::uint32_t A1Scene::LevelStyleOf(std::uint32_t sceneId)
{
    if ((sceneId >= 13u && sceneId <= 20u) || (sceneId >= 37u && sceneId <= 39u)) {
        return 1u;
    }
    if ((sceneId >= 21u && sceneId <= 28u) || sceneId == 40u) {
        return 2u;
    }
    return 3u;
}

// Alternates by offset from kFirstLevelId: offset 0 is Pello and offset 1 is Brumm. The unsigned
// subtraction wraps for ids below the first, and parity still decides.
bool A1Scene::PlayerIsPelloIn(std::uint32_t sceneId)
{
    return ((sceneId - kFirstLevelId) & 1u) == 0u;
}

// Here rather than beside the interface, which would then name this scene.
// Level objects ask every frame: the type record finds the scene without a
// cross-cast.
StealthSceneServices* StealthSceneServices::Of(ka::ContextPool const& pool)
{
    return pool.GetScene<A1Scene>();
}

A1Scene::A1Scene(std::uint32_t sceneId, bool firstVisit)
    : kafw::ScrollerScene(sceneId),
      m_bFirstVisit(false),
      m_Sequencer(),
      m_HighlightSequencer(),
      m_CommentTimer(Fixed(20), true, &ka::TimerCallback<A1Scene, &A1Scene::OnCommentTimer>, this, 0u, true),
      m_InteractCommentTimer(Fixed(10), false, &ka::TimerCallback<A1Scene, &A1Scene::OnInteractCommentTimer>, this,
                             0u, false),
      m_TrainWhistleTimer(Fixed(20), true, &ka::TimerCallback<A1Scene, &A1Scene::OnTrainWhistleTimer>, this, 0u,
                          false),
      m_IdlePennantTimer(Fixed(20), true, &ka::TimerCallback<A1Scene, &A1Scene::OnIdlePennantTimer>, this, 0u,
                         false),
      m_LightHintTimer(Fixed(15), false, &ka::TimerCallback<A1Scene, &A1Scene::OnLightHintTimer>, this, 0u, false),
      m_DoorVOTimer(Fixed(12), false, &ka::TimerCallback<A1Scene, &A1Scene::OnDoorVOTimer>, this, 0u, true),
      m_PlayStopWatch(),
      m_pLightBuffer(nullptr),
      m_vLightScale(),
      m_pLevelLight(nullptr),
      m_pAlarmLight(nullptr),
      m_iLevelStyle(0u),
      m_pPlayer(nullptr),
      m_iCollectablesPickedUp(0u),
      m_pPopupAnim(nullptr),
      m_pScareCardsAnim(nullptr),
      m_pToolsPopupAnim(nullptr),
      m_pStylusAnim(nullptr),
      m_pDialogBoxAnim(nullptr),
      m_pUniversalHighlightAnim(nullptr),
      m_pScreamCanisterAnim(nullptr),
      m_bPennantCollected(false),
      m_bGameplayPaused(false),
      m_bGameplayHeld(false),
      m_bPlayerIsPello(false),
      m_bPlayerLit(false),
      m_bChaseCommentPending(false),
      m_bInteractCommentPending(false),
      m_bTutorialSkippable(false),
      m_pFearMeter(nullptr),
      m_bScareSimLevel(false),
      m_vClearColor(),
      m_iInteractionDistanceSq(0u),
      m_TrainLoopSound(true),  // bound: stopped when the scene goes, so no category keeps it
      m_IdleMonsterSfxTimer(Fixed(15), true, &ka::TimerCallback<A1Scene, &A1Scene::OnIdleMonsterSfxTimer>, this, 0u,
                            true)
{
    // The style is needed before the dialogue table, the idle-line choice in LoadLevel and the
    // scare-simulation flag.
    m_iLevelStyle = LevelStyleOf(sceneId);
    m_bFirstVisit = firstVisit;
    if (kafw::StyleManager::sm_pInstance != nullptr) {
        kafw::StyleManager::sm_pInstance->Load(g_AgentStyles, 3u);
    }

    m_bPlayerIsPello = PlayerIsPelloIn(sceneId);
    if (GameSceneManager* const manager = GameSceneManager::Get()) {
        manager->m_bLeadIsPello = m_bPlayerIsPello;
        // Entering any level at difficulty 1 asks for the achievement, every time.
        if (manager->m_Difficulty == 1u) {
            manager->AwardAchievement(GameBadge::eGameAchievement10);
        }
    }

    // The first level uses hint set 0, scare-simulation levels use 2, and the rest use 1. The
    // dialogue flag is the reverse of the Pello flag.
    std::uint32_t const hintSet = sceneId == kFirstLevelId ? 0u : (m_iLevelStyle == 3u ? 2u : 1u);
    // Create ignores its arguments if a table already exists, so the destructor's Destroy is what
    // lets the next level build its own.
    A1Dialogue::Create(!m_bPlayerIsPello, hintSet, m_iLevelStyle);

    if (GameSoundManager* const sounds = SoundManager()) {
        sounds->LoadGrimboltSFX();
    }

    // The light map at half the screen's resolution.
    ka::Vector2 const screen = ScreenSize();
    std::uint32_t const lightWidth = static_cast<std::uint32_t>(screen.x.ToInt()) / 2u;
    std::uint32_t const lightHeight = static_cast<std::uint32_t>(screen.y.ToInt()) / 2u;
    m_pLightBuffer = new LightBuffer(lightWidth, lightHeight, ka::PixelFormat::eRGB565);
    m_pLightBuffer->SetClearColor(m_vClearColor);
    // With a 480x272 screen the map is 240x136, and both scale factors come out to 0.5. These
    // factors turn screen positions into light-map positions.
    m_vLightScale = ka::Vector2(Fixed(lightWidth) * Fixed(1) / screen.x, Fixed(lightHeight) * Fixed(1) / screen.y);

    LoadTexture(m_LevelLightTexture, GetLevelFunFile(sceneId) + "_Light.tex");
    LoadTexture(m_GlowTexture, "yellowGlow.tex");
    LoadTexture(m_TrainGlowTexture, "yellowGlow_train.tex");
    LoadTexture(m_AlarmTexture, "parentAlarm.tex");

    // The level light's texture covers the light map from its origin.
    m_pLevelLight = m_pLightBuffer->AddLight(&m_LevelLightTexture);
    ka::Vector2 const anchor(Fixed(120), Fixed(68));
    if (m_pLevelLight->m_Anchor != anchor) {
        m_pLevelLight->m_Anchor = anchor;
        m_pLevelLight->Invalidate();
    }
    // With scale 0.5 this gives (120,68), the same as the anchor, so the level texture's origin
    // lands on the map's origin. Invalidate runs only when a value really changes.
    ka::Vector2 const position(m_vLightScale.x * Fixed(240), m_vLightScale.y * Fixed(136));
    if (m_pLevelLight->m_Position != position) {
        m_pLevelLight->m_Position = position;
        m_pLevelLight->Invalidate();
    }
    // Lights are owned by m_pLightBuffer. The alarm light starts disabled, and its pointer becomes
    // null once the buffer is deleted.
    m_pAlarmLight = m_pLightBuffer->AddLight(&m_AlarmTexture);
    m_pAlarmLight->Invalidate();
    m_pAlarmLight->m_bEnabled = false;

    // The partner pops up, not the character played.
    m_pPopupAnim = MakeSceneAnim(m_bPlayerIsPello ? "A1_PopUp_Brumm" : "A1_PopUp_Pello");
    m_pPopupAnim->SetVisible(false);
    m_pPopupAnim->SetDepth(Fixed(11));
    m_pPopupAnim->Hold(ka::HashString("Up"), 0, m_pPopupAnim->GetHFlip(), m_pPopupAnim->GetVFlip());
    m_pScareCardsAnim = MakeSceneAnim("A1_ScareCards");
    m_pScareCardsAnim->SetVisible(false);
    m_pScareCardsAnim->SetDepth(Fixed(11));
    m_pToolsPopupAnim = MakeSceneAnim("A1_Popup_Tools");
    m_pToolsPopupAnim->SetDepth(Fixed(10));
    m_pToolsPopupAnim->SetVisible(false);
    // The stylus uses its own unpositioned data on the 320-wide device and "Stylus_Tov" elsewhere.
    // The raw speed is below 0x10000, so it plays at a fraction of normal speed.
    m_pStylusAnim = MakeSceneAnim(DeviceWidth() == 320u ? "Stylus" : "Stylus_Tov", false);
    m_pStylusAnim->SetDepth(Fixed(0));
    m_pStylusAnim->SetVisible(false);
    m_pStylusAnim->SetPlaybackSpeed(Fixed::FromRaw(0xCCCC));

    // The same capability both chooses the HUD data and hides the back and hint buttons.
    bool const hideButtons = Zendrak::Ostral::HasPlatformCapability(kHudCapability);
    A1Hud::Create(&m_ContextPool, m_AnimDataMap.GetAnimData(hideButtons ? "A1_HUD_Glimmet" : "A1_HUD_Tov"),
                  hideButtons);

    m_pDialogBoxAnim = MakeSceneAnim("A1_DialogBox");
    m_pDialogBoxAnim->SetVisible(false);
    m_pDialogBoxAnim->Hold(ka::HashString("Congratulations"), 0, m_pDialogBoxAnim->GetHFlip(),
                           m_pDialogBoxAnim->GetVFlip());
    if (A1Hud const* const hud = A1Hud::Get()) {
        // The six HUD sprites and then the scene's dialog box form the layer that Draw keeps out
        // of the world pass and draws last, in this order.
        m_ScreenLayer = {hud->m_pBackButton,   hud->m_pPauseButton,  hud->m_pHintButton,
                         hud->m_pBellBeltIcon, hud->m_pSpitballIcon, hud->m_pDialogBox};
    }
    m_ScreenLayer.push_back(m_pDialogBoxAnim);

    // Squared once here so distance checks can compare squared lengths; a setting of 30 gives 900.
    // Without settings the reach is 0.
    std::uint32_t const reach = ka::Settings::s_pSettings != nullptr
                                    ? ka::Settings::s_pSettings->GetU32Value("InteractionDistance")
                                    : 0u;
    m_iInteractionDistanceSq = reach * reach;
}

A1Scene::~A1Scene()
{
    // The singletons go first, so the next scene's Create builds fresh ones. UnloadLevel runs
    // before the overlays and light buffer are freed, and the Grimbolt sounds loaded in the
    // constructor are released last.
    ka::DebugOverlay::ClearPersistentGraphics();
    A1Dialogue::Destroy();
    A1Hud::Destroy();
    UnloadLevel();
    DeleteSceneAnim(m_pScareCardsAnim);
    DeleteSceneAnim(m_pPopupAnim);
    delete m_pLightBuffer;
    m_pLightBuffer = nullptr;
    m_pLevelLight = nullptr;
    m_pAlarmLight = nullptr;
    RemoveHighlights();
    DeleteSceneAnim(m_pToolsPopupAnim);
    DeleteSceneAnim(m_pStylusAnim);
    DeleteSceneAnim(m_pDialogBoxAnim);
    DeleteSceneAnim(m_pScreamCanisterAnim);
    DeleteSceneAnim(m_pUniversalHighlightAnim);
    m_Sequencer.Empty();
    if (GameSoundManager* const sounds = SoundManager()) {
        sounds->UnloadGrimboltSFX();
    }
}

// The caller owns the result and must free it through DeleteSceneAnim. With positioned false the
// sprite keeps whatever position its data gives it.
ka::TileAnimation* A1Scene::MakeSceneAnim(char const* dataName, bool positioned)
{
    ka::TileAnimation* const anim = new ka::TileAnimation(m_AnimDataMap.GetAnimData(dataName));
    anim->SetAnchor(kOrigin);
    if (positioned) {
        anim->SetPosition(Fixed(240), Fixed(136));
    }
    m_WorldAnimationEngine.AddAnimation(anim);
    return anim;
}

// Takes the sprite out of the world engine before deleting it and clears the caller's pointer, so
// a second call on the same field does nothing.
void A1Scene::DeleteSceneAnim(ka::TileAnimation*& anim)
{
    if (anim == nullptr) {
        return;
    }
    m_WorldAnimationEngine.RemoveAnimation(anim);
    delete anim;
    anim = nullptr;
}

std::string A1Scene::GetLevelFunFile(std::uint32_t sceneId) const
{
    // Ids outside the level range give an empty name rather than reading past kLevelFiles.
    if (sceneId < kFirstLevelId || sceneId > kLastLevelId) {
        return std::string();
    }
    return kLevelFiles[sceneId - kFirstLevelId];
}

std::string A1Scene::GetLevelBackgroundFile(std::uint32_t sceneId) const
{
    std::string name = GetLevelFunFile(sceneId);
    if (Difficulty() == 0u && HasEasyBackground(sceneId)) {
        name += "_Easy";
    }
    return name;
}

void A1Scene::RegisterFactories()
{
    m_AgentFactoryManager.Register(new kafw::SpawnPointFactory);
    RegisterStealthFactories(m_AgentFactoryManager);
}

// Index 0 is the glow, 1 the train glow and 2 the parent alarm; any other index gives null.
ka::TextureFile* A1Scene::GetLightTexture(std::uint32_t index)
{
    switch (index) {
    case 0:
        return &m_GlowTexture;
    case 1:
        return &m_TrainGlowTexture;
    case 2:
        return &m_AlarmTexture;
    default:
        return nullptr;
    }
}

ka::Camera* A1Scene::GetCamera()
{
    return &m_View.GetCamera();
}

void A1Scene::Enter()
{
    kafw::ScrollerScene::Enter();
    // A level that failed to load, has no player, or is a scare simulation without a fear meter is
    // left at once with exit reason 0, before any play state starts.
    if (!IsPlayable()) {
        // The level is missing a part that play cannot do without (each was
        // reported where it was found): back to the level select.
        ka::AutomationPrintf("A1Scene: level %s cannot be played; leaving it\n", GetLevelFunFile(m_uSceneId).c_str());
        if (kafw::SceneManager* const manager = kafw::SceneManager::sm_pInstance) {
            manager->DoneScene(kafw::ExitReason::eExitReason0);
        }
        return;
    }
    SetupPathGraph();
    // The stopwatch is zeroed and set to frame counting before Start, so each entry times play
    // from nothing.
    m_PlayStopWatch.m_uElapsedMs = 0u;
    m_PlayStopWatch.m_uFrameCount = 0u;
    m_PlayStopWatch.m_bUseHostClock = false;
    m_PlayStopWatch.Start();
    if (ka::Input* const input = ka::Input::s_pInput) {
        if (ka::Controller* const controller = input->GetController(0)) {
            controller->Clear();
        }
    }
    // The camera jumps, without easing, to the centre of the 480x272 virtual screen.
    m_View.GetCamera().SnapToPosition(ka::Vector3(Fixed(240), Fixed(136), Fixed(0)));
}

bool A1Scene::IsPlayable() const
{
    return m_pMainArena && m_pPlayer != nullptr && (!m_bScareSimLevel || m_pFearMeter != nullptr);
}

void A1Scene::LoadLevel(std::string const& path)
{
    // A second call while a level is loaded is ignored; UnloadLevel must come first.
    if (m_bLevelLoaded) {
        return;
    }
    kafw::ScrollerScene::LoadLevel(path);
    if (!m_bLevelLoaded || !m_pMainArena) {
        return;
    }
    // If there is no player spawn, the level stays loaded without props wired up, and Enter then
    // rejects it through IsPlayable.
    if (!CreatePlayer()) {
        return;
    }

    std::vector<InteractableBase*> props;
    std::vector<Enemy*> enemies;
    // Props come only from the automatic arena and enemies only from the main arena.
    CollectPropsAndEnemies(props, enemies);
    if (m_pAutomaticArena) {
        m_pAutomaticArena->GetAgentsByType(m_Trains);
    }

    // Enemies hear the noisy props.
    for (InteractableBase* const prop : props) {
        // Every noisy prop gets every enemy as a listener, whatever the difficulty, so disabled
        // enemies are still told.
        if (prop->m_bAlertsEnemies) {
            for (Enemy* const enemy : enemies) {
                prop->ka::EventSource<InteractableBase>::AddListener(enemy);
            }
        }
    }
    std::uint32_t const difficulty = Difficulty();
    for (Enemy* const enemy : enemies) {
        // For example, at difficulty 0 an enemy with minimum mode 1 is disabled and its light
        // switched off.
        if (enemy->m_uMinimumMode > difficulty) {
            enemy->Enable(false);
            if (enemy->HasLight()) {
                enemy->TurnOff();
            }
        }
    }
    for (Enemy* const enemy : enemies) {
        enemy->ka::EventSource<Enemy>::AddListener(static_cast<ka::EventListener<Enemy>*>(this));
    }

    if (!m_Trains.empty()) {
        LoadTrainSounds();
    }
    if (!enemies.empty()) {
        bool const style1 = m_iLevelStyle == 1u;
        // Reset runs only after all lines are added, so each bank starts its cycle over the full
        // list.
        for (char const* line : style1 ? kIdleLinesStyle1 : kIdleLinesOther) {
            m_IdleMonsterLines.Add(line);
        }
        for (char const* line : style1 ? kChaseLinesStyle1 : kChaseLinesOther) {
            m_ChaseLines.Add(line);
        }
        m_IdleMonsterLines.Reset();
        m_ChaseLines.Reset();
    }

    // This flag is set here and not in the constructor, so IsPlayable sees it only after a load.
    m_bScareSimLevel = m_iLevelStyle == 3u;
    if (m_bScareSimLevel) {
        BuildFearMeter(props);
    } else {
        // Timers are started by hand: the full period is loaded, then the timer is marked active.
        m_IdlePennantTimer.m_rRemaining = m_IdlePennantTimer.m_rPeriod;
        m_IdlePennantTimer.m_bActive = true;
    }

    // The highlight over the player blinks once when the level starts.
    m_pUniversalHighlightAnim = new ka::TileAnimation(m_AnimDataMap.GetAnimData("A1_UniversalHighlight"));
    ka::Vector3 const at = m_pPlayer->GetPosition();
    m_pUniversalHighlightAnim->SetPosition(at.x, at.y);
    m_pUniversalHighlightAnim->SetDepth(Fixed(296));
    m_pUniversalHighlightAnim->SetAnchor(kOrigin);
    m_pUniversalHighlightAnim->Play(ka::HashString("MediumHighlight"), 0);
    m_pUniversalHighlightAnim->m_bLooping = true;
    m_WorldAnimationEngine.AddAnimation(m_pUniversalHighlightAnim);
    // The three items run in order: show, wait 2500 ms, hide. The sprite's looping
    // "MediumHighlight" plays at the player's spawn position throughout.
    m_HighlightSequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pUniversalHighlightAnim, true, 0u));
    m_HighlightSequencer.AppendItem(new kafw::WaitSeqItem(2500u, 0u));
    m_HighlightSequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pUniversalHighlightAnim, false, 0u));
}

bool A1Scene::CreatePlayer()
{
    // The player is looked up by the name "Player" in the main arena only.
    kafw::SpawnPoint* const spawn = m_pMainArena->GetAgentByName<kafw::SpawnPoint>(kPlayerSpawnName);
    if (spawn == nullptr) {
        ka::AutomationPrintf("A1Scene: the level has no spawn point \"Player\"\n");
        return false;
    }
    ka::TileAnimData* const data = m_AnimDataMap.GetAnimData(m_bPlayerIsPello ? "A1_Pello" : "A1_Brumm");
    m_pPlayer = new Player(m_ContextPool, data, m_bPlayerIsPello);
    m_pPlayer->SetPosition(spawn->GetPosition());
    m_pPlayer->Init();
    // Added as an external agent, so the main arena frees it on unload; UnloadLevel only clears
    // the pointer.
    m_pMainArena->AddExternalAgent(m_pPlayer);
    return true;
}

void A1Scene::CollectPropsAndEnemies(std::vector<InteractableBase*>& props, std::vector<Enemy*>& enemies)
{
    if (m_pAutomaticArena) {
        m_pAutomaticArena->GetAgentsByType(props);
    }
    if (m_pMainArena) {
        m_pMainArena->GetAgentsByType(enemies);
    }
}

void A1Scene::LoadTrainSounds()
{
    // One to three trains whistle; with more the list would stay empty, and
    // the whistle timer then has nothing to play, so it is not started.
    std::size_t const count = m_Trains.size();
    // With two trains, "_02" and then "_01" are added. More than three trains leave the list empty
    // and the whistle timer stopped.
    if (count <= 3u) {
        for (std::size_t i = count; i > 0u; --i) {
            m_TrainWhistles.Add(kTrainWhistles[i - 1u]);
        }
    }
    m_TrainWhistles.Reset();
    if (count <= 3u) {
        m_TrainWhistleTimer.m_rRemaining = m_TrainWhistleTimer.m_rPeriod;
        m_TrainWhistleTimer.m_bActive = true;
    } else {
        ka::AutomationPrintf("A1Scene: %u trains have no whistles; they stay silent\n",
                             static_cast<unsigned>(count));
    }
    m_TrainLoopSound.Load("SFX_ToyTrainLoop");
    m_TrainLoopSound.SetVolume(90u);
    m_TrainLoopSound.SetLoop(true);
    // The one loop sound starts once if at least one train is running, and never once per train.
    for (Train* const train : m_Trains) {
        if (train->IsRunning()) {
            if (ka::SoundManager* const sounds = ka::SoundManager::sm_pInstance) {
                sounds->Play(&m_TrainLoopSound, kafw::FrameworkSoundType::Ambient, false);
            }
            break;
        }
    }
}

void A1Scene::BuildFearMeter(std::vector<InteractableBase*> const& props)
{
    std::vector<ParentAlarm*> alarms;
    std::vector<Bed*> beds;
    if (m_pAutomaticArena) {
        m_pAutomaticArena->GetAgentsByType(alarms);
        m_pAutomaticArena->GetAgentsByType(beds);
    }
    // With no bed, m_pFearMeter stays null and Enter leaves the level as unplayable. Only the
    // first bed found is used.
    if (beds.empty()) {
        ka::AutomationPrintf("A1Scene: the scare-simulation level has no bed; no fear meter\n");
        return;
    }
    m_pFearMeter = new FearMeter(m_ContextPool, m_AnimDataMap.GetAnimData("A1_FearMeter"), &m_Sequencer, alarms,
                                 beds.front());
    m_pFearMeter->SetVisible(true);
    m_pFearMeter->SetPosition(ka::Vector3(Fixed(240), Fixed(136), Fixed(0)));
    // The meter hears every prop. Doors and trains keep their normal highlight; every other prop
    // switches to the active one.
    for (InteractableBase* const prop : props) {
        prop->ka::EventSource<InteractableBase>::AddListener(m_pFearMeter);
        if (!prop->GetTypeInfo()->IsA(ActivityDoor::typeInfo) && !prop->GetTypeInfo()->IsA(Train::typeInfo)) {
            prop->UseActiveHighlight();
        }
    }
    m_pFearMeter->AddListener(static_cast<ka::EventListener<FearMeter>*>(this));
    // These run only on scare-simulation levels: the first-fill flag, the light-hint timer and the
    // hidden scream canister.
    m_pFearMeter->m_bFirstFill = true;
    m_LightHintTimer.m_rRemaining = m_LightHintTimer.m_rPeriod;
    m_LightHintTimer.m_bActive = true;

    m_pScreamCanisterAnim = MakeSceneAnim("A4_ScreamCanister");
    m_pScreamCanisterAnim->SetVisible(false);
}

void A1Scene::UnloadLevel()
{
    if (!m_bLevelLoaded) {
        return;
    }
    // Props and enemies are gathered again before the base unload, while the arenas still hold
    // them, so each listener added in LoadLevel can be removed.
    std::vector<InteractableBase*> props;
    std::vector<Enemy*> enemies;
    CollectPropsAndEnemies(props, enemies);
    for (InteractableBase* const prop : props) {
        if (prop->m_bAlertsEnemies) {
            for (Enemy* const enemy : enemies) {
                prop->ka::EventSource<InteractableBase>::RemoveListener(enemy);
            }
        }
    }
    for (Enemy* const enemy : enemies) {
        enemy->ka::EventSource<Enemy>::RemoveListener(static_cast<ka::EventListener<Enemy>*>(this));
    }
    if (m_pFearMeter != nullptr) {
        for (InteractableBase* const prop : props) {
            prop->ka::EventSource<InteractableBase>::RemoveListener(m_pFearMeter);
        }
        m_pFearMeter->RemoveListener(static_cast<ka::EventListener<FearMeter>*>(this));
        delete m_pFearMeter;  // takes its animations out of the world engine
        m_pFearMeter = nullptr;
    }
    // A level may go while its train loop plays (no pause first): the sound
    // manager must not keep the loop of a scene that is gone.
    m_TrainLoopSound.Stop();
    m_Trains.clear();
    kafw::ScrollerScene::UnloadLevel();
    // The pointer is cleared after the arenas are gone, so IsPlayable and UpdatePlayerLitState see
    // no player.
    m_pPlayer = nullptr;  // went with the main arena
}

void A1Scene::ResetEnemies()
{
    // Every enemy in the main arena is reset, including ones disabled by difficulty. The light
    // map's clear colour goes back to a default-constructed Vector3.
    if (m_pMainArena) {
        std::vector<Enemy*> enemies;
        m_pMainArena->GetAgentsByType(enemies);
        for (Enemy* const enemy : enemies) {
            enemy->Reset();
        }
    }
    if (m_pLightBuffer != nullptr) {
        m_pLightBuffer->SetClearColor(ka::Vector3());
    }
}

void A1Scene::Draw(kafw::ScrollerView& view)
{
    ka::Camera& camera = view.GetCamera();
    kafw::WorldSpace::Push(view, camera);
    DrawBackgrounds();
    // The world pass culls against the camera's view. DrawExcept leaves out m_ScreenLayer so those
    // sprites are drawn only once, in screen space.
    m_WorldAnimationEngine.m_ScreenRect = camera.GetViewRectangle();
    m_WorldAnimationEngine.DrawExcept(m_ScreenLayer);
    if (m_pLightBuffer != nullptr) {
        m_pLightBuffer->Draw();
    }
    DrawForegrounds();
    kafw::WorldSpace::Pop();
    m_ScreenAnimationEngine.Draw();

    // The HUD and the dialog boxes over everything, in their own order.
    ka::Vector2 const screen = ScreenSize();
    // The screen pass culls against the whole screen. Depth testing is switched off so
    // m_ScreenLayer's list order decides overlap, then put back as it was.
    m_WorldAnimationEngine.m_ScreenRect = ka::Rectangle(Fixed(0), Fixed(0), screen.x, screen.y);
    bool const depthTest = m_WorldAnimationEngine.m_bDepthTest;
    m_WorldAnimationEngine.m_bDepthTest = false;
    m_WorldAnimationEngine.DrawOnly(m_ScreenLayer);
    m_WorldAnimationEngine.m_bDepthTest = depthTest;
}

void A1Scene::LoadBackgrounds(std::string const& name)
{
    kafw::ScrollerScene::LoadBackgrounds(name);
}

void A1Scene::UpdateBackgrounds(kafw::ScrollerView& view)
{
    kafw::ScrollerScene::UpdateBackgrounds(view);
}

void A1Scene::DrawForegrounds()
{
    // Ordinary alpha blending again after the light map's multiplying blend.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void A1Scene::UpdatePlayerLitState()
{
    if (m_pPlayer == nullptr || m_pLightBuffer == nullptr) {
        return;
    }
    // The player's world position is taken to screen space and the light map is sampled there.
    ka::Vector3 const onScreen = m_View.GetCamera().WorldToScreen(m_pPlayer->GetPosition());
    ka::Vector2 const size = ScreenSize();
    if (onScreen.x < Fixed(0) || onScreen.x >= size.x || onScreen.y < Fixed(0) || onScreen.y >= size.y) {
        return;  // off screen the last state holds
    }
    ka::Vector3 const colour = m_pLightBuffer->GetPixelAt(onScreen);
    Fixed const threshold = Fixed::FromRaw(kLitThreshold);
    // One channel above the threshold is enough; for example (0.95, 0.2, 0.2) counts as lit.
    m_bPlayerLit = colour.x > threshold || colour.y > threshold || colour.z > threshold;
}

}  // namespace game
