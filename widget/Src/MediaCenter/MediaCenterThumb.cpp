// Thumbnails of picture records. Decoding arrives with the image routines;
// until then a lookup with the thumbnail flag hands the record back as it is.
#include "widget/Src/MediaCenter/MediaCenter.h"

ResInfo* MediaCenter::ExtractThumb(ResInfo* record)
{
    return record;
}
