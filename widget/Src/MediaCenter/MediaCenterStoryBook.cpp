// Story books: the list of type 4 is kept in version order.
#include "widget/Src/MediaCenter/MediaCenter.h"

bool MediaCenter::DrVersionSort(ResInfo const& a, ResInfo const& b)
{
    return a.mVersion < b.mVersion;
}

void MediaCenter::SortDrammelResInfo()
{
    // Stable: books of one version keep their order.
    mResInfoLists[eRT_ScrapBook].sort(DrVersionSort);
}
