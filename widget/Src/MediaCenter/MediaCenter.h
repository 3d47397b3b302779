// The widget's gallery store: typed media resources kept as files in the
// platform's local-data folders, one record list per type, each list saved
// in its resource info file with the id counters in "resid.bin" beside it.
// Changes that touch both a list and files are bracketed by a protected
// operation whose check file lets the next start finish or undo them.
// No locks: it runs on the widget's thread (and the recorder's stop on the
// USB service's thread, never both at once).
#pragma once

#include "widget/Src/MediaCenter/ResInfo.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Archive;
class GameManager;

enum EMediaErrorCode {
    eME_Success = 1,
    eME_NotEnoughSpace = 2,
};

// Nominal size of the media area, 1.7 x 2^30 bytes.
extern const double MEDIA_DEVICE_DISK_BYTES;

class MediaCenter {
public:
    enum eProtectedOperType {
        ePOT_Invalid = 0,
        ePOT_Add = 1,
        ePOT_Delete = 2,
        ePOT_Num = 3,
    };

    // Per-type constants, indexed by the type.
    static char const* const scResInfoSaveFileName[eRT_Num];
    static char const* const scResSaveCheckFileName[eRT_Num];
    static const std::int32_t scResFileVersion[eRT_Num];
    static char const* const scResInfoXmlNodeName[eRT_Num];
    static char const* const scResInfoXmlItemName[eRT_Num];
    static char const* const scResInfoXmlAttriVersion;
    static char const* const scResInfoXmlAttriResID;
    static char const* const scResInfoXmlAttriType;
    static char const* const scResInfoXmlAttriViewMode;
    static char const* const scResInfoXmlAttriWidth;
    static char const* const scResInfoXmlAttriHeight;
    static char const* const scResInfoXmlAttriLength;
    static char const* const scResInfoXmlAttriName;

    // Free bytes a new resource needs (500 x 2^20).
    static const std::uint32_t kReserveBytes;
    // The highest id the store issues; counters read from files above it are ignored.
    static const ResID kLastResId;

    explicit MediaCenter(GameManager* manager);
    ~MediaCenter();
    MediaCenter(MediaCenter const&) = delete;
    MediaCenter& operator=(MediaCenter const&) = delete;

    // Takes the archive from the manager and copies its folders.
    void Initialize();
    void Destroy();

    // --- Records and ids -------------------------------------------------
    ResInfoList& GetResInfoList(EResType type);
    ResInfoListIt GetResInfoIt(EResType type, std::int32_t id);
    // First record with the id (or exactly the name), or null; withThumb
    // loads its thumbnail first (none for a record of another type).
    ResInfo* GetResInfo(EResType type, std::int32_t id, bool withThumb);
    ResInfo* GetResInfo(EResType type, std::string const& name, bool withThumb);
    ResInfo* getLastPhotoRes();
    // The next id of the type, above every id of its list, whose file is not
    // in the type's folder yet. Once the counter has reached kLastResId (ids
    // never wrap) the lowest id free again; -1 only when no id is left at all.
    std::int32_t GenerateNewResId(EResType type);
    // The same for a resource whose generated name goes into folder.
    std::int32_t GenerateNewResId(EResType type, std::string const& folder);
    // Raises the counter to id; never lowers it. Negative ids (above
    // kLastResId as counters) are no ids and change nothing.
    void RefreshMaxIdIndex(EResType type, std::int32_t id);
    std::uint32_t GetMaxIdIndex(EResType type) const;
    std::string const& GetResFolder(EResType type) const;

    // --- Resource info files -----------------------------------------------
    void InitResInfo(EResType type, std::string const& folder);
    void LoadResInfo(EResType type);
    void LoadResInfoFromBin(EResType type);
    void SaveResInfo(EResType type);
    void SaveResInfoToBin(EResType type);
    bool IsResCorrupted(ResInfo const& record) const;
    void SaveResInfoToXml(EResType type);
    void LoadResInfoFromXml(EResType type);
    // Where a type's files live: the player folder for story books, else the index folder.
    std::string GetResInfoFolder(EResType type) const;

