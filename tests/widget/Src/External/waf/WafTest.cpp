/*
 * Tests the waf archive reader. Opening an archive checks its header and entry table, and waf_open
 * finds an entry by name. waf_read, waf_seek, waf_seekabs and waf_tell then work on the entry's
 * unpacked bytes, which are stored as zlib-packed blocks of 65536 bytes. Archives are built with
 * WafWriter, saved under the temporary device root and opened directly, sometimes after being
 * corrupted or cut short. The name hash, loading a TinyXML document from an entry, and the archive
 * manager singleton are covered too.
 */
#include "widget/Src/External/waf/wafexp.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/support/WafWriter.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/External/tinyXml/tinyxmlAdd.h"
#include "widget/Src/External/waf/WafArchiveManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using testsupport::BinaryWriter;
using testsupport::PatternBytes;
using testsupport::WafWriter;

// Larger than one 65536-byte block, so the big entry spans two blocks.
const std::size_t kBig = 70000;

class WafTest : public testsupport::DeviceTest {
protected:
    // Every save goes to the same archive.waf, so each Save replaces the previous archive.
    std::string Save(std::vector<std::uint8_t> const& bytes)
    {
        std::string const path = m_device.Root() + "/archive.waf";
        EXPECT_TRUE(testsupport::WriteFile(path, bytes));
        return path;
    }

    // An archive of "big" (70000 pattern bytes) and "small", starting at byte 100.
    std::string SaveStandard(std::vector<std::vector<std::size_t>>* blocks = nullptr)
    {
        // The writer builds with 100 as its start, and tests open the result with the same 100.
        // BlockOffsets is read after Build so that it describes the saved bytes; it is indexed by
        // entry, then by block.
        WafWriter writer;
        writer.Entry("big", PatternBytes(kBig)).Entry("small", {'h', 'i'});
        std::vector<std::uint8_t> const bytes = writer.Build(100);
        if (blocks != nullptr) {
            *blocks = writer.BlockOffsets();
        }
        return Save(bytes);
    }
};

TEST(WafHash, MultipliesBy131AndDropsTheTopBit)
{
    EXPECT_EQ(0, waf_strhash(""));
    // Worked values: "a" hashes to 97, and "ab" to 97*131+98 = 12805.
    EXPECT_EQ(97, waf_strhash("a"));
    EXPECT_EQ(12805, waf_strhash("ab"));
    // Recomputes the hash in 32-bit unsigned arithmetic, where overflow wraps, then clears bit 31
    // to match the signed result.
    std::uint32_t expected = 0;
    for (char c : std::string("a-rather-long-entry-name.xml")) {
        expected = expected * 131u + static_cast<unsigned char>(c);
    }
    EXPECT_EQ(static_cast<std::int32_t>(expected & 0x7FFFFFFFu), waf_strhash("a-rather-long-entry-name.xml"));
}

