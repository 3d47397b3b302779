/*
 * Reads and writes the package-state file with RecordReader and the PutRecord helpers, so
 * Serialize's output is what Parse reads back.
 */
#include "widget/Src/MediaCenter/MdlStateFile.h"

#include "widget/Src/MediaCenter/MicroMod.h"
#include "widget/Src/MediaCenter/RecordBytes.h"

namespace MdlStateFile {

bool Parse(std::uint8_t const* data, std::size_t size, std::vector<Record>& records)
{
    // Cleared first, so the records given on failure come from this file only.
    records.clear();
    RecordReader reader(data, size);
    std::uint32_t count = 0;
    if (!reader.UInt(count)) {
        return false;
    }
    // The count is checked against the bytes, record by record, never trusted for a reservation.
    for (std::uint32_t i = 0; i < count; ++i) {
        Record record;
        // A record that ends early or carries an over-long name stops parsing with false; records
        // already read stay in the list.
        if (!reader.Name(record.packageId, kMaxNameBytes) || !reader.Int(record.state)) {
            return false;
        }
        records.push_back(record);
    }
    return true;
}

std::vector<std::uint8_t> Serialize(std::vector<MicroMod*> const& mods)
{
    std::vector<std::uint8_t> out;
    PutRecordUInt(out, static_cast<std::uint32_t>(mods.size()));
    for (MicroMod const* mod : mods) {
        PutRecordName(out, mod->mPackageId);
        // The state's bits go out as an unsigned word and come back through Int.
        PutRecordUInt(out, static_cast<std::uint32_t>(mod->mState));
    }
    return out;
}

}  // namespace MdlStateFile
