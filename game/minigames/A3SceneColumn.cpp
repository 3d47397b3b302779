// The question column: a ring of the questions in play, three shown from the
// top slot on; scrolling, and questions leaving it.
#include "game/minigames/A3Scene.h"

#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/WaitSeqItem.h"

#include <algorithm>
#include <iterator>

namespace game {

namespace {

typedef ka::TileAnimation::Fixed Fixed;

// The lock outlasts the 500 ms tween, so a second scroll cannot start while items are moving.
const std::uint32_t kScrollLockMs = 650;
const int kScrollMs = 500;
const int kScrollFadeMs = 300;
const int kSwapFadeMs = 300;
// A question entering the column starts 35 units beyond the top or bottom item.
const Fixed kScrollGap(35);
char const kScrollSound[] = "h_OROM_MenuSelectSfx_6";
// Played only for the first finished question since program start, guarded by a static in
// RemoveQuestion.
char const kFirstFinishedLine[] = "GVNA352";

ka::Vector3 Shifted(ka::Vector3 at, Fixed dy)
{
    at.y = at.y + dy;
    return at;
}

// Queues the fade call and then a wait of the same length, so the next queued item starts after
// the fade ends.
void QueueFade(kafw::Sequencer& sequencer, A3MonsterQuestion* question, bool in, int ms)
{
    sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<int>(
        in ? &kafw::ClassFuncWithParam<A3MonsterQuestion, int, &A3MonsterQuestion::FadeIn>
           : &kafw::ClassFuncWithParam<A3MonsterQuestion, int, &A3MonsterQuestion::FadeOut>,
        question, ms, 0));
    sequencer.AppendItem(new kafw::WaitSeqItem(static_cast<std::uint32_t>(ms), 0));
}

}  // namespace

// Wraps from the last element to begin. An empty list gives end().
A3Scene::QuestionList::iterator A3Scene::NextInRing(QuestionList::iterator it)
{
    if (m_QuestionsInPlay.empty()) {
        return m_QuestionsInPlay.end();
    }
    ++it;
    return it == m_QuestionsInPlay.end() ? m_QuestionsInPlay.begin() : it;
}

// Wraps from begin to the last element. An empty list gives end().
A3Scene::QuestionList::iterator A3Scene::PrevInRing(QuestionList::iterator it)
{
    if (m_QuestionsInPlay.empty()) {
        return m_QuestionsInPlay.end();
    }
    if (it == m_QuestionsInPlay.begin()) {
        it = m_QuestionsInPlay.end();
    }
    return --it;
}

// Counts steps forward from the top, where 0 is the top slot. With A B C D E in play and D on top,
// A is at place 2. Returns the count when the question is absent or there is no top.
std::size_t A3Scene::RingPlace(A3MonsterQuestion const* question)
{
    std::size_t const count = m_QuestionsInPlay.size();
    if (count == 0 || m_TopQuestion == m_QuestionsInPlay.end()) {
        return count;
    }
    QuestionList::iterator it = m_TopQuestion;
    for (std::size_t i = 0; i < count; ++i, it = NextInRing(it)) {
        if (*it == question) {
            return i;
        }
    }
    return count;
}

// Up to kVisibleQuestions from the top around the ring, and fewer when fewer are in play.
std::vector<A3MonsterQuestion*> A3Scene::VisibleQuestions()
{
    std::vector<A3MonsterQuestion*> shown;
    if (m_QuestionsInPlay.empty() || m_TopQuestion == m_QuestionsInPlay.end()) {
        return shown;
    }
    std::size_t const count = std::min<std::size_t>(kVisibleQuestions, m_QuestionsInPlay.size());
    QuestionList::iterator it = m_TopQuestion;
    for (std::size_t i = 0; i < count; ++i, it = NextInRing(it)) {
        shown.push_back(*it);
    }
    return shown;
}

