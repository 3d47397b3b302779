// Reading and checking the records of a loaded model file.
#include "engine/graphics3d/ModelFile.h"

#include "engine/core/LittleEndian.h"
#include "engine/graphics3d/ModelFileHeader.h"

#include <algorithm>

namespace ka {

namespace {

// Arrays of references designated once each (mesh-data arrays of the key
// frames, key arrays of the sequences, sub-mesh arrays of the meshes) cannot
// together hold more entries than the loaded bytes; checking the sum keeps a
// lying file from making the native tables huge.
bool TotalFits(std::uint64_t total, std::uint32_t entrySize, std::uint32_t bytes)
{
    // Computed in 64 bits. Example: 4-byte entries against 4096 loaded bytes allow a total of 1024
    // but not 1025.
    return total * entrySize <= bytes;
}

}  // namespace

// An empty array fits whatever its reference; otherwise the reference must be set and the array
// must end inside the loaded bytes, summed in 64 bits. Example: reference 100, count 3, size 16
// ends at 148, which may not pass m_uDataSize.
bool ModelFile::RecordsFit(std::uint32_t reference, std::uint64_t count, std::uint32_t size) const
{
    if (count == 0) {
        return true;
    }
    return reference != 0 && std::uint64_t{reference} + count * size <= m_uDataSize;
}

// Checks an array of need bytes after masking off the streamed bit; offset 0 means no array and
// always fits, and unstreamed models only need the array inside the loaded bytes.
bool ModelFile::ArrayFits(std::uint32_t reference, std::uint64_t need, KeyFrame const& keyFrame) const
{
    std::uint64_t const offset = reference & ~kStreamedReferenceBit;
    if (offset == 0) {
        return true;
    }
    if (m_uCacheSlots == 0) {
        return offset + need <= m_uDataSize;
    }
    // Streamed: wholly in the static part, or wholly in the key frame's own block.
    if (offset < m_uStaticEnd) {
        // An array starting in the static part may not cross into the blocks: a static end of 1000
        // rejects a 200-byte array at 900.
        return offset + need <= m_uStaticEnd;
    }
    // Otherwise the array must lie in this key frame's own block: a block at 2000 of 500 bytes
    // holds a 300-byte array at 2100 but not one at 1900.
    return offset >= keyFrame.m_uOffset && offset + need <= std::uint64_t{keyFrame.m_uOffset} + keyFrame.m_uSize;
}

// The order matters: sub-meshes check material indices, key frames size arrays from mesh vertex
// counts, and sequence keys point into m_KeyFrames; the && stops at the first failure.
bool ModelFile::FixupStatic(ModelFileHeader const& header)
{
    if (!RecordsFit(header.m_uMaterials, header.m_uMaterialCount, Material::kSize)) {
        return false;
    }
    m_Materials.reserve(header.m_uMaterialCount);
    for (std::uint32_t i = 0; i < header.m_uMaterialCount; ++i) {
        m_Materials.push_back(Material::Read(m_pData.get() + header.m_uMaterials + i * Material::kSize));
    }
    return ReadMeshes(header) && ReadKeyFrames(header) && ReadSequences(header);
}

// Two passes: sub-mesh counts are summed first so m_SubMeshes is reserved exactly, because each
// mesh keeps a pointer into it taken before its sub-meshes are pushed, and a reallocation would
// leave earlier pointers dangling.
bool ModelFile::ReadMeshes(ModelFileHeader const& header)
{
    if (!RecordsFit(header.m_uMeshes, header.m_uMeshCount, ModelMesh::kSize)) {
        return false;
    }
    std::uint8_t const* const data = m_pData.get();
    std::uint64_t totalSubMeshes = 0;
    for (std::uint32_t i = 0; i < header.m_uMeshCount; ++i) {
        totalSubMeshes += LittleEndian::ReadU32(data + header.m_uMeshes + i * ModelMesh::kSize +
                                                ModelMesh::kSubMeshCountOffset);
    }
    if (!TotalFits(totalSubMeshes, ModelSubMesh::kSize, m_uDataSize)) {
        return false;
    }
    m_SubMeshes.reserve(static_cast<std::size_t>(totalSubMeshes));
    m_Meshes.reserve(header.m_uMeshCount);
    for (std::uint32_t i = 0; i < header.m_uMeshCount; ++i) {
        std::uint8_t const* const record = data + header.m_uMeshes + i * ModelMesh::kSize;
        std::uint32_t const subMeshCount = LittleEndian::ReadU32(record + ModelMesh::kSubMeshCountOffset);
        std::uint32_t const subMeshes = LittleEndian::ReadU32(record + ModelMesh::kSubMeshesOffset);
        if (!RecordsFit(subMeshes, subMeshCount, ModelSubMesh::kSize)) {
            return false;
        }
        // Points at the slot where this mesh's first sub-mesh is about to be pushed; the vertex
        // and texture-coordinate counts grow from 0 below.
        ModelMesh mesh{subMeshCount, m_SubMeshes.data() + m_SubMeshes.size(), 0, 0};
        for (std::uint32_t s = 0; s < subMeshCount; ++s) {
            std::uint8_t const* const at = data + subMeshes + s * ModelSubMesh::kSize;
            std::uint32_t const triangleCount = LittleEndian::ReadU32(at + ModelSubMesh::kTriangleCountOffset);
            std::uint32_t const triangles = LittleEndian::ReadU32(at + ModelSubMesh::kTrianglesOffset);
            std::uint32_t const materialIndex = LittleEndian::ReadU32(at + ModelSubMesh::kMaterialIndexOffset);
            // The material must exist and the triangle array must be in the loaded bytes before
            // any triangle is read.
            if (materialIndex >= header.m_uMaterialCount ||
                !RecordsFit(triangles, triangleCount, ModelSubMesh::kTriangleSize)) {
                return false;
            }
            ModelSubMesh const subMesh{triangleCount, triangleCount != 0 ? data + triangles : nullptr, materialIndex};
            for (std::uint32_t t = 0; t < triangleCount; ++t) {
                ModelTriangle const triangle = subMesh.GetTriangle(t);
                for (int corner = 0; corner < 3; ++corner) {
                    // Counts become the highest index any corner uses plus one: corners 0, 5 and 2
                    // give a vertex count of 6.
                    mesh.m_uVertexCount = std::max<std::uint32_t>(mesh.m_uVertexCount, triangle.m_uVertex[corner] + 1u);
                    mesh.m_uTexCoordCount
                        = std::max<std::uint32_t>(mesh.m_uTexCoordCount, triangle.m_uTexCoord[corner] + 1u);
                }
            }
            m_SubMeshes.push_back(subMesh);
        }
        m_Meshes.push_back(mesh);
    }
    return true;
}

// Fails before anything is allocated if the records, or the key-frame by mesh table of 4-byte
// entries, would outgrow the loaded bytes.
bool ModelFile::ReadKeyFrames(ModelFileHeader const& header)
{
    std::uint32_t const meshCount = header.m_uMeshCount;
    if (!RecordsFit(header.m_uKeyFrames, header.m_uKeyFrameCount, KeyFrame::kSize) ||
        !TotalFits(std::uint64_t{header.m_uKeyFrameCount} * meshCount, 4, m_uDataSize)) {
        return false;
    }
    std::uint8_t const* const data = m_pData.get();
    m_KeyFrames.reserve(header.m_uKeyFrameCount);
    // Row k, meshCount entries long, holds key frame k's render data per mesh, null where the file
    // gives none.
    m_MeshDataTable.assign(std::size_t{header.m_uKeyFrameCount} * meshCount, nullptr);
    // At most one record is pushed per table entry, so m_MeshData never reallocates and the
    // pointers stored in the table stay valid.
    m_MeshData.reserve(m_MeshDataTable.size());
    for (std::uint32_t k = 0; k < header.m_uKeyFrameCount; ++k) {
        std::uint8_t const* const record = data + header.m_uKeyFrames + k * KeyFrame::kSize;
        KeyFrame keyFrame{LittleEndian::ReadU32(record + KeyFrame::kBlockSizeOffset),
                          LittleEndian::ReadU32(record + KeyFrame::kBlockOffsetOffset),
                          m_MeshDataTable.data() + std::size_t{k} * meshCount};
        // Blocks are checked against the whole file size rather than m_uDataSize, in 64 bits.
        if (std::uint64_t{keyFrame.m_uOffset} + keyFrame.m_uSize > m_uFileSize) {
            return false;
        }
        // A streamed block must fit one cache slot and begin at or after the end of the static
        // part.
        if (m_uCacheSlots != 0 && (keyFrame.m_uSize > m_uLargestKeyFrame || keyFrame.m_uOffset < m_uStaticEnd)) {
            return false;
        }
        std::uint32_t const meshData = LittleEndian::ReadU32(record + KeyFrame::kMeshDataOffset);
        if (meshData != 0) {
            if (!RecordsFit(meshData, meshCount, 4)) {
                return false;
            }
            for (std::uint32_t m = 0; m < meshCount; ++m) {
                std::uint32_t const entry = LittleEndian::ReadU32(data + meshData + m * 4);
                if (entry == 0) {
                    continue;
                }
                // The record itself must be in the loaded bytes; only the arrays it refers to may
                // sit in the key frame's block.
                if (!RecordsFit(entry, 1, MeshRenderData::kSize)) {
                    return false;
                }
                MeshRenderData const record = MeshRenderData::Read(data + entry);
                ModelMesh const& mesh = m_Meshes[m];
                // Vertex and colour arrays share one size: vertex count times kVertexSize.
                std::uint64_t const vertexBytes = std::uint64_t{mesh.m_uVertexCount} * MeshRenderData::kVertexSize;
                if (!ArrayFits(record.m_uVertices, vertexBytes, keyFrame) ||
                    !ArrayFits(record.m_uColours, vertexBytes, keyFrame) ||
                    !ArrayFits(record.m_uTexCoords, std::uint64_t{mesh.m_uTexCoordCount} * MeshRenderData::kTexCoordSize,
                               keyFrame)) {
                    return false;
                }
                m_MeshData.push_back(record);
                m_MeshDataTable[std::size_t{k} * meshCount + m] = &m_MeshData.back();
            }
        }
        m_KeyFrames.push_back(keyFrame);
    }
    // Only streamed models need disjoint blocks.
    return m_uCacheSlots == 0 || !BlocksOverlap();
}

// Sorting by offset, then size, puts overlapping blocks next to each other, so only neighbours are
// compared; identical blocks count as one. Example: 100+50 and 140+20 overlap since 150 > 140,
// while 100+50 and 150+10 do not.
bool ModelFile::BlocksOverlap() const
{
    // A streamed array is found through whichever slot's block contains it:
    // blocks must be the same or apart for that slot to be its own block.
    std::vector<KeyFrame const*> blocks;
    blocks.reserve(m_KeyFrames.size());
    for (KeyFrame const& keyFrame : m_KeyFrames) {
        if (keyFrame.m_uSize != 0) {
            blocks.push_back(&keyFrame);
        }
    }
    std::sort(blocks.begin(), blocks.end(), [](KeyFrame const* a, KeyFrame const* b) {
        return a->m_uOffset != b->m_uOffset ? a->m_uOffset < b->m_uOffset : a->m_uSize < b->m_uSize;
    });
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        KeyFrame const& before = *blocks[i - 1];
        KeyFrame const& after = *blocks[i];
        bool const same = before.m_uOffset == after.m_uOffset && before.m_uSize == after.m_uSize;
        if (!same && std::uint64_t{before.m_uOffset} + before.m_uSize > after.m_uOffset) {
            return true;
        }
    }
    return false;
}

