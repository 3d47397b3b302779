// Thumbnails, covers and decoded pictures of the picture-like records: the
// companion JPEG files are written beside the picture, and the decoded
// thumbnail and full picture are loaded into the record for display.
#include "widget/Src/MediaCenter/MediaCenter.h"

#include "widget/Src/Base/PvAssert.h"

#include <cstdio>

namespace {

// Side of the square thumbnails that StoreThumbToDisk writes and that ExtractThumb builds for
// specific-folder photos; the picture is scaled to 80 x 80 whatever its aspect.
const std::int32_t kThumbSize = 80;
// Size of a video cover: StoreCoverToDisk takes a 320 x 240 source at its own size and scales a
// 640 x 480 one down to it.
const std::int32_t kCoverWidth = 320;
const std::int32_t kCoverHeight = 240;
// Width and height put into a story book record just before its page-one thumbnail is decoded.
const std::int32_t kStoryThumbWidth = 90;
const std::int32_t kStoryThumbHeight = 160;

// Decodes path into buffer and its size; a picture that cannot be decoded
// leaves no pixels and a size of 0 x 0, never a size without pixels.
bool DecodeInto(std::string const& path, std::int32_t scaleDenom, std::unique_ptr<std::uint8_t[]>& buffer,
                std::int32_t& width, std::int32_t& height)
{
    if (MediaCenter::ExtractJpgToRGB8(path, buffer, width, height, scaleDenom)) {
        return true;
    }
    // Callers such as ExtractThumb and ExtractMedia test the record's buffer to decide whether to
    // decode, so a failed decode must not leave one that looks cached.
    buffer.reset();
    width = 0;
    height = 0;
    return false;
}

// Types that StoreImageToDisk writes as a picture file; StoreThumbToDisk also takes videos.
bool IsStoredPicture(EResType type)
{
    return type == eRT_Photo || type == eRT_Art || type == eRT_UnSharePhoto || type == eRT_ScrapBook ||
           type == eRT_SpecificFolderArt;
}

}  // namespace

// Full path of a photo, video or art record: its type's folder followed by its name. Story books
// and specific-folder photos do not go through here; their mResName is used as a path by itself.
std::string MediaCenter::MainPath(ResInfo const& record) const
{
    return mResFolders[record.mResType] + record.mResName;
}

// Decodes a record's thumbnail once and keeps it in the record; later calls return at once until
// ReturnThumb frees it. The record passed in is returned with or without a thumbnail, so callers
// test mThumbBuf; a failed decode leaves it empty and the next call tries again.
ResInfo* MediaCenter::ExtractThumb(ResInfo* InResInfo)
{
    PV_ASSERT(InResInfo);
    PV_ASSERT(InResInfo->mResType > eRT_Invalid && InResInfo->mResType < eRT_Num);
    if (InResInfo->mThumbBuf) {
        return InResInfo;
    }
    switch (InResInfo->mResType) {
    case eRT_Photo:
    case eRT_Video:
    case eRT_Art:
    case eRT_UnSharePhoto:
        // Reads the thumbnail file StoreThumbToDisk wrote beside the picture, named from the same
        // MainPath.
        DecodeInto(GetThumbImageName(MainPath(*InResInfo)), 1, InResInfo->mThumbBuf, InResInfo->mThumbWidth,
                   InResInfo->mThumbHeight);
        break;
    case eRT_ScrapBook:
        InResInfo->mThumbWidth = kStoryThumbWidth;
        InResInfo->mThumbHeight = kStoryThumbHeight;
        // Page-one thumbnail that StoreStoryBookToDisk writes inside the book's folder; when
        // decoding fails the preset 90 x 160 is overwritten with 0 x 0.
        DecodeInto(InResInfo->mResName + "Page1_thumb.jpg", 1, InResInfo->mThumbBuf, InResInfo->mThumbWidth,
                   InResInfo->mThumbHeight);
        break;
    // A specific-folder photo has no stored thumbnail: the full picture is decoded into mMediaBuf
    // and kept there, so a later ExtractMedia returns it without decoding again, and the thumbnail
    // is scaled from it.
    case eRT_SpecificFolderPhoto:
        if (!InResInfo->mMediaBuf) {
            DecodeInto(InResInfo->mResName, 1, InResInfo->mMediaBuf, InResInfo->mMediaWidth,
                       InResInfo->mMediaHeight);
        }
        // View mode 0 marks a 320 x 240 picture and 1 a 240 x 320 one; any other size, including 0
        // x 0 after a failed decode, leaves mViewMode as it was.
        if (InResInfo->mMediaWidth == 320 && InResInfo->mMediaHeight == 240) {
            InResInfo->mViewMode = 0;
        } else if (InResInfo->mMediaWidth == 240 && InResInfo->mMediaHeight == 320) {
            InResInfo->mViewMode = 1;
        }
        // Without a picture there is nothing to scale: the thumbnail stays empty.
        if (InResInfo->mMediaBuf) {
            InResInfo->mThumbBuf = ScaleBuffer(kThumbSize, kThumbSize, 1, InResInfo->mMediaWidth,
                                               InResInfo->mMediaHeight, InResInfo->mMediaBuf.get());
            InResInfo->mThumbWidth = kThumbSize;
            InResInfo->mThumbHeight = kThumbSize;
        }
        break;
    // Other types get no thumbnail; the record is still returned.
    default:
        PV_ASSERT(0);
    }
    return InResInfo;
}

