/*
 * Tests a chunked file reader against raw and packed files built by the writer helper. A load with
 * zero slots, or with at least as many slots as chunks, keeps the whole file resident; fewer slots
 * streams, with each slot caching one chunk under a reference count. Load reads the header, user
 * area and chunk table. LoadChunk returns chunk bytes, taking a free slot when streaming, and
 * ReleaseChunk drops a reference but leaves the bytes cached until the slot is reused. Malformed
 * files must fail to load or give null chunks with a debug line, and held memory stays bounded by
 * what the file holds.
 */
#include "engine/core/StreamedFile.h"

#include "engine/core/HashString.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/StreamedFileWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::uint8_t> Bytes;
using testsupport::StreamedFileWriter;

const std::size_t kChunkLength = 48;

// The writer's pattern starts at id * 16 cut to 8 bits, so chunks 0 to 15 each start from a
// different value.
Bytes ChunkBytes(std::uint32_t id)
{
    return StreamedFileWriter::Pattern(kChunkLength, static_cast<std::uint8_t>(id * 16));
}

// A null chunk becomes an empty vector, which never equals the 48 bytes of ChunkBytes, so a
// missing chunk fails the comparison instead of crashing.
Bytes Held(unsigned char const* chunk, std::size_t length = kChunkLength)
{
    return chunk != nullptr ? Bytes(chunk, chunk + length) : Bytes();
}

// Raw and packed files behave the same towards users.
class StreamedFileTest : public testsupport::DeviceTest, public ::testing::WithParamInterface<bool> {
protected:
    // A file of count chunks holding ChunkBytes(id), with a user area.
    std::string Make(std::uint32_t count, bool packed)
    {
        StreamedFileWriter writer(packed);
        for (std::uint32_t id = 0; id < count; ++id) {
            writer.AddChunk(ChunkBytes(id));
        }
        writer.SetUserData({'u', 's', 'e', 'r'});
        std::string const path = m_device.MakePath("Title/Worlds/Test.render");
        EXPECT_TRUE(writer.Save(path));
        return path;
    }

    // Puts new bytes over chunk id of a raw file, so a re-read would show them.
    void Overwrite(std::string const& path, std::uint32_t id)
    {
        Bytes bytes = testsupport::ReadFile(path);
        std::size_t const entry = StreamedFileWriter::EntryOffset(id);
        // The chunk's little-endian file offset is read from bytes 8 and 9 of its table entry;
        // only those two low bytes are taken.
        std::uint32_t const offset = bytes[entry + 8] | (bytes[entry + 9] << 8);
        for (std::size_t i = 0; i < kChunkLength; ++i) {
            bytes[offset + i] = 0xEE;
        }
        ASSERT_TRUE(testsupport::WriteFile(path, bytes));
    }

    // Tests load this one object again and again, so Load must also work on a file that is already
    // loaded.
    ka::StreamedFile m_File;
};

TEST_P(StreamedFileTest, LoadsWholeWhenThereIsASlotForEveryChunk)
{
    std::string const path = Make(3, GetParam());
    struct Case {
        std::uint32_t slots;
        std::uint32_t expected;
    };
    // With 3 chunks, 0 slots or 3 or more slots give a whole load (slot count 0), while 2 or 1
    // slots stream with that many slots.
    Case const cases[] = {{0, 0}, {4, 0}, {3, 0}, {2, 2}, {1, 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.slots);
        ASSERT_TRUE(m_File.Load(path, c.slots));
        EXPECT_EQ(c.expected, m_File.GetSlotCount());
        EXPECT_EQ(3u, m_File.GetChunkCount());
        EXPECT_EQ(path, m_File.GetName());
        EXPECT_EQ(ka::HashString(path.c_str()), m_File.GetNameHash());
        ASSERT_EQ(4u, m_File.GetUserDataSize());
        EXPECT_EQ(Bytes({'u', 's', 'e', 'r'}), Held(m_File.GetUserData(), 4));
        // Nothing is released inside the loop, so a streamed case reads only as many chunks as it
        // has slots; for {2, 2} that is ids 0 and 1.
        for (std::uint32_t id = 0; id < 3 && id < (c.expected == 0 ? 3 : c.expected); ++id) {
            EXPECT_EQ(ChunkBytes(id), Held(m_File.LoadChunk(id)));
            EXPECT_EQ(kChunkLength, m_File.GetChunkSize(id));
        }
    }
}

