/*
 * Implements the deduction game's question manager on top of GameQuestionManager's state machine.
 * Most phases append steps to m_sequencer (voice lines, calls into the scene, waits on scene
 * predicates or on the voice category going silent, and input locks) and then queue the next state
 * with SeqState. A phase therefore moves on only after its queued steps have run. Setup picks the
 * sublevel and the answer id and runs the how-to-play once per program run. The feedback phases
 * set the popup result, the saved win count and the badges. SublevelUp and SublevelDown judge the
 * correct-answer percentage once three rounds are counted.
 */
#include "game/minigames/A3QuestionManager.h"

#include "game/minigames/A3Scene.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

#include "engine/core/GameHost.h"
#include "engine/core/Settings.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ClassCheckBoolFuncSeqItem.h"
#include "framework/app/ClassCheckBoolFuncSeqItemWithParam.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"

#include <algorithm>

namespace game {

namespace {

// Set when the how-to-play starts; for the rest of the program run.
bool s_bTutorialThisPowerOn = false;

// The hidden answer's id for each sublevel, indexed by sublevel minus one.
const std::uint32_t kAnswerIds[A3QuestionManager::kSublevels] = {2, 5, 6, 7, 8};
const std::uint32_t kFadeMs = 1000;
const std::uint32_t kRoundsPerJudgement = 3;
// Moving up needs more than 64 percent correct; moving down needs at most 1 percent, which in
// practice means no correct answers.
const std::uint32_t kUpAbovePercent = 64;
const std::uint32_t kDownAtPercent = 1;
char const kWrongGuessSound[] = "h_OROM_WrongAnswerSfx_6";

bool Setting(char const* name)
{
    // Without a settings object every flag reads false, so the tutorial is not skipped.
    return ka::Settings::s_pSettings != nullptr && ka::Settings::s_pSettings->GetBoolValue(name);
}

// The object pointer is ignored and the global sound manager is read instead; with no manager this
// returns false, so a wait built on it ends at once.
bool CategoryPlaying(void*, std::uint32_t category)
{
    return ka::SoundManager::sm_pInstance != nullptr && ka::SoundManager::sm_pInstance->IsPlaying(category);
}

}  // namespace

A3QuestionManager::A3QuestionManager(A3Scene* scene) : m_pScene(scene)
{
    // A valid id for the first sublevel until Setup picks the real one.
    m_questionId = kAnswerIds[0];
    SetCaLoggingActive(false);
    SetWaLoggingActive(false);
}

A3QuestionManager::~A3QuestionManager() {}

bool A3QuestionManager::TutorialThisPowerOn()
{
    return s_bTutorialThisPowerOn;
}

void A3QuestionManager::QueueVoice(std::string const& id)
{
    m_sequencer.AppendItem(a3::VoiceStep(id));
}

void A3QuestionManager::QueueCall(void (*thunk)(void*))
{
    SeqFunction(new kafw::ClassFuncSeqItem(thunk, m_pScene, 0));
}

void A3QuestionManager::QueueCall(void (*thunk)(void*, bool), bool value)
{
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(thunk, m_pScene, value, 0));
}

void A3QuestionManager::QueueWaitUntil(bool (*thunk)(void*))
{
    SeqRetBoolFunction(new kafw::ClassCheckBoolFuncSeqItem(thunk, m_pScene, true, 0));
}

void A3QuestionManager::QueueWaitWhileSpeaking()
{
    // The step finishes once the check returns false, that is, once nothing in the voice category
    // is playing.
    m_sequencer.AppendItem(new kafw::ClassCheckBoolFuncSeqItemWithParam<std::uint32_t>(
        &CategoryPlaying, ka::SoundManager::sm_pInstance, false, a3::kVoiceCategory, 0));
}

void A3QuestionManager::QueueInput(bool unlock)
{
    // The upcast to ActivityScene happens before the scene is stored as the thunk's target, so the
    // member function receives the base-class address.
    kafw::ActivityScene* const scene = m_pScene;
    SeqFunction(new kafw::ClassFuncSeqItem(unlock ? &kafw::ClassFunc<kafw::ActivityScene, &kafw::ActivityScene::UnlockInput>
                                                  : &kafw::ClassFunc<kafw::ActivityScene, &kafw::ActivityScene::LockInput>,
                                           scene, 0));
}

void A3QuestionManager::QueueOverlay(bool show)
{
    GameActivityScene* const scene = m_pScene;
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
        &kafw::ClassFuncWithParam<GameActivityScene, bool, &GameActivityScene::ShowTrainingOverlay>, scene, show, 0));
}

std::string const& A3QuestionManager::IntroLine() const
{
    return a3::StoryMode() ? m_Dialogue.m_sIntroStory : m_Dialogue.m_sIntroActivity;
}

void A3QuestionManager::Introduction()
{
    // Input stays locked until a step queued by Setup or the how-to-play unlocks it.
    m_pScene->LockInput();
    SetState(eSetup);
}