TEST_F(WafTest, HeaderAndEntryTableAreChecked)
{
    // Builds a one-entry archive: magic, block size and entry count, then the entry's name length
    // and name. After the name come a 2 (the length of "ok") and the data offset tableEnd, which
    // lies just past those two 4-byte words. The data is one packed block, its byte length first,
    // followed by a zero word. nameBytes may be smaller than nameLength, to write a name shorter
    // than declared.
    auto archiveWith = [](std::string const& magic, std::uint32_t blockSize, std::int32_t count, std::int32_t nameLength,
                          std::size_t nameBytes) {
        BinaryWriter out;
        out.Text(magic).U32(blockSize).S32(count).S32(nameLength).Text(std::string(nameBytes, 'n'));
        std::size_t const tableEnd = out.Size() + 8;
        out.S32(2).S32(static_cast<std::int32_t>(tableEnd));
        std::vector<std::uint8_t> const packed = testsupport::ZlibPack({'o', 'k'});
        out.U32(static_cast<std::uint32_t>(packed.size())).Bytes(packed).U32(0);
        return out.Data();
    };
    struct Case {
        char const* what;
        std::vector<std::uint8_t> bytes;
        bool opens;
    };
    // std::string("waf", 4) keeps the terminating NUL, so the magic is four bytes. The cases show
    // the rules: block size exactly 65536, a count that is positive and no larger than the file
    // can hold, and a name length from 1 to 260 with all its bytes present.
    Case const cases[] = {
        {"valid", archiveWith(std::string("waf", 4), 65536, 1, 3, 3), true},
        {"bad magic", archiveWith(std::string("wag", 4), 65536, 1, 3, 3), false},
        {"block size", archiveWith(std::string("waf", 4), 65535, 1, 3, 3), false},
        {"no entries", archiveWith(std::string("waf", 4), 65536, 0, 3, 3), false},
        {"negative count", archiveWith(std::string("waf", 4), 65536, -1, 3, 3), false},
        {"more entries than bytes", archiveWith(std::string("waf", 4), 65536, 1000000, 3, 3), false},
        {"name length 0", archiveWith(std::string("waf", 4), 65536, 1, 0, 0), false},
        {"name length 261", archiveWith(std::string("waf", 4), 65536, 1, 261, 261), false},
        {"name length 260", archiveWith(std::string("waf", 4), 65536, 1, 260, 260), true},
        {"name cut short", archiveWith(std::string("waf", 4), 65536, 1, 200, 3), false},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        waf_archive* archive = waf_archive_open(Save(test.bytes).c_str(), 0);
        EXPECT_EQ(test.opens, archive != nullptr);
        // Failed opens leave archive null, so waf_archive_close is also called with nullptr.
        waf_archive_close(archive);
    }
    EXPECT_EQ(nullptr, waf_archive_open((m_device.Root() + "/missing.waf").c_str(), 0));
}

TEST_F(WafTest, ReadsABigEntryBlockByBlockToTheEnd)
{
    waf_archive* archive = waf_archive_open(SaveStandard().c_str(), 100);
    ASSERT_NE(nullptr, archive);
    EXPECT_EQ(nullptr, waf_open(archive, "missing"));
    waf_file* file = waf_open(archive, "big");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(70000, waf_size(file));
    // Ten spare bytes would expose a read past the entry's end; waf_read stops at 70000.
    std::vector<std::uint8_t> data(kBig + 10);
    EXPECT_EQ(70000, waf_read(file, data.data(), 70000));
    data.resize(kBig);
    EXPECT_EQ(PatternBytes(kBig), data);
    EXPECT_EQ(70000, waf_tell(file));
    // A read at the end returns 0, not -1.
    EXPECT_EQ(0, waf_read(file, data.data(), 10));

    waf_file* small = waf_open(archive, "small");
    char text[8] = {};
    // Asking for 8 bytes gives the 2 that exist, and the zeroed buffer supplies the terminator for
    // STREQ.
    EXPECT_EQ(2, waf_read(small, text, 8));
    EXPECT_STREQ("hi", text);
    waf_close(small);
    waf_close(file);
    waf_archive_close(archive);
}

TEST_F(WafTest, SeeksFromStartPositionAndEnd)
{
    waf_archive* archive = waf_archive_open(SaveStandard().c_str(), 100);
    ASSERT_NE(nullptr, archive);
    waf_file* file = waf_open(archive, "big");
    std::vector<std::uint8_t> const pattern = PatternBytes(kBig);
    std::uint8_t bytes[10];

    // whence 0 counts from the start, 1 from the current position and 2 from the end, so -10 from
    // the end of 70000 gives 69990.
    EXPECT_EQ(0, waf_seek(file, -10, 2));
    EXPECT_EQ(69990, waf_tell(file));
    EXPECT_EQ(10, waf_read(file, bytes, 10));
    EXPECT_EQ(0, std::memcmp(bytes, pattern.data() + 69990, 10));

    EXPECT_EQ(0, waf_seek(file, 3, 0));  // back into block 0, known from the table
    EXPECT_EQ(4, waf_read(file, bytes, 4));
    EXPECT_EQ(0, std::memcmp(bytes, pattern.data() + 3, 4));
    // After reading 4 bytes from offset 3 the position is 7, and 7 + 65534 = 65541, which lies in
    // the second block.
    EXPECT_EQ(0, waf_seek(file, 65536 - 2, 1));  // across the block edge
    EXPECT_EQ(65541, waf_tell(file));
    EXPECT_EQ(4, waf_read(file, bytes, 4));
    EXPECT_EQ(0, std::memcmp(bytes, pattern.data() + 65541, 4));

    // An unknown whence and a negative target both return -1 and leave the position at 65545,
    // where the last read ended.
    EXPECT_EQ(-1, waf_seek(file, 5, 3));
    EXPECT_EQ(-1, waf_seek(file, -1, 0));
    EXPECT_EQ(65545, waf_tell(file));
    // seekabs past the end clamps to the size, 70000, and still returns 0.
    EXPECT_EQ(0, waf_seekabs(file, 200000));
    EXPECT_EQ(70000, waf_tell(file));
    EXPECT_EQ(0, waf_read(file, bytes, 4));

    EXPECT_EQ(-1, waf_seek(nullptr, 0, 0));
    EXPECT_EQ(-1, waf_seekabs(nullptr, 0));
    EXPECT_EQ(-1, waf_read(nullptr, bytes, 1));
    EXPECT_EQ(-1, waf_size(nullptr));
    EXPECT_EQ(-1, waf_tell(nullptr));
    waf_close(file);
    waf_archive_close(archive);
}

