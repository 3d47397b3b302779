/*
 * Every slot starts null, and each slot is handed to waf_archive_close on destruction, which
 * returns at once for a null slot.
 */
#include "widget/Src/External/waf/WafArchiveManager.h"

WafArchiveManager::WafArchiveManager() : mArchives{nullptr, nullptr, nullptr} {}

WafArchiveManager::~WafArchiveManager()
{
    for (waf_archive* archive : mArchives) {
        waf_archive_close(archive);
    }
}

void WafArchiveManager::Initialize(std::string const&) {}

waf_archive* WafArchiveManager::getCompressedArchive(E_Archive which) const
{
    // A value outside 0 to 2 gives null instead of indexing past the array.
    return which >= 0 && which < kSlotCount ? mArchives[which] : nullptr;
}
