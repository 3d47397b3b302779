// Upload lists: every stored photo, video, art picture, recording and story
// book is listed in its kind's upload list, and the kind's upload folder is
// pointed at the list.
#include "widget/Src/MediaCenter/MediaCenter.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/File/File.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/UploadList.h"

#include "platform/AtomicFile.h"
#include "platform/MetaInfo.h"

#include <cstdio>
#include <cstring>

namespace {

// One listed kind: the list file's name, appended to the kind's upload folder, and the kind name
// that WriteUploadPath looks up and writes as the package type.
struct UploadKind {
    char const* listFile;
    char const* kind;
};

// Types 0 to 4; the others are not listed.
const UploadKind kUploadKinds[] = {
    {"UploadPhotoList.txt", "Photos"}, {"UploadAudioList.txt", "Audio"},          {"UploadVideoList.txt", "Videos"},
    {"UploadArtList.txt", "Art"},      {"UploadScrapBookList.txt", "StoryBooks"},
};
// Five, the number of listed kinds.
const int kListedTypes = static_cast<int>(sizeof kUploadKinds / sizeof kUploadKinds[0]);

// Guards every kUploadKinds[type] lookup: only types from eRT_Photo up to below the table's size
// index it.
bool IsListed(EResType type)
{
    return type >= eRT_Photo && type < kListedTypes;
}

// The whole file as text; empty when it cannot be read.
std::string ReadText(std::string const& path)
{
    // A list that does not exist yet reads as empty text, so the first entry is checked against
    // and appended to an empty list.
    File file(path.c_str(), "rb");
    File::FBuffer buffer;
    if (!file.isOpened() || !file.readFile2Buf(&buffer)) {
        return std::string();
    }
    std::string text(reinterpret_cast<char const*>(buffer.data), buffer.size);
    File::releaseFileBuf(&buffer);
    return text;
}

}  // namespace

// The archive's upload folder for a listed kind; every other type gets an empty string.
std::string MediaCenter::UploadFolder(EResType type) const
{
    PV_ASSERT(mArchiver);
    switch (type) {
    case eRT_Photo:
        return mArchiver->mPhotoUploadPath;
    case eRT_Audio:
        return mArchiver->mMusicUploadPath;
    case eRT_Video:
        return mArchiver->mVideoUploadPath;
    case eRT_Art:
        return mArchiver->mArtUploadPath;
    case eRT_ScrapBook:
        return mArchiver->mStoryBookUploadPath;
    default:
        return std::string();
    }
}

std::string MediaCenter::UploadListPath(EResType type) const
{
    std::string const folder = UploadFolder(type);
    // An archive set up without this kind's upload folder has no list; a bare
    // file name would land in the working directory.
    return folder.empty() || !IsListed(type) ? std::string() : folder + kUploadKinds[type].listFile;
}

// Adds a stored record's path to its kind's upload list, once, then points the kind's upload
// folder at the list. Photos, audio, videos and art are listed as their archive folder plus name;
// a story book as its mResName alone, which the story book code uses as the book's folder. Other
// types are only logged.
void MediaCenter::WriteUploadFileIncreased(ResInfo* inResInfo)
{
    PV_ASSERT(inResInfo);
    PV_ASSERT(mArchiver);
    EResType const type = inResInfo->mResType;
    std::string listed;
    std::string second;
    switch (type) {
    case eRT_Photo:
        listed = mArchiver->mPhotoPath + inResInfo->mResName;
        break;
    case eRT_Audio:
        listed = mArchiver->mMusicPath + inResInfo->mResName;
        break;
    case eRT_Video:
        listed = mArchiver->mVideoPath + inResInfo->mResName;
        break;
    case eRT_Art:
        listed = mArchiver->mArtPath + inResInfo->mResName;
        break;
    case eRT_ScrapBook: {
        std::puts("ttt\n\n\n");
        MakeScrapBookFolderCurrent(inResInfo->mResID);
        listed = inResInfo->mResName;
        break;
    }
    case eRT_SpecificFolderAudio:
        second = inResInfo->mResName;
        break;
    default:
        break;
    }
    if (IsListed(type)) {
        second = UploadFolder(type) + kUploadKinds[type].listFile;
    }
    std::printf("Path:%s\nName:%s\n", listed.c_str(), second.c_str());
    if (!IsListed(type)) {
        return;
    }
    std::string const list = UploadListPath(type);
    if (list.empty()) {
        std::printf("No upload folder for %s\n", kUploadKinds[type].kind);
        return;
    }
    // A path already in the list is not added again, and the upload folder is then left as it is.
    if (UploadList::Contains(ReadText(list), listed)) {
        return;
    }
    // Opened to append, so earlier entries stay; a list that cannot be opened is skipped without a
    // message.
    std::FILE* const file = fopenAtomic(list.c_str(), "a");
    if (file == nullptr) {
        return;
    }
    std::fputs(listed.c_str(), file);
    std::fputs("\n", file);
    fcloseAtomic(file);
    WriteUploadPath(kUploadKinds[type].kind);
}

// Copies the title's device type, package id and product id into the upload folder's meta info,
// with the kind as package type and the list's path as a tag. A kind not in the table leaves type
// at 5, which IsListed refuses, so it ends at the message below.
void MediaCenter::WriteUploadPath(std::string const& kind)
{
    PV_ASSERT(mArchiver);
    RAZ::CMetaInfo const title(mArchiver->mTitlePath);
    int type = 0;
    while (type < kListedTypes && kind != kUploadKinds[type].kind) {
        ++type;
    }
    if (type == kListedTypes) {
        PV_ASSERT(false);
    }
    std::string const list = UploadListPath(static_cast<EResType>(type));
    if (list.empty()) {
        std::printf("No upload folder for %s\n", kind.c_str());
        return;
    }
    RAZ::CMetaInfo upload(UploadFolder(static_cast<EResType>(type)));
    if (upload.GetPackageId() == title.GetPackageId()) {
        return;  // already pointed at its list
    }
    upload.SetDeviceType(title.GetDeviceType());
    upload.SetPackageType(RAZ::tPackageType(kind));
    upload.SetPackageId(title.GetPackageId());
    upload.SetProductId(title.GetProductId());
    upload.SetTagString("PathToUploadContentList", list);
    upload.SetTagString("OptionalUpload", "1");
}

// Removes path from its kind's list; the path must be given exactly as it was listed.
void MediaCenter::UploadFileDeleteItem(EResType type, std::string const& path)
{
    if (!IsListed(type)) {
        std::printf("Delete item in type %d is not supported.\n", static_cast<int>(type));
        return;
    }
    std::string const list = UploadListPath(type);
    if (list.empty()) {
        std::printf("No upload folder for %s\n", kUploadKinds[type].kind);
        return;
    }
    std::string const kept = UploadList::Without(ReadText(list), path);
    // Opened with "w": the whole list is replaced by the kept text.
    std::FILE* const file = fopenAtomic(list.c_str(), "w");
    if (file == nullptr) {
        return;
    }
    std::fwrite(kept.data(), 1, kept.size(), file);
    fcloseAtomic(file);
}

// Story books are listed like any other kind; the record's type selects the list.
void MediaCenter::StoreStoryBookUploadInfo(ResInfo* record)
{
    WriteUploadFileIncreased(record);
}
