// The play: the frame, the input, answers, flips, strikes and the final guess.
#include "game/minigames/A3Scene.h"

#include "game/shell/GameSaveGame.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassCheckBoolFuncSeqItem.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/WaitSeqItem.h"

#include <algorithm>

namespace game {

namespace {

typedef kafw::QuestionManager QM;

// Bit of PlayerInput::TriggeredButtons that HandleInput answers with a dead click and consumes
// while input is locked.
const std::uint32_t kHintButtonBit = 0x200;
// Wait queued after an arrow press that could not cycle, so the arrow keeps its Trigger look this
// long before the queued return to Active.
const std::uint32_t kArrowRetryMs = 500;
// Sound category for the wrong-card sound after a yes answer outside the instruction state; after
// a no answer the effect category is used.
const std::uint32_t kWrongCardCategoryAfterYes = 6;
char const kWrongCardSound[] = "h_OROM_WrongAnswerSfx_6";
// AddStrike gives its warning once, the first time m_iStrikes drops below this.
const std::int32_t kLowStrikes = 4;

void StopCategory(std::uint32_t category)
{
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Stop(category);
    }
}

// A null animation counts as a miss.
bool Hits(ka::TileAnimation const* anim, ka::Vector2 const& pos)
{
    return anim != nullptr && anim->HitTestBounds(pos);
}

}  // namespace

void A3Scene::QueueCall(void (*thunk)(void*), std::uint32_t id)
{
    m_SceneSequencer.AppendItem(new kafw::ClassFuncSeqItem(thunk, this, id));
}

void A3Scene::QueueCall(void (*thunk)(void*, bool), bool value, std::uint32_t id)
{
    m_SceneSequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(thunk, this, value, id));
}

// The thunks are ActivityScene members, so the step gets this converted to ActivityScene*, the
// address those thunks work on.
void A3Scene::QueueInputLock(bool lock)
{
    kafw::ActivityScene* const scene = this;
    m_SceneSequencer.AppendItem(new kafw::ClassFuncSeqItem(
        lock ? &kafw::ClassFunc<kafw::ActivityScene, &kafw::ActivityScene::LockInput>
             : &kafw::ClassFunc<kafw::ActivityScene, &kafw::ActivityScene::UnlockInput>,
        scene, 0));
}

// A question can be queued from several places before CheckToRemoveQuestions runs (both Decrement
// loops over many cards, and StylusDown), so each is kept once.
void A3Scene::QueueRemoval(A3MonsterQuestion* question)
{
    if (std::find(m_QuestionsToRemove.begin(), m_QuestionsToRemove.end(), question) == m_QuestionsToRemove.end()) {
        m_QuestionsToRemove.push_back(question);
    }
}

// While paused, only the pause button is polled. Removals queued in earlier frames are applied
// first, ahead of every update that follows.
void A3Scene::Update(std::uint32_t ms)
{
    if (IsPaused()) {
        CheckPauseButton();
        return;
    }
    CheckToRemoveQuestions();
    m_QuestionManager.Update(ms);
    m_SceneSequencer.Update(ms);
    m_GuessHintSequencer.Update(ms);
    UpdateMonsterCards(ms);
    UpdateQuestions(ms);

    // Idle time builds up only outside the instruction state. At kInactivityHintMs, with hints on,
    // PressedHint runs with m_bHintFromChild cleared around it, so the hint is marked as not from
    // the child.
    if (m_QuestionManager.GetState() != QM::eInstruction) {
        m_uInactivityMs += ms;
        if (m_uInactivityMs >= kInactivityHintMs && m_bInactivityHints) {
            m_bHintFromChild = false;
            PressedHint();
            m_bHintFromChild = true;
        }
        // The final guess starts when one card is left or the strikes run out, and a single card
        // wins when both hold. m_bFinalPhase, set by both starters, keeps either from starting
        // again on later frames.
        if (m_Board.size() == 1u && !m_bFinalPhase) {
            StartOneCardGuess();
        } else if (m_iStrikes < 1 && !m_bFinalPhase) {
            StartGuessAmongCards();
        }
    }
    GameActivityScene::Update(ms);
}

