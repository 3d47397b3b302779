/*
 * Checks the two file moves of the media store. MoveMediaFile and CopyThenDelete must each replace
 * an existing target. Each must return false and leave the target alone when the source is gone,
 * and return false and keep the source when the target's folder does not exist. A third test moves
 * onto a second file system when the machine has one and is skipped otherwise.
 */
#include "widget/Src/MediaCenter/FileMove.h"

#include "tests/support/BinaryWriter.h"
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using testsupport::WriteTextFile;
using widgettest::Exists;
using widgettest::FileText;

class FileMoveTest : public testsupport::DeviceTest {};

TEST_F(FileMoveTest, MovesReplacingTheTarget)
{
    std::string const from = m_device.MakePath("music/audio.tmp");
    std::string const to = m_device.MakePath("music/qmwgaudio_1.wav");
    ASSERT_TRUE(WriteTextFile(from, "new"));
    ASSERT_TRUE(WriteTextFile(to, "old"));
    EXPECT_TRUE(MoveMediaFile(from, to));
    EXPECT_EQ("new", FileText(to));
    EXPECT_FALSE(Exists(from));

    EXPECT_FALSE(MoveMediaFile(from, to));  // nothing to move
    EXPECT_EQ("new", FileText(to));
    ASSERT_TRUE(WriteTextFile(from, "again"));
    // The missing folder is not created by the move, so the source must survive the failed call.
    EXPECT_FALSE(MoveMediaFile(from, m_device.Root() + "/missing/x.wav"));
    EXPECT_EQ("again", FileText(from));
}

TEST_F(FileMoveTest, CopyThenDeleteIsTheMoveAcrossFileSystems)
{
    std::string const from = m_device.MakePath("a/audio.tmp");
    std::string const to = m_device.MakePath("b/rec.wav");
    // A large body with one different byte far inside it, so a copy that loses, repeats or shifts
    // a block fails the comparison.
    std::string content(200000, 'x');
    content[123456] = 'y';
    ASSERT_TRUE(WriteTextFile(from, content));
    ASSERT_TRUE(WriteTextFile(to, "old"));
    EXPECT_TRUE(CopyThenDelete(from, to));
    EXPECT_EQ(content, FileText(to));
    EXPECT_FALSE(Exists(from));

    EXPECT_FALSE(CopyThenDelete(from, to));  // no source: the target stays
    EXPECT_EQ(content, FileText(to));
    ASSERT_TRUE(WriteTextFile(from, "kept"));
    EXPECT_FALSE(CopyThenDelete(from, m_device.Root() + "/missing/x.wav"));
    EXPECT_EQ("kept", FileText(from));
}

TEST_F(FileMoveTest, MovesToAnotherFileSystem)
{
    widgettest::OtherDiskFolder const disk(m_device.Root());
    // OtherDiskFolder leaves its path empty when /dev/shm is missing, unwritable or on the
    // device's own file system.
    if (disk.Path().empty()) {
        GTEST_SKIP() << "no second writable file system";
    }
    std::string const from = m_device.MakePath("music/audio.tmp");
    std::string const to = disk.Path() + "/rec.wav";
    ASSERT_TRUE(WriteTextFile(from, "captured"));
    EXPECT_TRUE(MoveMediaFile(from, to));
    EXPECT_EQ("captured", FileText(to));
    EXPECT_FALSE(Exists(from));
}

}  // namespace