void A3QuestionManager::Setup()
{
    GameQuestionManager::Setup();
    SetMaxLevel(1);
    SetSublevelsPerLevel(1, kSublevels);
    std::int32_t const level =
        ka::Settings::s_pSettings != nullptr ? ka::Settings::s_pSettings->GetS32Value("A3 Level") : 0;
    // A nonzero "A3 Level" setting forces the sublevel; 0 keeps the one already set.
    if (level != 0) {
        SetSublevel(static_cast<std::uint32_t>(level));
    }
    // Clamps the sublevel into 1..5 before indexing, so sublevel 0 uses id 2 and sublevel 7 uses
    // id 8.
    std::uint32_t const sublevel = std::min<std::uint32_t>(std::max<std::uint32_t>(GetSublevel(), 1u), kSublevels);
    m_questionId = kAnswerIds[sublevel - 1];

    // The flag is set before the board is tried, so even when SetupBoardForHTP fails the
    // how-to-play is not tried again this run and the normal game starts.
    if (!s_bTutorialThisPowerOn && !Setting("Skip Tutorials")) {
        s_bTutorialThisPowerOn = true;
        if (m_pScene->SetupBoardForHTP()) {
            SetState(eInstruction);
            return;
        }
    }
    GameSaveGame const* const save = GameSaveGame::s_pSaveGame;
    bool const activityPlayed = save != nullptr && save->Record().U8(GameSaveGameData::kA3IntroPlayed) != 0u;
    // In story mode, or before the intro has ever played, input is unlocked only after the two
    // voice steps. Otherwise input is unlocked at once and the lines play while the child can
    // already act.
    if (a3::StoryMode() || !activityPlayed) {
        QueueVoice(IntroLine());
        QueueVoice(m_Dialogue.SublevelLine(GetSublevel()));
        QueueInput(true);
    } else {
        m_pScene->UnlockInput();
        QueueVoice(IntroLine());
        QueueVoice(m_Dialogue.SublevelLine(GetSublevel()));
    }
    // The board is laid out now, before any queued step runs, and the ask state follows the queued
    // lines.
    m_pScene->SetupBoard();
    SeqState(eAskQuestion);
}

void A3QuestionManager::Instruction()
{
    // A scripted how-to-play. Input is unlocked only around each wait for the child, and locked
    // again once the wait's scene predicate turns true.
    bool const story = a3::StoryMode();
    m_pScene->LockInput();
    m_pScene->ShowTrainingOverlay(true);
    QueueVoice(story ? m_Dialogue.m_sHTPIntro : m_Dialogue.m_sIntroActivity);
    QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::FlashQuestions>, true);
    QueueVoice(m_Dialogue.m_sHTPQuestions);
    QueueVoice(m_Dialogue.m_sHTPChooseQuestion);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::FlashTally>);
    QueueInput(true);
    QueueWaitUntil(&kafw::ClassReturnFunc<A3Scene, &A3Scene::HasTouchedQuestion>);
    QueueInput(false);
    QueueVoice(m_Dialogue.m_sActivityWin[0]);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::ReadQuestion>);
    // Each line the scene plays is followed by a wait for the voice category to fall silent, so
    // the next call does not talk over it.
    QueueWaitWhileSpeaking();
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::YesResponse>);
    QueueWaitWhileSpeaking();
    QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::HighlightHTPFlippableCards>, true);
    QueueWaitWhileSpeaking();
    QueueInput(true);
    QueueWaitUntil(&kafw::ClassReturnFunc<A3Scene, &A3Scene::HasFlippedAllHTPCards>);
    QueueInput(false);
    QueueVoice(m_Dialogue.m_sActivityWin[1]);
    QueueVoice(story ? m_Dialogue.m_sHTPTallyStory : m_Dialogue.m_sHTPTallyActivity);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::FlashTally>);
    QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::FlashCards>, false);
    QueueVoice(m_Dialogue.m_sHTPFinalGuess);
    QueueVoice(story ? m_Dialogue.m_sFinalGuessStory : m_Dialogue.m_sFinalGuessActivity);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::StartDrumRollLoop>);
    QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::FlashCards>, true);
    QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::SetFinalGuess>, true);
    QueueInput(true);
    QueueWaitUntil(&kafw::ClassReturnFunc<A3Scene, &A3Scene::FinalAnswerMade>);
    QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::SetFinalGuess>, false);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::StopFlashing>);
    QueueInput(false);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::StopDrumRollLoop>);
    m_sequencer.AppendItem(a3::MemoryStep(m_Sfx.m_sCymbalCrash, false));
    m_pScene->RevealCardCA(true);
    QueueBoardAfterTutorial();
    QueueVoice(IntroLine());
    QueueVoice(m_Dialogue.SublevelLine(GetSublevel()));
    SeqState(eAskQuestion);
    QueueInput(true);
}

void A3QuestionManager::QueueBoardAfterTutorial()
{
    // The board is rebuilt between the fade out and the fade in, so the change is never shown.
    SeqFade(false, kFadeMs);
    QueueOverlay(false);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::HideKey>);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::SetupBoard>);
    SeqFade(true, kFadeMs);
}

