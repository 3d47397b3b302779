// Story books: folders of the current player (pages as JPEG pictures, a
// thumbnail of page 1, the book's data file and an audio folder), listed in
// version order.
#include "widget/Src/MediaCenter/MediaCenter.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/MediaCenter/FileMove.h"

#include <cstdio>

namespace {

// The part of path after its last "/" (or "\\" when it has none); empty
// when it has neither or names no file.
std::string BareFileName(std::string const& path)
{
    std::string::size_type separator = path.rfind('/');
    if (separator == std::string::npos) {
        separator = path.rfind('\\');
    }
    if (separator == std::string::npos) {
        return std::string();
    }
    std::string const name = path.substr(separator + 1);
    return name == "." || name == ".." ? std::string() : name;
}

std::string PageName(char const* pattern, std::int32_t page)
{
    char name[64] = {};
    std::snprintf(name, sizeof name, pattern, static_cast<int>(page), ".jpg");
    return name;
}

}  // namespace

bool MediaCenter::DrVersionSort(ResInfo const& a, ResInfo const& b)
{
    return a.mVersion < b.mVersion;
}

void MediaCenter::SortDrammelResInfo()
{
    // Stable: books of one version keep their order.
    mResInfoLists[eRT_ScrapBook].sort(DrVersionSort);
}

ResInfoListIt MediaCenter::GetDrammelResInfoIt(std::int32_t version)
{
    ResInfoList& books = mResInfoLists[eRT_ScrapBook];
    ResInfoListIt it = books.begin();
    while (it != books.end() && it->mVersion != version) {
        ++it;
    }
    return it;
}

ResInfoListIt MediaCenter::GetDrammelResInfoItEnd(std::int32_t version)
{
    ResInfoList& books = mResInfoLists[eRT_ScrapBook];
    ResInfoListIt it = GetDrammelResInfoIt(version);
    while (it != books.end() && it->mVersion == version) {
        ++it;
    }
    return it;
}

void MediaCenter::StoreStoryBookToDisk(ResInfo* record, std::uint8_t const* rgb, std::int32_t width,
                                       std::int32_t height, std::int32_t, std::int32_t page)
{
    PV_ASSERT(record);
    if (!GenerateJpgFromRGB8(record->mResName + PageName("Page%d%s", page), rgb, width, height, 1.0f)) {
        return;
    }
    if (page == 1) {
        std::int32_t const thumbWidth = width / 3;
        std::int32_t const thumbHeight = height / 3;
        if (thumbWidth > 0 && thumbHeight > 0) {
            std::unique_ptr<std::uint8_t[]> const thumb = ScaleBuffer(thumbWidth, thumbHeight, 1, width, height, rgb);
            GenerateJpgFromRGB8(record->mResName + PageName("Page%d_thumb%s", page), thumb.get(), thumbWidth,
                                thumbHeight, 1.0f);
        } else {
            std::printf("Story book page of %d x %d too small for a thumbnail.\n", static_cast<int>(width),
                        static_cast<int>(height));
        }
    }
    WriteUploadFileIncreased(record);

    std::string const name = BareFileName(record->mAudioSrcName);
    std::string const target = record->mResName + "Audio/" + name;
    std::printf("src audio name:%s, audio name:%s\n", record->mAudioSrcName.c_str(), target.c_str());
    if (name.empty()) {
        // Without a file name the target would be the audio folder itself.
        return;
    }
    if (!MoveMediaFile(record->mAudioSrcName, target)) {
        std::printf("Story book audio not moved:%s\n", record->mAudioSrcName.c_str());
    }
}