// Drops everything queued, opens input at once and queues the voice, drum roll and flashing cards.
// The queue then waits on FinalAnswerMade, locks input, ends the drum roll, plays the cymbal and
// sets correct-answer feedback directly rather than through CheckFinalAnswer.
void A3Scene::StartOneCardGuess()
{
    m_bFinalPhase = true;
    m_bChoosingQuestion = false;
    StopCategory(a3::kVoiceCategory);
    m_SceneSequencer.Empty();
    m_GuessHintSequencer.Empty();
    UnlockInput();
    m_bFinalGuessAllowed = true;
    m_SceneSequencer.AppendItem(
        a3::VoiceStep(ByMode(m_Dialogue.m_sFinalGuessStory, m_Dialogue.m_sFinalGuessActivity), 0, true));
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::StartDrumRollLoop>);
    QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::FlashCards>, true);
    m_SceneSequencer.AppendItem(
        new kafw::ClassCheckBoolFuncSeqItem(&kafw::ClassReturnFunc<A3Scene, &A3Scene::FinalAnswerMade>, this, true, 0));
    QueueInputLock(true);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::StopDrumRollLoop>);
    m_SceneSequencer.AppendItem(a3::MemoryStep(m_Sfx.m_sCymbalCrash, false));
    m_SceneSequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<QM::eState>(
        &kafw::ClassFuncWithParam<QM, QM::eState, &QM::SetState>, static_cast<QM*>(&m_QuestionManager),
        QM::eFeedbackCa, 0));
}

// Reached when the strikes run out. Only id-0 steps of the scene queue are ended and card
// sequencers are cleared. Input stays locked until each visible question's sequencer is empty,
// then opens for the guess, which CheckFinalAnswer judges.
void A3Scene::StartGuessAmongCards()
{
    m_bFinalPhase = true;
    m_bInactivityHints = false;
    m_bChoosingQuestion = false;
    m_SceneSequencer.TerminateItemID(0, true);
    m_GuessHintSequencer.Empty();
    LockInput();
    m_bFinalGuessAllowed = true;
    for (A3MonsterCard* card : m_Board) {
        card->ClearSequencer();
    }
    // m_TopQuestion is only walked when questions exist. With fewer questions than
    // kVisibleQuestions the ring wraps and a question gets a second wait, which only repeats the
    // check.
    if (!m_QuestionsInPlay.empty()) {
        QuestionList::iterator it = m_TopQuestion;
        for (std::uint32_t i = 0; i < kVisibleQuestions; ++i, it = NextInRing(it)) {
            m_SceneSequencer.AppendItem(new kafw::ClassCheckBoolFuncSeqItem(
                &kafw::ClassReturnFunc<A3MonsterTileInfo, &A3MonsterTileInfo::IsSequencerEmpty>,
                static_cast<A3MonsterTileInfo*>(*it), true, 0));
        }
    }
    m_SceneSequencer.AppendItem(a3::VoiceStep(ByMode(m_Dialogue.m_sGuessHintStory, m_Dialogue.m_sGuessHintActivity)));
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::StartDrumRollLoop>);
    QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::FlashCards>, true);
    QueueInputLock(false);
    m_SceneSequencer.AppendItem(
        new kafw::ClassCheckBoolFuncSeqItem(&kafw::ClassReturnFunc<A3Scene, &A3Scene::FinalAnswerMade>, this, true, 0));
    QueueInputLock(true);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::StopDrumRollLoop>);
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::StopFlashing>);
    m_SceneSequencer.AppendItem(a3::MemoryStep(m_Sfx.m_sCymbalCrash, false));
    QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::CheckFinalAnswer>);
}