TEST_P(StreamedFileTest, AWholeFileHandsOutResidentChunksWithoutCounting)
{
    std::string const path = Make(3, GetParam());
    // Zero slots loads the whole file, so chunks are handed out from resident memory.
    ASSERT_TRUE(m_File.Load(path, 0));
    unsigned char* const first = m_File.LoadChunk(1);
    ASSERT_NE(nullptr, first);
    // A whole file keeps no counts: the same pointer comes back, every release returns true, and
    // the bytes stay readable afterwards.
    EXPECT_EQ(first, m_File.LoadChunk(1));
    EXPECT_TRUE(m_File.ReleaseChunk(1));
    EXPECT_TRUE(m_File.ReleaseChunk(1));
    EXPECT_TRUE(m_File.ReleaseChunk(1));
    EXPECT_EQ(ChunkBytes(1), Held(m_File.LoadChunk(1)));
    // Chunks of a whole file are not reported by GetLoadedChunk, even though LoadChunk hands them
    // out.
    EXPECT_EQ(nullptr, m_File.GetLoadedChunk(1));
    // Id 3 is one past the last of the three chunks.
    EXPECT_EQ(nullptr, m_File.LoadChunk(3));
    // The slot pointer starts non-null so the test shows FindChunk writing null when a whole file
    // has no slots.
    ka::ChunkCacheEntry* slot = reinterpret_cast<ka::ChunkCacheEntry*>(1);
    EXPECT_FALSE(m_File.FindChunk(1, slot));
    EXPECT_EQ(nullptr, slot);
}

TEST_P(StreamedFileTest, TheFreeSlotOfTheHighestIndexIsTakenAndReleasedChunksStayCached)
{
    std::string const path = Make(10, GetParam());
    // Two slots for ten chunks, so this load streams.
    ASSERT_TRUE(m_File.Load(path, 2));

    // Free slots are taken from the highest index down: chunk 5 goes to slot 1, then chunk 7 to
    // slot 0.
    EXPECT_EQ(ChunkBytes(5), Held(m_File.LoadChunk(5)));
    EXPECT_EQ(ChunkBytes(7), Held(m_File.LoadChunk(7)));
    ka::ChunkCacheEntry* slot5 = nullptr;
    ka::ChunkCacheEntry* slot7 = nullptr;
    ASSERT_TRUE(m_File.FindChunk(5, slot5));
    ASSERT_TRUE(m_File.FindChunk(7, slot7));
    EXPECT_EQ(slot7 + 1, slot5);  // 5 in slot 1, 7 in slot 0
    EXPECT_EQ(1u, slot5->m_uRefCount);
    EXPECT_EQ(kChunkLength, slot5->m_uSize);

    // Releasing the only reference returns false, yet each slot keeps its chunk until it is
    // reused.
    EXPECT_FALSE(m_File.ReleaseChunk(5));
    EXPECT_FALSE(m_File.ReleaseChunk(7));
    // GetLoadedChunk gives null for a chunk that has no references, even one still cached.
    EXPECT_EQ(nullptr, m_File.GetLoadedChunk(7));
    // Overwrite puts kChunkLength plain bytes at the stored offset, which matches only the raw
    // layout.
    if (!GetParam()) {
        Overwrite(path, 7);  // a read of 7 from here on would show 0xEE
    }
    // Both slots are free, and chunk 9 takes slot 1, the highest index, pushing out chunk 5 and
    // leaving chunk 7 in slot 0.
    EXPECT_EQ(ChunkBytes(9), Held(m_File.LoadChunk(9)));
    ka::ChunkCacheEntry* slot9 = nullptr;
    ASSERT_TRUE(m_File.FindChunk(9, slot9));
    EXPECT_EQ(slot5, slot9);
    // A failed lookup hands back the slot a load would take next: slot 0, which still holds
    // released chunk 7.
    ka::ChunkCacheEntry* candidate = nullptr;
    EXPECT_FALSE(m_File.FindChunk(5, candidate));
    EXPECT_EQ(slot7, candidate);
    // Chunk 7 is still in its slot and comes from memory, so the original bytes appear despite the
    // overwrite on disk.
    EXPECT_EQ(ChunkBytes(7), Held(m_File.LoadChunk(7)));
}

