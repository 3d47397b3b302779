/*
 * Turns the first 68 bytes of a world file into a WorldFileHeader by reading every field as
 * little-endian at its fixed offset, so the result does not depend on host byte order or struct
 * layout.
 */
#include "engine/graphics3d/WorldFileHeader.h"

#include "engine/core/LittleEndian.h"

namespace ka {

WorldFileHeader WorldFileHeader::Read(std::uint8_t const* data)
{
    WorldFileHeader header;
    header.m_uMaterialCount = LittleEndian::ReadU32(data + kMaterialCountOffset);
    header.m_uMaterials = LittleEndian::ReadU32(data + kMaterialsOffset);
    // Each axis's three values lie 4 bytes apart inside their vector.
    for (int axis = 0; axis < 3; ++axis) {
        header.m_iTileSize[axis] = LittleEndian::ReadS32(data + kTileSizeOffset + 4 * axis);
        header.m_iOrigin[axis] = LittleEndian::ReadS32(data + kOriginOffset + 4 * axis);
        header.m_uTileCount[axis] = LittleEndian::ReadU32(data + kTileCountOffset + 4 * axis);
    }
    header.m_uTiles = LittleEndian::ReadU32(data + kTilesOffset);
    header.m_uFurtherBlock = LittleEndian::ReadU32(data + kFurtherBlockOffset);
    return header;
}

}  // namespace ka