TEST_F(WafTest, EntriesEndingOnABlockEdgeOrEmpty)
{
    WafWriter writer;
    // whole fills exactly one block, so its end falls on the block edge; empty has no bytes at
    // all.
    writer.Entry("whole", PatternBytes(65536)).Entry("empty", {});
    waf_archive* archive = waf_archive_open(Save(writer.Build()).c_str(), 0);
    ASSERT_NE(nullptr, archive);
    std::uint8_t bytes[4];
    waf_file* whole = waf_open(archive, "whole");
    EXPECT_EQ(0, waf_seekabs(whole, 65536));
    EXPECT_EQ(65536, waf_tell(whole));
    EXPECT_EQ(0, waf_read(whole, bytes, 4));
    EXPECT_EQ(0, waf_seek(whole, -4, 2));
    EXPECT_EQ(4, waf_read(whole, bytes, 4));
    waf_file* empty = waf_open(archive, "empty");
    ASSERT_NE(nullptr, empty);
    // Even with a size of 0, an out-of-range seekabs clamps to 0 and succeeds.
    EXPECT_EQ(0, waf_seekabs(empty, 10));
    EXPECT_EQ(0, waf_tell(empty));
    EXPECT_EQ(0, waf_read(empty, bytes, 4));
    waf_close(empty);
    waf_close(whole);
    waf_archive_close(archive);
}

TEST_F(WafTest, ABadBlockFailsTheReadThatNeedsIt)
{
    std::vector<std::vector<std::size_t>> blocks;
    std::string const path = SaveStandard(&blocks);
    std::vector<std::uint8_t> bytes = testsupport::ReadFile(path);

    // A length word of 69633 on the second block.
    std::vector<std::uint8_t> tooLong = bytes;
    // blocks[0][1] is the file offset of big's second block, whose first four bytes are
    // overwritten.
    std::size_t const second = blocks[0][1];
    tooLong[second] = 0x01;
    tooLong[second + 1] = 0x10;
    tooLong[second + 2] = 0x01;
    tooLong[second + 3] = 0x00;
    // Broken zlib data in the second block.
    std::vector<std::uint8_t> broken = bytes;
    // Flips two bytes a little past the block's length word, inside the packed data.
    broken[second + 6] ^= 0xFF;
    broken[second + 7] ^= 0xFF;

    for (std::vector<std::uint8_t> const* variant : {&tooLong, &broken}) {
        SCOPED_TRACE(variant == &tooLong ? "length 69633" : "broken data");
        waf_archive* archive = waf_archive_open(Save(*variant).c_str(), 100);
        ASSERT_NE(nullptr, archive);
        waf_file* file = waf_open(archive, "big");
        std::vector<std::uint8_t> data(kBig);
        // The whole read fails with -1, although the first block's bytes were already copied into
        // data.
        EXPECT_EQ(-1, waf_read(file, data.data(), 70000));
        EXPECT_EQ(65536, waf_tell(file));  // the first block's bytes were copied
        EXPECT_EQ(-1, waf_read(file, data.data(), 1));  // and it keeps failing
        EXPECT_EQ(-1, waf_seekabs(file, 66000));
        EXPECT_EQ(65536, waf_tell(file));
        // Seeking back into the first block still works, so only reads that need the bad block
        // fail.
        EXPECT_EQ(0, waf_seekabs(file, 10));
        EXPECT_EQ(1, waf_read(file, data.data(), 1));
        EXPECT_EQ(PatternBytes(11)[10], data[0]);
        waf_close(file);
        waf_archive_close(archive);
    }
}

