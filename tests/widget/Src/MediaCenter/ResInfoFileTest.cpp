/*
 * Tests the binary record file format of ResInfoFile, in which every value is a little-endian
 * 32-bit field. Serialize writes the version and the count, then for each record its id, type and
 * view mode, followed by a tail whose layout depends on the record's own type. Parse reads this
 * back into ResInfo items and returns an EParseResult saying how far it got, keeping each whole
 * item before any damage. Separate helpers write and read the res id file, made of a magic and
 * nine counters, and a 12-byte check record.
 */
#include "widget/Src/MediaCenter/ResInfoFile.h"

#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

namespace {

// Passed to both Serialize and Parse; a header carrying any other version is reported as foreign.
const std::int32_t kVersion = 9213426;

// Lists are shared, so one can hold a record of another type: each tail goes
// by the record's own type, as the reader takes it, whatever the list's.
TEST(ResInfoFile, WritesEachTailByItsRecordsType)
{
    struct Case {
        EResType type;
        std::vector<std::uint8_t> tail;
    };
    ResInfo record;
    record.mResID = 3;
    record.mViewMode = 1;
    record.mImgWidth = 640;
    record.mImgHeight = 480;
    record.mLength = 1.5f;
    record.mVersion = 7;
    record.mResName = "/a/b.wav";
    // A 32-bit length, 8 for "/a/b.wav", then the text.
    auto const name = testsupport::BinaryWriter().U32(8).Text("/a/b.wav").Data();
    auto const size = testsupport::BinaryWriter().S32(640).S32(480).Data();
    std::vector<std::uint8_t> sizeAndName = size;
    sizeAndName.insert(sizeAndName.end(), name.begin(), name.end());
    std::vector<std::uint8_t> versionAndName = testsupport::BinaryWriter().S32(7).Data();
    versionAndName.insert(versionAndName.end(), name.begin(), name.end());
    // Photo and art tails hold the width and the height. Audio and video hold the bit pattern of
    // the float length 1.5. A scrap book holds its version and then the name. Unshared photo and
    // folder art hold the size and then the name. Folder audio holds only the name, and folder
    // photo holds nothing.
    Case const cases[] = {
        {eRT_Photo, size},
        {eRT_Audio, testsupport::BinaryWriter().U32(0x3FC00000u).Data()},
        {eRT_Video, testsupport::BinaryWriter().U32(0x3FC00000u).Data()},
        {eRT_Art, size},
        {eRT_ScrapBook, versionAndName},
        {eRT_UnSharePhoto, sizeAndName},
        {eRT_SpecificFolderPhoto, {}},
        {eRT_SpecificFolderArt, sizeAndName},
        {eRT_SpecificFolderAudio, name},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.type);
        record.mResType = test.type;
        ResInfoList const list(1, record);
        testsupport::BinaryWriter want;
        // Version, a count of 1, id 3, the type, view mode 1, and then the type's tail.
        want.S32(kVersion).S32(1).S32(3).S32(test.type).S32(1).Bytes(test.tail);
        std::vector<std::uint8_t> const bytes = ResInfoFile::Serialize(kVersion, test.type, list);
        EXPECT_EQ(want.Data(), bytes);
        // Naming another list type gives the same bytes, so only the record's own type chooses the
        // tail.
        EXPECT_EQ(bytes, ResInfoFile::Serialize(kVersion, eRT_SpecificFolderAudio, list)) << "in a recordings list";

        std::vector<ResInfo> items;
        ASSERT_EQ(ResInfoFile::ePR_Complete, ResInfoFile::Parse(bytes.data(), bytes.size(), kVersion, items));
        ASSERT_EQ(1u, items.size());
        EXPECT_EQ(test.type, items[0].mResType);
        EXPECT_EQ(3, items[0].mResID);
        EXPECT_EQ(1, items[0].mViewMode);
    }
}

