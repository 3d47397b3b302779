/*
 * Runs the step's stored callable once, at the moment the step starts.
 */
#include "framework/app/FunctionSeqItem.h"

namespace kafw {

FunctionSeqItem::FunctionSeqItem(boost::function<void()> const& function, std::uint32_t id)
    : SequencerItem(id), m_function(function)
{
}

void FunctionSeqItem::Initialize()
{
    m_function();
}

}  // namespace kafw
