/*
 * Exercises File, a binary file wrapper, on a temporary device root. It covers typed little-endian
 * writes and reads, reads that run short and return zero, whole-file reads into an FBuffer, and
 * which open modes File::isDeviceWrite treats as atomic. It also checks that close reports whether
 * the new content replaced the old file. Each test builds its paths with Path under the fixture's
 * root. Expected bytes are built with BinaryWriter and compared with what ReadFile finds on disk.
 */
#include "widget/Src/File/File.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

using testsupport::BinaryWriter;
using testsupport::ReadFile;
using testsupport::WriteFile;

class FileTest : public testsupport::DeviceTest {
protected:
    // Every test file goes under the per-test device root, so tests cannot see each other's files.
    std::string Path(char const* name) const { return m_device.Root() + "/" + name; }
};

TEST_F(FileTest, TypedValuesAreWrittenLittleEndianAndReadBack)
{
    std::string const path = Path("typed.bin");
    {
        // The inner block ends this File's lifetime before ReadFile checks the bytes, so the
        // written content is already in place at the path.
        File file(path.c_str(), "wb");
        ASSERT_TRUE(file.isOpened());
        EXPECT_TRUE(file.writeInt(-2));
        EXPECT_TRUE(file.writeUInt(0xA1B2C3D4u));
        EXPECT_TRUE(file.writeString("hello"));
        EXPECT_TRUE(file.writeString(""));
    }
    // Strings are a 32-bit length followed by the bytes with no terminator. "hello" takes 4 + 5
    // bytes and "" only its zero length, so the file is 4 + 4 + 9 + 4 = 21 bytes.
    std::vector<std::uint8_t> const expected = BinaryWriter()
                                                   .S32(-2)
                                                   .U32(0xA1B2C3D4u)
                                                   .U32(5)
                                                   .Text("hello")
                                                   .U32(0)
                                                   .Data();
    EXPECT_EQ(expected, ReadFile(path));

    File file(path.c_str(), "rb");
    EXPECT_EQ(-2, file.readInt());
    EXPECT_EQ(0xA1B2C3D4u, file.readUInt());
    EXPECT_EQ("hello", file.readString());
    EXPECT_EQ("", file.readString());
    // Both strings have been consumed, so the position is at the end: a read with no bytes left is
    // expected to give 0 and set eof.
    EXPECT_EQ(0, file.readUShort());  // nothing left
    EXPECT_TRUE(file.eof());
}

TEST_F(FileTest, SmallValuesFloatsAndStringsWithAZero)
{
    std::string const path = Path("small.bin");
    ASSERT_TRUE(WriteFile(path, BinaryWriter()
                                    .U16(0xFFFE)
                                    .U16(0x1234)
                                    .U8(0xFF)
                                    .U8(0x80)
                                    .U32(0x3FC00000u)  // 1.5f
                                    .U32(5)
                                    .Text(std::string("ab\0cd", 5))
                                    .U8(0x7F)
                                    .Data()));
    File file(path.c_str(), "rb");
    // 0xFFFE read signed is -2, and 0xFF read as a signed char is -1, while 0x80 read unsigned
    // stays 128.
    EXPECT_EQ(-2, file.readShort());
    EXPECT_EQ(0x1234, file.readUShort());
    EXPECT_EQ(-1, file.readChar());
    EXPECT_EQ(0x80, file.readUChar());
    EXPECT_EQ(1.5f, file.readFloat());
    // The stored length is 5 and includes a zero at index 2; the expected result keeps only the
    // bytes before that zero.
    EXPECT_EQ("ab", file.readString());
    EXPECT_EQ(0, file.readUInt());  // one byte left: not a whole value
}

TEST_F(FileTest, AStringLongerThanTheFileReadsEmpty)
{
    std::string const path = Path("cut.bin");
    // The length claims 0x7FFFFFF0 bytes but only three follow: readString gives "" instead of a
    // partial text. The next readUInt also gets 0, since at most those three bytes remain.
    ASSERT_TRUE(WriteFile(path, BinaryWriter().U32(0x7FFFFFF0u).Text("abc").Data()));
    File file(path.c_str(), "rb");
    EXPECT_EQ("", file.readString());
    EXPECT_EQ(0u, file.readUInt());
}

