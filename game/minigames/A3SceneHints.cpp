// Flashing, the hint, the reveals of the hidden card and the hooks of the
// how-to-play script.
#include "game/minigames/A3Scene.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"

namespace game {

namespace {

typedef kafw::QuestionManager QM;
typedef ka::TileAnimation::Fixed Fixed;

// Three blinks of 100 ms on and 100 ms off, about 600 ms in all.
const std::uint32_t kTallyBlinks = 3;
const std::uint32_t kTallyBlinkMs = 100;
const std::uint32_t kRevealWaitMs = 500;
const std::uint32_t kPointerWaitMs = 250;
char const kRightGuessLine[] = "GVNA357";

void QueueItemCall(kafw::Sequencer& sequencer, void (*thunk)(void*, bool), A3MonsterTileInfo* item, bool value)
{
    sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(thunk, item, value, 0));
}

// Returns a reference to one argument, so both must outlive its use. The callers pass dialogue
// members.
std::string const& OneOf(std::string const& first, std::string const& second)
{
    return ka::GameHost::GetRandomU32(2) == 0 ? first : second;
}

}  // namespace

// forever starts indefinite flashing; otherwise each board card flashes once.
void A3Scene::FlashCards(bool forever)
{
    for (A3MonsterCard* card : m_Board) {
        if (forever) {
            card->FlashIndefinitely(true);
        } else {
            card->Flash();
        }
    }
}

void A3Scene::StopFlashing()
{
    for (A3MonsterCard* card : m_Board) {
        card->FlashIndefinitely(false);
        card->Highlight(false);
    }
}

// Stops every loaded question, not only those visible.
void A3Scene::StopFlashingQuestions()
{
    for (A3MonsterQuestion* question : m_Questions) {
        question->StopFlashing();
    }
}

// Removed colour questions still flash; other removed ones are skipped. forever sets indefinite
// flashing and also starts a flash.
void A3Scene::FlashQuestions(bool forever)
{
    for (A3MonsterQuestion* question : VisibleQuestions()) {
        if (question->m_bRemoved && !QuestionIsAColor(question)) {
            continue;
        }
        if (forever) {
            question->FlashIndefinitely(true);
        }
        question->Flash();
    }
}

// Only cards that AnswerRulesOut accepts flash, and nothing happens without a current question.
void A3Scene::FlashRelevantCards(bool forever)
{
    if (m_pCurrentQuestion == nullptr) {
        return;
    }
    for (A3MonsterCard* card : m_Board) {
        if (!AnswerRulesOut(card)) {
            continue;
        }
        if (forever) {
            card->FlashIndefinitely(true);
        } else {
            card->Flash();
        }
    }
}

void A3Scene::FlashTally()
{
    for (std::uint32_t i = 0; i < kTallyBlinks; ++i) {
        m_SceneSequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pStrikeTallyHighlightAnim, true, 0));
        m_SceneSequencer.AppendItem(new kafw::WaitSeqItem(kTallyBlinkMs, 0));
        m_SceneSequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pStrikeTallyHighlightAnim, false, 0));
        m_SceneSequencer.AppendItem(new kafw::WaitSeqItem(kTallyBlinkMs, 0));
    }
}

void A3Scene::ReadQuestion()
{
    if (m_pCurrentQuestion != nullptr) {
        m_pCurrentQuestion->ReadQuestion();
    }
}

void A3Scene::YesResponse()
{
    if (m_pCurrentQuestion != nullptr) {
        m_pCurrentQuestion->YesResponse();
    }
}

