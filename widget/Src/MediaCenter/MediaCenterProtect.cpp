// Protected operations (the check file that outlives an interrupted change,
// and the repair at the next start) and the free-space rules.
#include "widget/Src/MediaCenter/MediaCenter.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/File/File.h"
#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/ResInfoFile.h"

#include <cstdio>
#include <vector>

namespace {

const std::uint32_t kVideoReserveBytes = 20971520u;  // 20 x 2^20
const std::uint32_t kVideoBytesPerSecond = 262144u;  // 2^18
const std::uint32_t kShortestVideoSeconds = 4;

}  // namespace

std::string MediaCenter::CheckFilePath(EResType type) const
{
    PV_ASSERT(type > eRT_Invalid && type < eRT_Num);
    return GetResInfoFolder(type) + scResSaveCheckFileName[type] + ".bin";
}

// Only one protected operation may run at a time. mOperResType is set before the open, so
// EndOperProtected must follow even when no check file was written. CheckResInfo reads the written
// operation, type and id back at the next start.
void MediaCenter::StartOperProtected(EResType resType, ResID id, eProtectedOperType operType)
{
    PV_ASSERT(resType != eRT_Invalid);
    PV_ASSERT(mOperResType == eRT_Invalid);
    PV_ASSERT(operType > ePOT_Invalid && operType < ePOT_Num);
    mOperResType = resType;
    std::string const path = CheckFilePath(resType);
    File file(path.c_str(), "wb");
    if (!file.isOpened()) {
        // The operation goes on unprotected.
        std::printf("Open Filee Error:%s", path.c_str());
        return;
    }
    std::printf("Open Filee OK:%s", path.c_str());
    std::vector<std::uint8_t> const bytes = ResInfoFile::SerializeCheck({operType, resType, id});
    file.write(bytes.data(), 1, bytes.size());
}

// Must receive the type that started the operation. Once the check file is deleted, the next start
// has nothing to repair.
void MediaCenter::EndOperProtected(EResType type)
{
    PV_ASSERT(type != eRT_Invalid);
    PV_ASSERT(mOperResType == type);
    mOperResType = eRT_Invalid;
    mArchiver->ArchiveDeleteFile(CheckFilePath(type));
}

void MediaCenter::CheckResInfo(EResType type)
{
    std::string const path = CheckFilePath(type);
    ResInfoFile::CheckRecord check;
    {
        File file(path.c_str(), "rb");
        if (!file.isOpened()) {
            return;  // the normal case: nothing was interrupted
        }
        std::uint8_t bytes[ResInfoFile::kCheckFileBytes];
        // Any file that is not exactly kCheckFileBytes long, or that does not read and parse in
        // full, returns here.
        if (file.getFileSize() != sizeof bytes || file.read(bytes, 1, sizeof bytes) != sizeof bytes ||
            !ResInfoFile::ParseCheck(bytes, sizeof bytes, check)) {
            return;  // not ours to judge: left in place
        }
    }
    bool const known = check.operation > ePOT_Invalid && check.operation < ePOT_Num && check.type == type &&
                       check.id != -1;
    if (!known) {
        // Only damage makes such a file; there is nothing to finish.
        std::printf("Check file damaged (operation %d, type %d, id %d), deleted:%s\n", static_cast<int>(check.operation),
                    static_cast<int>(check.type), static_cast<int>(check.id), path.c_str());
    } else if (check.operation == ePOT_Add) {
        // An add is kept only when its main file and its companion (a thumbnail for picture types,
        // a cover for video) exist; otherwise the record and its files are deleted and the list is
        // saved. A record that is already gone needs nothing.
        ResInfo const* const record = GetResInfo(type, check.id, false);
        if (record != nullptr) {
            std::string const main = mResFolders[type] + record->mResName;
            bool complete = mArchiver->IsFileExist(main);
            if (type == eRT_Photo || type == eRT_Art || type == eRT_UnSharePhoto || type == eRT_SpecificFolderArt) {
                complete = complete && mArchiver->IsFileExist(GetThumbImageName(main));
            } else if (type == eRT_Video) {
                complete = complete && mArchiver->IsFileExist(GetCoverPhotoName(main));
            }
            if (!complete) {
                DeleteRes(type, check.id, true);
                SaveResInfo(type);
            }
        }
    } else {
        // Any other known operation is finished by deleting the record; DeleteRes returns at once
        // when the record is already gone.
        DeleteRes(type, check.id, true);
        SaveResInfo(type);
    }
    // Reached for each parsed file, damaged or repaired, so the same check never runs twice.
    mArchiver->ArchiveDeleteFile(path);
}

EMediaErrorCode MediaCenter::RequestResSpace(EResType resType)
{
    PV_ASSERT(resType > eRT_Invalid && resType < eRT_Num);
    if (resType == eRT_SpecificFolderPhoto) {
        PV_ASSERT(0);
    }
    // The same kReserveBytes threshold applies to every type.
    return availableMediaBytes() >= kReserveBytes ? eME_Success : eME_NotEnoughSpace;
}

std::uint32_t MediaCenter::availableMediaBytes() const
{
    PV_ASSERT(mArchiver);
    return mArchiver->GetAvailableDiskSpace();
}

float MediaCenter::MediaConsumedRatio() const
{
    double const freeBytes = availableMediaBytes();
    double const spare = freeBytes > kReserveBytes ? freeBytes - kReserveBytes : 0.0;
    // Share of the usable space (disk minus reserve) that is taken. Free space at or below the
    // reserve gives 1.0; the reserve plus half the usable space gives 0.5.
    return static_cast<float>(1.0 - spare / (MEDIA_DEVICE_DISK_BYTES - kReserveBytes));
}

std::uint32_t MediaCenter::availableVideoDuration() const
{
    std::uint32_t const freeBytes = availableMediaBytes();
    if (freeBytes < kVideoReserveBytes) {
        return 0;
    }
    std::uint32_t const seconds = (freeBytes - kVideoReserveBytes) / kVideoBytesPerSecond;
    // For example, 21 MiB free leaves 1 MiB, which is 4 seconds and still reports 0; 22 MiB free
    // gives 8 seconds.
    return seconds <= kShortestVideoSeconds ? 0 : seconds;
}
