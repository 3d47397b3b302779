/*
 * Defines the store's per-type name tables, its setup from the archive, record lookups by id or
 * name, and id issuing. Initialize must run before folders or the archive are used, since it
 * copies the folders from the archive. Lookups scan a type's list linearly and return the first
 * match. GenerateNewResId first lifts the type's counter to the highest id in its list, then steps
 * past ids whose file already exists, and falls back to the lowest free id only once the counter
 * is exhausted.
 */
#include "widget/Src/MediaCenter/MediaCenter.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/BaseFramework/GameManager.h"
#include "widget/Src/MediaCenter/Archive.h"

#include <cstdio>

const double MEDIA_DEVICE_DISK_BYTES = 1825361100.8;

// Every per-type table is indexed by EResType, so its entries must follow the enum's order.
char const* const MediaCenter::scResInfoSaveFileName[eRT_Num] = {
    "qmwgPhotoResInfo",     "qmwgAudioResInfo", "qmwgVideoResInfo",        "qmwgArtResInfo",
    "qmwgScrapBookResInfo", "qmwgUnSharePhoto", "qmwgSpecificFolderPhoto", "qmwgSpecificFolderArt",
    "qmwgSpecificFolderAudio",
};
// Type 8's name does not follow the others' pattern; devices hold it so.
char const* const MediaCenter::scResSaveCheckFileName[eRT_Num] = {
    "PhotoCheck",     "AudioCheck",        "VideoCheck",               "ArtCheck",
    "ScrapBookCheck", "UnSharePhotoCheck", "SpecificFolderPhotoCheck", "SpecificFolderArtCheck",
    "SpecificFolderArtAudio",
};
const std::int32_t MediaCenter::scResFileVersion[eRT_Num] = {
    9213426, 9213426, 9213426, 9213426, 9213426, 9213426, 9213426, 0, 0,
};
char const* const MediaCenter::scResInfoXmlNodeName[eRT_Num] = {
    "WidgetPhoto",     "WidgetAudio",        "WidgetVideo",               "WidgetArt",
    "WidgetScrapBook", "WidgetUnSharePhoto", "WidgetSpecificFolderPhoto", "WidgetSpecificFolderArt",
    "WidgetSpecificFolderAudio",
};
char const* const MediaCenter::scResInfoXmlItemName[eRT_Num] = {
    "PhotoItem",     "AudioItem",        "VideoItem",               "ArtItem",
    "ScrapBookItem", "UnSharePhotoItem", "SpecificFolderPhotoItem", "SpecificFolderArtItem",
    "SpecificFolderAudioItem",
};
char const* const MediaCenter::scResInfoXmlAttriVersion = "Version";
char const* const MediaCenter::scResInfoXmlAttriResID = "ResID";
char const* const MediaCenter::scResInfoXmlAttriType = "Type";
char const* const MediaCenter::scResInfoXmlAttriViewMode = "ViewMode";
char const* const MediaCenter::scResInfoXmlAttriWidth = "ImgWidth";
char const* const MediaCenter::scResInfoXmlAttriHeight = "ImgHeight";
char const* const MediaCenter::scResInfoXmlAttriLength = "Length";
char const* const MediaCenter::scResInfoXmlAttriName = "Name";

const std::uint32_t MediaCenter::kReserveBytes = 524288000u;
const ResID MediaCenter::kLastResId = 0x7FFFFFFF;

// mMaxIdIndex() value-initialises every counter to 0; mArchiver stays null until Initialize.
MediaCenter::MediaCenter(GameManager* manager)
    : mOperResType(eRT_Invalid), mGameManager(manager), mArchiver(nullptr), mMaxIdIndex()
{
}

// The lists release their records and buffers; nothing is written.
MediaCenter::~MediaCenter() = default;