// Unlocked input goes to the base scene. Locked input still serves the back button and lets a
// press skip the instruction; the hint button gets a dead click.
bool A3Scene::HandleInput(kafw::ActivityView& view)
{
    if (!IsInputLocked()) {
        return GameActivityScene::HandleInput(view);
    }
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(view.GetScreen());
    if (touch != nullptr && touch->m_bPressed) {
        bool hit = false;
        if (m_pBackButton->HitTest(touch->m_pressPosition, true, true)) {
            m_pBackButton->SetState("Trigger");
            Back();
            hit = true;
        }
        // Any press, on the back button or not, skips the instruction once the save game records
        // this activity's tutorial as played.
        GameSaveGame const* const save = GameSaveGame::s_pSaveGame;
        if (m_QuestionManager.GetState() == QM::eInstruction && save != nullptr &&
            save->GetData_ActivityPlayedTutorial(static_cast<int>(A3QuestionManager::kActivityId))) {
            m_QuestionManager.SkipHTP();
        }
        if (hit) {
            return true;
        }
    }
    // A release over the back button returns it to Active and is consumed.
    if (touch != nullptr && touch->IsTouchReleased() && m_pBackButton->HitTest(touch->m_releasePosition, true, true)) {
        m_pBackButton->SetState("Active");
        return true;
    }
    if ((kafw::PlayerInput::TriggeredButtons() & kHintButtonBit) != 0u) {
        a3::PlayDirect(a3::kDeadClickSound, a3::kEffectCategory);
        return true;
    }
    return false;
}

// Returns false on a miss and also on a hit that could not cycle. In that case StylusDown goes on
// to test the other arrow and the questions at the same position.
bool A3Scene::ArrowPressed(ka::TileAnimation* arrow, ka::Vector2 const& pos, bool down)
{
    if (!Hits(arrow, pos)) {
        return false;
    }
    arrow->Play(ka::HashString("Trigger"), 0);
    bool const moved = down ? CycleQuestionsDown() : CycleQuestionsUp();
    if (!moved) {
        m_SceneSequencer.AppendItem(new kafw::WaitSeqItem(kArrowRetryMs, 0));
    }
    a3::QueuePlay(m_SceneSequencer, arrow, "Active");
    return moved;
}

// The first visible question whose tile animation contains pos, or null.
A3MonsterQuestion* A3Scene::QuestionHit(ka::Vector2 const& pos)
{
    for (A3MonsterQuestion* question : VisibleQuestions()) {
        if (Hits(question->GetTileAnim(), pos)) {
            return question;
        }
    }
    return nullptr;
}

void A3Scene::StylusDown(ka::Vector2 pos)
{
    m_uInactivityMs = 0;
    // Outside question choosing, touching a question only reminds the child to flip cards and
    // flashes the relevant ones.
    if (!m_bChoosingQuestion) {
        if (QuestionHit(pos) != nullptr) {
            a3::PlayDirect(a3::RandomFlipReminder(), a3::kVoiceCategory);
            FlashRelevantCards(false);
        }
        GameActivityScene::StylusDown(pos);
        return;
    }
    // Arrows are tested before questions, the down arrow first.
    if (ArrowPressed(m_pDownArrowAnim, pos, true) || ArrowPressed(m_pUpArrowAnim, pos, false)) {
        return;
    }
    A3MonsterQuestion* const question = QuestionHit(pos);
    // A redundant colour question is answered again without ending question choosing, and it costs
    // a strike. Earlier redundant-answer steps are ended by their id so answers do not pile up.
    if (question != nullptr && QuestionIsAColor(question) && question->m_bRedundant) {
        m_SceneSequencer.TerminateItemID(kRedundantAnswerId, true);
        question->ClearSequencer();
        // The answer waits for the end of the flash: one that goes on for
        // ever would hold it, and every step queued after it, for good.
        question->FlashIndefinitely(false);
        m_pCurrentQuestion = question;
        AddStrike();
        m_SceneSequencer.AppendItem(new kafw::ClassCheckBoolFuncSeqItem(
            &kafw::ClassReturnFunc<A3MonsterTileInfo, &A3MonsterTileInfo::IsFlashing>,
            static_cast<A3MonsterTileInfo*>(question), false, kRedundantAnswerId));
        // The yes or no is fixed now, though its step runs later. m_pCurrentQuestion is cleared
        // right after, so StylusUp flips nothing for this answer.
        bool const yes = question->CompareProperties(m_pHiddenMonster);
        m_SceneSequencer.AppendItem(new kafw::ClassFuncSeqItem(
            yes ? &kafw::ClassFunc<A3MonsterQuestion, &A3MonsterQuestion::YesRedundantResponse>
                : &kafw::ClassFunc<A3MonsterQuestion, &A3MonsterQuestion::NoRedundantResponse>,
            question, kRedundantAnswerId));
        m_pCurrentQuestion = nullptr;
    } else if (question != nullptr && !question->m_bRemoved) {
        StopFlashingQuestions();
        m_bChoosingQuestion = false;
        m_SceneSequencer.AppendItem(a3::MemoryStep(m_Sfx.m_sSemiCorrect, false));
        m_bTouchedQuestion = true;
        m_pCurrentQuestion = question;
        // In the instruction state the answer is taken as yes without comparing, so no yes or no
        // response is queued.
        if (m_QuestionManager.GetState() == QM::eInstruction) {
            m_bAnswerYes = true;
            question->Asked();
        } else {
            question->ReadQuestion();
            question->Asked();
            CompareQuestionWithHiddenMonster();
            // Nothing to flip for this answer: the question is finished at once.
            if (NothingToFlip()) {
                QueueRemoval(question);
            }
        }
    }
    GameActivityScene::StylusDown(pos);
}

