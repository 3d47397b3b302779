/*
 * Initialize asks the condition once each time it runs and calls exactly one callable; an empty
 * boost::function among the three throws boost::bad_function_call when it is called.
 */
#include "framework/app/ConditionalFunctionSeqItem.h"

namespace kafw {

ConditionalFunctionSeqItem::ConditionalFunctionSeqItem(boost::function<bool()> const& condition,
                                                       boost::function<void()> const& ifTrue,
                                                       boost::function<void()> const& ifFalse, std::uint32_t id)
    : SequencerItem(id), m_condition(condition), m_ifTrue(ifTrue), m_ifFalse(ifFalse)
{
}

void ConditionalFunctionSeqItem::Initialize()
{
    if (m_condition()) {
        m_ifTrue();
    } else {
        m_ifFalse();
    }
}

}  // namespace kafw