TEST_P(StreamedFileTest, AChunkWaitsForAFreeSlot)
{
    std::string const path = Make(4, GetParam());
    ASSERT_TRUE(m_File.Load(path, 2));
    // Both slots now hold referenced chunks, so chunk 2 gets null rather than pushing one out.
    ASSERT_NE(nullptr, m_File.LoadChunk(0));
    ASSERT_NE(nullptr, m_File.LoadChunk(1));
    EXPECT_EQ(nullptr, m_File.LoadChunk(2));
    ka::ChunkCacheEntry* slot = reinterpret_cast<ka::ChunkCacheEntry*>(1);
    // With no free slot, FindChunk also hands back null as its candidate.
    EXPECT_FALSE(m_File.FindChunk(2, slot));
    EXPECT_EQ(nullptr, slot);

    // Once chunk 0's last reference is gone its slot is free, and chunk 2 replaces it.
    EXPECT_FALSE(m_File.ReleaseChunk(0));
    EXPECT_EQ(ChunkBytes(2), Held(m_File.LoadChunk(2)));
    EXPECT_EQ(nullptr, m_File.GetLoadedChunk(0));
}

TEST_P(StreamedFileTest, ReferencesAreCountedPerSlot)
{
    std::string const path = Make(4, GetParam());
    ASSERT_TRUE(m_File.Load(path, 2));
    // Two loads of chunk 3 share one slot with a count of 2; the first release leaves 1, returns
    // true and keeps the chunk visible.
    unsigned char* const chunk = m_File.LoadChunk(3);
    ASSERT_NE(nullptr, chunk);
    EXPECT_EQ(chunk, m_File.LoadChunk(3));
    EXPECT_TRUE(m_File.ReleaseChunk(3));
    EXPECT_EQ(chunk, m_File.GetLoadedChunk(3));
    EXPECT_FALSE(m_File.ReleaseChunk(3));
    EXPECT_EQ(nullptr, m_File.GetLoadedChunk(3));
    EXPECT_FALSE(m_File.ReleaseChunk(3));  // stays at 0
    EXPECT_FALSE(m_File.ReleaseChunk(2));  // never loaded
    EXPECT_EQ(chunk, m_File.LoadChunk(3)); // still cached
    // Id 4 is past the four chunks, and kNoChunk, the id of an empty slot, is refused by all three
    // calls.
    EXPECT_EQ(nullptr, m_File.LoadChunk(4));
    EXPECT_EQ(nullptr, m_File.LoadChunk(ka::ChunkCacheEntry::kNoChunk));
    EXPECT_FALSE(m_File.ReleaseChunk(ka::ChunkCacheEntry::kNoChunk));
    EXPECT_EQ(nullptr, m_File.GetLoadedChunk(ka::ChunkCacheEntry::kNoChunk));
}

TEST_P(StreamedFileTest, AChunkWithoutBytesIsNull)
{
    StreamedFileWriter writer(GetParam());
    // Chunk 1 has no stored bytes and sits between two normal chunks.
    writer.AddChunk(ChunkBytes(0)).AddMissingChunk().AddChunk(ChunkBytes(2));
    std::string const path = m_device.MakePath("Title/Worlds/Gap.render");
    ASSERT_TRUE(writer.Save(path));
    // Both the whole (0) and streamed (2 slots) paths must give null for the gap and still read
    // the chunk after it.
    for (std::uint32_t slots : {0u, 2u}) {
        SCOPED_TRACE(slots);
        ASSERT_TRUE(m_File.Load(path, slots));
        EXPECT_EQ(nullptr, m_File.LoadChunk(1));
        EXPECT_EQ(ChunkBytes(2), Held(m_File.LoadChunk(2)));
    }
}

