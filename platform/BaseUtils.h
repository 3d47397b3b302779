// The platform's file utilities: existence tests, folder creation, removal and
// listing, free space of the bulk storage, and package versions from a
// package's meta information. All on the real file system.
#pragma once

#include <glibmm/ustring.h>

#include <cstdint>

class BaseUtils {
public:
    // Which entries EnumFolder reports.
    enum tFileSelect {
        kFileSelectFiles = 0,
        kFileSelectFolders = 1,
        kFileSelectAll = 2,
    };
    // Called with an entry's full path; returns 0 to stop the listing.
    typedef int (*tEnumFolderCallback)(Glib::ustring const& path, void* context);

    static BaseUtils* Instance();

    // A file or a folder.
    bool FileExists(Glib::ustring const& path) const;
    bool FileIsDir(Glib::ustring const& path) const;
    bool DirectoryExists(Glib::ustring const& path) const;
    // Creates the folder and its missing parents; true when it exists after.
    bool CreateDirectory(Glib::ustring const& path) const;
    // Removes an empty folder; true when it was removed.
    bool RemoveDirectory(Glib::ustring const& path) const;
    // Deletes a file: 0 when deleted, -1 otherwise.
    int RM(Glib::ustring const& path) const;
    // Calls back once per entry of folder ("." and ".." left out), in byte
    // order of the names; false when the folder cannot be read.
    bool EnumFolder(Glib::ustring const& folder, tEnumFolderCallback callback, tFileSelect select,
                    void* context) const;
    // Free bytes on the storage holding the device root, or the figure set
    // through PlatformControl::SetBulkFreeBytes.
    std::uint64_t GetBulkFreeBytes() const;

    // PackageVersion of folder's meta information; empty when there is none.
    Glib::ustring ReadVersionFromMeta(Glib::ustring const& folder) const;
    // Compares dotted versions part by part, numerically ("2.4.9" < "2.4.10");
    // a missing part counts as 0. Negative when a is older than b, 0 when
    // equal, positive when newer.
    static int CompareVersion(Glib::ustring const& a, Glib::ustring const& b);

private:
    BaseUtils() = default;
};
