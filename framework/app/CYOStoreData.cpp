/*
 * Converts one word record between its in-memory fields and the 128-byte file layout. The two text
 * fields are fixed-width char arrays that are filled by a shared zero-padding copy and read back
 * through RecordBytes up to the first NUL. Write and Read move each field to or from its own
 * offset, so the two must use the same offsets for a record to round-trip.
 */
#include "framework/app/CYOStoreData.h"

#include "framework/app/RecordBytes.h"

#include <cstring>

namespace kafw {

namespace {

void CopyField(char* field, std::size_t width, std::string const& text)
{
    // Zeroing first pads the unused tail, so a short text ends in NULs and nothing from an earlier
    // text remains; for example, "cat" in the 15-byte word field leaves 12 zero bytes.
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), text.size() < width ? text.size() : width);
}

std::string FieldText(char const* field, std::size_t width)
{
    return RecordBytes::GetCString(reinterpret_cast<std::uint8_t const*>(field), 0, width);
}

}  // namespace

CYOStoreData::CYOStoreData() : m_word(), m_audio(), m_uReserved(0), m_uIndex(0), m_uCorrectCount(0), m_uStatus(0) {}

void CYOStoreData::SetWord(std::string const& text)
{
    CopyField(m_word, kWordBytes, text);
}

void CYOStoreData::SetAudio(std::string const& text)
{
    CopyField(m_audio, kAudioBytes, text);
}

std::string CYOStoreData::GetWord() const
{
    return FieldText(m_word, kWordBytes);
}

std::string CYOStoreData::GetAudio() const
{
    return FieldText(m_audio, kAudioBytes);
}

bool CYOStoreData::SameTexts(CYOStoreData const& other) const
{
    // strncmp stops at the first NUL or at the width, so full-width fields with no terminator are
    // still compared only within bounds.
    return std::strncmp(m_word, other.m_word, kWordBytes) == 0 &&
           std::strncmp(m_audio, other.m_audio, kAudioBytes) == 0;
}

void CYOStoreData::Write(std::uint8_t* data) const
{
    std::memcpy(data + kWordOffset, m_word, kWordBytes);
    std::memcpy(data + kAudioOffset, m_audio, kAudioBytes);
    RecordBytes::SetU8(data, kReservedOffset, m_uReserved);
    RecordBytes::SetU32(data, kIndexOffset, m_uIndex);
    RecordBytes::SetU32(data, kCountOffset, m_uCorrectCount);
    RecordBytes::SetU32(data, kStatusOffset, m_uStatus);
}

CYOStoreData CYOStoreData::Read(std::uint8_t const* data)
{
    CYOStoreData record;
    std::memcpy(record.m_word, data + kWordOffset, kWordBytes);
    std::memcpy(record.m_audio, data + kAudioOffset, kAudioBytes);
    record.m_uReserved = RecordBytes::GetU8(data, kReservedOffset);
    record.m_uIndex = RecordBytes::GetU32(data, kIndexOffset);
    record.m_uCorrectCount = RecordBytes::GetU32(data, kCountOffset);
    record.m_uStatus = RecordBytes::GetU32(data, kStatusOffset);
    return record;
}

}  // namespace kafw
