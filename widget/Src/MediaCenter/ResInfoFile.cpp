/*
 * Turns the media store's record files to and from bytes: Parse and Serialize handle the resource
 * info file, ParseResId and SerializeResId the id counter file, and SerializeCheck and ParseCheck
 * the 12-byte check file. Every field is read through RecordReader and written through the
 * PutRecord helpers. ReadTail and WriteTail hold the per-type tail table and must stay in step:
 * Parse picks each tail by the type it has just read, so a mismatch shifts every later item. Parse
 * stops at the first item it cannot read and keeps the items before it.
 */
#include "widget/Src/MediaCenter/ResInfoFile.h"

#include "widget/Src/MediaCenter/RecordBytes.h"

#include <cstring>

namespace ResInfoFile {

namespace {

typedef RecordReader Reader;

void PutUInt(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutRecordUInt(out, value);
}

void PutInt(std::vector<std::uint8_t>& out, std::int32_t value)
{
    // A negative value is stored as its two's-complement bits, so an id of -1 is written as
    // 0xFFFFFFFF.
    PutUInt(out, static_cast<std::uint32_t>(value));
}

void PutName(std::vector<std::uint8_t>& out, std::string const& name)
{
    PutRecordName(out, name);
}

// Fills only the fields the item's type carries and returns false once the reader runs out; type 6
// reads nothing and succeeds, as WriteTail writes nothing for it.
bool ReadTail(Reader& reader, ResInfo& record)
{
    switch (record.mResType) {
    case eRT_Photo:
    case eRT_Art:
        return reader.Int(record.mImgWidth) && reader.Int(record.mImgHeight);
    case eRT_Audio:
    case eRT_Video:
        return reader.Float(record.mLength);
    case eRT_ScrapBook:
        return reader.Int(record.mVersion) && reader.Name(record.mResName);
    case eRT_UnSharePhoto:
    case eRT_SpecificFolderArt:
        return reader.Int(record.mImgWidth) && reader.Int(record.mImgHeight) && reader.Name(record.mResName);
    case eRT_SpecificFolderAudio:
        return reader.Name(record.mResName);
    default:
        return true;
    }
}

// Must write exactly what ReadTail reads for the same type, field for field and in the same order.
void WriteTail(std::vector<std::uint8_t>& out, EResType tailType, ResInfo const& record)
{
    std::uint32_t lengthBits;
    switch (tailType) {
    case eRT_Photo:
    case eRT_Art:
        PutInt(out, record.mImgWidth);
        PutInt(out, record.mImgHeight);
        break;
    case eRT_Audio:
    case eRT_Video:
        // memcpy copies the float's bit pattern into an integer, so 1.0f is written as 0x3F800000.
        std::memcpy(&lengthBits, &record.mLength, sizeof lengthBits);
        PutUInt(out, lengthBits);
        break;
    case eRT_ScrapBook:
        PutInt(out, record.mVersion);
        PutName(out, record.mResName);
        break;
    case eRT_UnSharePhoto:
    case eRT_SpecificFolderArt:
        PutInt(out, record.mImgWidth);
        PutInt(out, record.mImgHeight);
        PutName(out, record.mResName);
        break;
    case eRT_SpecificFolderAudio:
        PutName(out, record.mResName);
        break;
    default:
        break;
    }
}

}  // namespace

// Appends to items without clearing it, so on any failure the items read before it stay in the
// vector; the version is checked before the count is read.
EParseResult Parse(std::uint8_t const* data, std::size_t size, std::int32_t version, std::vector<ResInfo>& items)
{
    Reader reader(data, size);
    std::int32_t fileVersion;
    std::int32_t count;
    if (!reader.Int(fileVersion)) {
        return ePR_TooShort;
    }
    if (fileVersion != version) {
        return ePR_ForeignVersion;
    }
    if (!reader.Int(count)) {
        return ePR_TooShort;
    }
    // A negative count runs no iterations and returns ePR_Complete with no items; a count larger
    // than the data ends with ePR_Truncated.
    for (std::int32_t index = 0; index < count; ++index) {
        // A fresh blank record for each item, so fields its tail does not carry keep their
        // defaults.
        ResInfo record;
        std::int32_t type;
        if (!reader.Int(record.mResID) || !reader.Int(type) || !reader.Int(record.mViewMode)) {
            return ePR_Truncated;
        }
        // Checked before the cast: an unknown type's tail length is unknown, so reading cannot go
        // on.
        if (!IsValidResType(type)) {
            return ePR_DamagedItem;
        }
        record.mResType = static_cast<EResType>(type);
        if (!ReadTail(reader, record)) {
            return ePR_Truncated;
        }
        // Moved rather than copied; the record holds no buffers here.
        items.push_back(std::move(record));
    }
    return ePR_Complete;
}

std::vector<std::uint8_t> Serialize(std::int32_t version, EResType listType, ResInfoList const& list)
{
    std::vector<std::uint8_t> out;
    PutInt(out, version);
    PutInt(out, static_cast<std::int32_t>(list.size()));
    for (ResInfo const& record : list) {
        // Item head in the order Parse reads it: id, type, view mode.
        PutInt(out, record.mResID);
        PutInt(out, record.mResType);
        PutInt(out, record.mViewMode);
        // By the record's own type, as the reader takes it: a record of
        // another type read from a shared list is saved readable again.
        WriteTail(out, IsValidResType(record.mResType) ? record.mResType : listType, record);
    }
    return out;
}

// Returns fewer than nine counters when the data is short, so a 24-byte file gives the magic and
// five counters; a trailing partial value is dropped, and the caller must check the count.
std::vector<std::uint32_t> ParseResId(std::uint8_t const* data, std::size_t size)
{
    std::vector<std::uint32_t> counters;
    Reader reader(data, size);
    std::uint32_t magic;
    if (!reader.UInt(magic) || magic != kResIdMagic) {
        return counters;
    }
    std::uint32_t value;
    // Stops at nine, so any bytes after the ninth counter are ignored.
    while (counters.size() < static_cast<std::size_t>(eRT_Num) && reader.UInt(value)) {
        counters.push_back(value);
    }
    return counters;
}

// The array reference fixes the count at nine at compile time, so the output is always 40 bytes.
std::vector<std::uint8_t> SerializeResId(std::uint32_t const (&counters)[eRT_Num])
{
    std::vector<std::uint8_t> out;
    PutUInt(out, kResIdMagic);
    for (std::uint32_t counter : counters) {
        PutUInt(out, counter);
    }
    return out;
}

std::vector<std::uint8_t> SerializeCheck(CheckRecord const& record)
{
    std::vector<std::uint8_t> out;
    PutInt(out, record.operation);
    PutInt(out, record.type);
    PutInt(out, record.id);
    return out;
}

bool ParseCheck(std::uint8_t const* data, std::size_t size, CheckRecord& record)
{
    // The size is checked first, so a 13-byte file is rejected even though its first 12 bytes
    // would parse.
    if (size != kCheckFileBytes) {
        return false;
    }
    Reader reader(data, size);
    return reader.Int(record.operation) && reader.Int(record.type) && reader.Int(record.id);
}

}  // namespace ResInfoFile