// Every press resets the inactivity timer, and presses outside eWaitForAnswer only click. The
// child hint runs under ePlayHint and is then put back. The hold item is built first and deleted
// on each path that does not append it. TerminateItemID returning true means a hint was running,
// so a second press stops it rather than restarting it.
void A3Scene::PressedHint()
{
    m_uInactivityMs = 0;
    if (m_QuestionManager.GetState() != QM::eWaitForAnswer) {
        a3::PlayDirect(a3::kDeadClickSound, a3::kEffectCategory);
        return;
    }
    if (m_bHintFromChild) {
        m_QuestionManager.SetState(QM::ePlayHint);
        GameActivityScene::PressedHint();
        m_QuestionManager.SetState(QM::eWaitForAnswer);
    }
    kafw::HoldAnimSequenceSeqItem* const hold =
        m_pHintAnim != nullptr ? new kafw::HoldAnimSequenceSeqItem(m_pHintAnim, ka::HashString("Hint"), 0, kHintId)
                               : nullptr;
    if (!m_bFinalPhase) {
        if (!m_SceneSequencer.TerminateItemID(kHintId, true)) {
            if (!m_bChoosingQuestion) {
                m_SceneSequencer.AppendItem(a3::VoiceStep(a3::RandomFlipReminder(), kHintId));
                FlashRelevantCards(false);
            } else {
                m_SceneSequencer.AppendItem(a3::VoiceStep(m_Dialogue.m_sHTPQuestions, kHintId));
                m_SceneSequencer.AppendItem(a3::VoiceStep(m_Dialogue.m_sHTPChooseQuestion, kHintId));
                FlashQuestions(false);
            }
            if (hold != nullptr) {
                m_SceneSequencer.AppendItem(hold);
            }
        } else {
            delete hold;
        }
        QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::ResetInactivityTimer>);
    } else if (m_Board.size() == 1u) {
        if (!m_GuessHintSequencer.TerminateItemID(kHintId, true)) {
            m_GuessHintSequencer.AppendItem(
                a3::VoiceStep(ByMode(m_Dialogue.m_sFinalGuessStory, m_Dialogue.m_sFinalGuessActivity), kHintId));
            if (hold != nullptr) {
                m_GuessHintSequencer.AppendItem(hold);
            }
        } else {
            delete hold;
        }
        QueueCall(&kafw::ClassFunc<A3Scene, &A3Scene::ResetInactivityTimer>);
    } else {
        // With several cards in the final phase, the guess hint always restarts.
        delete hold;
        m_GuessHintSequencer.TerminateItemID(kHintId, true);
        m_GuessHintSequencer.AppendItem(
            a3::VoiceStep(ByMode(m_Dialogue.m_sGuessHintStory, m_Dialogue.m_sGuessHintActivity), kHintId));
    }
}

// Reveals during the tutorial run on the question manager's sequencer; otherwise they run on the
// scene's.
kafw::Sequencer& A3Scene::RevealSequencer(bool inTutorial)
{
    return inTutorial ? m_QuestionManager.m_sequencer : m_SceneSequencer;
}

// Queued order: unhighlight, flip, 500 ms wait, hide the card, fanfare, show the key, popup, then
// the win lines. Only outside the tutorial does the round end.
void A3Scene::RevealCardCA(bool inTutorial)
{
    kafw::Sequencer& sequencer = RevealSequencer(inTutorial);
    if (m_pHiddenMonster != nullptr) {
        QueueItemCall(sequencer, &kafw::ClassFuncWithParam<A3MonsterTileInfo, bool, &A3MonsterTileInfo::Highlight>,
                      m_pHiddenMonster, false);
        sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
            &kafw::ClassFuncWithParam<A3MonsterCard, bool, &A3MonsterCard::FlipOver>, m_pHiddenMonster, false, 0));
        sequencer.AppendItem(new kafw::WaitSeqItem(kRevealWaitMs, 0));
        sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pHiddenMonster->GetTileAnim(), false, 0));
    }
    sequencer.AppendItem(a3::MemoryStep(m_Sfx.m_sKeyFanfare, true));
    sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pKeyAnim, true, 0));
    a3::QueuePlay(sequencer, m_pKeyAnim, "Popup");
    bool const story = a3::StoryMode();
    if (story) {
        sequencer.AppendItem(a3::VoiceStep(a3::LeadIsPello() ? OneOf(m_Dialogue.m_sPelloWin1, m_Dialogue.m_sPelloWin2)
                                                             : OneOf(m_Dialogue.m_sBrummWin1, m_Dialogue.m_sBrummWin2)));
    }
    sequencer.AppendItem(a3::VoiceStep(kRightGuessLine));
    if (story) {
        sequencer.AppendItem(a3::VoiceStep(OneOf(m_Dialogue.m_sStoryWinEnd2, m_Dialogue.m_sStoryWinEnd1)));
    } else {
        std::string const* const line = m_Dialogue.m_ActivityWinList.GetNext();
        // An empty win list skips this line.
        if (line != nullptr) {
            sequencer.AppendItem(a3::VoiceStep(*line));
        }
        sequencer.AppendItem(a3::VoiceStep(m_Dialogue.m_sActivityWinEnd));
    }
    if (!inTutorial) {
        sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<QM::eState>(
            &kafw::ClassFuncWithParam<QM, QM::eState, &QM::SetState>, static_cast<QM*>(&m_QuestionManager),
            QM::eRoundComplete, 0));
    }
}