TEST(ResInfoFile, DamagedDataKeepsTheWholeItemsBeforeIt)
{
    auto const audio = [](std::int32_t id) {
        // Id, type, view mode 0, then the length as raw float bits; the check at the end reads
        // 0x40000000 back as 2.0.
        return testsupport::BinaryWriter().S32(id).S32(eRT_Audio).S32(0).U32(0x40000000u).Data();
    };
    auto const header = [](std::int32_t version, std::int32_t count) {
        return testsupport::BinaryWriter().S32(version).S32(count).Data();
    };
    auto const join = [](std::vector<std::vector<std::uint8_t>> const& parts) {
        std::vector<std::uint8_t> all;
        for (auto const& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    // Dropping the last byte cuts the second item, so one whole item survives and Parse reports
    // Truncated.
    std::vector<std::uint8_t> cut = join({header(kVersion, 2), audio(3), audio(7)});
    cut.pop_back();
    struct Case {
        char const* what;
        std::vector<std::uint8_t> bytes;
        ResInfoFile::EParseResult result;
        std::size_t items;
    };
    // Items of a known type have a known extent, whatever list holds them.
    std::vector<std::uint8_t> const folderPhoto = testsupport::BinaryWriter().S32(5).S32(eRT_SpecificFolderPhoto).S32(0).Data();
    std::vector<std::uint8_t> const book =
        testsupport::BinaryWriter().S32(6).S32(eRT_ScrapBook).S32(0).S32(2).U32(3).Text("/b/").Data();
    // Empty input and input without both header values are TooShort. A foreign version stops
    // before any item. A negative count reads as no items. A count larger than the data gives
    // Truncated after the last whole item. Type 9 or -1 gives DamagedItem, and the audio after
    // type 9 is not read. A name length of 0xFFFFFFF0 with two bytes behind it gives Truncated
    // with nothing kept.
    Case const cases[] = {
        {"empty", {}, ResInfoFile::ePR_TooShort, 0},
        {"version only", testsupport::BinaryWriter().S32(kVersion).Data(), ResInfoFile::ePR_TooShort, 0},
        {"foreign version", join({header(0, 1), audio(3)}), ResInfoFile::ePR_ForeignVersion, 0},
        {"count 0", header(kVersion, 0), ResInfoFile::ePR_Complete, 0},
        {"negative count", join({header(kVersion, -4), audio(3)}), ResInfoFile::ePR_Complete, 0},
        {"last item cut", cut, ResInfoFile::ePR_Truncated, 1},
        {"count beyond the data", join({header(kVersion, 0x7FFFFFFF), audio(3)}), ResInfoFile::ePR_Truncated, 1},
        {"unknown type", join({header(kVersion, 3), audio(3), testsupport::BinaryWriter().S32(4).S32(9).S32(0).Data(),
                               audio(7)}),
         ResInfoFile::ePR_DamagedItem, 1},
        {"type -1", join({header(kVersion, 2), audio(3), testsupport::BinaryWriter().S32(4).S32(-1).S32(0).Data()}),
         ResInfoFile::ePR_DamagedItem, 1},
        {"other types between", join({header(kVersion, 4), audio(3), folderPhoto, book, audio(7)}),
         ResInfoFile::ePR_Complete, 4},
        {"id -1", join({header(kVersion, 1), audio(-1)}), ResInfoFile::ePR_Complete, 1},
        {"name longer than the data",
         join({header(kVersion, 1), testsupport::BinaryWriter().S32(2).S32(eRT_SpecificFolderAudio).S32(0).U32(0xFFFFFFF0u).Text("ab").Data()}),
         ResInfoFile::ePR_Truncated, 0},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<ResInfo> items;
        EXPECT_EQ(test.result, ResInfoFile::Parse(test.bytes.data(), test.bytes.size(), kVersion, items));
        EXPECT_EQ(test.items, items.size());
    }
    // Each tail is read by its item's own type.
    std::vector<std::uint8_t> const mixed = join({header(kVersion, 4), audio(3), folderPhoto, book, audio(7)});
    std::vector<ResInfo> items;
    ASSERT_EQ(ResInfoFile::ePR_Complete, ResInfoFile::Parse(mixed.data(), mixed.size(), kVersion, items));
    EXPECT_EQ("/b/", items[2].mResName);
    EXPECT_EQ(2, items[2].mVersion);
    EXPECT_EQ(7, items[3].mResID);
    EXPECT_EQ(2.0f, items[3].mLength);
}

TEST(ResInfoFile, ResIdHoldsTheMagicAndNineCounters)
{
    std::uint32_t const counters[eRT_Num] = {9, 1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<std::uint8_t> const bytes = ResInfoFile::SerializeResId(counters);
    // A 4-byte magic plus nine 4-byte counters: 4 + 9 × 4 = 40.
    ASSERT_EQ(40u, bytes.size());
    EXPECT_EQ((std::vector<std::uint8_t>{0x52, 0x49, 0x44, 0x00}), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4));
    EXPECT_EQ((std::vector<std::uint32_t>{9, 1, 2, 3, 4, 5, 6, 7, 8}), ResInfoFile::ParseResId(bytes.data(), bytes.size()));

    struct Case {
        char const* what;
        std::size_t size;
        std::size_t values;
    };
    // Only whole counters after a whole magic count. 3 bytes cannot hold the magic, 6 bytes end
    // inside the first value, and 12 bytes hold two values. At 41 bytes the extra 0xFF byte is
    // ignored and nine values come back.
    Case const cases[] = {{"magic cut", 3, 0}, {"first value cut", 6, 0}, {"two values", 12, 2}, {"one byte over", 41, 9}};
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0xFF);
    for (Case const& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(test.values, ResInfoFile::ParseResId(longer.data(), test.size).size());
    }
    std::vector<std::uint8_t> foreign = bytes;
    foreign[0] = 'X';
    EXPECT_TRUE(ResInfoFile::ParseResId(foreign.data(), foreign.size()).empty());
}

// Three little-endian 32-bit values, the third read back as id. ParseCheck refuses anything
// shorter than the full 12 bytes.
TEST(ResInfoFile, CheckRecordIsTwelveBytes)
{
    std::vector<std::uint8_t> const bytes = ResInfoFile::SerializeCheck({1, 1, 5});
    EXPECT_EQ((std::vector<std::uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}), bytes);
    ResInfoFile::CheckRecord record{};
    EXPECT_TRUE(ResInfoFile::ParseCheck(bytes.data(), bytes.size(), record));
    EXPECT_EQ(5, record.id);
    EXPECT_FALSE(ResInfoFile::ParseCheck(bytes.data(), 11, record));
}

}  // namespace
