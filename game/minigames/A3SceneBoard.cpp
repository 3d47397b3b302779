// Loading the cards and questions, and laying out the game board and the
// how-to-play board.
#include "game/minigames/A3Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace game {

namespace {

typedef ka::TileAnimation::Fixed Fixed;

// Sheet name used both to look up frame counts and as the two name arguments given to every card
// and question built here.
char const kMonsters[] = "A3_Monsters";
// Cards and questions sit at this depth; the prize uses a separate depth at the hidden card's x
// and y.
const Fixed kItemDepth(100);
const Fixed kPrizeDepth(500);
// Questions not shown in the column wait here with alpha 0.
const ka::Vector3 kParking(Fixed(372), Fixed(87), kItemDepth);
// Board slots for the blue how-to-play cards, in the order they are dealt. The array has
// sm_iCardsToFlip entries, and SetupBoardForHTP deals at most that many blue cards, so indexing
// stays inside it.
const std::uint32_t kTutorialSlots[A3Scene::sm_iCardsToFlip] = {2, 3, 10, 14};
// Slot of the pink card, which becomes the hidden card on the how-to-play board.
const std::uint32_t kTutorialHiddenSlot = 12;

// Returns 0 when the sheet lacks the sequence, so the loaders build no items instead of querying a
// missing index.
std::uint32_t FrameCount(ka::TileAnimData* data, char const* sequence)
{
    std::uint32_t const hash = ka::HashString(sequence);
    return data->HasSequence(hash) ? data->GetSequenceFrameCount(data->GetSequenceIndexByName(hash)) : 0u;
}

}  // namespace

// Each property is marked when the current sequence has a point named by its hash in
// PropertyHashes. A null tile leaves the item with no properties.
void A3Scene::ReadProperties(A3MonsterTileInfo* item)
{
    ka::TileAnimation const* const tile = item->GetTileAnim();
    if (tile == nullptr) {
        return;
    }
    for (std::uint32_t p = 0; p < MonsterProperty::eCount; ++p) {
        if (tile->HasPoint(PropertyHashes[p], -1, ka::AnimInfo::kCurrentSequence)) {
            item->AddProperty(static_cast<MonsterProperty::MonsterProperties>(p));
        }
    }
}

// Builds one card per frame of the Idle sequence, so a sheet with 20 Idle frames gives cards 0 to
// 19, each holding its own frame. Earlier cards are deleted first, and the deck is shuffled and
// its position set back to 0.
void A3Scene::LoadMonsterCards()
{
    UnloadMonsterCards();
    m_Board.clear();
    ka::TileAnimData* const data = m_animDataMap.GetAnimData(kMonsters);
    m_iNumMonsters = static_cast<std::int32_t>(FrameCount(data, "Idle"));
    std::uint32_t const idle = ka::HashString("Idle");
    for (std::int32_t i = 0; i < m_iNumMonsters; ++i) {
        A3MonsterCard* const card = new A3MonsterCard(static_cast<std::uint32_t>(i), &m_contextPool, kMonsters, kMonsters);
        ka::TileAnimation* const tile = card->GetTileAnim();
        tile->SetPosition(Fixed(0), Fixed(0), Fixed(0));
        tile->Hold(idle, i, false, false);
        // Stays hidden until PlaceCard deals it.
        tile->SetVisible(false);
        ReadProperties(card);
        m_Monsters.Add(card);
    }
    m_Monsters.Shuffle();
    m_Monsters.SetPosition(0);
}

// Keeps the question visible but at alpha 0, showing frame ID of the Questions sequence, so the
// column can bring it in by raising alpha.
void A3Scene::ParkQuestion(A3MonsterQuestion* question)
{
    ka::TileAnimation* const tile = question->GetTileAnim();
    tile->SetPosition(kParking);
    tile->SetVisible(true);
    tile->Hold(ka::HashString("Questions"), static_cast<std::int32_t>(question->GetID()), false, false);
    tile->SetAlpha(Fixed(0));
}

