// One word of a spelling word list, as the word list keeps it and as the
// store file "CYOData.bin" holds it: a 128-byte little-endian record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kafw {

struct CYOStoreData {
    static const std::size_t kWordBytes = 15;
    static const std::size_t kAudioBytes = 100;
    // Offsets and size of the file record.
    static const std::size_t kWordOffset = 0;
    static const std::size_t kAudioOffset = 15;
    static const std::size_t kReservedOffset = 115;
    static const std::size_t kIndexOffset = 116;
    static const std::size_t kCountOffset = 120;
    static const std::size_t kStatusOffset = 124;
    static const std::size_t kSize = 128;

    // All zero.
    CYOStoreData();

    // Copies at most the field's width of bytes, zero-padded like strncpy: a
    // text of the full width or longer keeps no terminator.
    void SetWord(std::string const& text);
    void SetAudio(std::string const& text);
    // The field's text up to its first NUL, never past the field.
    std::string GetWord() const;
    std::string GetAudio() const;

    // Whether word and audio match those of other, each compared up to its
    // first NUL and at most over the field's width.
    bool SameTexts(CYOStoreData const& other) const;

    // The record's bytes at data (kSize of them), field by field.
    void Write(std::uint8_t* data) const;
    static CYOStoreData Read(std::uint8_t const* data);

    char m_word[kWordBytes];    // not terminated when the word fills it
    char m_audio[kAudioBytes];  // likewise
    std::uint8_t m_uReserved;   // kept as read; compared by nothing
    std::uint32_t m_uIndex;     // position in the platform's list
    std::uint32_t m_uCorrectCount;  // correct spellings so far
    std::uint32_t m_uStatus;    // the platform's status: 0 not mastered, 1 mastered
};

static_assert(CYOStoreData::kAudioOffset == CYOStoreData::kWordOffset + CYOStoreData::kWordBytes, "audio follows word");
static_assert(CYOStoreData::kReservedOffset == CYOStoreData::kAudioOffset + CYOStoreData::kAudioBytes,
              "reserved byte follows audio");
static_assert(CYOStoreData::kStatusOffset + 4 == CYOStoreData::kSize, "a store record is 128 bytes");

}  // namespace kafw