TEST_P(StreamedFileTest, NothingIsHadWithoutALoadedFile)
{
    std::string const path = Make(3, GetParam());
    for (std::uint32_t slots : {0u, 2u}) {
        SCOPED_TRACE(slots);
        ASSERT_TRUE(m_File.Load(path, slots));
        ASSERT_NE(nullptr, m_File.LoadChunk(0));
        // Unloading also drops the chunk held above; each accessor then answers null or false.
        m_File.Unload();
        EXPECT_FALSE(m_File.IsLoaded());
        EXPECT_EQ(nullptr, m_File.LoadChunk(0));
        EXPECT_EQ(nullptr, m_File.GetLoadedChunk(0));
        EXPECT_FALSE(m_File.ReleaseChunk(0));
        EXPECT_EQ(nullptr, m_File.GetUserData());
    }
    // A failed load leaves nothing loaded but still records the name it was asked for.
    EXPECT_FALSE(m_File.Load(path + ".missing", 2));
    EXPECT_EQ(nullptr, m_File.LoadChunk(0));
    EXPECT_FALSE(m_File.ReleaseChunk(0));
    EXPECT_EQ(path + ".missing", m_File.GetName());
}

// Each parameterized test runs twice, named Raw for false and Packed for true; the parameter
// decides whether the writer packs.
INSTANTIATE_TEST_SUITE_P(RawAndPacked, StreamedFileTest, ::testing::Bool(),
                         [](::testing::TestParamInfo<bool> const& info) { return info.param ? "Packed" : "Raw"; });

TEST(StreamedFileUsers, CountsItsOwnUsers)
{
    ka::StreamedFile file;
    // The user count is separate from chunk references: Release returns true while users remain,
    // false when the last one goes, and false again after that.
    file.AddRef();
    file.AddRef();
    EXPECT_TRUE(file.Release());
    EXPECT_FALSE(file.Release());
    EXPECT_FALSE(file.Release());
}

// Files whose numbers lie load nothing or give null chunks, with a debug line,
// and never read outside a block (the sanitizer run watches that).
using StreamedFileBadInput = testsupport::DeviceTest;

