// A step that, when it starts, asks a condition and runs one of two steps by
// its answer inside its own sequencer: the chosen step starts in the frame
// this one starts, and this one finishes in the frame the chosen step does.
// The step owns both steps it is given (either may be null); the one not
// chosen is deleted when the choice is made. A null choice finishes at the
// first update.
#pragma once

#include "framework/app/Sequencer.h"
#include "framework/app/SequencerItem.h"

#include <boost/function.hpp>

namespace kafw {

class ConditionallySequenceSeqItem : public SequencerItem {
public:
    ConditionallySequenceSeqItem(boost::function<bool()> const& condition, SequencerItem* ifTrue,
                                 SequencerItem* ifFalse, std::uint32_t id);
    // Deletes both steps when none was chosen; the inner sequencer deletes
    // (and terminates, when started) the chosen one.
    ~ConditionallySequenceSeqItem() override;

    void Initialize() override;
    // Updates the inner sequencer; running while it holds a step.
    bool Update(std::uint32_t ms) override;

    boost::function<bool()> m_condition;
    SequencerItem* m_pIfTrue;   // owned until chosen
    SequencerItem* m_pIfFalse;  // owned until chosen
    Sequencer m_Sequencer;
    bool m_bChosen;

private:
    void DeleteGivenSteps();
};

}  // namespace kafw