// Scrolls only when some questions are hidden. Items slide down and the one above becomes the new
// top.
bool A3Scene::CycleQuestionsDown()
{
    if (m_QuestionsInPlay.size() <= kVisibleQuestions) {
        return false;
    }
    StopFlashingQuestions();
    CycleQuestions(1, static_cast<int>(kVisibleQuestions));
    m_TopQuestion = PrevInRing(m_TopQuestion);
    return true;
}

bool A3Scene::CycleQuestionsUp()
{
    if (m_QuestionsInPlay.size() <= kVisibleQuestions) {
        return false;
    }
    StopFlashingQuestions();
    CycleQuestions(-1, static_cast<int>(kVisibleQuestions));
    m_TopQuestion = NextInRing(m_TopQuestion);
    return true;
}

// Locks input and queues a wait and the unlock, then plays the scroll sound. With exactly
// visible+1 questions, the one above and the one below are the same item. Scrolling down, it must
// enter from above, so it is not moved below. Scrolling up, its below position overwrites the
// above one.
void A3Scene::CycleQuestions(int direction, int visible)
{
    LockInput();
    m_SceneSequencer.AppendItem(new kafw::WaitSeqItem(kScrollLockMs, 0));
    QueueInputLock(false);
    a3::PlayDirect(kScrollSound, a3::kEffectCategory);

    QuestionList::iterator const top = m_TopQuestion;
    QuestionList::iterator bottom = top;
    for (int i = 1; i < visible; ++i) {
        bottom = NextInRing(bottom);
    }
    QuestionList::iterator const above = PrevInRing(top);
    QuestionList::iterator const below = NextInRing(bottom);
    bool const four = m_QuestionsInPlay.size() == static_cast<std::size_t>(visible) + 1u;

    ka::Vector3 const abovePlace = Shifted((*top)->GetTileAnim()->GetPosition(), -kScrollGap);
    ka::Vector3 const belowPlace = Shifted((*bottom)->GetTileAnim()->GetPosition(), kScrollGap);
    (*above)->GetTileAnim()->SetPosition(abovePlace);
    (*above)->GetTileAnim()->SetAlpha(Fixed(0));
    if (!(four && direction == 1)) {
        (*below)->GetTileAnim()->SetPosition(belowPlace);
        (*below)->GetTileAnim()->SetAlpha(Fixed(0));
    }

    // Targets are read before any move is queued: each question goes to
    // where its neighbour stands now.
    std::vector<A3MonsterQuestion*> moving;
    std::vector<ka::Vector3> targets;
    // Example with five questions, visible 3, ring A B C D E and A on top: above is E and below is
    // D. Down moves E to A's place, A to B's, B to C's, and C to below. E fades in and C fades
    // out.
    if (direction == 1) {
        QuestionList::iterator it = above;
        for (int i = 0; i <= visible; ++i, it = NextInRing(it)) {
            moving.push_back(*it);
            // In the four case, below is the item just moved above, so the stored below place is
            // used.
            targets.push_back(i == visible && four ? belowPlace : (*NextInRing(it))->GetTileAnim()->GetPosition());
        }
    } else {
        QuestionList::iterator it = below;
        for (int i = visible; i >= 0; --i, it = PrevInRing(it)) {
            moving.push_back(*it);
            // In the four case, above is the item just moved below, so the stored above place is
            // used.
            targets.push_back(i == 0 && four ? abovePlace : (*PrevInRing(it))->GetTileAnim()->GetPosition());
        }
    }
    for (std::size_t n = 0; n < moving.size(); ++n) {
        A3MonsterQuestion* const question = moving[n];
        question->TweenToPosition(targets[n], kScrollMs);
        // The first mover enters and fades in. The last leaves and fades out.
        if (n == 0) {
            question->FadeIn(kScrollFadeMs);
        } else if (n + 1 == moving.size()) {
            question->FadeOut(kScrollFadeMs);
        }
    }
    PrintQuestionsPositions();
}

