// Test helper: the stand-in's learning log as type-then-fields rows, for
// whole-log comparisons.
#pragma once

#include "platform/control/PlatformControl.h"

#include <string>
#include <vector>

namespace apptest {

using Fields = std::vector<std::string>;

inline std::vector<Fields> LogRows()
{
    std::vector<Fields> rows;
    for (PlatformControl::LogRecord const& record : PlatformControl::GetLearningLog()) {
        Fields row{record.type};
        row.insert(row.end(), record.fields.begin(), record.fields.end());
        rows.push_back(row);
    }
    return rows;
}

}  // namespace apptest
