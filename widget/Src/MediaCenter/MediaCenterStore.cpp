// Naming, creating, storing and deleting resources.
#include "widget/Src/MediaCenter/MediaCenter.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/FileMove.h"
#include "widget/Src/MediaCenter/StorePath.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// Inserts tag ("_thumb") before the last "_", makes the extension ".jpg" and
// puts the file into the sub-folder (Thumb) of its folder. Empty for a path
// without "_" or "." (never a generated name).
std::string DerivedPictureName(std::string path, char const* tag, char const* subFolder)
{
    std::string::size_type const underscore = path.rfind('_');
    if (underscore == std::string::npos) {
        return std::string();
    }
    path.insert(underscore, tag);
    std::string::size_type const dot = path.rfind('.');
    if (dot == std::string::npos) {
        return std::string();
    }
    path.replace(dot, 4, ".jpg");
    std::string::size_type separator = path.rfind('/');
    if (separator == std::string::npos) {
        separator = path.rfind('\\');
    }
    if (separator != std::string::npos) {
        path.insert(separator, std::string("/") + subFolder);
    }
    return path;
}

}  // namespace

std::string MediaCenter::GenerateResName(EResType type, ResID resId)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    PV_ASSERT(resId != -1);
    char const* const patterns[eRT_Num] = {
        "qmwgphoto_%d.jpg", "qmwgaudio_%d.wav", "qmwgvideo_%d.avi", "qmwgart_%d.jpg", nullptr,
        "qmwgunsharephoto_%d.jpg", nullptr, "qmwspecificart_%d.jpg", "qmwspecificaudio_%d.wav",
    };
    if (type == eRT_ScrapBook) {
        MakeScrapBookFolderCurrent(resId);
        return mArchiver->mScrapBookPath;
    }
    if (patterns[type] == nullptr) {
        return std::string();
    }
    char name[250] = {};
    std::snprintf(name, sizeof name, patterns[type], static_cast<int>(resId));
    return name;
}

void MediaCenter::MakeScrapBookFolderCurrent(ResID id)
{
    mArchiver->CreateScrapBookSubFolder("/" + StoryBookFolderName(id) + "/");
}

std::string MediaCenter::StoryBookFolderName(ResID id) const
{
    PV_ASSERT(mArchiver);
    char folder[64] = {};
    std::snprintf(folder, sizeof folder, "SD-%d-%d", static_cast<int>(mArchiver->getCurrentPlayID()),
                  static_cast<int>(id));
    return folder;
}

std::string MediaCenter::GetThumbImageName(std::string const& path)
{
    return DerivedPictureName(path, "_thumb", "Thumb");
}

std::string MediaCenter::GetCoverPhotoName(std::string const& path)
{
    return DerivedPictureName(path, "_cover", "Cover");
}

ResInfo* MediaCenter::CreateNewRes(EResType resType)
{
    PV_ASSERT(resType > eRT_Invalid && resType < eRT_Num);
    return CreateNewRes(resType, mResFolders[resType]);
}

ResInfo* MediaCenter::CreateNewRes(EResType resType, std::string const& folder)
{
    PV_ASSERT(resType > eRT_Invalid && resType < eRT_Num);
    if (RequestResSpace(resType) != eME_Success) {
        std::puts("Not Enough Space to create ResInfo!");
        return nullptr;
    }
    return AppendNewRes(resType, folder);
}

ResInfo* MediaCenter::CreateCapturedAudioRes()
{
    return AppendNewRes(eRT_Audio, mResFolders[eRT_Audio]);
}

ResInfo* MediaCenter::AppendNewRes(EResType resType, std::string const& folder)
{
    ResID const id = GenerateNewResId(resType, folder);
    if (id == -1) {
        // As when there is no room: no recording starts, nothing stops.
        std::printf("No resource id left to create ResInfo of type %d!\n", static_cast<int>(resType));
        return nullptr;
    }
    ResInfo record;
    record.mResType = resType;
    record.mResID = id;
    record.mResName = GenerateResName(resType, record.mResID);
    std::printf("New ResInfo:%s\n", record.mResName.c_str());
    mResInfoLists[resType].push_back(record);
    return &mResInfoLists[resType].back();
}

ResID MediaCenter::LowestFreeResId(EResType type, std::string const& folder)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    std::vector<ResID> used;
    for (ResInfo const& record : mResInfoLists[type]) {
        if (record.mResID > 0) {
            used.push_back(record.mResID);
        }
    }
    std::sort(used.begin(), used.end());
    std::vector<ResID>::const_iterator next = used.begin();
    for (std::int64_t candidate = 1; candidate <= kLastResId; ++candidate) {
        ResID const id = static_cast<ResID>(candidate);
        while (next != used.end() && *next < id) {
            ++next;
        }
        if ((next == used.end() || *next != id) && !ResIdFileExists(type, id, folder)) {
            return id;
        }
    }
    return -1;
}