// Handles removals last-queued first, with input locked until the queued steps finish.
void A3Scene::CheckToRemoveQuestions()
{
    if (m_QuestionsToRemove.empty()) {
        return;
    }
    LockInput();
    while (!m_QuestionsToRemove.empty()) {
        A3MonsterQuestion* const question = m_QuestionsToRemove.back();
        m_QuestionsToRemove.pop_back();
        RemoveQuestion(question);
    }
    QueueInputLock(false);
}

// A colour question that is not current is only marked redundant and stays in play. Any other
// removed question fades out if visible. When hidden questions exist, the one just past the bottom
// takes its list place and position. Example: with A B C D E and A on top, removing B gives A D C
// E, with D where B stood. A removed visible question with no hidden questions stays listed,
// faded. A hidden non-colour question leaves the list.
void A3Scene::RemoveQuestion(A3MonsterQuestion* question)
{
    static bool s_bFirstPlay = true;

    question->m_bRemoved = true;
    std::size_t const place = RingPlace(question);
    bool const current = question == m_pCurrentQuestion;
    if (!QuestionIsAColor(question) || current) {
        if (place < kVisibleQuestions) {
            QueueFade(m_SceneSequencer, question, false, kSwapFadeMs);
            if (m_QuestionsInPlay.size() > kVisibleQuestions) {
                QuestionList::iterator r = m_TopQuestion;
                for (std::uint32_t i = 0; i < kVisibleQuestions; ++i) {
                    r = NextInRing(r);
                }
                A3MonsterQuestion* const replacement = *r;
                m_QuestionsInPlay.erase(r);
                QuestionList::iterator const at = std::find(m_QuestionsInPlay.begin(), m_QuestionsInPlay.end(), question);
                QuestionList::iterator const inserted = m_QuestionsInPlay.insert(at, replacement);
                // The top iterator is moved to the replacement before the top's node is erased.
                if (at == m_TopQuestion) {
                    m_TopQuestion = inserted;
                }
                m_QuestionsInPlay.erase(at);
                replacement->SetPosition(question->GetTileAnim()->GetPosition());
                m_SceneSequencer.AppendItem(a3::MemoryStep(m_Sfx.m_sUpdateDing, true));
                QueueFade(m_SceneSequencer, replacement, true, kSwapFadeMs);
            }
        } else if (!QuestionIsAColor(question)) {
            RemoveQuestionInPlay(question);
        }
    } else {
        question->m_bRedundant = true;
    }

    // Finishing the current question ends it, costs a strike and returns the player to choosing.
    if (current) {
        m_bChoosingQuestion = true;
        question->ClearSequencer();
        if (ka::SoundManager::sm_pInstance != nullptr) {
            ka::SoundManager::sm_pInstance->Stop(a3::kVoiceCategory);
        }
        m_SceneSequencer.AppendItem(a3::MemoryStep(m_Sfx.m_sNewQuestion, false));
        if (s_bFirstPlay) {
            s_bFirstPlay = false;
            m_SceneSequencer.AppendItem(a3::VoiceStep(kFirstFinishedLine));
            FlashQuestions(true);
        }
        AddStrike();
        m_pCurrentQuestion = nullptr;
    }
    SetTally();
}

// Moves the top forward first. If that wraps back to the same question, it was the only one, and
// the top becomes end(). list::remove drops every entry equal to the pointer.
void A3Scene::RemoveQuestionInPlay(A3MonsterQuestion* question)
{
    if (m_TopQuestion != m_QuestionsInPlay.end() && *m_TopQuestion == question) {
        m_TopQuestion = NextInRing(m_TopQuestion);
        if (*m_TopQuestion == question) {
            m_TopQuestion = m_QuestionsInPlay.end();
        }
    }
    m_QuestionsInPlay.remove(question);
    if (m_TopQuestion == m_QuestionsInPlay.end() && !m_QuestionsInPlay.empty()) {
        m_TopQuestion = m_QuestionsInPlay.begin();
    }
}

}  // namespace game