// Frees the decoded thumbnail and zeroes its size, so the next ExtractThumb for this record
// decodes it again.
void MediaCenter::ReturnThumb(ResInfo* InResInfo)
{
    PV_ASSERT(InResInfo);
    InResInfo->mThumbBuf.reset();
    InResInfo->mThumbWidth = 0;
    InResInfo->mThumbHeight = 0;
}

void MediaCenter::ReturnThumb(EResType type, std::int32_t id)
{
    // An id of -1 names no record.
    if (id == -1) {
        return;
    }
    ResInfo* const record = GetResInfo(type, id, true);
    if (record != nullptr) {
        ReturnThumb(record);
    }
}

// Decodes a record's full picture once into mMediaBuf and keeps it until ReturnMedia. Returns null
// for id -1, an unknown id, a type mismatch or a type without a picture; otherwise returns the
// record even when decoding failed, with mMediaBuf empty and the size 0 x 0.
ResInfo* MediaCenter::ExtractMedia(EResType type, std::int32_t id)
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    if (id == -1) {
        return nullptr;
    }
    ResInfo* const record = GetResInfo(type, id, true);
    if (record == nullptr || record->mResType != type) {
        return nullptr;  // a record of another type kept in the list: no picture here
    }
    if (record->mMediaBuf) {
        return record;
    }
    switch (type) {
    case eRT_Photo:
    case eRT_UnSharePhoto: {
        // Photos stored at 640 x 480 or 960 x 544 are decoded with a scale denominator of 2, every
        // other size with 1.
        bool const large = (record->mImgWidth == 640 && record->mImgHeight == 480) ||
                           (record->mImgWidth == 960 && record->mImgHeight == 544);
        if (DecodeInto(MainPath(*record), large ? 2 : 1, record->mMediaBuf, record->mMediaWidth,
                       record->mMediaHeight)) {
            std::printf("[MediaCenter][ExtractMedia] Extract Photo Res %s success.\n", record->mResName.c_str());
        }
        break;
    }
    case eRT_SpecificFolderPhoto:
        if (DecodeInto(record->mResName, 1, record->mMediaBuf, record->mMediaWidth, record->mMediaHeight)) {
            std::printf("[MediaCenter][ExtractMedia] Extract Specific Photo Res %s success.\n",
                        record->mResName.c_str());
        }
        break;
    case eRT_Art:
    case eRT_SpecificFolderArt:
        if (DecodeInto(MainPath(*record), 1, record->mMediaBuf, record->mMediaWidth, record->mMediaHeight)) {
            std::printf("[MediaCenter][ExtractMedia] Extract Atr Res %s success.\n", record->mResName.c_str());
        }
        break;
    case eRT_ScrapBook: {
        // The book's first full page, named as StoreStoryBookToDisk names page 1.
        std::string const page = record->mResName + "Page1.jpg";
        if (DecodeInto(page, 1, record->mMediaBuf, record->mMediaWidth, record->mMediaHeight)) {
            std::printf("[MediaCenter][ExtractMedia] Extract Story Res %s success.\n", page.c_str());
        }
        break;
    }
    default:
        return nullptr;  // no picture
    }
    return record;
}

