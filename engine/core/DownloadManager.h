// The current player's downloaded content packages, found once at start-up:
// a table by six-character package key, whose "Files" folders join every
// search list of the PathRegistry so that package files win over the title's.
#pragma once

#include "engine/core/DownloadData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ka {

// Singleton; needs PathRegistry to exist when it is created. Main thread only.
class DownloadManager {
public:
    static DownloadManager* sm_pInstance;  // null before Create and after Destroy

    // The instance, made first (FindDownloads, then RegisterPaths) if none exists.
    static DownloadManager* Create();
    static DownloadManager* Get();
    static void Destroy();

    virtual ~DownloadManager();
    DownloadManager(DownloadManager const&) = delete;
    DownloadManager& operator=(DownloadManager const&) = delete;

    // Rebuilds the table from the platform's list for the current player.
    // Folders without "/meta.inf" or with an identifier shorter than 22
    // characters are left out; of two folders with one key the later wins.
    void FindDownloads();
    // Appends each package's "Files" folder, when it exists, to all ten lists
    // of the path registry, in ascending key order.
    void RegisterPaths();

    // Whole, case-sensitive key comparison.
    bool IsDownloaded(std::string key) const;
    // The package folder of key; null when key is not in the table.
    char const* GetPath(std::string key) const;
    // The number of packages users see (one per key).
    std::uint32_t GetNumDownloads() const { return static_cast<std::uint32_t>(m_Downloads.size()); }

private:
    DownloadManager();

    std::map<std::string, DownloadData*> m_Downloads;  // key -> entry in m_pEntries
    std::unique_ptr<DownloadData[]> m_pEntries;        // one element per listed folder
    std::uint32_t m_uEntryCount;                       // elements filled so far
};

}  // namespace ka