TEST_F(StreamedFileBadInput, LyingFilesFailCleanly)
{
    typedef std::function<void(testsupport::BinaryWriter&)> Patch;
    typedef StreamedFileWriter W;
    struct Case {
        char const* what;
        bool packed;
        std::uint32_t slots;
        Patch patch;
        bool loads;
        bool chunkNull;  // chunk 0 cannot be had
    };
    // Within a table entry the cases patch the unpacked size at byte 0, the stored size at byte 4
    // and the file offset at byte 8.
    std::size_t const entry0 = W::EntryOffset(0);
    // Each case builds a valid two-chunk file, patches one field so it lies, and gives whether
    // Load succeeds and whether chunk 0 is withheld.
    Case const cases[] = {
        {"header cut short", false, 1, nullptr, false, true},
        {"chunk table past the end", false, 1, [](testsupport::BinaryWriter& w) { w.PatchU32(W::kTableOffsetField, 0x7FFFFFF0u); }, false, true},
        {"chunk count past the end", false, 1, [](testsupport::BinaryWriter& w) { w.PatchU32(W::kChunkCountField, 0x10000000u); }, false, true},
        {"chunks without a table", false, 1, [](testsupport::BinaryWriter& w) { w.PatchU32(W::kTableOffsetField, 0); }, false, true},
        {"user area past the end", false, 1, [](testsupport::BinaryWriter& w) { w.PatchU32(W::kUserSizeField, 0xFFFFFFF0u); }, false, true},
        {"slot reserve below the chunk buffer", false, 1, [](testsupport::BinaryWriter& w) { w.PatchU32(W::kSlotReserveField, 4); }, false, true},
        {"stored size over the chunk buffer", false, 1, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0 + 4, 1000); }, true, true},
        {"size over the chunk buffer", true, 1, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0, 1000); }, true, true},
        {"chunk past the end, streamed", false, 1, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0 + 8, 0x7FFFFF00u); }, true, true},
        {"chunk past the end, whole", false, 0, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0 + 8, 0x7FFFFF00u); }, true, true},
        {"raw size over its stored bytes, whole", false, 0, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0, kChunkLength + 1); }, true, true},
        {"raw size over its stored bytes, streamed", false, 1, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0, kChunkLength + 1); w.PatchU32(W::kChunkBufferField, 64); w.PatchU32(W::kSlotReserveField, 64); }, true, true},
        {"packed size that lies, streamed", true, 1, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0, kChunkLength - 1); }, true, true},
        {"packed size that lies, whole", true, 0, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0, kChunkLength + 1); }, true, true},
        {"packed bytes that are not zlib, streamed", true, 1, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(w.Data()[entry0 + 8] | (w.Data()[entry0 + 9] << 8), 0xDEADBEEFu); }, true, true},
        {"packed bytes that are not zlib, whole", true, 0, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(w.Data()[entry0 + 8] | (w.Data()[entry0 + 9] << 8), 0xDEADBEEFu); }, true, true},
        {"huge unpacked size, whole", true, 0, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0, 0xF0000000u); }, true, true},
        {"huge unpacked size, streamed", true, 1, [entry0](testsupport::BinaryWriter& w) { w.PatchU32(entry0, 0xF0000000u); w.PatchU32(W::kChunkBufferField, 0xF0000000u); w.PatchU32(W::kSlotReserveField, 0xF0000000u); }, true, true},
    };
    std::string const path = m_device.MakePath("Title/Worlds/Bad.render");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        W writer(c.packed);
        writer.AddChunk(ChunkBytes(0)).AddChunk(ChunkBytes(1));
        writer.SetUserData({1, 2, 3, 4});
        testsupport::BinaryWriter bytes = writer.Build();
        if (c.patch) {
            c.patch(bytes);
        }
        Bytes data = bytes.Data();
        // A case with no patch instead cuts the file to its first 20 bytes, too short for the
        // header.
        if (!c.patch) {
            data.resize(20);
        }
        ASSERT_TRUE(testsupport::WriteFile(path, data));
        // Lines are cleared per case so the check below sees only this load's complaint.
        PlatformControl::ClearDebugLines();
        ka::StreamedFile file;
        EXPECT_EQ(c.loads, file.Load(path, c.slots));
        EXPECT_EQ(c.chunkNull, file.LoadChunk(0) == nullptr);
        // Every case, whether it loads or not, must leave at least one debug line.
        EXPECT_FALSE(PlatformControl::GetDebugLines().empty());
        if (c.loads) {
            // The other chunk is unharmed.
            EXPECT_EQ(ChunkBytes(1), Held(file.LoadChunk(1)));
        }
    }
}