bool MediaCenter::ResIdFileExists(EResType type, ResID id, std::string const& folder)
{
    PV_ASSERT(mArchiver);
    std::error_code error;
    switch (type) {
    case eRT_ScrapBook:
        // Naming a book makes its folder: look without naming it.
        return std::filesystem::exists(mArchiver->mGameDataPath + StoryBookFolderName(id), error);
    case eRT_SpecificFolderPhoto:
        return false;  // never created
    default:
        // Anything there counts, a link leading nowhere too.
        return std::filesystem::exists(
            std::filesystem::symlink_status(folder + GenerateResName(type, id), error));
    }
}

std::string MediaCenter::temporaryAudioName() const
{
    PV_ASSERT(mArchiver);
    return mArchiver->mMusicPath + "audio.tmp";
}

std::string MediaCenter::temporaryVideoName() const
{
    PV_ASSERT(mArchiver);
    return mArchiver->mVideoPath + "video.tmp";
}

bool MediaCenter::StoreAudioToDisk(EResType type, std::int32_t id)
{
    PV_ASSERT(type == eRT_Audio || type == eRT_SpecificFolderAudio);
    ResInfoListIt const it = GetResInfoIt(type, id);
    ResInfo* const resInfo = it != mResInfoLists[type].end() ? &*it : nullptr;
    PV_ASSERT(resInfo);
    std::string const target = type == eRT_Audio ? mResFolders[type] + resInfo->mResName : resInfo->mResName;
    std::printf("Audio filename:%s\n", target.c_str());
    // A recording's name may come back from a list file: the rename replaces
    // what is there, so it goes only to a recording's place.
    bool const placeable = type == eRT_Audio || IsRecordingPlace(target);
    if (!placeable) {
        std::printf("Not a recording's place, not written:%s\n", target.c_str());
    }
    if (!placeable || !MoveMediaFile(temporaryAudioName(), target)) {
        // A record naming a missing file would be reported to the caller as a recording.
        std::printf("Audio file not stored, record %d dropped:%s\n", static_cast<int>(id), target.c_str());
        mResInfoLists[type].erase(it);
        SaveResInfo(type);
        return false;
    }
    WriteUploadFileIncreased(resInfo);
    return true;
}

void MediaCenter::DeleteRes(EResType type, ResInfo* resInfo, bool flag)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    PV_ASSERT(resInfo);
    DeleteRes(type, resInfo->mResID, flag);
}

void MediaCenter::DeleteRes(EResType type, ResID resid, bool)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    PV_ASSERT(resid != -1);
    ResInfoListIt const it = GetResInfoIt(type, resid);
    if (it == mResInfoLists[type].end()) {
        return;
    }
    std::string const main = mResFolders[type] + it->mResName;
    std::string second;
    std::string third;
    switch (it->mResType) {
    case eRT_Photo:
    case eRT_Art:
    case eRT_UnSharePhoto:
        second = GetThumbImageName(main);
        break;
    case eRT_Video:
        second = GetThumbImageName(main);
        third = GetCoverPhotoName(main);
        break;
    default:
        break;
    }

    if (type == eRT_ScrapBook) {
        std::string const folder = it->mResName;
        RemoveStoryBookFolder(folder, resid);
        mResInfoLists[type].erase(it);
        // The list holds the folder as it was listed.
        UploadFileDeleteItem(eRT_ScrapBook, folder);
        return;
    }

    mResInfoLists[type].erase(it);
    StartOperProtected(type, resid, ePOT_Delete);
    SaveResInfo(type);
    // Names may come back from a file: only the store's own files go. An empty
    // name is passed on as it is (it deletes nothing).
    auto const deleteFile = [this, type, resid](std::string const& path) {
        if (!path.empty() && !IsDeletablePath(type, resid, path)) {
            std::printf("File outside the store's folders not deleted:%s\n", path.c_str());
            return;
        }
        mArchiver->ArchiveDeleteFile(path);
    };
    deleteFile(main);
    deleteFile(second);
    if (type == eRT_Video) {
        deleteFile(third);
    }
    EndOperProtected(type);
    UploadFileDeleteItem(type, main);
}

