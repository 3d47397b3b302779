#include "platform/AtomicFile.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

class AtomicFile : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        testsupport::DeviceTest::SetUp();
        m_path = m_device.MakePath("LocalData/0/GAME/SaveGame.bin");
        ASSERT_TRUE(testsupport::WriteTextFile(m_path, "old content"));
    }

    std::string Content() const
    {
        std::vector<std::uint8_t> const bytes = testsupport::ReadFile(m_path);
        return std::string(bytes.begin(), bytes.end());
    }

    // Entries of the file's folder: a finished write leaves no temporary behind.
    int FolderEntries() const
    {
        DIR* const dir = ::opendir(m_path.substr(0, m_path.rfind('/')).c_str());
        int count = 0;
        while (dirent const* entry = ::readdir(dir)) {
            count += entry->d_name[0] != '.';
        }
        ::closedir(dir);
        return count;
    }

    std::string m_path;
};

TEST_F(AtomicFile, OldFileStaysWholeUntilTheNewOneIsClosed)
{
    FILE* const file = fopenAtomic(m_path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("new", file);
    std::fflush(file);
    EXPECT_EQ("old content", Content());

    EXPECT_EQ(0, fcloseAtomic(file));
    EXPECT_EQ("new", Content());
    EXPECT_EQ(1, FolderEntries());
}

TEST_F(AtomicFile, AbandonedWriteLeavesTheOldFile)
{
    FILE* const file = fopenAtomic(m_path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("half a reco", file);
    EXPECT_EQ(0, fabandonAtomic(file));
    EXPECT_EQ("old content", Content());
    EXPECT_EQ(1, FolderEntries());
}

TEST_F(AtomicFile, ProcessGoneBeforeCloseLeavesTheOldFile)
{
    pid_t const child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FILE* const file = fopenAtomic(m_path.c_str(), "wb");
        if (file != nullptr) {
            std::fputs("interrupted", file);
            std::fflush(file);
        }
        ::_exit(file != nullptr ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ("old content", Content());
}

// Writers that died mid-save leave temporaries; the next atomic open of the
// same file clears them, but not a temporary of a stream still open, nor one
// of another file or a name that only looks alike.
TEST_F(AtomicFile, StaleTemporariesGoWhenTheFileIsNextOpened)
{
    pid_t const child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FILE* const file = fopenAtomic(m_path.c_str(), "wb");
        ::_exit(file != nullptr ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Two more from earlier deaths.
    for (char const* tail : {".atomic-Ab12Cd", ".atomic-000000"}) {
        ASSERT_TRUE(testsupport::WriteTextFile(m_path + tail, "half"));
    }
    std::string const folder = m_path.substr(0, m_path.rfind('/') + 1);
    std::string const others[] = {folder + "Other.bin.atomic-abc123", m_path + ".atomic-abc12",
                                  m_path + ".atomic-abc12!", m_path + ".bak"};
    for (std::string const& other : others) {
        ASSERT_TRUE(testsupport::WriteTextFile(other, "keep"));
    }
    ASSERT_EQ(1 + 3 + 4, FolderEntries());

    FILE* const open = fopenAtomic(m_path.c_str(), "wb");
    ASSERT_NE(nullptr, open);
    EXPECT_EQ(1 + 1 + 4, FolderEntries()) << "the stale three went, the new temporary came";
    FILE* const second = fopenAtomic(m_path.c_str(), "wb");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1 + 2 + 4, FolderEntries()) << "an open stream keeps its temporary";
    std::fputs("first", open);
    EXPECT_EQ(0, fcloseAtomic(open));
    EXPECT_EQ("first", Content());
    EXPECT_EQ(0, fabandonAtomic(second));
    EXPECT_EQ(1 + 4, FolderEntries());
}

TEST_F(AtomicFile, AppendStartsFromTheOldContent)
{
    FILE* const file = fopenAtomic(m_path.c_str(), "a");
    ASSERT_NE(nullptr, file);
    std::fputs(" and more\n", file);
    EXPECT_EQ("old content", Content());
    EXPECT_EQ(0, fcloseAtomic(file));
    EXPECT_EQ("old content and more\n", Content());
}

TEST_F(AtomicFile, UpdateWritesOverTheOldContentInPlace)
{
    FILE* const file = fopenAtomic(m_path.c_str(), "r+b");
    ASSERT_NE(nullptr, file);
    std::fputs("OLD", file);
    EXPECT_EQ(0, fcloseAtomic(file));
    EXPECT_EQ("OLD content", Content());
}

TEST_F(AtomicFile, CreatesAMissingFileWithUsualPermissions)
{
    std::string const fresh = m_device.MakePath("Upload/MusicPkg/UploadAudioList.txt");
    FILE* const file = fopenAtomic(fresh.c_str(), "a");
    ASSERT_NE(nullptr, file);
    std::fputs("line\n", file);
    ASSERT_EQ(0, fcloseAtomic(file));
    std::vector<std::uint8_t> const bytes = testsupport::ReadFile(fresh);
    EXPECT_EQ("line\n", std::string(bytes.begin(), bytes.end()));
    struct stat info;
    ASSERT_EQ(0, ::stat(fresh.c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 0777u);
}

TEST_F(AtomicFile, RefusesWhatItCannotReplace)
{
    struct {
        char const* path;
        char const* mode;
    } const cases[] = {
        {"", "w"},                              // no name
        {"/nonexistent-folder/x.bin", "w"},     // folder missing
        {nullptr, "w"},
        {"x.bin", nullptr},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.path != nullptr ? c.path : "(null)");
        EXPECT_EQ(nullptr, fopenAtomic(c.path, c.mode));
    }
    EXPECT_EQ(nullptr, fopenAtomic(m_path.c_str(), "rb"));  // nothing to write
    std::string const missing = m_device.MakePath("LocalData/0/GAME/missing.bin");
    EXPECT_EQ(nullptr, fopenAtomic(missing.c_str(), "r+"));  // update needs the file

    EXPECT_EQ(EOF, fcloseAtomic(nullptr));
    EXPECT_EQ(EOF, fabandonAtomic(nullptr));
    FILE* const plain = std::fopen(m_path.c_str(), "rb");
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(EOF, fcloseAtomic(plain));  // closed, but it replaced nothing
    EXPECT_EQ("old content", Content());
}

}  // namespace