TEST_F(WafTest, EveryTruncationOpensOrFailsCleanly)
{
    std::vector<std::uint8_t> const bytes = WafWriter().Entry("big", PatternBytes(kBig)).Entry("s", {1}).Build();
    // The 12-byte header plus one table row per entry (4 + name + 8): 15 for "big" and 13 for "s",
    // 40 in all.
    std::size_t const tableEnd = 12 + (4 + 3 + 8) + (4 + 1 + 8);
    std::vector<std::uint8_t> data(kBig);
    // Every length below 200 is tried, covering the header and table; beyond that, steps of 997
    // sample the block data.
    for (std::size_t length = 0; length < bytes.size(); length += (length < 200 ? 1 : 997)) {
        SCOPED_TRACE(length);
        std::string const path = Save(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length));
        waf_archive* archive = waf_archive_open(path.c_str(), 0);
        if (length < tableEnd) {
            EXPECT_EQ(nullptr, archive);
            continue;
        }
        if (archive == nullptr) {
            continue;  // a first block beyond the cut
        }
        waf_file* file = waf_open(archive, "big");
        ASSERT_NE(nullptr, file);
        // A cut block may shorten or fail the read, but the read must never report more than the
        // entry's 70000 bytes.
        EXPECT_GE(70000, waf_read(file, data.data(), 70000));
        waf_seekabs(file, 69999);
        waf_close(file);
        waf_archive_close(archive);
    }
}

TEST_F(WafTest, LoadsAnXmlDocumentFromAnEntry)
{
    // A CRLF and a lone CR in the text; with condensing off, both come back as LF.
    std::string const xml = "<r>a\r\nb\rc</r>";
    WafWriter writer;
    writer.Entry("doc.xml", std::vector<std::uint8_t>(xml.begin(), xml.end())).Entry("empty.xml", {});
    waf_archive* archive = waf_archive_open(Save(writer.Build()).c_str(), 0);
    ASSERT_NE(nullptr, archive);

    // Condensing is a global TinyXML setting, so it is switched back on once the text has been
    // checked.
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    waf_file* file = waf_open(archive, "doc.xml");
    EXPECT_TRUE(LoadFile(document, file));
    ASSERT_NE(nullptr, document.RootElement());
    EXPECT_STREQ("a\nb\nc", document.RootElement()->GetText());
    TiXmlBase::SetCondenseWhiteSpace(true);
    waf_close(file);

    waf_file* empty = waf_open(archive, "empty.xml");
    // The same document is reused, and ErrorId reports the latest LoadFile: an empty entry, then a
    // null file.
    EXPECT_FALSE(LoadFile(document, empty));
    EXPECT_EQ(TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY, document.ErrorId());
    waf_close(empty);
    EXPECT_FALSE(LoadFile(document, nullptr));
    EXPECT_EQ(TiXmlBase::TIXML_ERROR_OPENING_FILE, document.ErrorId());
    waf_archive_close(archive);
}

TEST(WafArchiveManager, HoldsThreeEmptySlots)
{
    // With the manual tag, the instance exists only between the explicit sCreate and sDestroy
    // calls.
    typedef Singleton<WafArchiveManager, Tag_Singleton_Manual> Manager;
    WafArchiveManager* manager = Manager::sCreate();
    manager->Initialize("/title/");
    // After Initialize alone, none of the three slots holds a compressed archive.
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(nullptr, manager->getCompressedArchive(static_cast<WafArchiveManager::E_Archive>(slot)));
    }
    Manager::sDestroy();
    EXPECT_EQ(nullptr, Manager::sInstancePtr());
}

}  // namespace