// Same two-pass pattern as ReadMeshes: keys are counted first so m_SequenceKeys is reserved
// exactly and each sequence's pointer to its first key stays valid.
bool ModelFile::ReadSequences(ModelFileHeader const& header)
{
    if (!RecordsFit(header.m_uSequences, header.m_uSequenceCount, Sequence::kSize)) {
        return false;
    }
    std::uint8_t const* const data = m_pData.get();
    std::uint64_t totalKeys = 0;
    for (std::uint32_t i = 0; i < header.m_uSequenceCount; ++i) {
        totalKeys += LittleEndian::ReadU32(data + header.m_uSequences + i * Sequence::kSize + Sequence::kKeyCountOffset);
    }
    if (!TotalFits(totalKeys, 4, m_uDataSize)) {
        return false;
    }
    m_SequenceKeys.reserve(static_cast<std::size_t>(totalKeys));
    m_Sequences.reserve(header.m_uSequenceCount);
    for (std::uint32_t i = 0; i < header.m_uSequenceCount; ++i) {
        std::uint8_t const* const record = data + header.m_uSequences + i * Sequence::kSize;
        // The rate is a signed raw 16.16 value; any nonzero loop byte means loop.
        Sequence sequence{LittleEndian::ReadU32(record + Sequence::kNameHashOffset),
                          FixedPoint<long, 16u>::FromRaw(LittleEndian::ReadS32(record + Sequence::kFrameRateOffset)),
                          LittleEndian::ReadU32(record + Sequence::kFramesPerKeyOffset),
                          LittleEndian::ReadU32(record + Sequence::kKeyCountOffset),
                          m_SequenceKeys.data() + m_SequenceKeys.size(),
                          record[Sequence::kLoopOffset] != 0};
        std::uint32_t const keys = LittleEndian::ReadU32(record + Sequence::kKeysOffset);
        if (!RecordsFit(keys, sequence.m_uKeyCount, 4)) {
            return false;
        }
        for (std::uint32_t k = 0; k < sequence.m_uKeyCount; ++k) {
            // Each key designates one record of the key-frame array.
            std::uint32_t const key = LittleEndian::ReadU32(data + keys + k * 4);
            // Turns a file offset into a record index; the test below rejects offsets before the
            // array, off a record boundary or past the last record. Example: m_uKeyFrames + 3 ×
            // KeyFrame::kSize gives index 3.
            std::uint32_t const index = (key - header.m_uKeyFrames) / KeyFrame::kSize;
            if (key < header.m_uKeyFrames || (key - header.m_uKeyFrames) % KeyFrame::kSize != 0 ||
                index >= m_KeyFrames.size()) {
                return false;
            }
            // m_KeyFrames was filled by ReadKeyFrames before this runs and does not grow here, so
            // these pointers stay put.
            m_SequenceKeys.push_back(&m_KeyFrames[index]);
        }
        m_Sequences.push_back(sequence);
    }
    return true;
}

}  // namespace ka
