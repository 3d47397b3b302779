/*
 * Forwards the profile query and each record to the platform log file's single instance, fetching
 * that instance on every call.
 */
#include "framework/app/Logger_pf.h"

#include "platform/LogFile.h"

namespace kafw {

Logger_pf::~Logger_pf() = default;

bool Logger_pf::IsProfileSet() const
{
    return CLogFile::Instance()->IsProfileSet();
}

void Logger_pf::Append(CLogData const& record) const
{
    CLogFile::Instance()->Append(record);
}

}  // namespace kafw
