// The widget library's storage and path service: the folders the library
// works in, kept as plain strings ending in a separator, and small file
// operations on them. KvArchive fills it from the platform.
#pragma once

#include "platform/PlatformTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class Archive {
public:
    Archive();
    virtual ~Archive();

    virtual void Initialize(int uploadMask);
    virtual void Destroy();
    virtual void CreateScrapBookSubFolder(std::string const& subFolder) = 0;
    // Files of folder (and of its sub-folders when recursive) as bare names.
    virtual bool GetAllFileNameInPath(std::string const& folder, std::string const& filter,
                                      std::vector<std::string>& names, int recursive) const = 0;
    // 0 when the file cannot be examined.
    virtual int GetFileSize(std::string const& path) const;
    virtual std::uint32_t GetAvailableDiskSpace() const = 0;
    virtual int ArchiveDeleteFile(std::string const& path) const = 0;
    virtual int GetUserType() const = 0;
    virtual std::string GetCountryLocaleId() const = 0;
    virtual int otherPlayerPrivateSize() = 0;
    virtual tPlayerID getCurrentPlayID() { return mPlayerId; }

    bool IsFileExist(std::string const& path) const;
    // folder + name, joined as they are.
    bool IsFileInDirectory(std::string const& name, std::string folder) const;

    std::string mTitlePath;
    std::string mGameDataPath;
    std::string mFileIndexPath;
    std::string mPhotoPath;
    std::string mPhotoThumbPath;
    std::string mVideoPath;
    std::string mVideoCoverPath;
    std::string mVideoThumbPath;
    std::string mMusicPath;
    std::string mArtPath;
    std::string mArtThumbPath;
    std::string mScrapBookPath;
    std::string mPlayerDataPath;
    std::string mScrapBookAudioPath;
    std::string mScrapBookImagePath;
    std::string mPhotoUploadPath;
    std::string mVideoUploadPath;
    std::string mMusicUploadPath;
    std::string mArtUploadPath;
    std::string mStoryBookUploadPath;
    tPlayerID mPlayerId;
};
