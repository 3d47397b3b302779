/*
 * Loads a model file either whole, or as its static part plus cache slots for key-frame blocks,
 * and maps stored offsets into either. Load opens the file, reads and checks the header, reads the
 * bytes, then FixupStatic builds the records and AllocateSlots splits one buffer into slots. Any
 * failure calls Unload, which leaves the model empty but still named. LoadKeyFrame and
 * ReleaseKeyFrame count slot users through FindFrame, and FixupPointer resolves a reference to the
 * loaded bytes or to whichever slot holds its block at that moment.
 */
#include "engine/graphics3d/ModelFile.h"

#include "engine/core/FileSystem.h"
#include "engine/core/HashString.h"
#include "engine/core/Loader.h"
#include "engine/graphics3d/ModelFileHeader.h"

#include <functional>
#include <new>

namespace ka {

ModelFile::ModelFile(std::string const& path, std::uint32_t cacheSlots)
    : m_strName(),
      m_uNameHash(0),
      m_uRefCount(0),
      m_uCacheSlots(cacheSlots),
      m_pFile(nullptr),
      m_pData(),
      m_uDataSize(0),
      m_uFileSize(0),
      m_uStaticEnd(0),
      m_uLargestKeyFrame(0)
{
    Load(path);
}

ModelFile::~ModelFile()
{
    Unload();
}

void ModelFile::Load(std::string const& path)
{
    // Unloading first drops any earlier data and closes the earlier file, so reloading the same
    // object does not leak either.
    Unload();
    m_strName = path;
    // The name and hash are set before the open, so a failed load still keeps them.
    m_uNameHash = HashString(path.c_str());
    m_pFile = FileSystem::FileOpen(path, "rb");
    if (m_pFile == nullptr) {
        return;
    }
    std::int32_t const fileSize = Loader::GetFileSize(path);
    std::uint8_t headerBytes[ModelFileHeader::kSize];
    // A negative size from GetFileSize also fails this test, because the comparison is signed.
    if (fileSize < static_cast<std::int32_t>(ModelFileHeader::kSize) ||
        FileSystem::FileRead(headerBytes, 1, ModelFileHeader::kSize, m_pFile) != ModelFileHeader::kSize) {
        Unload();
        return;
    }
    m_uFileSize = static_cast<std::uint32_t>(fileSize);
    ModelFileHeader const header = ModelFileHeader::Read(headerBytes);
    // For example, 4 key frames with 8 slots load whole and the slot count becomes 0, while 20 key
    // frames with 8 slots are streamed.
    if (header.m_uKeyFrameCount <= m_uCacheSlots) {
        m_uCacheSlots = 0;
    }
    m_uLargestKeyFrame = header.m_uLargestKeyFrame;
    m_uStaticEnd = header.m_uStaticEnd;

    // The sum is taken in 64 bits, so a static size near 2^32 cannot wrap to a small value and
    // pass the bound checks below.
    std::uint64_t const staticBytes = std::uint64_t{ModelFileHeader::kSize} + header.m_uStaticSize;
    if (m_uCacheSlots == 0) {
        m_uDataSize = m_uFileSize;
    } else if (staticBytes <= m_uFileSize && m_uStaticEnd >= ModelFileHeader::kSize && m_uStaticEnd <= staticBytes &&
               m_uLargestKeyFrame <= m_uFileSize) {
        m_uDataSize = static_cast<std::uint32_t>(staticBytes);
    } else {
        Unload();
        return;
    }
    // A failed allocation gives null and is caught by the check below; nothing is thrown.
    m_pData.reset(new (std::nothrow) std::uint8_t[m_uDataSize]);
    // Reading again from byte 0 makes each file offset equal to its index in m_pData.
    FileSystem::FileRewind(m_pFile);
    // The bytes must be read before FixupStatic checks the records against them; slots are
    // allocated only for a streamed model.
    if (m_pData == nullptr || FileSystem::FileRead(m_pData.get(), 1, m_uDataSize, m_pFile) != m_uDataSize ||
        !FixupStatic(header) || (m_uCacheSlots != 0 && !AllocateSlots())) {
        Unload();
    }
}

void ModelFile::Unload()
{
    // Slots point into m_pKeyFrameBuffers, so they are cleared before that buffer is released.
    m_Slots.clear();
    m_pKeyFrameBuffers.reset();
    m_SequenceKeys.clear();
    m_Sequences.clear();
    m_MeshDataTable.clear();
    m_MeshData.clear();
    m_KeyFrames.clear();
    m_SubMeshes.clear();
    m_Meshes.clear();
    m_Materials.clear();
    m_pData.reset();
    m_uDataSize = 0;
    m_uFileSize = 0;
    m_uStaticEnd = 0;
    m_uLargestKeyFrame = 0;
    if (m_pFile != nullptr) {
        FileSystem::FileClose(m_pFile);
        m_pFile = nullptr;
    }
}

bool ModelFile::AllocateSlots()
{
    // The product is taken in 64 bits and checked against SIZE_MAX; with a 32-bit size_t, 2 slots
    // of 3 GB each would fail here.
    std::uint64_t const bytes = std::uint64_t{m_uCacheSlots} * m_uLargestKeyFrame;
    if (bytes > SIZE_MAX) {
        return false;
    }
    // The trailing () zero-fills the buffer.
    m_pKeyFrameBuffers.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]());
    if (m_pKeyFrameBuffers == nullptr) {
        return false;
    }
    m_Slots.resize(m_uCacheSlots);
    for (std::uint32_t i = 0; i < m_uCacheSlots; ++i) {
        // Slot i starts at i times the largest key-frame size; size 0 marks it empty and a count
        // of 0 marks it free.
        m_Slots[i] = FileFrame{0, 0, m_pKeyFrameBuffers.get() + std::size_t{i} * m_uLargestKeyFrame, 0};
    }
    return true;
}

