// Holder of up to three open WAF archives; it closes what it holds when it goes.
#pragma once

#include "widget/Src/External/waf/wafexp.h"

#include <string>

class WafArchiveManager {
public:
    enum E_Archive {
        EA_First = 0,
        EA_Second = 1,
        EA_Third = 2,
    };
    static const int kSlotCount = 3;

    WafArchiveManager();
    virtual ~WafArchiveManager();
    WafArchiveManager(WafArchiveManager const&) = delete;
    WafArchiveManager& operator=(WafArchiveManager const&) = delete;

    // Opens nothing: the widget reads no archive.
    void Initialize(std::string const& root);
    // Null while nothing is open there, or for a value outside 0 to 2.
    waf_archive* getCompressedArchive(E_Archive which) const;

private:
    waf_archive* mArchives[kSlotCount];
};