// One question per Questions frame, shuffled so the column order changes between loads.
void A3Scene::LoadQuestions()
{
    UnloadQuestions();
    ka::TileAnimData* const data = m_animDataMap.GetAnimData(kMonsters);
    std::uint32_t const count = FrameCount(data, "Questions");
    for (std::uint32_t i = 0; i < count; ++i) {
        A3MonsterQuestion* const question = new A3MonsterQuestion(i, &m_contextPool, kMonsters, kMonsters);
        ParkQuestion(question);
        ReadProperties(question);
        m_Questions.push_back(question);
    }
    ShuffleList(m_Questions);
}

// Resets round state, hides and unflips every card, and resets and parks every question.
void A3Scene::ClearBoard()
{
    m_bChoosingQuestion = true;
    m_pFinalGuess = nullptr;
    m_pCurrentQuestion = nullptr;
    m_bFinalGuessAllowed = false;
    m_Board.clear();
    m_QuestionsInPlay.clear();
    // The old top iterator pointed into the cleared list, so end() now marks "no top question".
    m_TopQuestion = m_QuestionsInPlay.end();
    // Every loaded card: a tutorial board may have dealt beyond the first 16.
    for (A3MonsterCard* card : m_Monsters.GetItems()) {
        card->GetTileAnim()->SetVisible(false);
        card->UnFlip();
    }
    for (A3MonsterQuestion* question : m_Questions) {
        question->ResetAfterHTP();
        ParkQuestion(question);
    }
}

// Slots are 1-based; slot 3 reads the point "Monster3" on the background.
void A3Scene::PlaceCard(A3MonsterCard* card, std::uint32_t slot)
{
    ka::Vector3 const at = PointOf(m_pBackgroundAnim, "Monster" + std::to_string(slot));
    card->SetPosition(ka::Vector3(at.x, at.y, kItemDepth));
    card->GetTileAnim()->SetVisible(true);
}

// With no hidden card the key is left where it was.
void A3Scene::PlacePrize()
{
    if (m_pHiddenMonster == nullptr) {
        return;
    }
    ka::Vector3 const at = m_pHiddenMonster->GetTileAnim()->GetPosition();
    m_pKeyAnim->SetPosition(at.x, at.y, kPrizeDepth);
}

void A3Scene::SetupBoard()
{
    ClearBoard();
    // A higher sublevel leaves fewer strikes.
    m_iStrikes = kQuestionAllowance - static_cast<std::int32_t>(m_QuestionManager.GetSublevel());
    SetTally();

    // A short sheet deals the cards there are.
    std::uint32_t const cards = std::min<std::uint32_t>(kBoardSlots, static_cast<std::uint32_t>(m_Monsters.Size()));
    // Deals the first cards of the shuffled deck in order to slots 1, 2, 3 and so on.
    for (std::uint32_t slot = 1; slot <= cards; ++slot) {
        A3MonsterCard* const card = m_Monsters[slot - 1];
        m_Board.push_back(card);
        PlaceCard(card, slot);
    }
    m_pHiddenMonster = nullptr;
    // A random index picks one dealt card as the hidden one.
    if (!m_Board.empty()) {
        m_pHiddenMonster =
            *std::next(m_Board.begin(), static_cast<std::ptrdiff_t>(ka::GameHost::GetRandomU32(
                                            static_cast<std::uint32_t>(m_Board.size()))));
    }
    PlacePrize();

    // Every question enters play. The first kVisibleQuestions take the points Icon1 onward at
    // alpha 1, and the rest stay parked.
    m_QuestionsInPlay = m_Questions;
    std::uint32_t slot = 1;
    for (A3MonsterQuestion* question : m_QuestionsInPlay) {
        if (slot <= kVisibleQuestions) {
            ka::Vector3 const at = PointOf(m_pQuestionPanelAnim, "Icon" + std::to_string(slot));
            question->SetPosition(ka::Vector3(at.x, at.y, kItemDepth));
            question->GetTileAnim()->SetAlpha(Fixed(1));
            ++slot;
        }
        // Counts are kept for every question in play, not only the visible ones.
        for (A3MonsterCard const* card : m_Board) {
            if (question->CompareProperties(card)) {
                question->IncrementNumberOfMonstersWithThisProperty();
            } else {
                question->IncrementNumberOfMonstersWithoutThisProperty();
            }
        }
    }
    m_TopQuestion = m_QuestionsInPlay.begin();
}

