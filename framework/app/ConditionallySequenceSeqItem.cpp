/*
 * Owns the two given steps until Initialize picks one by the condition, hands it to the inner
 * sequencer and deletes the other; Update then drives that sequencer and keeps the step running
 * until it empties. Steps never handed over are deleted with the item.
 */
#include "framework/app/ConditionallySequenceSeqItem.h"

namespace kafw {

ConditionallySequenceSeqItem::ConditionallySequenceSeqItem(boost::function<bool()> const& condition,
                                                           SequencerItem* ifTrue, SequencerItem* ifFalse,
                                                           std::uint32_t id)
    : SequencerItem(id), m_condition(condition), m_pIfTrue(ifTrue), m_pIfFalse(ifFalse), m_bChosen(false)
{
}

ConditionallySequenceSeqItem::~ConditionallySequenceSeqItem()
{
    if (!m_bChosen) {
        DeleteGivenSteps();
    }
}

void ConditionallySequenceSeqItem::DeleteGivenSteps()
{
    // The same step given for both outcomes is deleted once.
    if (m_pIfFalse != m_pIfTrue) {
        delete m_pIfFalse;
    }
    delete m_pIfTrue;
    m_pIfTrue = nullptr;
    m_pIfFalse = nullptr;
}

void ConditionallySequenceSeqItem::Initialize()
{
    bool const outcome = m_condition();
    SequencerItem* const chosen = outcome ? m_pIfTrue : m_pIfFalse;
    // A null choice appends nothing and leaves m_bChosen false, so the first Update finds the
    // sequencer empty and the destructor deletes the unchosen step.
    if (chosen == nullptr) {
        return;
    }
    m_bChosen = true;
    m_Sequencer.AppendItem(chosen);
    SequencerItem*& other = outcome ? m_pIfFalse : m_pIfTrue;
    if (other != chosen) {
        delete other;
    }
    other = nullptr;
}

bool ConditionallySequenceSeqItem::Update(std::uint32_t ms)
{
    m_Sequencer.Update(ms);
    return !m_Sequencer.IsEmpty();
}

}  // namespace kafw
