/*
 * Checks the ka::FileSystem wrappers against files made under the fixture's temporary device root.
 * The tests cover existence checks for files and folders, the stdio-style open, read, write, seek,
 * tell and close calls, and how each of those behaves on a null stream. They also check that the
 * SCOPEDKAFILE guard closes its stream when its scope ends, and that the build timestamp is taken
 * from a library file's modification time. Every path is built with m_device.MakePath inside the
 * Title folder.
 */
#include "engine/core/FileSystem.h"

#include "engine/core/SCOPEDKAFILE.h"

#include "tests/support/PathRegistryFixture.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

using FileSystemTest = testsupport::PathRegistryFixture;

TEST_F(FileSystemTest, FileExistsForFilesAndFolders)
{
    std::string const file = m_device.MakePath("Title/a.txt");
    ASSERT_TRUE(testsupport::WriteTextFile(file, "a"));
    EXPECT_TRUE(ka::FileSystem::FileExists(file.c_str()));
    // TitlePath is a directory, so FileExists is true for folders as well as regular files.
    EXPECT_TRUE(ka::FileSystem::FileExists(m_device.TitlePath().c_str()));
    EXPECT_FALSE(ka::FileSystem::FileExists((file + "x").c_str()));
    // A null path gives false instead of failing.
    EXPECT_FALSE(ka::FileSystem::FileExists(nullptr));
}

TEST_F(FileSystemTest, StreamCallsPassThroughAndSurviveNoStream)
{
    std::string const path = m_device.MakePath("Title/rw.bin");
    FILE* const out = ka::FileSystem::FileOpen(path, "wb");
    ASSERT_NE(nullptr, out);
    char text[] = "abcdef";
    // Like fwrite, the count is of whole items: 3 items of 2 bytes write the six letters without
    // the terminator.
    EXPECT_EQ(3u, ka::FileSystem::FileWrite(text, 2, 3, out));
    EXPECT_EQ(0, ka::FileSystem::FileClose(out));

    FILE* const in = ka::FileSystem::FileOpen(path, "rb");
    ASSERT_NE(nullptr, in);
    // Two bytes back from the end of the 6-byte file is position 4, so the read below gets "ef".
    EXPECT_EQ(0, ka::FileSystem::FileSeek(in, -2, SEEK_END));
    EXPECT_EQ(4, ka::FileSystem::FileTell(in));
    char got[8] = {};
    // Only 2 of the 8 requested bytes remain; got was zeroed, so the result stays terminated.
    EXPECT_EQ(2u, ka::FileSystem::FileRead(got, 1, 8, in));
    EXPECT_STREQ("ef", got);
    ka::FileSystem::FileRewind(in);
    EXPECT_EQ(0, ka::FileSystem::FileTell(in));
    // FileRewind clears the end-of-file state the read left, so FileError reads 0.
    EXPECT_EQ(0, ka::FileSystem::FileError(in));
    EXPECT_EQ(0, ka::FileSystem::FileClose(in));

    EXPECT_EQ(nullptr, ka::FileSystem::FileOpen(path + ".missing", "rb"));
    // With no stream each call returns a failure value: 0 items, position -1, nonzero for seek and
    // error, EOF for close. FileRewind simply returns.
    EXPECT_EQ(0u, ka::FileSystem::FileRead(got, 1, 1, nullptr));
    EXPECT_EQ(0u, ka::FileSystem::FileWrite(got, 1, 1, nullptr));
    EXPECT_EQ(-1, ka::FileSystem::FileTell(nullptr));
    EXPECT_NE(0, ka::FileSystem::FileSeek(nullptr, 0, SEEK_SET));
    EXPECT_NE(0, ka::FileSystem::FileError(nullptr));
    EXPECT_EQ(EOF, ka::FileSystem::FileClose(nullptr));
    ka::FileSystem::FileRewind(nullptr);
}

TEST_F(FileSystemTest, ScopedFileClosesItsStream)
{
    std::string const path = m_device.MakePath("Title/scoped.bin");
    ASSERT_TRUE(testsupport::WriteTextFile(path, "x"));
    int descriptor = -1;
    {
        ka::SCOPEDKAFILE file(ka::FileSystem::FileOpen(path, "rb"));
        ASSERT_NE(nullptr, file.Get());
        // The descriptor is kept so that, after the scope, F_GETFD returning -1 shows the guard
        // closed the stream.
        descriptor = fileno(file.Get());
        EXPECT_NE(-1, ::fcntl(descriptor, F_GETFD));
    }
    EXPECT_EQ(-1, ::fcntl(descriptor, F_GETFD));
    // A guard holding null must be destructible.
    ka::SCOPEDKAFILE none(nullptr);
}

TEST_F(FileSystemTest, BuildTimestampIsTheLibrarysModificationTime)
{
    // The timestamp comes from App.so's modification time, so the test creates the file and sets
    // both times with utimes.
    std::string const library = m_device.MakePath("Title/App.so");
    ASSERT_TRUE(testsupport::WriteTextFile(library, "lib"));
    struct tm when = {};
    when.tm_year = 2011 - 1900;
    when.tm_mon = 2;  // March
    when.tm_mday = 7;
    when.tm_hour = 8;
    when.tm_min = 5;
    when.tm_sec = 9;
    // With -1, mktime decides daylight saving itself, so the local 08:05:09 is what becomes the
    // stamp.
    when.tm_isdst = -1;
    time_t const stamp = std::mktime(&when);
    struct timeval const times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(0, ::utimes(library.c_str(), times));

    char buffer[64];
    ka::FileSystem::GetBuildTimestamp(buffer, sizeof buffer);
    // The format is month abbreviation, unpadded day, year, then zero-padded 24-hour time.
    EXPECT_STREQ("Mar 7 2011 08:05:09", buffer);

    char small[8];
    std::memset(small, 'z', sizeof small);
    ka::FileSystem::GetBuildTimestamp(small, sizeof small);
    // An 8-byte buffer gets the first 7 characters and a terminator; the 'z' fill shows the
    // terminator is really written.
    EXPECT_STREQ("Mar 7 2", small);

    std::remove(library.c_str());
    ka::FileSystem::GetBuildTimestamp(buffer, sizeof buffer);
    // Once the file is gone, the fallback text is written.
    EXPECT_STREQ("Unknown", buffer);
}

}  // namespace
