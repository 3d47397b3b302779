/*
 * These tests check atomic file replacement. fopenAtomic gives a stream on a hidden temporary in
 * the target's folder, fcloseAtomic puts that temporary in place of the target, and fabandonAtomic
 * throws it away. Before each test the fixture writes "old content" to a target under a fresh
 * device root. Its helpers read a file back as a string and list the folder's entries, hidden ones
 * included, so tests can count the temporaries. The tests cover the old content surviving until
 * close, writers that died mid-save, sweeping of stale temporaries, very long names, append and
 * update modes, permissions of new files, and refused arguments.
 */
#include "platform/AtomicFile.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Every test starts with SaveGame.bin holding "old content", so each check of the old file
// compares against that exact string.
class AtomicFile : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first because it creates m_device, which MakePath needs.
        testsupport::DeviceTest::SetUp();
        m_path = m_device.MakePath("LocalData/0/GAME/SaveGame.bin");
        // An ASSERT in SetUp stops the test, so no test body runs against a target that could not
        // be seeded.
        ASSERT_TRUE(testsupport::WriteTextFile(m_path, "old content"));
    }

    static std::string Content(std::string const& path)
    {
        std::vector<std::uint8_t> const bytes = testsupport::ReadFile(path);
        // The raw bytes become a string, so binary and text content compare the same way in
        // EXPECT_EQ.
        return std::string(bytes.begin(), bytes.end());
    }
    std::string Content() const { return Content(m_path); }

    // Entries of the file's folder, hidden ones too (temporaries are hidden).
    static std::vector<std::string> FolderNames(std::string const& path)
    {
        std::vector<std::string> names;
        // The folder is the path up to its last '/', so ".../GAME/SaveGame.bin" lists ".../GAME".
        DIR* const dir = ::opendir(path.substr(0, path.rfind('/')).c_str());
        while (dirent const* entry = ::readdir(dir)) {
            std::string const name = entry->d_name;
            // The "." and ".." entries are skipped, so a count of 1 means the target alone.
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        ::closedir(dir);
        return names;
    }
    // A finished write leaves no temporary behind.
    int FolderEntries() const { return static_cast<int>(FolderNames(m_path).size()); }

    // This is the full path of the target, built under the device root in SetUp.
    std::string m_path;
};

