// String table: a level file's string-table body, then lookups inside and
// past the table.
#include "framework/level/StringTable.h"
#include "tests/fuzz/FuzzDevice.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    std::istringstream in(std::string(reinterpret_cast<char const*>(data), size));
    kafw::StringTable table;
    // Initialize runs twice on one stream, so the second call reads whatever the first left
    // unread, or meets a stream that has already ended or failed.
    table.Initialize(in);
    table.Initialize(in);
    // The lookups are at 0, at 1, at GetCount() just past the last entry, and at the largest
    // uint32.
    for (std::uint32_t index : {0u, 1u, table.GetCount(), 0xFFFFFFFFu}) {
        table.GetString(index);
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    // The seeds include a second table header after the first, a blank line, a negative count and
    // a count far larger than the lines given.
    return fuzz::TextSeeds({
        "Strings 0 3\nSFX_One\nSFX_Two\nSFX_Three\n",
        "S 7 2\nline one\r\n\r\nT 0 1\nnext\n",
        "S 0 -5\n",
        "S 0 2147483647\nonly\n",
    });
}
