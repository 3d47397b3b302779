// Keeper of one fixed-size record of the caller's in a file that is replaced
// atomically, with a ".bak" copy of the previous content (replaced the same
// way) as a fallback. Both
// files hold exactly the record's bytes; a file of any other length is unusable.
// Writes only when the record differs from what was last read.
#pragma once

#include "engine/core/BackupFileHandle.h"
#include "engine/core/NoCopy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ka {

// The record stays the caller's and must outlive the object. Main thread only.
class BackupFile : public NoCopy {
public:
    // Touches no file.
    BackupFile(std::string const& path, std::uint32_t size, void* record);
    // Writes nothing.
    ~BackupFile() override;

    // Tells whether a file's content (exactly the record's size) is a record
    // the owner can use.
    typedef std::function<bool(void const* data, std::uint32_t size)> Validator;
    // A file's content must pass this before it is taken or copied to ".bak",
    // so a damaged main file never overwrites a good ".bak". Without one, any
    // right-sized file passes.
    void SetValidator(Validator validator) { m_Validator = std::move(validator); }

    // The record from the main file or, failing that, from the ".bak" file;
    // a good main file refreshes ".bak", a good ".bak" rebuilds the main file.
    // False, record untouched, when neither holds a whole, valid record.
    bool Read();
    // Saves the record when it differs from the cache (always on a fresh
    // object): the old main content goes to ".bak", then the main file is
    // replaced as a whole. Returns whether the last main-file write completed;
    // an unchanged record writes nothing and returns that status again.
    bool Write();

    // True when the record differs from the cache, or the cache holds nothing yet.
    bool IsCacheDirty() const;
    // Takes the record as the cached content, so that it counts as unchanged.
    void CacheData();
    // Writes the record to the main file atomically; a failed write is given
    // up and leaves the old file whole.
    void WriteFile();
    // Writes the cache to the ".bak" file atomically, as WriteFile does.
    void WriteBackupFile();

    // After a Read that failed: copies each file it found there but could not
    // take, and that holds at least one byte, to its name followed by
    // ".damaged" (written atomically beside it; a later copy replaces an older
    // one), so that it can still be looked at once the owner has started
    // afresh. Nothing here reads those copies. A file longer than
    // kMaxKeptBytes or twice the record size, whichever is more, is not
    // copied. The paths of the copies made; none after a Read that succeeded
    // (it has rebuilt the damaged file) or once a Write has run.
    std::vector<std::string> KeepDamagedFiles() const;
    static constexpr std::uint32_t kMaxKeptBytes = 1024 * 1024;

    std::string const& GetPath() const { return m_strPath; }
    bool WasMainWritten() const { return m_bMainWritten; }
    bool WasBackupWritten() const { return m_bBackupWritten; }
    bool WasMainRead() const { return m_bMainRead; }
    bool WasBackupRead() const { return m_bBackupRead; }
    // The last Read found the file, but not a whole, valid record in it; a
    // Write forgets this, as it may have written over the file.
    bool WasMainDamaged() const { return m_bMainDamaged; }
    bool WasBackupDamaged() const { return m_bBackupDamaged; }

    // --- Platform half (BackupFile_pf.cpp); none uses the object's state. ---
    // fopen(path, mode) into the handle's stream.
    static BackupFileHandle OpenFileForReadWrite(std::string path, std::string mode);
    // fopenAtomic(path, mode): the content replaces the file on AtomicClose.
    static BackupFileHandle AtomicOpen(std::string path, std::string mode);
    // fcloseAtomic: 0 when the new content is in place.
    static int AtomicClose(FILE* file);
    // Closes an atomic stream without putting its content in place.
    static int AtomicAbandon(FILE* file);
    // True when all size bytes were written.
    static bool DoWrite(FILE* file, void* data, std::uint32_t size);
    // open(path, write-only | create | truncate, 0666 before the umask) into
    // the handle's descriptor.
    static BackupFileHandle OpenFileAtomicWrite(std::string path);
    static int FlushContentsToDisk(int descriptor);
    static int CloseFile(int descriptor);

private:
    enum class Found {
        kNothing,   // no file (or nothing to read into)
        kUnusable,  // a file, but not a whole, valid record
        kRecord,    // the cache now holds the file's record
    };
    // Fills the cache from the file at path when it holds exactly the record's
    // size and passes the validator; the cache counts as empty after a failed
    // attempt.
    Found ReadIntoCache(std::string const& path);
    // Copies the file at from to to as a whole; false when from is empty or
    // too long, or the copy fails (then to is left as it was).
    bool CopyFile(std::string const& from, std::string const& to) const;
    // Puts the record's size of data in place of the file at path as a whole;
    // false, the old file whole, when that fails.
    bool ReplaceFile(std::string const& path, void* data);

    void* m_pRecord;
    std::unique_ptr<unsigned char[]> m_pCache;  // main file as last read; null if allocation failed
    std::uint32_t m_uSize;                      // record size in bytes
    std::string m_strPath;                      // the main file
    bool m_bMainWritten;
    bool m_bBackupWritten;
    bool m_bMainRead;
    bool m_bBackupRead;
    bool m_bMainDamaged;    // the last Read found the main file unusable
    bool m_bBackupDamaged;  // the last Read found the ".bak" file unusable
    bool m_bCacheFilled;  // false until a read or CacheData gives the cache a value
    Validator m_Validator;  // empty: every right-sized file passes
};

}  // namespace ka
