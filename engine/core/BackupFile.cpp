#include "engine/core/BackupFile.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/SCOPEDKAFILE.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace ka {

namespace {

const char kBackupSuffix[] = ".bak";

}  // namespace

BackupFile::BackupFile(std::string const& path, std::uint32_t size, void* record)
    : m_pRecord(record),
      m_pCache(new (std::nothrow) unsigned char[size]),
      m_uSize(size),
      m_strPath(path),
      m_bMainWritten(false),
      m_bBackupWritten(false),
      m_bMainRead(false),
      m_bBackupRead(false),
      m_bCacheFilled(false)
{
    if (!m_pCache) {
        AutomationPrintf("BackupFile: no memory for a %u-byte record of %s", size, path.c_str());
    }
}

BackupFile::~BackupFile() = default;

bool BackupFile::ReadIntoCache(std::string const& path)
{
    if (!m_pCache || m_pRecord == nullptr) {
        return false;
    }
    SCOPEDKAFILE file(OpenFileForReadWrite(path, "rb").m_pFile);
    if (file.Get() == nullptr) {
        return false;
    }
    std::int32_t length = -1;
    if (FileSystem::FileSeek(file.Get(), 0, SEEK_END) == 0) {
        length = FileSystem::FileTell(file.Get());
    }
    FileSystem::FileRewind(file.Get());
    if (length < 0 || static_cast<std::uint32_t>(length) != m_uSize) {
        AutomationPrintf("BackupFile: %s holds %d bytes, not %u", path.c_str(), static_cast<int>(length), m_uSize);
        return false;
    }
    // A part-read leaves the cache without a meaningful value.
    m_bCacheFilled = false;
    if (m_uSize > 0 && FileSystem::FileRead(m_pCache.get(), 1, m_uSize, file.Get()) != m_uSize) {
        AutomationPrintf("BackupFile: cannot read %s", path.c_str());
        return false;
    }
    if (m_Validator && !m_Validator(m_pCache.get(), m_uSize)) {
        AutomationPrintf("BackupFile: %s does not hold a valid record", path.c_str());
        return false;
    }
    m_bCacheFilled = true;
    return true;
}

bool BackupFile::Read()
{
    m_bMainRead = false;
    m_bBackupRead = false;
    if (ReadIntoCache(m_strPath)) {
        m_bMainRead = true;
        std::memcpy(m_pRecord, m_pCache.get(), m_uSize);
        WriteBackupFile();
        return true;
    }
    if (ReadIntoCache(m_strPath + kBackupSuffix)) {
        m_bBackupRead = true;
        std::memcpy(m_pRecord, m_pCache.get(), m_uSize);
        WriteFile();
    }
    return m_bMainRead || m_bBackupRead;
}

bool BackupFile::Write()
{
    if (!IsCacheDirty()) {
        return m_bMainWritten;
    }
    m_bMainWritten = false;
    m_bBackupWritten = false;
    m_bMainRead = false;
    // Keep the content about to be replaced; a missing, odd-sized or invalid
    // main file leaves ".bak" as it is.
    if (ReadIntoCache(m_strPath)) {
        m_bMainRead = true;
        WriteBackupFile();
    }
    WriteFile();
    return m_bMainWritten;
}

bool BackupFile::IsCacheDirty() const
{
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
        m_bBackupWritten = ReplaceFile(m_strPath + kBackupSuffix, m_pCache.get());
    }
}

bool BackupFile::ReplaceFile(std::string const& path, void* data)
{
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
