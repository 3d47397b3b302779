/*
 * Collects the current player's content packages from the platform's folder list into an array of
 * records, plus a map from package key to record. It then appends each package's Files folder to
 * the path registry's search lists. The constructor runs these two steps in that order because
 * RegisterPaths walks the map that FindDownloads fills. Map values point into the array, so the
 * map is cleared before the array is released or rebuilt.
 */
#include "engine/core/DownloadManager.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"

#include "platform/BaseUtils.h"
#include "platform/MetaInfo.h"
#include "platform/MicroDownloads.h"
#include "platform/RazSystem.h"

#include <cstring>
#include <new>
#include <vector>

namespace ka {

namespace {

const Glib::ustring::size_type kKeyStart = 16;
const Glib::ustring::size_type kKeyLength = 6;
const Glib::ustring::size_type kMinimumIdLength = kKeyStart + kKeyLength;

// Copies text into a zero-terminated array of capacity bytes, cut so that no
// UTF-8 character is split.
void CopyCut(std::string const& text, char* target, std::size_t capacity)
{
    std::size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
    if (length < text.size()) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so backing off to the lead byte
        // drops the whole character. With capacity 32 and a two-byte character at bytes 30 and 31,
        // length 31 steps back to 30.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u) {
            --length;
        }
    }
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

}  // namespace

DownloadManager* DownloadManager::sm_pInstance = nullptr;

DownloadManager* DownloadManager::Create()
{
    // Repeated calls return the same instance; only after Destroy does Create build a new one.
    if (sm_pInstance == nullptr) {
        sm_pInstance = new DownloadManager();
    }
    return sm_pInstance;
}

DownloadManager* DownloadManager::Get()
{
    return sm_pInstance;
}

void DownloadManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

DownloadManager::DownloadManager() : m_uEntryCount(0)
{
    FindDownloads();
    RegisterPaths();
}

DownloadManager::~DownloadManager() = default;

void DownloadManager::FindDownloads()
{
    m_Downloads.clear();
    m_pEntries.reset();
    m_uEntryCount = 0;

    tPlayerID const player = RAZ::CSystem().GetCurrentPlayerID();
    std::vector<Glib::ustring> const folders = RAZ::CMicroDownloads().get(player);
    if (folders.empty()) {
        return;
    }
    // The array is sized for every listed folder. Folders skipped below leave their elements
    // unused, and m_uEntryCount marks the next free one.
    m_pEntries.reset(new (std::nothrow) DownloadData[folders.size()]);
    if (!m_pEntries) {
        AutomationPrintf("DownloadManager: no memory for %u packages", static_cast<unsigned>(folders.size()));
        return;
    }
    BaseUtils* const utils = BaseUtils::Instance();
    for (Glib::ustring const& folder : folders) {
        if (!utils->FileExists(folder + "/meta.inf")) {
            continue;
        }
        RAZ::CMetaInfo const meta(folder);
        Glib::ustring const id = meta.GetPackageId();
        // Glib's length and substr count characters, which needs valid UTF-8, so this check comes
        // first.
        if (!id.validate()) {
            AutomationPrintf("DownloadManager: package id in %s is not UTF-8; skipped", folder.c_str());
            continue;
        }
        if (id.length() < kMinimumIdLength) {
            continue;
        }
        DownloadData& entry = m_pEntries[m_uEntryCount];
        entry.m_strKey = id.substr(kKeyStart, kKeyLength).raw();
        CopyCut(meta.GetShortName().raw(), entry.m_szShortName, sizeof entry.m_szShortName);
        entry.m_strPath = folder.raw();
        // A duplicate key replaces the map's pointer; the earlier element stays in the array but
        // is no longer reached.
        m_Downloads[entry.m_strKey] = &entry;
        ++m_uEntryCount;
    }
}

void DownloadManager::RegisterPaths()
{
    PathRegistry* const registry = PathRegistry::sm_pInstance;
    if (registry == nullptr) {
        if (!m_Downloads.empty()) {
            AutomationPrintf("DownloadManager: no path registry; package files are not searched");
        }
        return;
    }
    BaseUtils* const utils = BaseUtils::Instance();
    for (auto const& download : m_Downloads) {
        // Registration follows the map, so paths go in ascending key order. A second call appends
        // each folder again.
        std::string const folder = download.second->m_strPath + "/Files";
        if (!utils->FileExists(folder)) {
            continue;
        }
        for (PathRegistry::PathList* list :
             {&registry->m_WorldPaths, &registry->m_ModelPaths, &registry->m_AnimDataPaths, &registry->m_VideoPaths,
              &registry->m_AudioPaths, &registry->m_TexturePaths, &registry->m_ScriptPaths, &registry->m_FontPaths,
              &registry->m_LevelPaths, &registry->m_DataPaths}) {
            list->push_back(folder);
        }
    }
}

bool DownloadManager::IsDownloaded(std::string key) const
{
    return m_Downloads.find(key) != m_Downloads.end();
}

char const* DownloadManager::GetPath(std::string key) const
{
    auto const found = m_Downloads.find(key);
    // The pointer is into the entry's string and lasts until FindDownloads rebuilds the table or
    // the instance is destroyed.
    return found != m_Downloads.end() ? found->second->m_strPath.c_str() : nullptr;
}

}  // namespace ka