TEST_F(FileTest, WholeFileReadTakesTheRestFromThePosition)
{
    std::string const path = Path("hundred.bin");
    std::vector<std::uint8_t> bytes(100);
    // bytes[i] = i, so any offset error in the buffer shows up in the memcmp below.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    ASSERT_TRUE(WriteFile(path, bytes));
    File file(path.c_str(), "rb");
    file.readUInt();
    EXPECT_EQ(100u, file.getFileSize());
    EXPECT_EQ(4, file.tell());  // the size leaves the position alone
    File::FBuffer buffer;
    // readFile2Buf reads from the current position to the end, 100 - 4 = 96 bytes, even though
    // getFileSize reports all 100.
    ASSERT_TRUE(file.readFile2Buf(&buffer));
    ASSERT_EQ(96u, buffer.size);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 4, buffer.data, 96));
    // After the release, data is null and size is 0, so the same FBuffer is reused for the calls
    // below.
    File::releaseFileBuf(&buffer);
    EXPECT_EQ(nullptr, buffer.data);
    EXPECT_EQ(0u, buffer.size);

    std::string const empty = Path("empty.bin");
    ASSERT_TRUE(WriteFile(empty, {}));
    File emptyFile(empty.c_str(), "rb");
    // An empty file counts as a failed read and allocates nothing; a File that never opened fails
    // the same way and reports size 0.
    EXPECT_FALSE(emptyFile.readFile2Buf(&buffer));
    EXPECT_EQ(nullptr, buffer.data);

    File none;
    EXPECT_FALSE(none.readFile2Buf(&buffer));
    EXPECT_EQ(0u, none.getFileSize());
}

TEST_F(FileTest, OnlyWritingModesOpenAtomically)
{
    struct Case {
        char const* mode;
        bool atomic;
    };
    // By this table only "w", "wb" and "a" are atomic device writes; "ab", "w+" and "r+" are not,
    // although they can write.
    Case const cases[] = {{"w", true},  {"wb", true},  {"a", true},  {"r", false},
                          {"rb", false}, {"ab", false}, {"w+", false}, {"r+", false}};
    for (Case const& test : cases) {
        SCOPED_TRACE(test.mode);
        EXPECT_EQ(test.atomic, File::isDeviceWrite(test.mode));
    }

    // The old content stays readable until the writer closes.
    std::string const path = Path("replace.txt");
    ASSERT_TRUE(testsupport::WriteTextFile(path, "old"));
    File writer(path.c_str(), "w");
    ASSERT_TRUE(writer.isOpened());
    // Four one-byte items are written through the atomic "w" writer.
    writer.write("new!", 1, 4);
    // Until close, the path still holds "old": the new bytes are not yet visible there.
    std::vector<std::uint8_t> const before = ReadFile(path);
    EXPECT_EQ("old", std::string(before.begin(), before.end()));
    writer.close();
    std::vector<std::uint8_t> const after = ReadFile(path);
    EXPECT_EQ("new!", std::string(after.begin(), after.end()));

    {
        // "a" is atomic as well. When the scope closes it, the path holds the previous content
        // with "+" added.
        File appender(path.c_str(), "a");
        appender.write("+", 1, 1);
    }
    std::vector<std::uint8_t> const appended = ReadFile(path);
    EXPECT_EQ("new!+", std::string(appended.begin(), appended.end()));

    File missing(Path("missing.bin").c_str(), "rb");
    EXPECT_FALSE(missing.isOpened());
}

// A save is only reported done when its content replaced the old file: a
// write that cannot go out in full (the file-size limit here) fails the close
// and leaves the old file as it was.
TEST_F(FileTest, CloseReportsWhetherTheNewContentTookTheOldOnesPlace)
{
    std::string const old(100, 'o');
    std::string const next(8192, 'n');
    struct Case {
        char const* mode;
        std::size_t limit;  // 0: none
        bool closed;
        std::string after;
    };
    // With no limit, each writing mode replaces or extends the old file. With a 4096-byte limit
    // the 8192 bytes cannot all go out, so close returns false and the file keeps its 100 'o's.
    // "rb" writes nothing, so its close succeeds even under the limit.
    Case const cases[] = {
        {"wb", 0, true, next},       {"w", 0, true, next},        {"a", 0, true, old + next},
        {"wb", 4096, false, old},    {"w", 4096, false, old},     {"a", 4096, false, old},
        {"rb", 4096, true, old},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(testing::Message() << test.mode << ", limit " << test.limit);
        std::string const path = Path("save.bin");
        ASSERT_TRUE(testsupport::WriteTextFile(path, old));
        File file(path.c_str(), test.mode);
        ASSERT_TRUE(file.isOpened());
        bool closed;
        {
            // The limit lives only in this inner scope, so it is lifted again before ReadFile
            // checks the result; no-limit cases leave the optional empty.
            std::optional<testsupport::FileSizeLimit> limit;
            if (test.limit != 0) {
                limit.emplace(test.limit);
                ASSERT_TRUE(limit->IsSet());
            }
            // Only atomic modes get the 8192 bytes; the "rb" case is just opened and closed.
            if (File::isDeviceWrite(test.mode)) {
                file.write(next.data(), 1, next.size());
            }
            closed = file.close();
        }
        EXPECT_EQ(test.closed, closed);
        // A failed close still leaves the File no longer opened.
        EXPECT_FALSE(file.isOpened());
        std::vector<std::uint8_t> const after = ReadFile(path);
        EXPECT_EQ(test.after, std::string(after.begin(), after.end()));
    }
    File none;
    // Closing a File that was never opened reports false.
    EXPECT_FALSE(none.close());
}

}  // namespace