// Always queues on the scene sequencer, unlike RevealCardCA. The hidden card flashes during the
// wrong-guess line and stops afterwards. Outside story mode the speaker of the losing line is
// chosen at random.
void A3Scene::RevealCardWA(bool inTutorial)
{
    if (m_pHiddenMonster != nullptr) {
        QueueItemCall(m_SceneSequencer,
                      &kafw::ClassFuncWithParam<A3MonsterTileInfo, bool, &A3MonsterTileInfo::FlashIndefinitely>,
                      m_pHiddenMonster, true);
        m_SceneSequencer.AppendItem(new kafw::ClassFuncSeqItem(
            &kafw::ClassFunc<A3MonsterTileInfo, &A3MonsterTileInfo::Flash>,
            static_cast<A3MonsterTileInfo*>(m_pHiddenMonster), 0));
    }
    m_SceneSequencer.AppendItem(a3::VoiceStep(ByMode(m_Dialogue.m_sWrongGuessStory, m_Dialogue.m_sWrongGuessActivity)));
    if (m_pHiddenMonster != nullptr) {
        QueueItemCall(m_SceneSequencer,
                      &kafw::ClassFuncWithParam<A3MonsterTileInfo, bool, &A3MonsterTileInfo::FlashIndefinitely>,
                      m_pHiddenMonster, false);
        m_SceneSequencer.AppendItem(new kafw::ClassFuncSeqItem(
            &kafw::ClassFunc<A3MonsterTileInfo, &A3MonsterTileInfo::StopFlashing>,
            static_cast<A3MonsterTileInfo*>(m_pHiddenMonster), 0));
    }
    bool pello = a3::LeadIsPello();
    if (!a3::StoryMode()) {
        pello = ka::GameHost::GetRandomU32(2) == 0;
    }
    m_SceneSequencer.AppendItem(a3::VoiceStep(pello ? OneOf(m_Dialogue.m_sPelloLose1, m_Dialogue.m_sPelloLose2)
                                                    : OneOf(m_Dialogue.m_sBrummLose1, m_Dialogue.m_sBrummLose2)));
    if (!inTutorial) {
        m_SceneSequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<QM::eState>(
            &kafw::ClassFuncWithParam<QM, QM::eState, &QM::SetState>, static_cast<QM*>(&m_QuestionManager),
            QM::eRoundComplete, 0));
    }
}

// Highlights the first sm_iCardsToFlip board cards, which on the how-to-play board are the blue
// ones dealt first. It then queues the stylus: hold Tap, 250 ms wait, play Tap, 250 ms wait,
// Blank.
void A3Scene::HighlightHTPFlippableCards(bool on)
{
    std::int32_t n = 0;
    for (A3MonsterCard* card : m_Board) {
        if (n++ >= sm_iCardsToFlip) {
            break;
        }
        card->Highlight(on);
    }
    if (m_pStylusAnim == nullptr) {
        return;
    }
    m_pStylusAnim->SetPosition(GetHTPFlippableCardPosition());
    m_pStylusAnim->SetVisible(true);
    std::uint32_t const tap = ka::HashString("Tap");
    m_SceneSequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(m_pStylusAnim, tap, 0, 0));
    m_SceneSequencer.AppendItem(new kafw::WaitSeqItem(kPointerWaitMs, 0));
    a3::QueuePlay(m_SceneSequencer, m_pStylusAnim, "Tap");
    m_SceneSequencer.AppendItem(new kafw::WaitSeqItem(kPointerWaitMs, 0));
    m_SceneSequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(m_pStylusAnim, ka::HashString("Blank"), 0, 0));
}

// Position of the third dealt card, or (-100, -100) when the board has two cards or fewer.
ka::Vector2 A3Scene::GetHTPFlippableCardPosition() const
{
    if (sm_iCardsToFlip > 2 && m_Board.size() > 2u) {
        ka::Vector3 const at = (*std::next(m_Board.begin(), 2))->GetTileAnim()->GetPosition();
        return ka::Vector2(at.x, at.y);
    }
    return ka::Vector2(Fixed(-100), Fixed(-100));
}

void A3Scene::HideKey()
{
    m_pKeyAnim->SetVisible(false);
}

}  // namespace game