// Frees only the pixels of the picture types listed below; other types keep whatever they hold.
void MediaCenter::ReturnMedia(EResType type, std::int32_t id)
{
    if (id == -1) {
        return;
    }
    ResInfo* const record = GetResInfo(type, id, true);
    if (record == nullptr) {
        return;
    }
    switch (type) {
    case eRT_Photo:
    case eRT_Art:
    case eRT_ScrapBook:
    case eRT_UnSharePhoto:
    case eRT_SpecificFolderPhoto:
    case eRT_SpecificFolderArt:
        record->mMediaBuf.reset();  // the size fields stay
        break;
    default:
        break;
    }
}

// Writes the picture as a JPEG at its MainPath with the given scale, then, only when that
// succeeded, its 80 x 80 thumbnail and its upload list entry. The result reports the picture
// alone; a thumbnail that fails to write does not change it.
bool MediaCenter::StoreImageToDisk(ResInfo* inResInfo, std::uint8_t const* buf, std::int32_t width,
                                   std::int32_t height, float scale)
{
    PV_ASSERT(buf);
    PV_ASSERT(inResInfo);
    PV_ASSERT(IsStoredPicture(inResInfo->mResType));
    bool const written = GenerateJpgFromRGB8(MainPath(*inResInfo), buf, width, height, scale);
    if (written) {
        StoreThumbToDisk(inResInfo, buf, width, height);
        WriteUploadFileIncreased(inResInfo);
    }
    return written;
}

void MediaCenter::StoreThumbToDisk(ResInfo* inResInfo, std::uint8_t const* buf, std::int32_t width,
                                   std::int32_t height)
{
    PV_ASSERT(buf);
    PV_ASSERT(inResInfo);
    PV_ASSERT(IsStoredPicture(inResInfo->mResType) || inResInfo->mResType == eRT_Video);
    // Named with GetThumbImageName of the same MainPath, so ExtractThumb finds it for photos,
    // videos and art.
    std::unique_ptr<std::uint8_t[]> const thumb = ScaleBuffer(kThumbSize, kThumbSize, 1, width, height, buf);
    // Not reported: a picture without its thumbnail is pruned at the next start.
    GenerateJpgFromRGB8(GetThumbImageName(MainPath(*inResInfo)), thumb.get(), kThumbSize, kThumbSize, 1.0f);
}

// Writes a video's 320 x 240 cover beside its file. Only 320 x 240 and 640 x 480 sources are
// taken: a 640 x 480 one is scaled to half its width and height, a 320 x 240 one passes through
// ScaleBuffer at its own size. Returns whether the cover was written.
bool MediaCenter::StoreCoverToDisk(ResInfo* inResInfo, std::uint8_t const* buf, std::int32_t width,
                                   std::int32_t height)
{
    PV_ASSERT(buf);
    PV_ASSERT(inResInfo);
    PV_ASSERT(inResInfo->mResType == eRT_Video);
    bool const landscape = (width == kCoverWidth && height == kCoverHeight) || (width == 640 && height == 480);
    if (!landscape) {
        // Portrait covers have no agreed size: refused, and said so.
        std::printf("[MediaCenter][StoreCoverToDisk] Cover of %d x %d refused.\n", static_cast<int>(width),
                    static_cast<int>(height));
        return false;
    }
    std::unique_ptr<std::uint8_t[]> const cover =
        ScaleBuffer(kCoverWidth, kCoverHeight, 1, width, height, buf);
    bool const saveResult =
        GenerateJpgFromRGB8(GetCoverPhotoName(MainPath(*inResInfo)), cover.get(), kCoverWidth, kCoverHeight, 1.0f);
    if (!saveResult) {
        std::printf("[MediaCenter][StoreCoverToDisk] Cover of %s not written.\n", inResInfo->mResName.c_str());
    }
    return saveResult;
}