// With no current question, the previous answer is returned unchanged. Otherwise it records
// whether the hidden monster has the question's property, queues the matching response and returns
// that answer.
bool A3Scene::CompareQuestionWithHiddenMonster()
{
    if (m_pCurrentQuestion == nullptr) {
        return m_bAnswerYes;
    }
    m_bAnswerYes = m_pCurrentQuestion->CompareProperties(m_pHiddenMonster);
    if (m_bAnswerYes) {
        m_pCurrentQuestion->YesResponse();
    } else {
        m_pCurrentQuestion->NoResponse();
    }
    return m_bAnswerYes;
}

// A card is ruled out when it differs from the hidden monster on the current question. Example: a
// blue question was answered yes; a pink card compares false, false differs from true, so it is
// ruled out, while a blue card stays. No current question rules out nothing.
bool A3Scene::AnswerRulesOut(A3MonsterCard const* card) const
{
    return m_pCurrentQuestion != nullptr && m_pCurrentQuestion->CompareProperties(card) != m_bAnswerYes;
}

// True on an empty board as well.
bool A3Scene::NothingToFlip() const
{
    return std::none_of(m_Board.begin(), m_Board.end(),
                        [this](A3MonsterCard const* card) { return AnswerRulesOut(card); });
}

// During the final guess the touched card becomes the guess. Otherwise the first touched card the
// current answer rules out is flipped and removed, and a card the answer keeps gets a wrong-card
// sound.
void A3Scene::StylusUp(ka::Vector2 pos)
{
    m_uInactivityMs = 0;
    if (m_pCurrentQuestion != nullptr || m_bFinalGuessAllowed) {
        // A copy is walked because RemoveCard changes m_Board inside the loop. With overlapping
        // cards under pos, the final guess ends on the last of them in board order.
        for (A3MonsterCard* card : std::list<A3MonsterCard*>(m_Board)) {
            if (!Hits(card->GetTileAnim(), pos)) {
                continue;
            }
            if (m_bFinalGuessAllowed) {
                m_pFinalGuess = card;
                continue;
            }
            if (m_pCurrentQuestion == nullptr) {
                break;
            }
            // Only one card flips per release. m_iHTPCardsFlipped counts flips after yes answers
            // in any state.
            if (AnswerRulesOut(card)) {
                card->FlipOver(false);
                RemoveCard(card);
                if (m_bAnswerYes) {
                    ++m_iHTPCardsFlipped;
                }
                break;
            }
            // The loop goes on after a wrong card, so every kept card under pos sounds.
            if (!m_bAnswerYes) {
                a3::PlayDirect(kWrongCardSound, a3::kEffectCategory);
            } else if (m_QuestionManager.GetState() == QM::eInstruction) {
                a3::PlayDirect(m_Dialogue.m_sHTPWrongCard, a3::kVoiceCategory);
            } else {
                a3::PlayDirect(kWrongCardSound, kWrongCardCategoryAfterYes);
            }
        }
    }
    GameActivityScene::StylusUp(pos);
}

