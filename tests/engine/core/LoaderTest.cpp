/*
 * Checks the whole-file loader. LoadFile returns a block holding all of a file's bytes and writes
 * the byte count through an optional pointer, UnloadFile releases the block, and GetFileSize
 * reports the size. A missing path, a folder or a file shorter than its stated size gives a null
 * block and a size of 0. Each of these failures also writes a debug line naming the path or the
 * read error.
 */
#include "engine/core/Loader.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using LoaderTest = testsupport::DeviceTest;

// Scans every debug line the platform control has kept. Cases clear the lines first, so only the
// current load's lines are seen.
bool AnyDebugLineHas(std::string const& text)
{
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(LoaderTest, LoadsTheWholeFileIntoABlockOfItsSize)
{
    std::vector<std::uint8_t> const bytes = {1, 0, 2, 0xFF, 3};
    std::string const path = m_device.MakePath("Title/Data/five.bin");
    ASSERT_TRUE(testsupport::WriteFile(path, bytes));

    // 99 is a sentinel that must be overwritten: with 5 here, and with 0 on failure.
    std::uint32_t size = 99;
    void* const block = ka::Loader::LoadFile(path, &size);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(bytes.size(), size);
    unsigned char const* const data = static_cast<unsigned char const*>(block);
    // The bytes include 0 and 0xFF, so the block is compared byte by byte over its reported
    // length.
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(data, data + size));
    ka::Loader::UnloadFile(block);
    EXPECT_EQ(5, ka::Loader::GetFileSize(path));

    // The size pointer is optional.
    void* const again = ka::Loader::LoadFile(path, nullptr);
    EXPECT_NE(nullptr, again);
    ka::Loader::UnloadFile(again);
    // UnloadFile on null must not fail.
    ka::Loader::UnloadFile(nullptr);
}

TEST_F(LoaderTest, AnEmptyFileGivesAnEmptyBlock)
{
    std::string const path = m_device.MakePath("Title/Data/empty.bin");
    ASSERT_TRUE(testsupport::WriteFile(path, {}));
    std::uint32_t size = 99;
    void* const block = ka::Loader::LoadFile(path, &size);
    // An empty file still gives a non-null block, unlike a failed load.
    EXPECT_NE(nullptr, block);
    EXPECT_EQ(0u, size);
    ka::Loader::UnloadFile(block);
}

TEST_F(LoaderTest, WhatCannotBeReadWholeGivesNoBlock)
{
    std::string const folder = m_device.Root() + "/Title";
    // The folder is made so that LoadFile meets a directory, not a missing path.
    testsupport::MakeFolders(folder);
    struct Case {
        char const* what;
        std::string path;
    };
    Case const cases[] = {
        {"missing file", m_device.Root() + "/nothing.bin"},
        {"folder", folder},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformControl::ClearDebugLines();
        std::uint32_t size = 99;
        EXPECT_EQ(nullptr, ka::Loader::LoadFile(c.path, &size));
        EXPECT_EQ(0u, size);
        EXPECT_TRUE(AnyDebugLineHas(c.path));
        // GetFileSize answers 0 for each unreadable case as well.
        EXPECT_EQ(0, ka::Loader::GetFileSize(c.path));
    }
}

// A file that holds fewer bytes than its size says is a failed load, not a
// block with an unread tail. Kernel attribute files report a whole page but
// hold a few bytes.
TEST_F(LoaderTest, AShortReadGivesNoBlock)
{
    std::string const path = "/sys/devices/system/cpu/online";
    struct stat info;
    // Skips where the attribute file is absent or reports 64 bytes or fewer, since a short read
    // cannot then be shown.
    if (::stat(path.c_str(), &info) != 0 || info.st_size <= 64) {
        GTEST_SKIP() << "no file here that reads shorter than its size";
    }
    std::uint32_t size = 99;
    EXPECT_EQ(nullptr, ka::Loader::LoadFile(path, &size));
    EXPECT_EQ(0u, size);
    EXPECT_TRUE(AnyDebugLineHas("read error"));
}

}  // namespace
