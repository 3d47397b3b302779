/*
 * Runs one play of the memory match as one question. Setup reads the sublevel and either queues
 * the how-to-play, whose scripts are in A2QuestionManagerScripts.cpp, or lays out the real board
 * and waits for an answer. FeedbackCa and FeedbackWa queue voice lines, score the answer and queue
 * the scene's end. Sublevel changes come from the share of correct answers once a block of three
 * rounds is full. The two static flags carry the how-to-play state from one play to the next
 * within a run.
 */
#include "game/minigames/A2QuestionManager.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/sound/SoundGroup.h"
#include "framework/app/ExitReason.h"
#include "game/minigames/A2Scene.h"
#include "game/shell/DoneSceneSeqItem.h"
#include "game/shell/GameBadge.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

namespace game {

// Both start true, so the first story play of a run gets the first script; Instruction clears each
// flag as it queues that script.
bool A2QuestionManager::sm_bFirstHTP = true;
bool A2QuestionManager::sm_bSecondHTP = true;

namespace {

// Sequencer categories: voice lines in 1, the fanfare effect in 10.
constexpr std::uint32_t kVoiceCategory = 1;
constexpr std::uint32_t kEffectCategory = 10;
constexpr std::uint32_t kVoicePriority = 100;
// The same value is passed both as the highest level and as the level whose sublevel count is set.
constexpr std::uint32_t kLevels = 1;
constexpr std::uint32_t kSublevels = 6;
// Answer ids of sublevels 1 to 6.
const std::uint32_t kAnswerIds[kSublevels] = {3, 9, 10, 11, 12, 13};
// The answer id from construction until Setup, and for a sublevel outside 1 to 6.
constexpr std::uint32_t kFirstAnswerId = 3;
constexpr std::uint32_t kRoundsPerBlock = 3;
// With three answers the shares are 0, 33, 66 or 100, so only an all-correct block (above 98)
// rises and only an all-wrong block (1 or below) falls.
constexpr std::uint8_t kUpAbovePercent = 98;
constexpr std::uint8_t kDownAtMostPercent = 1;
char const* const kFanfare = "SFX_KeyFanfare";
char const* const kWinLine = "GVNA357";
char const* const kStoryOpening = "GVNA189";
char const* const kActivityLine = "GVNA334";

bool Setting(char const* name)
{
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    // False when the settings are missing or the flag is unset.
    return settings != nullptr && settings->GetBoolValue(name);
}

std::string const& OneOf(std::string const& first, std::string const& second)
{
    // A draw of 0 picks first, any other draw second.
    return ka::GameHost::GetRandomU32(2) == 0 ? first : second;
}

}  // namespace

A2QuestionManager::A2QuestionManager(A2Scene* scene)
    : m_pScene(scene), m_sWrongAnswerSfx("h_OROM_WrongAnswerSfx_6"), m_eScript(eNoScript)
{
    // Both correct and wrong answers are logged.
    SetCaLoggingActive(true);
    SetWaLoggingActive(true);
    m_questionId = kFirstAnswerId;
}

A2QuestionManager::~A2QuestionManager()
{
    // Without a save game nothing is written.
    if (GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveGame::s_pSaveGame->WriteAllData();
    }
}

bool A2QuestionManager::IsStoryMode()
{
    GameSceneManager const* const manager = GameSceneManager::Get();
    // A missing manager counts as story mode, so story lines and the how-to-play are used.
    return manager == nullptr || manager->GetGameMode() == GameSceneManager::eGameModeStory;
}

bool A2QuestionManager::LeadIsPello()
{
    GameSceneManager const* const manager = GameSceneManager::Get();
    // A missing manager gives Brumm's lines.
    return manager != nullptr && manager->m_bLeadIsPello;
}

void A2QuestionManager::SeqVoice(std::string const& name, std::uint32_t id)
{
    SeqStreamingSound(name, false, kVoiceCategory, kVoicePriority, id);
}

void A2QuestionManager::SeqDone(bool won)
{
    // Queued after the feedback lines, so the scene ends behind them.
    SeqSequenceItem(new DoneSceneSeqItem(won ? kafw::ExitReason::eExitReason2 : kafw::ExitReason::eExitReason3, 0));
}

void A2QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    SetMaxLevel(kLevels);
    SetSublevelsPerLevel(kLevels, kSublevels);

    // A debug override of the sublevel for this play only.
    ka::Settings const* const settings = ka::Settings::s_pSettings;
    // A non-zero "A2 Level" replaces the sublevel; zero or no settings keep the loaded one.
    std::int32_t const forced = settings != nullptr ? settings->GetS32Value("A2 Level") : 0;
    if (forced != 0) {
        SetSublevel(static_cast<std::uint32_t>(forced));
    }

    std::uint32_t const sublevel = GetSublevel();
    // Sublevel 2 gives kAnswerIds[1] = 9; sublevel 0 or 7 falls back to 3.
    m_questionId = sublevel >= 1 && sublevel <= kSublevels ? kAnswerIds[sublevel - 1] : kFirstAnswerId;

    bool const story = IsStoryMode();
    // The first script is due until it has been queued; the second only from sublevel 3 on.
    bool const due = sm_bFirstHTP || (sm_bSecondHTP && sublevel >= 3);
    // Outside story mode or with tutorials skipped, the flags stay set, so a later story play
    // still shows the script.
    if (due && !Setting("Skip Tutorials") && story) {
        // The how-to-play layout (true) is set now; Instruction runs from the queue.
        m_pScene->SetupTiles(true);
        SeqState(eInstruction);
        return;
    }
    // The real board is laid out and HTPDone called at once, without the fades the script path
    // uses.
    SeqVoice(story ? kStoryOpening : kActivityLine);
    m_pScene->SetupTiles(false);
    m_pScene->HTPDone();
    SetState(eWaitForAnswer);
}

