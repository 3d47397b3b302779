// The texts of a level file's "StringTable" chunks, found by index (level
// entries refer to sound names and the like by number).
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace kafw {

class StringTable {
public:
    // Reads a string-table body: name and a number (both unused), the line
    // count, the line feed after it, then that many lines without their
    // carriage returns and line feeds. The new lines go in front of those
    // already held. A negative count, or fewer lines than the count, is
    // refused with a debug line and leaves the table as it was.
    void Initialize(std::istream& in);

    // The string at index; an empty string (and a debug line) past the table.
    std::string const& GetString(std::uint32_t index) const;
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_Strings.size()); }

private:
    std::vector<std::string> m_Strings;
};

}  // namespace kafw
