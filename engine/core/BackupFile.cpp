/*
 * Keeps a caller's fixed-size record in a main file with a ".bak" fallback. Read tries the main
 * file and then ".bak" through ReadIntoCache, which fills the cache only from a right-sized,
 * validated file. Whichever file loads is copied into the record and is used to rewrite the other
 * file. Write compares the record with the cache, saves the current good main content as ".bak",
 * then atomically replaces the main file. The cache and m_bCacheFilled are the shared state that
 * decides whether Write does anything.
 */
#include "engine/core/BackupFile.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/SCOPEDKAFILE.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace ka {

namespace {

const char kBackupSuffix[] = ".bak";
const char kDamagedSuffix[] = ".damaged";
// CopyFile reads through a stack buffer of this size, so a 10000-byte file goes across in chunks
// of 4096, 4096 and 1808.
const std::uint32_t kCopyChunk = 4096;

// The stream's length in bytes, -1 when it cannot be told; leaves the stream
// at its start.
std::int32_t FileLength(FILE* file)
{
    // Stays -1 when the seek to the end fails; the rewind runs either way, so later reads start at
    // byte 0.
    std::int32_t length = -1;
    if (FileSystem::FileSeek(file, 0, SEEK_END) == 0) {
        length = FileSystem::FileTell(file);
    }
    FileSystem::FileRewind(file);
    return length;
}

}  // namespace

// nothrow new leaves m_pCache null on failure instead of throwing; the methods that use the cache
// check it first.
BackupFile::BackupFile(std::string const& path, std::uint32_t size, void* record)
    : m_pRecord(record),
      m_pCache(new (std::nothrow) unsigned char[size]),
      m_uSize(size),
      m_strPath(path),
      m_bMainWritten(false),
      m_bBackupWritten(false),
      m_bMainRead(false),
      m_bBackupRead(false),
      m_bMainDamaged(false),
      m_bBackupDamaged(false),
      m_bCacheFilled(false)
{
    if (!m_pCache) {
        AutomationPrintf("BackupFile: no memory for a %u-byte record of %s", size, path.c_str());
    }
}

BackupFile::~BackupFile() = default;

BackupFile::Found BackupFile::ReadIntoCache(std::string const& path)
{
    // With no cache or no record there is nowhere to load into, so the file is reported absent
    // rather than unusable, and Read does not mark it damaged.
    if (!m_pCache || m_pRecord == nullptr) {
        return Found::kNothing;
    }
    SCOPEDKAFILE file(OpenFileForReadWrite(path, "rb").m_pFile);
    if (file.Get() == nullptr) {
        return Found::kNothing;
    }
    std::int32_t const length = FileLength(file.Get());
    // The length must match exactly, so a file of size+1 or size-1 bytes is kUnusable and is never
    // partly taken.
    if (length < 0 || static_cast<std::uint32_t>(length) != m_uSize) {
        AutomationPrintf("BackupFile: %s holds %d bytes, not %u", path.c_str(), static_cast<int>(length), m_uSize);
        return Found::kUnusable;
    }
    // A part-read leaves the cache without a meaningful value.
    m_bCacheFilled = false;
    // A zero-size record skips the read, because the length check has already shown the file to be
    // empty.
    if (m_uSize > 0 && FileSystem::FileRead(m_pCache.get(), 1, m_uSize, file.Get()) != m_uSize) {
        AutomationPrintf("BackupFile: cannot read %s", path.c_str());
        return Found::kUnusable;
    }
    // The validator runs before m_bCacheFilled is set, so a rejected file leaves the cache counted
    // as empty.
    if (m_Validator && !m_Validator(m_pCache.get(), m_uSize)) {
        AutomationPrintf("BackupFile: %s does not hold a valid record", path.c_str());
        return Found::kUnusable;
    }
    m_bCacheFilled = true;
    return Found::kRecord;
}

bool BackupFile::Read()
{
    // These flags describe only this Read; m_bMainDamaged is set from the first attempt below.
    m_bMainRead = false;
    m_bBackupRead = false;
    m_bBackupDamaged = false;
    Found const main = ReadIntoCache(m_strPath);
    m_bMainDamaged = main == Found::kUnusable;
    if (main == Found::kRecord) {
        m_bMainRead = true;
        // The cache and the record now agree, so IsCacheDirty is false, and WriteBackupFile copies
        // this same content to ".bak".
        std::memcpy(m_pRecord, m_pCache.get(), m_uSize);
        WriteBackupFile();
        return true;
    }
    Found const backup = ReadIntoCache(m_strPath + kBackupSuffix);
    m_bBackupDamaged = backup == Found::kUnusable;
    if (backup == Found::kRecord) {
        m_bBackupRead = true;
        std::memcpy(m_pRecord, m_pCache.get(), m_uSize);
        // The ".bak" record rebuilds the main file; the cache holds it too, so the record counts
        // as unchanged.
        WriteFile();
    }
    // On false the record is untouched, because memcpy runs only after a kRecord.
    return m_bMainRead || m_bBackupRead;
}