TEST_F(AtomicFile, OldFileStaysWholeUntilTheNewOneIsClosed)
{
    FILE* const file = fopenAtomic(m_path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("new", file);
    // The flush pushes "new" out of the stdio buffer, so the next check shows that even written
    // bytes do not reach the target before close.
    std::fflush(file);
    EXPECT_EQ("old content", Content());

    EXPECT_EQ(0, fcloseAtomic(file));
    EXPECT_EQ("new", Content());
    // The single entry left is the target, so the temporary was moved over it rather than copied
    // and kept.
    EXPECT_EQ(1, FolderEntries());
}

TEST_F(AtomicFile, AbandonedWriteLeavesTheOldFile)
{
    FILE* const file = fopenAtomic(m_path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("half a reco", file);
    // Abandoning returns 0 and removes the temporary, as the entry count of 1 below shows.
    EXPECT_EQ(0, fabandonAtomic(file));
    EXPECT_EQ("old content", Content());
    EXPECT_EQ(1, FolderEntries());
}

TEST_F(AtomicFile, ProcessGoneBeforeCloseLeavesTheOldFile)
{
    // The child opens and writes, then leaves through _exit without closing. _exit skips stdio
    // flushing and exit handlers, so this acts like a writer that crashed mid-save.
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
    // Exit status 1 would mean the child's open failed, and then the test would prove nothing
    // about an interrupted write.
    ASSERT_EQ(0, WEXITSTATUS(status));
    // The target is untouched, and the child's temporary is still in the folder.
    EXPECT_EQ("old content", Content());
}

// Writers that died mid-save leave temporaries; the next atomic open of the
// same file clears them, but not a temporary of a stream still open, nor one
// of another file or a name that only looks alike.
TEST_F(AtomicFile, StaleTemporariesGoWhenTheFileIsNextOpened)
{
    // This child leaves behind an empty temporary that belongs to this target.
    pid_t const child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FILE* const file = fopenAtomic(m_path.c_str(), "wb");
        ::_exit(file != nullptr ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The child's temporary shows how this file's temporaries are named: all
    // but the six random letters at the end.
    std::vector<std::string> const left = FolderNames(m_path);
    // The two entries are the target and the child's temporary.
    ASSERT_EQ(2u, left.size());
    std::string const leftBehind = left[0] == "SaveGame.bin" ? left[1] : left[0];
    ASSERT_GT(leftBehind.size(), 6u);
    std::string const folder = m_path.substr(0, m_path.rfind('/') + 1);
    // The prefix is the folder plus the temporary's name without its six-character tail. Any name
    // with this prefix and a six-character tail is treated as one of this target's temporaries.
    std::string const prefix = folder + leftBehind.substr(0, leftBehind.size() - 6);
    // Two more from earlier deaths.
    for (char const* tail : {"Ab12Cd", "000000"}) {
        ASSERT_TRUE(testsupport::WriteTextFile(prefix + tail, "half"));
    }
    // Another file's temporary differs in the hash of its name.
    std::string otherPrefix = prefix;
    // This is the character right after folder + ".atomic-". Flipping it between '0' and '1' gives
    // the prefix a different target would use.
    char& hashDigit = otherPrefix[folder.size() + std::string(".atomic-").size()];
    hashDigit = hashDigit == '0' ? '1' : '0';
    // None of these may be swept: another target's temporary, a five-character tail, a tail
    // containing '!', and a sibling file whose name starts with the target's name.
    std::string const others[] = {otherPrefix + "abc123", prefix + "abc12", prefix + "abc12!", m_path + ".bak"};
    for (std::string const& other : others) {
        ASSERT_TRUE(testsupport::WriteTextFile(other, "keep"));
    }
    // 8 entries: the target, 3 stale temporaries of this target, and 4 look-alikes.
    ASSERT_EQ(1 + 3 + 4, FolderEntries());

    FILE* const open = fopenAtomic(m_path.c_str(), "wb");
    ASSERT_NE(nullptr, open);
    // The open removed the 3 stale temporaries and added its own, so 1 + 1 + 4 = 6.
    EXPECT_EQ(1 + 1 + 4, FolderEntries()) << "the stale three went, the new temporary came";
    // A second open of the same target also sweeps, but it must spare the first stream's live
    // temporary, which brings the count to 7.
    FILE* const second = fopenAtomic(m_path.c_str(), "wb");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1 + 2 + 4, FolderEntries()) << "an open stream keeps its temporary";
    std::fputs("first", open);
    EXPECT_EQ(0, fcloseAtomic(open));
    EXPECT_EQ("first", Content());
    // Abandoning after the first stream's close only removes the second temporary, so the target
    // keeps "first".
    EXPECT_EQ(0, fabandonAtomic(second));
    EXPECT_EQ(1 + 4, FolderEntries());
}

// Targets side by side: opening one sweeps its own temporaries, of the
// present and the earlier form, and never another target's, whether that
// one's stream is open here or its writer died mid-save.
TEST_F(AtomicFile, OpeningATargetSparesAnotherTargetsTemporaries)
{
    // The other target's name starts with this target's full name, so its temporaries look similar
    // to this target's.
    std::string const other = m_path + ".bak";
    ASSERT_TRUE(testsupport::WriteTextFile(other, "other old"));
    // This stream stays open for the whole test, so its temporary is live while this target is
    // opened.
    FILE* const otherOpen = fopenAtomic(other.c_str(), "wb");
    ASSERT_NE(nullptr, otherOpen);
    std::fputs("other new", otherOpen);
    std::fflush(otherOpen);
    // A writer of the other target that died mid-save.
    pid_t const child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // This child writes to the other target and exits without closing, which leaves a dead
        // temporary of the other target.
        FILE* const file = fopenAtomic(other.c_str(), "wb");
        ::_exit(file != nullptr && std::fputs("interrupted", file) >= 0 && std::fflush(file) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string const folder = m_path.substr(0, m_path.rfind('/') + 1);
    // In the earlier form, the temporary's name is the full target name, then ".atomic-", then six
    // characters. One such name is made for each target.
    std::string const earlier = "SaveGame.bin.atomic-Ab12Cd";
    for (std::string const& name : {earlier, std::string("SaveGame.bin.bak.atomic-Ab12Cd")}) {
        ASSERT_TRUE(testsupport::WriteTextFile(folder + name, "half"));
    }
    std::vector<std::string> before = FolderNames(m_path);
    // 6 entries: the two targets, the other target's open and dead temporaries, and one
    // earlier-form name per target.
    ASSERT_EQ(2u + 2u + 2u, before.size()) << "both targets, the other's two temporaries, two of the earlier form";

    FILE* const open = fopenAtomic(m_path.c_str(), "wb");
    ASSERT_NE(nullptr, open);
    std::vector<std::string> after = FolderNames(m_path);
    // This target's earlier-form name is expected to go, so it is removed from "before" ahead of
    // the diff.
    before.erase(std::find(before.begin(), before.end(), earlier));
    // std::set_difference needs both ranges sorted.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    std::vector<std::string> gone;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    // Nothing vanished except this target's earlier-form temporary.
    EXPECT_EQ(std::vector<std::string>(), gone) << "the other target's temporaries stay";
    // The one new name is the temporary of the stream just opened.
    EXPECT_EQ(1u, added.size()) << "this target's new temporary";
    EXPECT_EQ(after.end(), std::find(after.begin(), after.end(), earlier)) << "this target's earlier form swept";

    std::fputs("new", open);
    EXPECT_EQ(0, fcloseAtomic(open));
    // The other target's stream is closed only after this target's stream, so the two replacements
    // do not disturb each other.
    EXPECT_EQ(0, fcloseAtomic(otherOpen));
    EXPECT_EQ("new", Content());
    EXPECT_EQ("other new", Content(other));
}

// The temporary's name does not grow with the target's, so a file whose name
// is as long as the file system allows is replaced like any other.
TEST_F(AtomicFile, ReplacesFilesWithTheLongestNames)
{
    std::string const folder = m_device.MakePath("LocalData/long/");
    // The test skips on file systems whose names are shorter than 255 bytes, since a 255-byte
    // target name could not exist there.
    if (::pathconf(folder.c_str(), _PC_NAME_MAX) < 255) {
        GTEST_SKIP() << "the file system takes shorter names";
    }
    // These are full name lengths including ".bin": for example 255 becomes 251 'n' characters
    // plus ".bin".
    for (std::size_t const length : {241u, 250u, 255u}) {
        SCOPED_TRACE(length);
        std::string const path = folder + std::string(length - 4, 'n') + ".bin";
        ASSERT_TRUE(testsupport::WriteTextFile(path, "old"));
        FILE* const file = fopenAtomic(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fputs("new", file);
        EXPECT_EQ(0, fcloseAtomic(file));
        EXPECT_EQ("new", Content(path));
        // Each round unlinks its file, so one entry means the target alone with no temporary left.
        EXPECT_EQ(1u, FolderNames(path).size()) << "no temporary left";
        ::unlink(path.c_str());
    }
}

TEST_F(AtomicFile, AppendStartsFromTheOldContent)
{
    // Mode "a" starts the temporary with the old content, and the write goes after it.
    FILE* const file = fopenAtomic(m_path.c_str(), "a");
    ASSERT_NE(nullptr, file);
    std::fputs(" and more\n", file);
    // The target still holds only the old content until fcloseAtomic.
    EXPECT_EQ("old content", Content());
    EXPECT_EQ(0, fcloseAtomic(file));
    EXPECT_EQ("old content and more\n", Content());
}

TEST_F(AtomicFile, UpdateWritesOverTheOldContentInPlace)
{
    // Mode "r+b" starts at offset 0 of a copy of the old content, so "OLD" overwrites the first
    // three bytes: "old content" becomes "OLD content".
    FILE* const file = fopenAtomic(m_path.c_str(), "r+b");
    ASSERT_NE(nullptr, file);
    std::fputs("OLD", file);
    EXPECT_EQ(0, fcloseAtomic(file));
    EXPECT_EQ("OLD content", Content());
}

TEST_F(AtomicFile, CreatesAMissingFileWithUsualPermissions)
{
    std::string const fresh = m_device.MakePath("Upload/MusicPkg/UploadAudioList.txt");
    // Append mode on a missing file creates it instead of failing.
    FILE* const file = fopenAtomic(fresh.c_str(), "a");
    ASSERT_NE(nullptr, file);
    std::fputs("line\n", file);
    ASSERT_EQ(0, fcloseAtomic(file));
    std::vector<std::uint8_t> const bytes = testsupport::ReadFile(fresh);
    EXPECT_EQ("line\n", std::string(bytes.begin(), bytes.end()));
    struct stat info;
    ASSERT_EQ(0, ::stat(fresh.c_str(), &info));
    // Masking with 0777 drops the file-type bits, leaving only the permission bits to compare.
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
        // Each case fails at open and yields nullptr.
        EXPECT_EQ(nullptr, fopenAtomic(c.path, c.mode));
    }
    // A read-only mode is refused, because nothing would be written to replace the target.
    EXPECT_EQ(nullptr, fopenAtomic(m_path.c_str(), "rb"));  // nothing to write
    std::string const missing = m_device.MakePath("LocalData/0/GAME/missing.bin");
    // Update mode needs existing content to start from, so a missing file is refused.
    EXPECT_EQ(nullptr, fopenAtomic(missing.c_str(), "r+"));  // update needs the file

    // Both null streams return EOF instead of succeeding.
    EXPECT_EQ(EOF, fcloseAtomic(nullptr));
    EXPECT_EQ(EOF, fabandonAtomic(nullptr));
    FILE* const plain = std::fopen(m_path.c_str(), "rb");
    ASSERT_NE(nullptr, plain);
    // A stream from plain fopen gets EOF back, and the target keeps its old content.
    EXPECT_EQ(EOF, fcloseAtomic(plain));  // closed, but it replaced nothing
    EXPECT_EQ("old content", Content());
}

}  // namespace
