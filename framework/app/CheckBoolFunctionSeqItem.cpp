/*
 * Update ignores the elapsed time and returns the test's negated answer, its only work.
 */
#include "framework/app/CheckBoolFunctionSeqItem.h"

namespace kafw {

CheckBoolFunctionSeqItem::CheckBoolFunctionSeqItem(boost::function<bool()> const& test, std::uint32_t id)
    : SequencerItem(id), m_test(test)
{
}

bool CheckBoolFunctionSeqItem::Update(std::uint32_t)
{
    return !m_test();
}

}  // namespace kafw