bool BackupFile::Write()
{
    // When the record is unchanged, nothing is written and the stored status of the last main
    // write is returned.
    if (!IsCacheDirty()) {
        return m_bMainWritten;
    }
    m_bMainWritten = false;
    m_bBackupWritten = false;
    m_bMainRead = false;
    m_bMainDamaged = false;
    m_bBackupDamaged = false;
    // Keep the content about to be replaced; a missing, odd-sized or invalid
    // main file leaves ".bak" as it is.
    if (ReadIntoCache(m_strPath) == Found::kRecord) {
        m_bMainRead = true;
        // ReadIntoCache has just replaced the cache with the old main content, and that content is
        // what goes to ".bak".
        WriteBackupFile();
    }
    // The main file is written even when no backup was made or the backup write failed.
    WriteFile();
    return m_bMainWritten;
}

bool BackupFile::IsCacheDirty() const
{
    // Without a filled cache there is nothing to compare, so the record counts as changed and
    // Write goes ahead.
    if (!m_bCacheFilled || !m_pCache || m_pRecord == nullptr) {
        return true;
    }
    return std::memcmp(m_pRecord, m_pCache.get(), m_uSize) != 0;
}

void BackupFile::CacheData()
{
    if (m_pCache && m_pRecord != nullptr) {
        std::memcpy(m_pCache.get(), m_pRecord, m_uSize);
        m_bCacheFilled = true;
    }
}

void BackupFile::WriteFile()
{
    m_bMainWritten = false;
    if (m_pRecord != nullptr) {
        m_bMainWritten = ReplaceFile(m_strPath, m_pRecord);
    }
}

void BackupFile::WriteBackupFile()
{
    m_bBackupWritten = false;
    // Replaced as a whole too: a writer that dies here must not leave a cut
    // ".bak" beside the main file it is about to replace.
    if (m_pCache) {
        // Writes the cache, not the record; during Write the cache holds the main file's old
        // content.
        m_bBackupWritten = ReplaceFile(m_strPath + kBackupSuffix, m_pCache.get());
    }
}

std::vector<std::string> BackupFile::KeepDamagedFiles() const
{
    std::vector<std::string> kept;
    // A successful Read has already rebuilt the damaged file from the other one, so there is
    // nothing to keep.
    if (m_bMainRead || m_bBackupRead) {
        return kept;
    }
    std::string const backup = m_strPath + kBackupSuffix;
    // Goes over a two-entry list in which null stands for a file not found damaged. For example,
    // with the main file damaged and ".bak" missing, only path + ".damaged" is attempted.
    for (std::string const* damaged : {m_bMainDamaged ? &m_strPath : nullptr, m_bBackupDamaged ? &backup : nullptr}) {
        if (damaged != nullptr && CopyFile(*damaged, *damaged + kDamagedSuffix)) {
            kept.push_back(*damaged + kDamagedSuffix);
        }
    }
    return kept;
}

bool BackupFile::CopyFile(std::string const& from, std::string const& to) const
{
    SCOPEDKAFILE source(OpenFileForReadWrite(from, "rb").m_pFile);
    if (source.Get() == nullptr) {
        return false;
    }
    std::int32_t const length = FileLength(source.Get());
    if (length <= 0) {
        return false;  // nothing worth keeping
    }
    // A runaway file must not fill the player's storage a second time.
    if (static_cast<std::uint64_t>(length) > std::max<std::uint64_t>(kMaxKeptBytes, 2ull * m_uSize)) {
        AutomationPrintf("BackupFile: %s holds %d bytes, too many to keep a copy", from.c_str(),
                         static_cast<int>(length));
        return false;
    }
    // Written through an atomic stream, so an earlier ".damaged" copy stays whole until
    // AtomicClose succeeds.
    FILE* const copy = AtomicOpen(to, "wb").m_pFile;
    if (copy == nullptr) {
        AutomationPrintf("BackupFile: cannot open %s for writing", to.c_str());
        return false;
    }
    unsigned char buffer[kCopyChunk];
    for (std::uint32_t left = static_cast<std::uint32_t>(length); left > 0;) {
        std::uint32_t const chunk = std::min(left, kCopyChunk);
        // A short read or write abandons the atomic stream and leaves the target as it was.
        if (FileSystem::FileRead(buffer, 1, chunk, source.Get()) != chunk || !DoWrite(copy, buffer, chunk)) {
            AutomationPrintf("BackupFile: cannot copy %s to %s", from.c_str(), to.c_str());
            AtomicAbandon(copy);
            return false;
        }
        left -= chunk;
    }
    if (AtomicClose(copy) != 0) {
        AutomationPrintf("BackupFile: cannot put %s in place", to.c_str());
        return false;
    }
    return true;
}

bool BackupFile::ReplaceFile(std::string const& path, void* data)
{
    // The data takes the place of the file at path only when AtomicClose returns 0.
    FILE* const file = AtomicOpen(path, "wb").m_pFile;
    if (file == nullptr) {
        AutomationPrintf("BackupFile: cannot open %s for writing", path.c_str());
        return false;
    }
    if (!DoWrite(file, data, m_uSize)) {
        AutomationPrintf("BackupFile: cannot write %s; the old file is kept", path.c_str());
        AtomicAbandon(file);
        return false;
    }
    if (AtomicClose(file) != 0) {
        AutomationPrintf("BackupFile: cannot replace %s; the old file is kept", path.c_str());
        return false;
    }
    return true;
}

}  // namespace ka
