#include "engine/core/BackupFile.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::uint8_t> Bytes;

const std::uint32_t kRecordSize = 16;

Bytes Record(std::uint8_t fill)
{
    return Bytes(kRecordSize, fill);
}

class BackupFileTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_strPath = m_device.MakePath("LocalData/0/SaveGame.bin");
        m_strBak = m_strPath + ".bak";
        m_Record = Record(0);
    }

    bool Exists(std::string const& path) const
    {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0;
    }
    Bytes Main() const { return testsupport::ReadFile(m_strPath); }
    Bytes Bak() const { return testsupport::ReadFile(m_strBak); }
    // Changes the record in place (the objects under test hold its address).
    void Fill(std::uint8_t value) { std::fill(m_Record.begin(), m_Record.end(), value); }
    void PutMain(Bytes const& bytes) { ASSERT_TRUE(testsupport::WriteFile(m_strPath, bytes)); }
    void PutBak(Bytes const& bytes) { ASSERT_TRUE(testsupport::WriteFile(m_strBak, bytes)); }
    // Names in the save folder other than the two files (left-over temporaries).
    std::vector<std::string> Strays() const
    {
        std::vector<std::string> names;
        std::string const folder = m_strPath.substr(0, m_strPath.rfind('/'));
        if (DIR* const dir = ::opendir(folder.c_str())) {
            while (dirent* const entry = ::readdir(dir)) {
                std::string const name = entry->d_name;
                if (name != "." && name != ".." && name != "SaveGame.bin" && name != "SaveGame.bin.bak") {
                    names.push_back(name);
                }
            }
            ::closedir(dir);
        }
        return names;
    }

    // The file's Write with the file-size limit at limit bytes and SIGXFSZ
    // ignored, so that the write fails part-way; returns its result.
    static bool WriteCut(ka::BackupFile& file, std::uint32_t limit)
    {
        struct rlimit saved;
        ::getrlimit(RLIMIT_FSIZE, &saved);
        struct rlimit limited = saved;
        limited.rlim_cur = limit;
        sighandler_t const previous = ::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &limited);
        bool const written = file.Write();
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ::signal(SIGXFSZ, previous);
        return written;
    }
    // The file's Write in a child whose file-size limit is limit bytes: the
    // default action of SIGXFSZ kills it once that much of a file is out.
    static void WriteKilled(ka::BackupFile& file, std::uint32_t limit)
    {
        pid_t const child = ::fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            struct rlimit limited;
            ::getrlimit(RLIMIT_FSIZE, &limited);
            limited.rlim_cur = limit;
            ::signal(SIGXFSZ, SIG_DFL);
            ::setrlimit(RLIMIT_FSIZE, &limited);
            file.Write();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(SIGXFSZ, WTERMSIG(status));
    }

    std::string m_strPath;
    std::string m_strBak;
    Bytes m_Record;
};

