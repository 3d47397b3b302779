/*
 * Forwards the current-player query to a temporary platform system object.
 */
#include "framework/app/CYOData_pf.h"

#include "platform/RazSystem.h"

namespace kafw {

CYOData_pf::~CYOData_pf() = default;

std::int32_t CYOData_pf::GetCurrentPlayerID()
{
    return RAZ::CSystem().GetCurrentPlayerID();
}

}  // namespace kafw
