/*
 * Decodes the model file header by reading each count and reference as a little-endian 32-bit
 * value at its fixed offset; bytes at other offsets are not read.
 */
#include "engine/graphics3d/ModelFileHeader.h"

#include "engine/core/LittleEndian.h"

namespace ka {

ModelFileHeader ModelFileHeader::Read(std::uint8_t const* data)
{
    // Every field is assigned below, so none is left unset.
    ModelFileHeader header;
    header.m_uMaterialCount = LittleEndian::ReadU32(data + kMaterialCountOffset);
    header.m_uMaterials = LittleEndian::ReadU32(data + kMaterialsOffset);
    header.m_uMeshCount = LittleEndian::ReadU32(data + kMeshCountOffset);
    header.m_uMeshes = LittleEndian::ReadU32(data + kMeshesOffset);
    header.m_uSequenceCount = LittleEndian::ReadU32(data + kSequenceCountOffset);
    header.m_uSequences = LittleEndian::ReadU32(data + kSequencesOffset);
    header.m_uKeyFrameCount = LittleEndian::ReadU32(data + kKeyFrameCountOffset);
    header.m_uKeyFrames = LittleEndian::ReadU32(data + kKeyFramesOffset);
    header.m_uLargestKeyFrame = LittleEndian::ReadU32(data + kLargestKeyFrameOffset);
    header.m_uStaticSize = LittleEndian::ReadU32(data + kStaticSizeOffset);
    header.m_uStaticEnd = LittleEndian::ReadU32(data + kStaticEndOffset);
    return header;
}

}  // namespace ka