bool MediaCenter::IsDeletablePath(EResType type, ResID id, std::string const& path) const
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    PV_ASSERT(mArchiver);
    namespace fs = std::filesystem;
    switch (type) {
    case eRT_Photo:
    case eRT_Audio:
    case eRT_Video:
    case eRT_Art:
        return StorePath::IsInsideFolder(path, mResFolders[type]);
    case eRT_ScrapBook: {
        // The record's own book folder, in any title folder of the player's.
        fs::path const written(StorePath::WithoutTrailingSeparators(path));
        return written.filename() == StoryBookFolderName(id) &&
               StorePath::IsInsideFolder(path, mArchiver->mPlayerDataPath);
    }
    case eRT_SpecificFolderAudio:
        return IsRecordingPlace(path);
    default:
        return false;
    }
}

bool MediaCenter::IsRecordingPlace(std::string const& path) const
{
    if (!StorePath::IsWaveName(path)) {
        return false;
    }
    std::string const root = LocalDataRoot();
    std::string const name = StorePath::FolderNamedBelow(path, root);
    if (!IsPlayerFolderName(name)) {
        return false;
    }
    std::string const player = root + "/" + name;
    return IsPlayerFolderPlace(player) && StorePath::PartsBelowResolved(path, player) > 0;
}

bool MediaCenter::IsPlayerFolderPlace(std::string const& player) const
{
    std::string const place = StorePath::Place(player);
    std::string const localData = StorePath::Place(LocalDataRoot());
    std::vector<std::string> others;
    if (place.empty() || localData.empty() || !OtherDevicePlaces(player, others)) {
        return false;
    }
    bool const inLocalData = StorePath::PartsBelowPlace(place, localData) == 1;
    for (std::string const& other : others) {
        if (StorePath::PartsBelowPlace(other, place) >= 0) {
            return false;  // is it, or holds it
        }
        // Directly in the local-data root is a player's folder's own place,
        // and so lies inside whatever holds that root.
        if (StorePath::PartsBelowPlace(place, other) > 0 &&
            !(inLocalData && StorePath::PartsBelowPlace(localData, other) >= 0)) {
            return false;
        }
    }
    return true;
}

bool MediaCenter::OtherDevicePlaces(std::string const& player, std::vector<std::string>& places) const
{
    namespace fs = std::filesystem;
    std::string const localData = LocalDataRoot();
    std::string const device = fs::path(localData).parent_path().string();
    std::string const localDataName = fs::path(localData).filename().string();
    std::string const ownName = fs::path(StorePath::WithoutTrailingSeparators(player)).filename().string();
    std::vector<std::string> written = {device, localData, SharedDataFolder()};
    // Each entry of folder that wanted takes; false when folder cannot be read.
    auto const addEntries = [&written](std::string const& folder, auto const& wanted) {
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::string const name = it->path().filename().string();
            if (wanted(name)) {
                written.push_back(folder + "/" + name);
            }
        }
        if (error) {
            std::printf("Device folder not read:%s (%s)\n", folder.c_str(), error.message().c_str());
        }
        return !error;
    };
    // Whatever stands in the device's root (uploads, widgets, titles) and
    // the folders of the other players.
    if (!addEntries(device, [&localDataName](std::string const& name) { return name != localDataName; }) ||
        !addEntries(localData, [this, &ownName](std::string const& name) {
            return name != ownName && IsPlayerFolderName(name);
        })) {
        return false;
    }
    places.clear();
    for (std::string const& path : written) {
        // One that cannot be resolved (a link loop) leads nowhere a place could lie.
        std::string const place = StorePath::Place(path);
        if (!place.empty()) {
            places.push_back(place);
        }
    }
    return true;
}

std::string MediaCenter::LocalDataRoot() const
{
    PV_ASSERT(mArchiver);
    std::filesystem::path const player(StorePath::WithoutTrailingSeparators(mArchiver->mPlayerDataPath));
    return player.parent_path().string();
}

std::string MediaCenter::SharedDataFolder() const
{
    PV_ASSERT(mArchiver);
    std::filesystem::path const index(StorePath::WithoutTrailingSeparators(mArchiver->mFileIndexPath));
    return index.parent_path().string();
}

bool MediaCenter::IsPlayerFolderName(std::string const& name) const
{
    // A player's folder is named by the id in decimal. -2 stands for all
    // players together, whose folder is the shared one: no player's is "-2".
    char* end = nullptr;
    errno = 0;
    long long const id = std::strtoll(name.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && id >= INT32_MIN && id <= INT32_MAX && id != -2 &&
           std::to_string(id) == name;
}

void MediaCenter::RemoveStoryBookFolder(std::string const& folder, ResID id) const
{
    // The name comes back from a file: only the book's own folder is removed.
    if (!IsDeletablePath(eRT_ScrapBook, id, folder)) {
        std::printf("Story book folder the store did not make not removed:%s\n", folder.c_str());
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(StorePath::WithoutTrailingSeparators(folder), error);
    if (error) {
        std::printf("Story book folder not removed:%s (%s)\n", folder.c_str(), error.message().c_str());
    }
}
