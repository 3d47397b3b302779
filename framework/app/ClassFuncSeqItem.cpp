/*
 * Update returns false after its one call, the value that ends the step.
 */
#include "framework/app/ClassFuncSeqItem.h"

namespace kafw {

bool ClassFuncSeqItem::Update(std::uint32_t)
{
    m_func(m_pObject);
    return false;
}

}  // namespace kafw
