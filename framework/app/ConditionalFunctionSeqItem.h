// A step that, when it starts, asks a condition and calls one of two
// callables by its answer, then finishes in that frame. All three are copied
// into the step and must be set.
#pragma once

#include "framework/app/SequencerItem.h"

#include <boost/function.hpp>

namespace kafw {

class ConditionalFunctionSeqItem : public SequencerItem {
public:
    ConditionalFunctionSeqItem(boost::function<bool()> const& condition, boost::function<void()> const& ifTrue,
                               boost::function<void()> const& ifFalse, std::uint32_t id);

    void Initialize() override;

    boost::function<bool()> m_condition;
    boost::function<void()> m_ifTrue;
    boost::function<void()> m_ifFalse;
};

}  // namespace kafw