void ModelFile::AddRef()
{
    ++m_uRefCount;
}

bool ModelFile::Release()
{
    // The count never goes below zero, so an extra Release just returns false.
    if (m_uRefCount > 0) {
        --m_uRefCount;
    }
    return m_uRefCount != 0;
}

std::uint8_t const* ModelFile::FixupPointer(std::uint32_t reference) const
{
    // Bit 31 is masked off, so 0x80000100 and 0x00000100 both mean offset 0x100.
    std::uint32_t const offset = reference & ~kStreamedReferenceBit;
    if (offset == 0 || m_pData == nullptr) {
        return nullptr;
    }
    // Whole models and offsets in the static part index m_pData directly, bounded by m_uDataSize.
    if (m_uCacheSlots == 0 || offset < m_uStaticEnd) {
        return offset < m_uDataSize ? m_pData.get() + offset : nullptr;
    }
    for (FileFrame const& slot : m_Slots) {
        // The offset is compared by subtraction, so offset plus size cannot wrap. For example, a
        // slot at 1000 holding 200 bytes maps 1100 to its buffer + 100 and misses 1200.
        if (slot.m_uSize != 0 && offset >= slot.m_uOffset && offset - slot.m_uOffset < slot.m_uSize) {
            return slot.m_pBuffer + (offset - slot.m_uOffset);
        }
    }
    return nullptr;
}

bool ModelFile::FindFrame(std::uint32_t offset, FileFrame*& slot)
{
    slot = nullptr;
    FileFrame* free = nullptr;
    for (FileFrame& candidate : m_Slots) {
        if (candidate.m_uOffset == offset) {
            slot = &candidate;
            return true;
        }
        // The scan goes on after a free slot, since a later slot may hold the block itself; the
        // last free slot seen is kept, and it may still hold an old block.
        if (candidate.m_uRefCount == 0) {
            free = &candidate;
        }
    }
    slot = free;
    return false;
}

bool ModelFile::OwnsKeyFrame(KeyFrame const* keyFrame) const
{
    // std::less_equal orders any two pointers, so comparing a key frame of another model's array
    // is well defined.
    std::less_equal<KeyFrame const*> const atOrBefore;
    return !m_KeyFrames.empty() && atOrBefore(m_KeyFrames.data(), keyFrame) &&
           atOrBefore(keyFrame, &m_KeyFrames.back());
}

void ModelFile::LoadKeyFrame(KeyFrame const* keyFrame)
{
    // A whole model has no slots, and a key frame of another model is ignored.
    if (m_uCacheSlots == 0 || m_pFile == nullptr || !OwnsKeyFrame(keyFrame)) {
        return;
    }
    FileFrame* slot = nullptr;
    // A hit only adds a reference, with no read.
    if (FindFrame(keyFrame->m_uOffset, slot)) {
        ++slot->m_uRefCount;
        return;
    }
    // Every slot is in use, so nothing is read, and FixupPointer stays null for this block's
    // arrays.
    if (slot == nullptr) {
        return;
    }
    // The slot gives up its old block before the read overwrites it.
    slot->m_uOffset = 0;
    slot->m_uSize = 0;
    // If the seek or the read fails, the slot stays empty with its count unchanged, so a later
    // load can reuse it.
    if (FileSystem::FileSeek(m_pFile, static_cast<std::int32_t>(keyFrame->m_uOffset), SEEK_SET) != 0 ||
        FileSystem::FileRead(slot->m_pBuffer, 1, keyFrame->m_uSize, m_pFile) != keyFrame->m_uSize) {
        return;
    }
    // The offset and size are recorded only after a complete read, so FixupPointer never resolves
    // into a partly read block.
    slot->m_uOffset = keyFrame->m_uOffset;
    slot->m_uSize = keyFrame->m_uSize;
    ++slot->m_uRefCount;
}

void ModelFile::ReleaseKeyFrame(KeyFrame const* keyFrame)
{
    if (m_uCacheSlots == 0 || !OwnsKeyFrame(keyFrame)) {
        return;
    }
    FileFrame* slot = nullptr;
    // A miss, or a count already at zero, changes nothing.
    if (FindFrame(keyFrame->m_uOffset, slot) && slot->m_uRefCount > 0) {
        --slot->m_uRefCount;
    }
}

}  // namespace ka
