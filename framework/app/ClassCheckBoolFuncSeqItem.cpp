/*
 * Update compares the thunk's answer with m_bWanted, ignoring elapsed time.
 */
#include "framework/app/ClassCheckBoolFuncSeqItem.h"

namespace kafw {

bool ClassCheckBoolFuncSeqItem::Update(std::uint32_t)
{
    return m_func(m_pObject) != m_bWanted;
}

}  // namespace kafw
