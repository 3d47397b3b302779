// One model file (".mmd") in memory: materials, meshes of sub-meshes, key
// frames and sequences, shared by every instance that plays it. Loaded whole,
// or streamed: then only the static part (header and records) is read, and
// key-frame data blocks come in on demand into a fixed number of cache slots.
//
// The file refers to its records by 32-bit offsets. Records are read field by
// field into native ones that point at each other; the vertex, colour and
// texture-coordinate arrays stay in the loaded bytes (or a cache slot) and are
// resolved through FixupPointer. Every count, reference, index and size is
// checked against the bytes there when the model loads; a model that fails
// any check loads empty. Nothing is printed. Main thread only.
#pragma once

#include "engine/core/NoCopy.h"
#include "engine/graphics3d/FileFrame.h"
#include "engine/graphics3d/KeyFrame.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/MeshRenderData.h"
#include "engine/graphics3d/ModelMesh.h"
#include "engine/graphics3d/ModelSubMesh.h"
#include "engine/graphics3d/Sequence.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ka {

struct ModelFileHeader;

class ModelFile : public NoCopy {
public:
    // A reference with this bit set is an offset into the file that may lie in
    // a key-frame block (how a file meant for streaming marks its arrays).
    static constexpr std::uint32_t kStreamedReferenceBit = 0x80000000u;

    // Loads path with cacheSlots key-frame slots (0: whole).
    ModelFile(std::string const& path, std::uint32_t cacheSlots);
    ~ModelFile() override;

    // Names the model after path and its hash, and reads it: whole when the
    // key frames do not outnumber the cache slots (the slot count becomes 0),
    // else streamed. A file that does not open or fails a check leaves the
    // model without data. The file stays open until Unload.
    void Load(std::string const& path);
    // Drops the data, the records, the slots, and closes the file; keeps the
    // name and the hash.
    void Unload();

    void AddRef();
    // One reference less: true while references remain. Frees nothing.
    bool Release();

    // The bytes a stored reference designates (bit 31 ignored): in the loaded
    // bytes, or in the cache slot holding its block. Null for 0, for an offset
    // outside the loaded bytes, or for a block no slot holds.
    std::uint8_t const* FixupPointer(std::uint32_t reference) const;
    // For byte records (Vertex).
    template <typename T>
    T const* FixupPointer(std::uint32_t reference) const
    {
        static_assert(alignof(T) == 1, "only byte records are used in place");
        return reinterpret_cast<T const*>(FixupPointer(reference));
    }

    // Looks the block at offset up in the cache: true with slot set to the
    // slot that holds it; else false with slot the last free slot, or null
    // when every slot is in use (or the model has none).
    bool FindFrame(std::uint32_t offset, FileFrame*& slot);
    // Takes one reference on the slot of a key frame's block, reading it into
    // a free slot on a miss; nothing when no slot is free, on a whole model,
    // or for a key frame of another model.
    void LoadKeyFrame(KeyFrame const* keyFrame);
    // Gives one reference back; the block stays in its slot.
    void ReleaseKeyFrame(KeyFrame const* keyFrame);

    bool HasData() const { return m_pData != nullptr; }
    std::string const& GetName() const { return m_strName; }
    std::uint32_t GetNameHash() const { return m_uNameHash; }
    std::uint32_t GetRefCount() const { return m_uRefCount; }
    std::uint32_t GetCacheSlotCount() const { return m_uCacheSlots; }
    FileFrame const* GetSlots() const { return m_Slots.data(); }
    std::uint32_t GetLargestKeyFrameSize() const { return m_uLargestKeyFrame; }

    std::uint32_t GetMaterialCount() const { return static_cast<std::uint32_t>(m_Materials.size()); }
    Material* GetMaterial(std::uint32_t index) { return &m_Materials[index]; }
    Material const* GetMaterial(std::uint32_t index) const { return &m_Materials[index]; }
    std::uint32_t GetMeshCount() const { return static_cast<std::uint32_t>(m_Meshes.size()); }
    ModelMesh const* GetMesh(std::uint32_t index) const { return &m_Meshes[index]; }
    std::uint32_t GetKeyFrameCount() const { return static_cast<std::uint32_t>(m_KeyFrames.size()); }
    KeyFrame const* GetKeyFrame(std::uint32_t index) const { return &m_KeyFrames[index]; }
    std::uint32_t GetSequenceCount() const { return static_cast<std::uint32_t>(m_Sequences.size()); }
    Sequence const* GetSequence(std::uint32_t index) const { return &m_Sequences[index]; }

private:
    // Reads and checks the records of the loaded bytes; false on any fault.
    bool FixupStatic(ModelFileHeader const& header);
    bool ReadMeshes(ModelFileHeader const& header);
    bool ReadKeyFrames(ModelFileHeader const& header);
    bool ReadSequences(ModelFileHeader const& header);
    // Whether need bytes of an array at reference, used by key frame, are there.
    bool ArrayFits(std::uint32_t reference, std::uint64_t need, KeyFrame const& keyFrame) const;
    // Whether count records of size bytes at reference are in the loaded bytes.
    bool RecordsFit(std::uint32_t reference, std::uint64_t count, std::uint32_t size) const;
    bool BlocksOverlap() const;
    bool AllocateSlots();
    bool OwnsKeyFrame(KeyFrame const* keyFrame) const;

    std::string m_strName;
    std::uint32_t m_uNameHash;
    std::uint32_t m_uRefCount;
    std::uint32_t m_uCacheSlots;  // 0: loaded whole
    FILE* m_pFile;

    // The whole file, or the static part of a streamed one.
    std::unique_ptr<std::uint8_t[]> m_pData;
    std::uint32_t m_uDataSize;
    std::uint32_t m_uFileSize;
    std::uint32_t m_uStaticEnd;  // streamed: offsets below it lie in m_pData
    std::uint32_t m_uLargestKeyFrame;

    std::vector<Material> m_Materials;
    std::vector<ModelMesh> m_Meshes;
    std::vector<ModelSubMesh> m_SubMeshes;
    std::vector<KeyFrame> m_KeyFrames;
    std::vector<MeshRenderData> m_MeshData;
    std::vector<MeshRenderData const*> m_MeshDataTable;  // mesh count entries per key frame
    std::vector<Sequence> m_Sequences;
    std::vector<KeyFrame const*> m_SequenceKeys;

    std::unique_ptr<std::uint8_t[]> m_pKeyFrameBuffers;  // cache slots x largest key-frame size
    std::vector<FileFrame> m_Slots;
};

}  // namespace ka