// Ignored outside the final guess. Otherwise the guess is right only when it is the hidden monster
// itself, compared by pointer.
void A3Scene::CheckFinalAnswer()
{
    if (!m_bFinalGuessAllowed) {
        return;
    }
    m_QuestionManager.SetState(m_pFinalGuess == m_pHiddenMonster ? QM::eFeedbackCa : QM::eFeedbackWa);
}

// The sound is stopped, set to loop and played in the effect category. Without a sound manager it
// stays silent.
void A3Scene::StartDrumRollLoop()
{
    // Without its sound the drum roll is left out.
    ka::MemorySound* const sound = ka::SoundGroup::FindSound(m_Sfx.m_sDrumrollLoop);
    if (sound == nullptr) {
        return;
    }
    sound->Stop();
    sound->SetLoop(true);
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(sound, a3::kEffectCategory, false);
    }
}

// Also stops the voice category, but only when the drum roll sound exists.
void A3Scene::StopDrumRollLoop()
{
    ka::MemorySound* const sound = ka::SoundGroup::FindSound(m_Sfx.m_sDrumrollLoop);
    if (sound == nullptr) {
        return;
    }
    sound->Stop();
    StopCategory(a3::kVoiceCategory);
}

// Each strike takes one from m_iStrikes, never below 0; Update starts the guess among cards once
// it falls below 1. Example: 4 becomes 3, which is below kLowStrikes, so the questions flash and
// the few-questions voice plays. This happens once, because the flag is then cleared.
void A3Scene::AddStrike()
{
    m_iStrikes = std::max<std::int32_t>(m_iStrikes - 1, 0);
    if (m_bLowStrikesWarning && m_iStrikes < kLowStrikes) {
        QueueCall(&kafw::ClassFuncWithParam<A3Scene, bool, &A3Scene::FlashQuestions>, false);
        m_SceneSequencer.AppendItem(a3::VoiceStep(m_Dialogue.m_sFewQuestionsLeft));
        m_bLowStrikesWarning = false;
    }
    SetTally();
}

bool A3Scene::QuestionIsAColor(A3MonsterQuestion const* question)
{
    return question->HasProperty(MonsterProperty::eBlue) || question->HasProperty(MonsterProperty::eGreen) ||
           question->HasProperty(MonsterProperty::ePink);
}

// Question counts are lowered while the card is still on the board. Any removals they cause are
// only queued, because both loops are walking m_QuestionsInPlay.
void A3Scene::RemoveCard(A3MonsterCard* card)
{
    DecrementQuestionsWithThisProperty(card);
    DecrementQuestionsWithoutThisProperty(card);
    m_Board.remove(card);
}

// Questions that the card matches lose one matching card, and those with none left are queued for
// removal. Questions already removed are skipped.
void A3Scene::DecrementQuestionsWithThisProperty(A3MonsterCard* card)
{
    for (A3MonsterQuestion* question : m_QuestionsInPlay) {
        if (question->m_bRemoved || !question->CompareProperties(card)) {
            continue;
        }
        question->DecrementNumberOfMonstersWithThisProperty();
        if (!question->CardsRemaining()) {
            QueueRemoval(question);
        }
    }
}

// Questions that the card does not match lose one non-matching card. A true return from the
// decrement queues the question for removal.
void A3Scene::DecrementQuestionsWithoutThisProperty(A3MonsterCard* card)
{
    for (A3MonsterQuestion* question : m_QuestionsInPlay) {
        if (question->m_bRemoved || question->CompareProperties(card)) {
            continue;
        }
        if (question->DecrementNumberOfMonstersWithoutThisProperty()) {
            QueueRemoval(question);
        }
    }
}

}  // namespace game