void MediaCenter::Initialize()
{
    // Must run before any folder or archive use; the archive is reached through the manager.
    mArchiver = mGameManager->GetArchiver();
    // Copies: later changes of the archive's folders do not reach the store.
    mResFolders[eRT_Photo] = mArchiver->mPhotoPath;
    mResFolders[eRT_Video] = mArchiver->mVideoPath;
    mResFolders[eRT_Audio] = mArchiver->mMusicPath;
    mResFolders[eRT_Art] = mArchiver->mArtPath;
    mResFolders[eRT_ScrapBook] = mArchiver->mScrapBookPath;
    // Types 5 to 8 get no folder of their own here.
    for (int type = eRT_UnSharePhoto; type < eRT_Num; ++type) {
        mResFolders[type].clear();
    }
}

void MediaCenter::Destroy() {}

ResInfoList& MediaCenter::GetResInfoList(EResType type)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    return mResInfoLists[type];
}

ResInfoListIt MediaCenter::GetResInfoIt(EResType type, std::int32_t id)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    ResInfoList& list = mResInfoLists[type];
    // Linear scan; the first record with the id wins, and end() of this same list means none.
    for (ResInfoListIt it = list.begin(); it != list.end(); ++it) {
        if (it->mResID == id) {
            return it;
        }
    }
    return list.end();
}

ResInfo* MediaCenter::GetResInfo(EResType type, std::int32_t id, bool withThumb)
{
    ResInfoListIt const it = GetResInfoIt(type, id);
    if (it == mResInfoLists[type].end()) {
        return nullptr;
    }
    // withThumb goes through WithThumb, which may load pixels into the record.
    return withThumb ? WithThumb(type, *it) : &*it;
}

ResInfo* MediaCenter::GetResInfo(EResType type, std::string const& name, bool withThumb)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    for (ResInfo& record : mResInfoLists[type]) {
        if (record.mResName == name) {
            return withThumb ? WithThumb(type, record) : &record;
        }
    }
    return nullptr;
}

ResInfo* MediaCenter::WithThumb(EResType type, ResInfo& record)
{
    if (record.mResType != type) {
        // Kept for the other callers of a shared list; not a picture of this one.
        std::printf("Record %d of type %d in the list of type %d has no picture here\n",
                    static_cast<int>(record.mResID), static_cast<int>(record.mResType), static_cast<int>(type));
        return &record;
    }
    return ExtractThumb(&record);
}

ResInfo* MediaCenter::getLastPhotoRes()
{
    ResInfoList& photos = mResInfoLists[eRT_Photo];
    // The last photo appended, or null when the list is empty.
    return photos.empty() ? nullptr : &photos.back();
}

std::int32_t MediaCenter::GenerateNewResId(EResType type)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    return GenerateNewResId(type, mResFolders[type]);
}

std::int32_t MediaCenter::GenerateNewResId(EResType type, std::string const& folder)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    // A record appended without raising the counter keeps its id to itself.
    for (ResInfo const& record : mResInfoLists[type]) {
        RefreshMaxIdIndex(type, record.mResID);
    }
    // A file no record lists (a list lost or damaged) is never written over.
    while (mMaxIdIndex[type] < static_cast<std::uint32_t>(kLastResId)) {
        ResID const id = static_cast<ResID>(++mMaxIdIndex[type]);
        if (!ResIdFileExists(type, id, folder)) {
            return id;
        }
    }
    // One damaged counter or record must not end recording for good.
    ResID const id = LowestFreeResId(type, folder);
    std::printf("Id counter of type %d at its last id, free id %d taken\n", static_cast<int>(type),
                static_cast<int>(id));
    return id;
}

void MediaCenter::RefreshMaxIdIndex(EResType type, std::int32_t id)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    // The id >= 0 test matters: cast to unsigned, -1 would be 4294967295 and lift the counter past
    // kLastResId, so every later id would come from the fallback.
    if (id >= 0 && static_cast<std::uint32_t>(id) > mMaxIdIndex[type]) {
        mMaxIdIndex[type] = static_cast<std::uint32_t>(id);
    }
}

std::uint32_t MediaCenter::GetMaxIdIndex(EResType type) const
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    return mMaxIdIndex[type];
}

std::string const& MediaCenter::GetResFolder(EResType type) const
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    return mResFolders[type];
}