    // --- Naming, creation, storing and deletion ----------------------------
    std::string GenerateResName(EResType type, ResID id);
    static std::string GetThumbImageName(std::string const& path);
    static std::string GetCoverPhotoName(std::string const& path);
    // A new record at the end of the type's list, or null without room.
    ResInfo* CreateNewRes(EResType type);
    // The same for a resource whose generated name the caller puts into
    // folder (a recording's folder): no id is taken whose file is there.
    ResInfo* CreateNewRes(EResType type, std::string const& folder);
    // A new eRT_Audio record for a take already captured into the music
    // folder: filing it there renames the capture within that folder, which
    // takes no room, so no free space is asked for. Null only when no id is
    // left.
    ResInfo* CreateCapturedAudioRes();
    std::string temporaryAudioName() const;
    std::string temporaryVideoName() const;
    // Moves the captured audio to the record's file and lists it for upload.
    // When the file cannot be moved, or a recording (type 8) names no
    // recording's place, the record is dropped, the list saved and false
    // returned.
    bool StoreAudioToDisk(EResType type, std::int32_t id);
    // A recording's place (type 8), where one is written and later deleted:
    // a ".wav" file below a player's local-data folder as written (named by
    // a player's id, not the folder all players share) that, links
    // resolved, still lies below where that folder leads, when that folder
    // leads where IsPlayerFolderPlace takes it. The recorder's start, the
    // stop's move and the deletion of a recording all ask this.
    bool IsRecordingPlace(std::string const& path) const;
    void DeleteRes(EResType type, ResID id, bool flag);
    void DeleteRes(EResType type, ResInfo* record, bool flag);

    // --- Protected operations and space ------------------------------------
    void StartOperProtected(EResType type, ResID id, eProtectedOperType op);
    void EndOperProtected(EResType type);
    void CheckResInfo(EResType type);
    EMediaErrorCode RequestResSpace(EResType type);
    std::uint32_t availableMediaBytes() const;
    float MediaConsumedRatio() const;
    std::uint32_t availableVideoDuration() const;
    EResType GetOperResType() const { return mOperResType; }

    // --- Upload lists ------------------------------------------------------
    void WriteUploadFileIncreased(ResInfo* record);
    void WriteUploadPath(std::string const& kind);
    void UploadFileDeleteItem(EResType type, std::string const& path);
    void StoreStoryBookUploadInfo(ResInfo* record);

    // --- Picture routines (no state) ---------------------------------------
    // Buffers are RGB8 (3 bytes a pixel) or RGBA8 (4), rows top to bottom, no
    // gap; returned buffers belong to the caller. On false the outputs stay.
    static bool GetJpgInfo(std::string const& path, std::int32_t& width, std::int32_t& height);
    // At 1 / scaleDenom; 16 is served at 1/8 and halved once more here.
    static bool ExtractJpgToRGB8(std::string const& path, std::unique_ptr<std::uint8_t[]>& buffer,
                                 std::int32_t& width, std::int32_t& height, std::int32_t scaleDenom);
    // Alpha 255.
    static bool ExtractJpgToRGBA8(std::string const& path, std::unique_ptr<std::uint8_t[]>& buffer,
                                  std::int32_t& width, std::int32_t& height, std::int32_t scaleDenom);
    // Writes path (replaced as a whole) at scale 0.5, 1 or 2 of width x height.
    static bool GenerateJpgFromRGB8(std::string const& path, std::uint8_t const* rgb, std::int32_t width,
                                    std::int32_t height, float scale);
    static bool ExtractTgaToRGBA8(std::string const& path, std::unique_ptr<std::uint8_t[]>& buffer,
                                  std::int32_t& width, std::int32_t& height);
    // Bilinear; format 2 is RGBA8 (alpha: AND of the four sources), else RGB8.
    static std::unique_ptr<std::uint8_t[]> ScaleBuffer(std::int32_t newWidth, std::int32_t newHeight,
                                                       std::int32_t format, std::int32_t oldWidth,
                                                       std::int32_t oldHeight, std::uint8_t const* src);
    // Turns src by 90, 180 or 270 degrees (or -270, -180, -90) into dst,
    // which holds width x height pixels of bytesPerPixel (3 or more).
    static void RotateBuf(std::uint8_t* dst, std::uint8_t const* src, std::int32_t& outWidth,
                          std::int32_t& outHeight, std::int32_t width, std::int32_t height, std::int32_t angle,
                          std::int32_t bytesPerPixel);
    // Cubic B-spline weight.
    static float KernelBSpline(float x);

    // --- Thumbnails, covers and decoded pictures ---------------------------
    // Thumbnail sizes: 80 x 80; covers 320 x 240. A picture that cannot be
    // decoded leaves the record without pixels and with a size of 0 x 0.
    // Loads the record's thumbnail unless loaded; types 1, 7 and 8 have none
    // (asking is a programming error).
    ResInfo* ExtractThumb(ResInfo* record);
    void ReturnThumb(ResInfo* record);
    void ReturnThumb(EResType type, std::int32_t id);
    // Loads the full picture (photos of 640 x 480 and 960 x 544 at half size);
    // null for id -1, no record, a type without picture, or a record of
    // another type kept in the list.
    ResInfo* ExtractMedia(EResType type, std::int32_t id);
    void ReturnMedia(EResType type, std::int32_t id);
    // Writes a picture of type 0, 3, 4, 5 or 7 with its thumbnail and lists it
    // for upload; false (nothing else written) when the picture is not written.
    bool StoreImageToDisk(ResInfo* record, std::uint8_t const* rgb, std::int32_t width, std::int32_t height,
                          float scale);
    void StoreThumbToDisk(ResInfo* record, std::uint8_t const* rgb, std::int32_t width, std::int32_t height);
    // A video's cover from a 320 x 240 or 640 x 480 picture; false for any
    // other size or when it cannot be written.
    bool StoreCoverToDisk(ResInfo* record, std::uint8_t const* rgb, std::int32_t width, std::int32_t height);