TEST_F(BackupFileTest, ReadTakesMainThenBakAndRepairsTheOther)
{
    Bytes const a = Record(0xA1);
    Bytes const b = Record(0xB2);
    Bytes const shortA(a.begin(), a.end() - 1);
    Bytes longA = a;
    longA.push_back(0);
    struct Case {
        char const* what;
        bool main;
        Bytes mainBytes;
        bool bak;
        Bytes bakBytes;
        bool result;
        Bytes record;      // after Read
        Bytes mainAfter;   // empty: unchanged
        Bytes bakAfter;    // empty: unchanged
    };
    Case const cases[] = {
        {"neither file", false, {}, false, {}, false, Record(0), {}, {}},
        {"good main rewrites bak", true, a, true, b, true, a, {}, a},
        {"good main, no bak", true, a, false, {}, true, a, {}, a},
        {"short main, good bak", true, shortA, true, b, true, b, b, {}},
        {"long main, good bak", true, longA, true, b, true, b, b, {}},
        {"no main, good bak", false, {}, true, b, true, b, b, {}},
        {"short main, short bak", true, shortA, true, shortA, false, Record(0), {}, {}},
        {"empty main and bak", true, {}, true, {}, false, Record(0), {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(m_strPath.c_str());
        std::remove(m_strBak.c_str());
        if (c.main) {
            PutMain(c.mainBytes);
        }
        if (c.bak) {
            PutBak(c.bakBytes);
        }
        m_Record = Record(0);
        ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
        EXPECT_EQ(c.result, file.Read());
        EXPECT_EQ(c.record, m_Record);
        if (!c.mainAfter.empty()) {
            EXPECT_EQ(c.mainAfter, Main());
        } else if (c.main) {
            EXPECT_EQ(c.mainBytes, Main());
        } else {
            EXPECT_FALSE(Exists(m_strPath));
        }
        if (!c.bakAfter.empty()) {
            EXPECT_EQ(c.bakAfter, Bak());
        } else if (c.bak) {
            EXPECT_EQ(c.bakBytes, Bak());
        } else {
            EXPECT_FALSE(Exists(m_strBak));
        }
        EXPECT_TRUE(Strays().empty());
    }
}

// A damaged main file of the right size must neither be taken nor overwrite a
// good ".bak" (first byte 0xA? marks a valid record here).
TEST_F(BackupFileTest, TheValidatorGuardsReadAndBak)
{
    Bytes const good = Record(0xA1);
    Bytes const good2 = Record(0xA2);
    Bytes const bad = Record(0x5E);
    struct Case {
        char const* what;
        Bytes mainBytes;
        Bytes bakBytes;
        bool result;
        Bytes record;     // after Read
        Bytes mainAfter;
        Bytes bakAfter;
    };
    Case const cases[] = {
        {"bad main, good bak", bad, good, true, good, good, good},
        {"good main, bad bak", good, bad, true, good, good, good},
        {"good main, good bak", good, good2, true, good, good, good},
        {"bad main, bad bak", bad, bad, false, Record(0), bad, bad},
    };
    auto const valid = [](void const* data, std::uint32_t size) {
        return size > 0 && (static_cast<std::uint8_t const*>(data)[0] & 0xF0) == 0xA0;
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        PutMain(c.mainBytes);
        PutBak(c.bakBytes);
        m_Record = Record(0);
        ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
        file.SetValidator(valid);
        EXPECT_EQ(c.result, file.Read());
        EXPECT_EQ(c.record, m_Record);
        EXPECT_EQ(c.mainAfter, Main());
        EXPECT_EQ(c.bakAfter, Bak());
    }

    // A write over a damaged main file keeps the good ".bak".
    PutMain(bad);
    PutBak(good);
    m_Record = good2;
    ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
    file.SetValidator(valid);
    EXPECT_TRUE(file.Write());
    EXPECT_EQ(good2, Main());
    EXPECT_EQ(good, Bak());
}

// What a Read finds damaged, and which of those files a failed Read copies
// aside: only files that are there, hold something and were not rebuilt.
TEST_F(BackupFileTest, AFailedReadKeepsCopiesOfTheDamagedFilesThatHoldSomething)
{
    Bytes const good = Record(0xA1);
    Bytes const cut(good.begin(), good.begin() + 10);
    Bytes const bad = Record(0x5E);  // right size, refused by the validator
    Bytes longer = good;
    longer.push_back(0xA1);
    typedef testsupport::FixtureFile File;
    File const none{false, {}};
    File const empty{true, {}};
    struct Case {
        char const* what;
        File main;
        File bak;
        bool result;
        bool mainDamaged;
        bool bakDamaged;
        bool mainKept;
        bool bakKept;
    };
    Case const cases[] = {
        {"neither file: a first start", none, none, false, false, false, false, false},
        {"good main, cut bak", {true, good}, {true, cut}, true, false, false, false, false},
        {"cut main, good bak: rebuilt", {true, cut}, {true, good}, true, true, false, false, false},
        {"cut main, empty bak", {true, cut}, empty, false, true, true, true, false},
        {"cut main, cut bak", {true, cut}, {true, cut}, false, true, true, true, true},
        {"invalid main, no bak", {true, bad}, none, false, true, false, true, false},
        {"no main, long bak", none, {true, longer}, false, false, true, false, true},
        {"empty main, no bak", empty, none, false, true, false, false, false},
    };
    auto const valid = [](void const* data, std::uint32_t size) {
        return size > 0 && (static_cast<std::uint8_t const*>(data)[0] & 0xF0) == 0xA0;
    };
    std::string const mainCopy = m_strPath + ".damaged";
    std::string const bakCopy = m_strBak + ".damaged";
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::PlaceBackupFiles(m_strPath, c.main, c.bak));
        m_Record = Record(0);
        ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
        file.SetValidator(valid);
        EXPECT_EQ(c.result, file.Read());
        EXPECT_EQ(c.mainDamaged, file.WasMainDamaged());
        EXPECT_EQ(c.bakDamaged, file.WasBackupDamaged());
        Bytes const mainBefore = Main();
        Bytes const bakBefore = Bak();

        std::vector<std::string> expected;
        if (c.mainKept) {
            expected.push_back(mainCopy);
        }
        if (c.bakKept) {
            expected.push_back(bakCopy);
        }
        EXPECT_EQ(expected, file.KeepDamagedFiles());
        EXPECT_EQ(c.mainKept, Exists(mainCopy));
        EXPECT_EQ(c.bakKept, Exists(bakCopy));
        if (c.mainKept) {
            EXPECT_EQ(c.main.bytes, testsupport::ReadFile(mainCopy));
        }
        if (c.bakKept) {
            EXPECT_EQ(c.bak.bytes, testsupport::ReadFile(bakCopy));
        }
        // The originals stay as they were; the owner writes over them later.
        EXPECT_EQ(mainBefore, Main());
        EXPECT_EQ(bakBefore, Bak());
    }
}

