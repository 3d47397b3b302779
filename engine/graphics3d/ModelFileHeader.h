// The 84-byte header of a model file (".mmd"), as read field by field. A
// reference is a byte offset from the start of the file; 0 means none.
#pragma once

#include <cstdint>

namespace ka {

struct ModelFileHeader {
    static constexpr std::uint32_t kSize = 84;
    static constexpr std::uint32_t kMaterialCountOffset = 12;
    static constexpr std::uint32_t kMaterialsOffset = 16;
    static constexpr std::uint32_t kMeshCountOffset = 24;
    static constexpr std::uint32_t kMeshesOffset = 28;
    static constexpr std::uint32_t kSequenceCountOffset = 32;
    static constexpr std::uint32_t kSequencesOffset = 36;
    static constexpr std::uint32_t kKeyFrameCountOffset = 40;
    static constexpr std::uint32_t kKeyFramesOffset = 44;
    static constexpr std::uint32_t kLargestKeyFrameOffset = 48;
    static constexpr std::uint32_t kStaticSizeOffset = 68;
    static constexpr std::uint32_t kStaticEndOffset = 80;

    std::uint32_t m_uMaterialCount;
    std::uint32_t m_uMaterials;  // reference to the 172-byte material records
    std::uint32_t m_uMeshCount;
    std::uint32_t m_uMeshes;  // reference to the 52-byte mesh records
    std::uint32_t m_uSequenceCount;
    std::uint32_t m_uSequences;  // reference to the 60-byte sequence records
    std::uint32_t m_uKeyFrameCount;
    std::uint32_t m_uKeyFrames;        // reference to the 16-byte key-frame records
    std::uint32_t m_uLargestKeyFrame;  // bytes of the largest key-frame data block: one cache slot
    std::uint32_t m_uStaticSize;       // bytes of the static part after the header
    std::uint32_t m_uStaticEnd;        // where the key-frame data blocks begin

    // Reads the header from data, which holds at least kSize bytes.
    static ModelFileHeader Read(std::uint8_t const* data);
};

static_assert(ModelFileHeader::kStaticEndOffset + 4 == ModelFileHeader::kSize, "model file header is 84 bytes");

}  // namespace ka
