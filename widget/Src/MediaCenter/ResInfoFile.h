// The byte layouts of the media store's files, little-endian with nothing
// between fields:
//   resource info file: version (4), count (4), then count items of
//     id (4), type (4), view mode (4) and a tail chosen by the type:
//     0, 3: width, height; 1, 2: length (float bits); 4: version, name;
//     5, 7: width, height, name; 8: name; 6: nothing
//     (a name is a 4-byte length and that many bytes, no terminator);
//   "resid.bin": the bytes 52 49 44 00, then the nine id counters (40 bytes).
// Only the layouts live here; the store decides what the records mean.
#pragma once

#include "widget/Src/MediaCenter/ResInfo.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ResInfoFile {

const std::size_t kHeaderBytes = 8;
const std::size_t kItemHeadBytes = 12;
const std::uint32_t kResIdMagic = 4475218;  // "RID\0"
const std::size_t kResIdFileBytes = 4 + 4 * eRT_Num;
static_assert(kResIdFileBytes == 40, "resid.bin is the magic and nine counters");

enum EParseResult {
    ePR_Complete,        // every item the count names was read
    ePR_TooShort,        // not even the header is there: no items
    ePR_ForeignVersion,  // another version: no items
    ePR_Truncated,       // the data ends inside an item: the items before it
    ePR_DamagedItem,     // an item of no known type, whose extent is unknown: the items before it
};

// Reads the items of a resource info file into items (blank records with the
// stored fields), each tail by the item's own type, and never past size.
// Items of another type than the list's, or with ids no writer gives, are
// read all the same: the store judges them.
EParseResult Parse(std::uint8_t const* data, std::size_t size, std::int32_t version, std::vector<ResInfo>& items);

// The file for a list; each tail follows its record's own type (listType for
// a record of no valid type), so Parse reads back every record.
std::vector<std::uint8_t> Serialize(std::int32_t version, EResType listType, ResInfoList const& list);

// The counters a "resid.bin" holds: each complete value after the magic, at
// most nine; none when the magic is missing.
std::vector<std::uint32_t> ParseResId(std::uint8_t const* data, std::size_t size);
std::vector<std::uint8_t> SerializeResId(std::uint32_t const (&counters)[eRT_Num]);

// The 12 bytes of a protected operation's check file.
const std::size_t kCheckFileBytes = 12;
struct CheckRecord {
    std::int32_t operation;
    std::int32_t type;
    std::int32_t id;
};
std::vector<std::uint8_t> SerializeCheck(CheckRecord const& record);
// False unless size is exactly 12.
bool ParseCheck(std::uint8_t const* data, std::size_t size, CheckRecord& record);

}  // namespace ResInfoFile