TEST_F(BackupFileTest, ADamagedCopyReplacesAnOlderOneAndNoneFollowsAWrite)
{
    std::string const copy = m_strPath + ".damaged";
    ASSERT_TRUE(testsupport::WriteFile(copy, Record(0x77)));
    Bytes const cut(5, 0x42);
    PutMain(cut);
    ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
    EXPECT_FALSE(file.Read());
    EXPECT_EQ(std::vector<std::string>{copy}, file.KeepDamagedFiles());
    EXPECT_EQ(cut, testsupport::ReadFile(copy));

    // Once the fresh record is written over the damaged file, there is no
    // damage left to keep: the copy stays as it was.
    Fill(3);
    EXPECT_TRUE(file.Write());
    EXPECT_FALSE(file.WasMainDamaged());
    EXPECT_TRUE(file.KeepDamagedFiles().empty());
    EXPECT_EQ(cut, testsupport::ReadFile(copy));
    EXPECT_EQ(Record(3), Main());
}

// A runaway file is not copied: at most 1 MiB here (more than twice the record).
TEST_F(BackupFileTest, AFileTooLongToKeepIsNotCopied)
{
    std::string const copy = m_strPath + ".damaged";
    for (std::uint32_t length : {ka::BackupFile::kMaxKeptBytes, ka::BackupFile::kMaxKeptBytes + 1}) {
        SCOPED_TRACE(length);
        std::remove(copy.c_str());
        PutMain(Bytes(length, 0x42));
        ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
        EXPECT_FALSE(file.Read());
        EXPECT_TRUE(file.WasMainDamaged());
        bool const kept = length <= ka::BackupFile::kMaxKeptBytes;
        EXPECT_EQ(kept ? 1u : 0u, file.KeepDamagedFiles().size());
        EXPECT_EQ(kept, Exists(copy));
    }
}

TEST_F(BackupFileTest, WritesKeepThePreviousContentInBak)
{
    ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
    EXPECT_FALSE(file.Read());

    // A fresh object has nothing cached: its first write always writes, even
    // of an all-zero record.
    EXPECT_TRUE(file.Write());
    EXPECT_EQ(Record(0), Main());
    EXPECT_FALSE(Exists(m_strBak));

    Fill(1);
    EXPECT_TRUE(file.Write());
    EXPECT_EQ(Record(1), Main());
    EXPECT_EQ(Record(0), Bak());

    // The cache now holds the replaced content, so the same record writes
    // again and both files end up equal.
    EXPECT_TRUE(file.Write());
    EXPECT_EQ(Record(1), Main());
    EXPECT_EQ(Record(1), Bak());
    EXPECT_TRUE(file.WasMainWritten());
    EXPECT_TRUE(file.WasBackupWritten());
}

TEST_F(BackupFileTest, AFreshWriteWritesWhateverTheRecordHolds)
{
    for (std::uint8_t fill : {std::uint8_t(0), std::uint8_t(0xCD), std::uint8_t(0xFF)}) {
        SCOPED_TRACE(int(fill));
        std::remove(m_strPath.c_str());
        m_Record = Record(fill);
        ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
        EXPECT_TRUE(file.IsCacheDirty());
        EXPECT_TRUE(file.Write());
        EXPECT_EQ(Record(fill), Main());
    }
}