void A2QuestionManager::WaitForAnswer()
{
    // Instruction locked input and ignored stylus releases; both are undone before the base wait
    // starts.
    m_pScene->UnlockInput();
    m_pScene->m_bIgnoreStylusUp = false;
    GameQuestionManager::WaitForAnswer();
}

void A2QuestionManager::FeedbackCa()
{
    m_pScene->TrackCompletion();
    // A package without the resident fanfare goes on without it.
    if (ka::MemorySound* const fanfare = ka::SoundGroup::FindSound(kFanfare)) {
        SeqMemorySound(*fanfare, false, kEffectCategory);
    } else {
        ka::AutomationPrintf("A2QuestionManager::FeedbackCa: no sound %s\n", kFanfare);
    }
    bool const story = IsStoryMode();
    if (story) {
        // In story mode the lead's own win line comes first, one of two at random.
        SeqVoice(LeadIsPello() ? OneOf(m_Dialogue.m_sPelloWin1, m_Dialogue.m_sPelloWin2)
                               : OneOf(m_Dialogue.m_sBrummWin1, m_Dialogue.m_sBrummWin2));
    }
    SeqVoice(kWinLine);
    if (story) {
        SeqVoice(m_Dialogue.m_sStoryWinEnd);
    } else {
        // The next line of the shuffled win list; a null result is simply skipped.
        std::string const* const line = m_Dialogue.m_ActivityWinList.GetNext();
        if (line != nullptr) {
            SeqVoice(*line);
        }
        SeqVoice(m_Dialogue.m_sActivityWinEnd);
    }
    // Scoring comes after the lines are queued; the end of the scene is queued last.
    GameQuestionManager::FeedbackCa();
    SetState(eRoundComplete);
    SeqDone(true);
}

void A2QuestionManager::FeedbackWa()
{
    // Static for the run, so the first-time line follows only the first story loss of the run.
    static bool s_bFirst = true;

    m_pScene->TrackCompletion();
    if (GameSceneManager* const manager = GameSceneManager::Get()) {
        // Awarded on every loss while a manager exists.
        manager->AwardAchievement(GameBadge::eGameAchievement5);
    }
    GameQuestionManager::FeedbackWa();
    SeqVoice(m_sWrongAnswerSfx);
    SeqVoice(m_Dialogue.m_sLoseIntro);
    bool const story = IsStoryMode();
    // Activity mode has no lead, so a draw of 1 picks Pello's lines.
    bool const pello = story ? LeadIsPello() : ka::GameHost::GetRandomU32(2) == 1;
    SeqVoice(pello ? OneOf(m_Dialogue.m_sPelloLose1, m_Dialogue.m_sPelloLose2)
                   : OneOf(m_Dialogue.m_sBrummLose1, m_Dialogue.m_sBrummLose2));
    if (story && s_bFirst) {
        s_bFirst = false;
        SeqVoice(m_Dialogue.m_sLoseFirstTime);
    }
    SetState(eRoundComplete);
    SeqDone(false);
}

void A2QuestionManager::PlayHint()
{
    GameQuestionManager::PlayHint();
    // A press while the hint speaks stops it.
    if (!m_sequencer.TerminateItemID(kHintStepId, true)) {
        if (IsStoryMode()) {
            SeqVoice(m_Dialogue.m_sHint1, kHintStepId);
            SeqVoice(m_Dialogue.m_sHint2, kHintStepId);
        } else {
            SeqVoice(kActivityLine, kHintStepId);
        }
    }
    // The state returns to waiting whether the hint was queued or stopped.
    SetState(eWaitForAnswer);
}

void A2QuestionManager::RoundComplete() { GameQuestionManager::RoundComplete(); }

bool A2QuestionManager::BlockPercentage(std::uint8_t& percent)
{
    // Nothing is scored before three rounds.
    if (GetRoundCount() < kRoundsPerBlock) {
        return false;
    }
    std::uint32_t const answers = GetCaCount() + GetWaCount();
    // Only a record edited outside the game has a full block without answers.
    if (answers == 0) {
        return false;
    }
    // Truncated: 2 of 3 gives 200 / 3 = 66.
    percent = static_cast<std::uint8_t>((100u * GetCaCount()) / answers);
    return true;
}

bool A2QuestionManager::SublevelUp()
{
    std::uint8_t percent = 0;
    if (!BlockPercentage(percent) || percent <= kUpAbovePercent) {
        return false;
    }
    // The round count is reset before the change, so the next block starts from zero.
    SetRoundCount(0);
    return GameQuestionManager::SublevelUp();
}

bool A2QuestionManager::SublevelDown()
{
    std::uint8_t percent = 0;
    if (!BlockPercentage(percent) || percent > kDownAtMostPercent) {
        return false;
    }
    SetRoundCount(0);
    return GameQuestionManager::SublevelDown();
}

void A2QuestionManager::SetTutorialOnePlayed()
{
    if (GameSaveGame::s_pSaveGame != nullptr) {
        // Only the record in memory changes; the destructor's WriteAllData stores it, and SkipHTP
        // reads this flag.
        GameSaveGame::s_pSaveGame->Record().SetU8(GameSaveGameData::kA2TutorialOne, 1);
    }
}

void A2QuestionManager::SetTutorialTwoPlayed()
{
    if (GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveGame::s_pSaveGame->Record().SetU8(GameSaveGameData::kA2TutorialTwo, 1);
    }
}

}  // namespace game
