#include "framework/level/StringTable.h"

#include "engine/core/AutomationPrintf.h"

#include <algorithm>

namespace kafw {

void StringTable::Initialize(std::istream& in)
{
    std::string name;
    std::uint32_t unused = 0;
    std::int32_t count = 0;
    if (!(in >> name >> unused >> count)) {
        ka::AutomationPrintf("StringTable: unreadable string-table header");
        return;
    }
    if (count < 0) {
        ka::AutomationPrintf("StringTable: %s has a negative line count %d", name.c_str(), static_cast<int>(count));
        return;
    }
    in.get();  // the line feed that ends the count's line
    // Lines are collected one by one, so a count larger than the text costs
    // no more than the text itself.
    std::vector<std::string> lines;
    std::string line;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!std::getline(in, line)) {
            ka::AutomationPrintf("StringTable: %s holds %d of %d lines", name.c_str(), static_cast<int>(i),
                                 static_cast<int>(count));
            return;
        }
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }),
                   line.end());
        lines.push_back(line);
    }
    m_Strings.insert(m_Strings.begin(), lines.begin(), lines.end());
}

std::string const& StringTable::GetString(std::uint32_t index) const
{
    static std::string const kEmpty;
    if (index >= m_Strings.size()) {
        ka::AutomationPrintf("StringTable: no string %u in a table of %u", index,
                             static_cast<unsigned>(m_Strings.size()));
        return kEmpty;
    }
    return m_Strings[index];
}

}  // namespace kafw