TEST_F(BackupFileTest, AnUnchangedRecordWritesNothing)
{
    PutMain(Record(5));
    {
        ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
        ASSERT_TRUE(file.Read());
        std::remove(m_strBak.c_str());
        EXPECT_FALSE(file.IsCacheDirty());
        EXPECT_FALSE(file.Write());  // nothing written since construction
        EXPECT_FALSE(Exists(m_strBak));
        EXPECT_EQ(Record(5), Main());
    }
    // After a fallback to bak, the main file was written by the read.
    std::remove(m_strPath.c_str());
    PutBak(Record(6));
    ka::BackupFile file(m_strPath, kRecordSize, m_Record.data());
    ASSERT_TRUE(file.Read());
    std::remove(m_strBak.c_str());
    EXPECT_TRUE(file.Write());
    EXPECT_FALSE(Exists(m_strBak));
    EXPECT_EQ(Record(6), Main());

    // CacheData makes a changed record count as unchanged.
    Fill(7);
    EXPECT_TRUE(file.IsCacheDirty());
    file.CacheData();
    EXPECT_FALSE(file.IsCacheDirty());
}

TEST_F(BackupFileTest, AnUnwritableMainFileIsReported)
{
    std::string const path = m_device.Root() + "/NoSuchFolder/SaveGame.bin";
    ka::BackupFile file(path, kRecordSize, m_Record.data());
    EXPECT_FALSE(file.Write());
    EXPECT_FALSE(file.WasMainWritten());
    EXPECT_FALSE(PlatformControl::GetDebugLines().empty());
}

// A write that fails part-way (the file-size limit here) is given up: the old
// main file stays whole, no temporary is left and the stream is closed.
TEST_F(BackupFileTest, AFailedWriteLeavesTheOldFileWhole)
{
    const std::uint32_t size = 64 * 1024;
    Bytes record(size, 0x11);
    ASSERT_TRUE(testsupport::WriteFile(m_strPath, record));
    ka::BackupFile file(m_strPath, size, record.data());
    ASSERT_TRUE(file.Read());
    std::remove(m_strBak.c_str());
    std::memset(record.data(), 0x22, size);

    EXPECT_FALSE(WriteCut(file, size / 2));
    EXPECT_EQ(Bytes(size, 0x11), Main());
    EXPECT_TRUE(Strays().empty());
}

// A writer that dies in the middle of replacing the main file: the old file is
// still whole afterwards.
TEST_F(BackupFileTest, AWriterThatDiesBeforeCloseLeavesTheOldFileWhole)
{
    const std::uint32_t size = 64 * 1024;
    ASSERT_TRUE(testsupport::WriteFile(m_strPath, Bytes(size, 0x11)));

    Bytes record(size, 0x22);
    ka::BackupFile writer(m_strPath, size, record.data());
    // Refusing the old content skips its copy to ".bak", so the writer dies
    // once half the new main content is out.
    writer.SetValidator([](void const*, std::uint32_t) { return false; });
    WriteKilled(writer, size / 2);
    EXPECT_EQ(Bytes(size, 0x11), Main());

    // The next session reads the old record.
    ka::BackupFile file(m_strPath, size, record.data());
    EXPECT_TRUE(file.Read());
    EXPECT_EQ(Bytes(size, 0x11), record);
}

// The old main content goes to ".bak" as a whole or not at all: a write that
// fails part-way, and a writer killed part-way, leave the previous ".bak"
// whole beside the whole main file.
TEST_F(BackupFileTest, ACutBakWriteLeavesTheOldBakWhole)
{
    const std::uint32_t size = 64 * 1024;
    struct {
        char const* what;
        bool killed;  // in a child, by the default action of SIGXFSZ
    } const cases[] = {{"the write fails", false}, {"the writer is killed", true}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::WriteFile(m_strPath, Bytes(size, 0x11)));
        ASSERT_TRUE(testsupport::WriteFile(m_strBak, Bytes(size, 0x33)));
        Bytes record(size, 0x22);
        ka::BackupFile file(m_strPath, size, record.data());
        if (c.killed) {
            WriteKilled(file, size / 2);
        } else {
            EXPECT_FALSE(WriteCut(file, size / 2));
            EXPECT_FALSE(file.WasBackupWritten());
            EXPECT_TRUE(Strays().empty());
        }
        EXPECT_EQ(Bytes(size, 0x33), Bak());
        EXPECT_EQ(Bytes(size, 0x11), Main());

        // The next session reads the main file; its ".bak" refresh also clears
        // what a killed writer left behind.
        Bytes next(size, 0);
        ka::BackupFile reader(m_strPath, size, next.data());
        EXPECT_TRUE(reader.Read());
        EXPECT_TRUE(reader.WasBackupWritten());
        EXPECT_EQ(Bytes(size, 0x11), Bak());
        EXPECT_TRUE(Strays().empty());
    }
}

}  // namespace