    // --- Video resources ---------------------------------------------------
    // Moves the captured video to the record's file and lists it for upload.
    void StoreVideoToDisk(std::int32_t id);
    // Play length in seconds from the AVI main header; 0 when unreadable.
    float GetVideoLengthByResId(std::int32_t id);
    static float GetVideoLength(std::string const& path);
    // Positions stream at the next occurrence of the little-endian code; a
    // failed comparison consumes its four bytes.
    static bool DescendToSpecificFourCC(std::FILE* stream, std::uint32_t fourCC);
    // Copies the first compressed video frame ("..dc") of source into output.
    static bool ExtractAVIFrame(std::string const& source, std::string const& output);

    // --- Story books -------------------------------------------------------
    static bool DrVersionSort(ResInfo const& a, ResInfo const& b);
    void SortDrammelResInfo();
    // The first book of the version, and the first book after it of another
    // version; both the end when no book has the version.
    ResInfoListIt GetDrammelResInfoIt(std::int32_t version);
    ResInfoListIt GetDrammelResInfoItEnd(std::int32_t version);
    // Writes page n as "Page<n>.jpg" into the book folder (page 1 also as a
    // third-size "Page1_thumb.jpg"), lists the book for upload and moves the
    // record's audio file into the book's "Audio/" folder. extra has no effect.
    void StoreStoryBookToDisk(ResInfo* record, std::uint8_t const* rgb, std::int32_t width, std::int32_t height,
                              std::int32_t extra, std::int32_t page);

private:
    // The record with its thumbnail loaded; a record of another type kept in
    // the list gets none (one line).
    ResInfo* WithThumb(EResType type, ResInfo& record);
    // The record's folder + its name.
    std::string MainPath(ResInfo const& record) const;
    std::string CheckFilePath(EResType type) const;
    // Has the archive make the book folder "/SD-<player>-<id>/" current.
    void MakeScrapBookFolderCurrent(ResID id);
    // A record of the type with a new id and its generated name, appended.
    ResInfo* AppendNewRes(EResType type, std::string const& folder);
    // "SD-<player>-<id>": the folder of book id in the title's own folder.
    std::string StoryBookFolderName(ResID id) const;
    // The type's list file and the upload folder behind it; empty for 5 to 8.
    std::string UploadListPath(EResType type) const;
    std::string UploadFolder(EResType type) const;
    // Removes book id's folder tree, only when it is that book's folder.
    void RemoveStoryBookFolder(std::string const& folder, ResID id) const;
    // True where one of the type's resources (record id) could lie, so the
    // store may delete path: a file in the type's own folder (types 0 to 3),
    // a recording's place (8: recordings of every title and player share
    // the list), book id's folder
    // "SD-<player>-<id>" inside the player's local-data folder (4). Nothing
    // of the other types: their bare names lead beside the working folder.
    // Links leading out never count.
    bool IsDeletablePath(EResType type, ResID id, std::string const& path) const;
    // Where a player's folder (named as written) may lead, every place
    // compared with links resolved: to none of the device's other folders
    // (OtherDevicePlaces), to no folder holding one, and into none of them
    // but directly into the local-data root (itself, or a folder it was
    // moved to beside the others). Anywhere outside them all (another disk)
    // counts, wherever the local-data root and the uploads lead.
    bool IsPlayerFolderPlace(std::string const& player) const;
    // Where each of the device's folders but player's own leads: the device
    // root, the local-data root, the shared folder, every other entry of the
    // device root and every other player's folder. False (with a debug line)
    // when the device root or the local-data root cannot be read.
    bool OtherDevicePlaces(std::string const& player, std::vector<std::string>& places) const;
    // The folder holding every player's local-data folder.
    std::string LocalDataRoot() const;
    // The local-data folder all players share (the index, music and media folders').
    std::string SharedDataFolder() const;
    // name is that of one player's local-data folder: an id in decimal, not -2.
    bool IsPlayerFolderName(std::string const& name) const;
    // The lowest id from 1 that no record of the type uses and whose file in
    // folder (or book folder) does not exist; -1 when none is left.
    ResID LowestFreeResId(EResType type, std::string const& folder);
    bool ResIdFileExists(EResType type, ResID id, std::string const& folder);

    EResType mOperResType;
    GameManager* mGameManager;
    Archive* mArchiver;
    std::uint32_t mMaxIdIndex[eRT_Num];
    ResInfoList mResInfoLists[eRT_Num];
    std::string mResFolders[eRT_Num];
};
