/*
 * Sets up the game's sound manager: categories numbered 0 upward with per-category slot limits,
 * four member rules, and the effects that stay loaded for the whole run. Effects load from one
 * memory path into two groups, a resident group filled at construction and a stealth group filled
 * and emptied on demand through LoadGrimboltSFX and UnloadGrimboltSFX. Every loaded effect gets
 * the same sound type and priority. The destructor removes the rules, stops all sounds and then
 * unloads the resident group.
 */
#include "game/shell/GameSoundManager.h"

#include "framework/app/FrameworkSoundType.h"

#include "engine/sound/MemorySound.h"

#include <cstddef>

namespace game {

// Entry i is the slot limit for category id i, since the constructor numbers the categories by
// their index.
const std::uint32_t GameSoundManager::kSlotLimits[kCategoryCount] = {1, 1, 2, 0, 0, 0, 1, 2, 1, 1, 5, 1, 1};

namespace {

// Both groups load from this path.
const char kGroupPath[] = "Audio/Memory/";
// Every effect that loads gets this same priority.
const std::uint32_t kEffectPriority = 100;

const char* const kResidentSet[] = {
    "SFX_SemiCorrect", "SFX_FanfareBadges", "SFX_Celebration", "SFX_PresentOpen", "SFX_NextCard",
    "SFX_BirdChirps", "SFX_MonsterAmb_01", "SFX_MonsterAmb_02", "SFX_KeyFanfare", "SFX_SplashFlip",
    "SFX_PigSqueal", "SFX_FlipCard", "SFX_NewQuestion", "SFX_UpdateDing", "SFX_DrumrollLoop",
    "SFX_FacialFeature", "SFX_ScareMeterUp", "SFX_TintChange", "SFX_ShakeSparkle",
};

const char* const kStealthSet[] = {
    "SFX_TentacleScreenWipe", "SFX_Spitball", "SFX_SpitballCandleOut", "SFX_SouvenirCollect",
    "SFX_SparklyFlourish", "SFX_TriumphantFanfare", "SFX_SteamWhistle", "SFX_ToyTrainLoop",
    "SFX_ToyTrainWhistle_01", "SFX_ToyTrainWhistle_02", "SFX_ToyTrainWhistle_03", "SFX_ScareMeterUp",
    "SFX_PigSqueal", "SFX_PigOink", "SFX_BellBelt", "SFX_InactiveObject", "SFX_ActiveObject",
    "SFX_ExitAttention", "SFX_TVJibberish", "SFX_SqueakyGlobe", "SFX_RubberDucky", "SFX_TinnyMonster",
    "SFX_ToyRobot", "SFX_SpookyRadio", "SFX_EerieRiff", "SFX_GongShow", "SFX_RugShuffle",
    "SFX_CymbalCrash", "SFX_DoorOpen", "SFX_DoorClose", "SFX_LadderRollLoop", "SFX_LadderClang",
    "SFX_PelloFoot", "SFX_PelloCap", "SFX_BrummoScratchTop", "SFX_BrummoScratchSide", "SFX_RefWhistle",
    "SFX_Grimbolt_LIB_T", "SFX_Grimbolt_ZAV_T", "SFX_Grimbolt_01T", "SFX_ScareCanisterUp",
    "SFX_ScareCanisterFail", "SFX_ScareCanisterPass", "SFX_ScareCanisterTopPass", "SFX_TallyUpLoop",
    "SFX_TallyComplete", "SFX_CoinNumber", "SFX_CollectibleAppears", "SFX_XBuzzer",
};

// The counts are fixed, so adding or removing a name must also change the matching assert.
static_assert(sizeof(kResidentSet) / sizeof(kResidentSet[0]) == 19, "resident effects");
static_assert(sizeof(kStealthSet) / sizeof(kStealthSet[0]) == 49, "stealth effects");

// Missing effects are skipped: playing them later simply finds nothing.
template <std::size_t N>
void LoadSet(ka::SoundGroup& group, const char* const (&names)[N])
{
    // Names that fail to load are skipped; loaded ones become framework Action sounds at priority
    // 100.
    for (const char* name : names) {
        if (ka::MemorySound* const sound = group.Load(name)) {
            sound->SetType(kafw::FrameworkSoundType::Action);
            sound->SetPriority(kEffectPriority);
        }
    }
}

}  // namespace

void GameSoundManager::Create()
{
    // Does nothing when any sound manager instance already exists.
    if (sm_pInstance == nullptr) {
        sm_pInstance = new GameSoundManager();
    }
}

GameSoundManager::GameSoundManager()
    : m_ResidentGroup(kResidentGroupId, kGroupPath), m_StealthGroup(kStealthGroupId, kGroupPath)
{
    std::uint32_t ids[kCategoryCount];
    for (std::uint32_t i = 0; i < kCategoryCount; ++i) {
        // Category id equals its index, which keeps it aligned with kSlotLimits.
        ids[i] = i;
    }
    Initialise(kCategoryCount, ids, kSlotLimits);
    // The rules are members, added in this order; the destructor removes the same four.
    AddRule(&m_OverrideSame);
    AddRule(&m_OverrideAny);
    AddRule(&m_DuckMusic);
    AddRule(&m_RestoreMusic);
    // The resident effects load after the categories exist.
    LoadResidentSFX();
}

GameSoundManager::~GameSoundManager()
{
    // The rules are members: the base must not delete them. Nothing may go on
    // playing a group sound that is about to be deleted.
    RemoveRule(&m_OverrideSame);
    RemoveRule(&m_OverrideAny);
    RemoveRule(&m_DuckMusic);
    RemoveRule(&m_RestoreMusic);
    // Stopping before the unload means nothing is still playing once the resident sounds are
    // freed.
    StopAll();
    UnloadResidentSFX();
}

void GameSoundManager::LoadResidentSFX()
{
    LoadSet(m_ResidentGroup, kResidentSet);
}

void GameSoundManager::UnloadResidentSFX()
{
    m_ResidentGroup.Unload();
}

void GameSoundManager::LoadGrimboltSFX()
{
    // Some names, such as SFX_PigSqueal and SFX_ScareMeterUp, are in both sets, so they load into
    // each group separately.
    LoadSet(m_StealthGroup, kStealthSet);
}

void GameSoundManager::UnloadGrimboltSFX()
{
    m_StealthGroup.Unload();
}

}  // namespace game
