/*
 * Describes one media resource and copies that description field by field. Both copying paths
 * assert that neither side holds a media or thumbnail buffer, since CopyFields never transfers
 * them. Copy construction starts from the default values.
 */
#include "widget/Src/MediaCenter/ResInfo.h"

#include "widget/Src/Base/PvAssert.h"

ResInfo::ResInfo()
    : mResType(eRT_Invalid),
      mResID(-1),
      mMediaWidth(0),
      mMediaHeight(0),
      mThumbWidth(0),
      mThumbHeight(0),
      mImgWidth(0),
      mImgHeight(0),
      mLength(0.0f),
      mViewMode(0),
      mVersion(1)
{
}

ResInfo::ResInfo(ResInfo const& other) : ResInfo()
{
    CopyFields(other);
}

ResInfo& ResInfo::operator=(ResInfo const& other)
{
    if (this != &other) {
        // The target must hold no buffers either, since CopyFields never touches them.
        PV_ASSERT(mMediaBuf == nullptr && mThumbBuf == nullptr);
        CopyFields(other);
    }
    return *this;
}

void ResInfo::CopyFields(ResInfo const& other)
{
    // Two owners of one buffer would free it twice.
    PV_ASSERT(other.mMediaBuf == nullptr && other.mThumbBuf == nullptr);
    mResType = other.mResType;
    mResID = other.mResID;
    mMediaWidth = other.mMediaWidth;
    mMediaHeight = other.mMediaHeight;
    mThumbWidth = other.mThumbWidth;
    mThumbHeight = other.mThumbHeight;
    mImgWidth = other.mImgWidth;
    mImgHeight = other.mImgHeight;
    mLength = other.mLength;
    mResName = other.mResName;
    mAudioSrcName = other.mAudioSrcName;
    mViewMode = other.mViewMode;
    mVersion = other.mVersion;
}
