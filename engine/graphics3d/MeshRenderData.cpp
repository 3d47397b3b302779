/*
 * Decodes one 60-byte mesh key-frame record from its little-endian bytes: four vectors of raw
 * 16.16 values, then three array references kept exactly as stored.
 */
#include "engine/graphics3d/MeshRenderData.h"

namespace ka {

namespace {

Vector3 ReadVector(std::uint8_t const* at)
{
    // x, y and z are three consecutive signed words, 12 bytes per vector, so scale at 0 ends where
    // translation at 12 begins.
    return Vector3(Vector3::Scalar::FromRaw(LittleEndian::ReadS32(at)),
                   Vector3::Scalar::FromRaw(LittleEndian::ReadS32(at + 4)),
                   Vector3::Scalar::FromRaw(LittleEndian::ReadS32(at + 8)));
}

}  // namespace

MeshRenderData MeshRenderData::Read(std::uint8_t const* data)
{
    MeshRenderData record;
    record.m_Scale = ReadVector(data + kScaleOffset);
    record.m_Translation = ReadVector(data + kTranslationOffset);
    record.m_Minimum = ReadVector(data + kMinimumOffset);
    record.m_Maximum = ReadVector(data + kMaximumOffset);
    // The references are copied unresolved, bit 31 included, and are turned into pointers later
    // with FixupPointer.
    record.m_uVertices = LittleEndian::ReadU32(data + kVerticesOffset);
    record.m_uColours = LittleEndian::ReadU32(data + kColoursOffset);
    record.m_uTexCoords = LittleEndian::ReadU32(data + kTexCoordsOffset);
    return record;
}

}  // namespace ka