// Needs sm_iCardsToFlip blue cards, a pink card not among them, and a pink question. Each search
// walks the deck with GetNext at most once around, so a sheet short of such cards ends the loop.
// On failure it logs and returns false with the board left cleared.
bool A3Scene::SetupBoardForHTP()
{
    ClearBoard();
    // At most one pass over the sheet for each kind of card.
    std::size_t const pass = m_Monsters.Size();
    std::vector<A3MonsterCard*> blue;
    for (std::size_t i = 0; i < pass && blue.size() < static_cast<std::size_t>(sm_iCardsToFlip); ++i) {
        A3MonsterCard* const card = m_Monsters.GetNext();
        if (card->HasProperty(MonsterProperty::eBlue)) {
            blue.push_back(card);
        }
    }
    A3MonsterCard* pink = nullptr;
    // The pink search runs only once every blue card has been found.
    for (std::size_t i = 0; i < pass && pink == nullptr && blue.size() == static_cast<std::size_t>(sm_iCardsToFlip);
         ++i) {
        A3MonsterCard* const card = m_Monsters.GetNext();
        // A card that is both blue and pink and already taken as blue is skipped.
        if (card->HasProperty(MonsterProperty::ePink) && std::find(blue.begin(), blue.end(), card) == blue.end()) {
            pink = card;
        }
    }
    // The first pink question in the shuffled list.
    QuestionList::iterator const question =
        std::find_if(m_Questions.begin(), m_Questions.end(),
                     [](A3MonsterQuestion const* q) { return q->HasProperty(MonsterProperty::ePink); });
    if (pink == nullptr || question == m_Questions.end()) {
        ka::AutomationPrintf("A3Scene: the sheet has no how-to-play board (4 blue cards, a pink card and question)\n");
        return false;
    }

    // Blue card i goes to kTutorialSlots[i], so the first blue card goes to slot 2.
    for (std::size_t i = 0; i < blue.size(); ++i) {
        m_Board.push_back(blue[i]);
        PlaceCard(blue[i], kTutorialSlots[i]);
    }
    m_Board.push_back(pink);
    PlaceCard(pink, kTutorialHiddenSlot);
    m_pHiddenMonster = pink;
    PlacePrize();

    // The only question in play, shown in the top icon slot.
    ka::Vector3 const at = PointOf(m_pQuestionPanelAnim, "Icon1");
    (*question)->SetPosition(ka::Vector3(at.x, at.y, kItemDepth));
    (*question)->GetTileAnim()->SetAlpha(Fixed(1));
    m_QuestionsInPlay.push_back(*question);
    m_TopQuestion = m_QuestionsInPlay.begin();
    return true;
}

void A3Scene::UpdateMonsterCards(std::uint32_t ms)
{
    // Every loaded card: one dealt by a tutorial beyond the first 16 still flips.
    for (A3MonsterCard* card : m_Monsters.GetItems()) {
        // Each card gets the same elapsed ms.
        card->Update(ms);
    }
}

void A3Scene::UpdateQuestions(std::uint32_t ms)
{
    for (A3MonsterQuestion* question : m_Questions) {
        question->Update(ms);
    }
}

// Deletes cards from last to first, then clears the deck and every pointer that referred to them.
void A3Scene::UnloadMonsterCards()
{
    std::vector<A3MonsterCard*>& cards = m_Monsters.GetItems();
    for (std::size_t i = cards.size(); i > 0; --i) {
        delete cards[i - 1];
    }
    m_Monsters.Clear();
    m_Board.clear();
    m_pHiddenMonster = nullptr;
    m_pFinalGuess = nullptr;
}

// Deletes each question before popping it. The play and removal lists held the same pointers, so
// they are cleared, and the top iterator is reset to the emptied list's end.
void A3Scene::UnloadQuestions()
{
    while (!m_Questions.empty()) {
        delete m_Questions.back();
        m_Questions.pop_back();
    }
    m_QuestionsInPlay.clear();
    m_QuestionsToRemove.clear();
    m_TopQuestion = m_QuestionsInPlay.end();
    m_pCurrentQuestion = nullptr;
}

}  // namespace game
