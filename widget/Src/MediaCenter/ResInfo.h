// The media store's record of one resource: its type, id, stored sizes,
// length and name, and the decoded pictures it owns while they are loaded.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

// The nine resource types; every per-type table is indexed by the value.
enum EResType : std::int32_t {
    eRT_Invalid = -1,
    eRT_Photo = 0,
    eRT_Audio = 1,
    eRT_Video = 2,
    eRT_Art = 3,
    eRT_ScrapBook = 4,
    eRT_UnSharePhoto = 5,
    eRT_SpecificFolderPhoto = 6,
    eRT_SpecificFolderArt = 7,
    eRT_SpecificFolderAudio = 8,
    eRT_Num = 9,
};

// Unique within its type; -1 names no resource.
typedef std::int32_t ResID;

// True for 0 to 8 (the unsigned comparison of the store's checks).
inline bool IsValidResType(std::int32_t type)
{
    return static_cast<std::uint32_t>(type) < static_cast<std::uint32_t>(eRT_Num);
}

// A blank record has type and id -1, no buffers, sizes and length 0, empty
// names, view mode 0 and version 1. It owns its two buffers; a copy may only
// be taken while both are null (a copy with a buffer is a programming error).
struct ResInfo {
    ResInfo();
    ResInfo(ResInfo const& other);
    ResInfo& operator=(ResInfo const& other);
    ResInfo(ResInfo&&) = default;
    ResInfo& operator=(ResInfo&&) = default;
    ~ResInfo() = default;

    EResType mResType;
    ResID mResID;
    // Decoded full picture and thumbnail, 3 bytes a pixel (R, G, B), rows top to bottom.
    std::unique_ptr<std::uint8_t[]> mMediaBuf;
    std::unique_ptr<std::uint8_t[]> mThumbBuf;
    std::int32_t mMediaWidth;
    std::int32_t mMediaHeight;
    std::int32_t mThumbWidth;
    std::int32_t mThumbHeight;
    // Stored picture size of the picture kinds.
    std::int32_t mImgWidth;
    std::int32_t mImgHeight;
    // Play length in seconds (audio and video).
    float mLength;
    // File name in the type's folder (0 to 3), full path (6, 8), book folder (4),
    // bare file name (5, 7).
    std::string mResName;
    // Story books only: an audio file to move into the book.
    std::string mAudioSrcName;
    // 0 landscape, 1 portrait.
    std::int32_t mViewMode;
    // Story-book version, the sort key of type 4.
    std::int32_t mVersion;

private:
    void CopyFields(ResInfo const& other);
};

// Records in the order they were appended; addresses stay valid until removal.
typedef std::list<ResInfo> ResInfoList;
typedef ResInfoList::iterator ResInfoListIt;
