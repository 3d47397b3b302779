/*
 * Holds the root type record and the walk up a record's base chain that dynamic_downcast relies
 * on.
 */
#include "engine/core/TypeInfo.h"

namespace ka {

const TypeInfo RTTIBase::typeInfo(0u, nullptr, "RTTIBase");

bool TypeInfo::IsA(TypeInfo const& target) const
{
    // Matches by hash, not by address, so two classes whose names hash alike pass each other's
    // tests.
    for (TypeInfo const* record = this; record != nullptr; record = record->m_pParent) {
        if (record->m_uHash == target.m_uHash) {
            return true;
        }
    }
    return false;
}

TypeInfo const* RTTIBase::GetTypeInfo() const
{
    return &typeInfo;
}

}  // namespace ka