// Buffers are sized by the chunks the file really holds, whatever its header
// asks for: a file of a few dozen bytes never costs hundreds of megabytes.
TEST_F(StreamedFileBadInput, MemoryHeldIsBoundedByWhatTheFileCanFill)
{
    typedef StreamedFileWriter W;
    struct Case {
        char const* what;
        bool packed;
        std::uint32_t slots;
        std::uint32_t chunkBuffer;  // header field and slot reserve; 0 leaves them
        std::uint32_t size0;        // unpacked size of chunk 0; 0 leaves it
    };
    std::uint32_t const k256MiB = 256u * 1024u * 1024u;
    Case const cases[] = {
        {"whole, packed, 256 MiB claimed", true, 0, 0, k256MiB},
        {"whole, packed, 2 GiB claimed", true, 0, 0, 0x80000000u},
        {"streamed, packed, 256 MiB buffers", true, 1, k256MiB, k256MiB},
        {"streamed, raw, 256 MiB buffers", false, 1, k256MiB, 0},
        {"streamed, raw, 2 GiB buffers", false, 1, 0x80000000u, 0},
        {"streamed, packed, two slots", true, 2, k256MiB, 0},
    };
    std::string const path = m_device.MakePath("Title/Worlds/Big.render");
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Three chunks: packed ones store fewer bytes than they unpack to.
        W writer(c.packed);
        writer.AddChunk(Bytes(kChunkLength, 7)).AddChunk(ChunkBytes(1)).AddChunk(ChunkBytes(2));
        testsupport::BinaryWriter bytes = writer.Build();
        // Both the chunk buffer field and the slot reserve field carry the claimed size.
        if (c.chunkBuffer != 0) {
            bytes.PatchU32(W::kChunkBufferField, c.chunkBuffer);
            bytes.PatchU32(W::kSlotReserveField, c.chunkBuffer);
        }
        // A claimed unpacked size for chunk 0 above its real data makes that chunk fail, so
        // LoadChunk(0) is null exactly when size0 is set.
        if (c.size0 != 0) {
            bytes.PatchU32(W::EntryOffset(0), c.size0);
        }
        ASSERT_TRUE(testsupport::WriteFile(path, bytes.Data()));
        ka::StreamedFile file;
        ASSERT_TRUE(file.Load(path, c.slots));
        // The static part (or whole file), then room for the two sound chunks
        // unpacked (whole), or one per slot and a scratch (streamed).
        std::uint64_t const fixedPart = c.slots == 0 ? bytes.Data().size() : W::EntryOffset(3);
        // zlib stores these chunks in a few bytes more than they hold.
        std::size_t const chunkRoom = kChunkLength + 16;
        // For one streamed slot the bound is EntryOffset(3) + 2 * 64 bytes, far below any 256 MiB
        // claim.
        EXPECT_LE(file.GetHeldBytes(), fixedPart + (c.slots == 0 ? 2u : c.slots + 1u) * chunkRoom);
        EXPECT_EQ(c.size0 != 0, file.LoadChunk(0) == nullptr);
        // Releasing each chunk frees the single slot in the one-slot cases so the next chunk can
        // load; releasing a null chunk 0 has no effect on the checks.
        file.ReleaseChunk(0);
        EXPECT_EQ(ChunkBytes(1), Held(file.LoadChunk(1)));
        file.ReleaseChunk(1);
        EXPECT_EQ(ChunkBytes(2), Held(file.LoadChunk(2)));
    }
}

// A slot whose read failed no longer claims its old chunk.
TEST_F(StreamedFileBadInput, AFailedReadEmptiesTheSlot)
{
    StreamedFileWriter writer(true);
    writer.AddChunk(ChunkBytes(0)).AddChunk(ChunkBytes(1)).AddChunk(ChunkBytes(2));
    testsupport::BinaryWriter bytes = writer.Build();
    std::size_t const entry1 = StreamedFileWriter::EntryOffset(1);
    // The first stored bytes of packed chunk 1 are overwritten so that chunk cannot unpack.
    bytes.PatchU32(bytes.Data()[entry1 + 8] | (bytes.Data()[entry1 + 9] << 8), 0xDEADBEEFu);
    std::string const path = m_device.MakePath("Title/Worlds/Bad.render");
    ASSERT_TRUE(testsupport::WriteFile(path, bytes.Data()));

    ka::StreamedFile file;
    // With one slot, every chunk passes through the same slot.
    ASSERT_TRUE(file.Load(path, 1));
    ASSERT_NE(nullptr, file.LoadChunk(0));
    // Chunk 0 is released but stays cached in the slot.
    EXPECT_FALSE(file.ReleaseChunk(0));
    // Loading chunk 1 reuses that slot and fails.
    EXPECT_EQ(nullptr, file.LoadChunk(1));
    ka::ChunkCacheEntry* slot = nullptr;
    // The failed read left the slot empty rather than still naming chunk 0, so the lookup misses
    // and offers that slot.
    EXPECT_FALSE(file.FindChunk(0, slot));
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(ka::ChunkCacheEntry::kNoChunk, slot->m_uId);
    // Chunk 0 is read again into the emptied slot with its correct bytes.
    EXPECT_EQ(ChunkBytes(0), Held(file.LoadChunk(0)));
}

}  // namespace