void A3QuestionManager::SkipHTP()
{
    // The question flash is stopped here because the queued step that would stop it is dropped
    // along with the rest of the script.
    m_pScene->StopFlashingQuestions();
    m_sequencer.Empty();
    QueueBoardAfterTutorial();
    SeqState(eAskQuestion);
    QueueInput(true);
    QueueVoice(IntroLine());
    QueueVoice(m_Dialogue.SublevelLine(GetSublevel()));
}

void A3QuestionManager::AskQuestion()
{
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    if (save != nullptr) {
        // Marks the intro as played the first time a question is asked; in activity mode this is
        // the byte that Setup reads to choose the locked intro.
        if (a3::StoryMode()) {
            save->SetData_ActivityPlayedTutorial(static_cast<int>(kActivityId), true);
        } else {
            save->Record().SetU8(GameSaveGameData::kA3IntroPlayed, 1);
        }
    }
    SeqState(eWaitForAnswer);
}

void A3QuestionManager::PlayHint()
{
    GameQuestionManager::PlayHint();
    SetState(eWaitForAnswer);
}

void A3QuestionManager::FeedbackCa()
{
    m_pScene->TrackCompletion();
    GameSceneManager* const scenes = GameSceneManager::Get();
    if (scenes != nullptr) {
        scenes->m_PopupResult = 2;
    }
    // Guessed with the last question or none left: scored as a wrong answer.
    if (m_pScene->m_iStrikes <= 1) {
        GameQuestionManager::FeedbackWa();
    } else {
        GameQuestionManager::FeedbackCa();
    }
    GameSaveGame* const save = GameSaveGame::s_pSaveGame;
    if (save != nullptr) {
        std::uint32_t const wins = save->Record().U32(GameSaveGameData::kA3CorrectAnswers) + 1u;
        save->Record().SetU32(GameSaveGameData::kA3CorrectAnswers, wins);
        // The check is for equality, so badge 14 is awarded only on the fifth win and not on later
        // ones.
        if (wins == kWinsForBadge && scenes != nullptr) {
            scenes->AwardBadge(GameBadge::eGameBadge14);
            scenes->AwardAchievement(GameBadge::eGameAchievement1);
        }
    }
    m_pScene->RevealCardCA(false);
}

void A3QuestionManager::FeedbackWa()
{
    m_pScene->TrackCompletion();
    GameSceneManager* const scenes = GameSceneManager::Get();
    if (scenes != nullptr) {
        scenes->m_PopupResult = 1;
    }
    GameQuestionManager::FeedbackWa();
    if (scenes != nullptr) {
        scenes->AwardAchievement(GameBadge::eGameAchievement5);
    }
    // The wrong-guess sound is queued ahead of the voice line, and the card is revealed only after
    // the line.
    m_sequencer.AppendItem(
        new kafw::PlayStreamingSoundSeqItem(kWrongGuessSound, a3::kEffectCategory, 0, false, a3::kPriority));
    std::uint32_t const line =
        ka::GameHost::GetRandomU32(static_cast<std::uint32_t>(m_Dialogue.m_WrongAnswerLines.size()));
    QueueVoice(*m_Dialogue.m_WrongAnswerLines[line]);
    QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::RevealCardWA>, false);
}

void A3QuestionManager::RoundComplete()
{
    GameQuestionManager::RoundComplete();
    if (GameSaveGame::s_pSaveGame != nullptr) {
        // Progress is written before the scene is left.
        GameSaveGame::s_pSaveGame->WriteAllData();
    }
    SetState(eLeaving);
}

void A3QuestionManager::ResetCounts()
{
    SetCaCount(0);
    SetWaCount(0);
    SetCaRun(0);
    SetWaRun(0);
}

bool A3QuestionManager::Percentage(std::uint32_t& percent)
{
    // With fewer than three rounds there is no judgement and the counts are kept.
    if (GetRoundCount() < kRoundsPerJudgement) {
        return false;
    }
    std::uint32_t const correct = GetCaCount();
    std::uint32_t const answers = correct + GetWaCount();
    if (answers == 0u) {
        // Rounds without answers come from no record of ours: start counting again.
        ResetCounts();
        return false;
    }
    // The result is at most 100, so the cast loses nothing; for example, 2 correct of 3 gives 66
    // and a move up, 1 of 3 gives 33 and no change, and 0 of 3 gives 0 and a move down.
    percent = static_cast<std::uint8_t>((100u * correct) / answers);
    return true;
}

bool A3QuestionManager::SublevelUp()
{
    std::uint32_t percent = 0;
    if (!Percentage(percent) || percent <= kUpAbovePercent) {
        return false;
    }
    // The counts are reset and the level is stored even at sublevel 5, so the next judgement
    // starts from a fresh block of three.
    ResetCounts();
    if (GetSublevel() < kSublevels) {
        SetSublevel(GetSublevel() + 1);
    }
    StoreLevel();
    return true;
}

bool A3QuestionManager::SublevelDown()
{
    std::uint32_t percent = 0;
    if (!Percentage(percent) || percent > kDownAtPercent) {
        return false;
    }
    ResetCounts();
    // Sublevel 1 stays at 1, but the counts are still reset.
    if (GetSublevel() > 1u) {
        SetSublevel(GetSublevel() - 1);
    }
    StoreLevel();
    return true;
}

}  // namespace game
