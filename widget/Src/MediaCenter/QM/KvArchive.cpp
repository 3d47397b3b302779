/*
 * Implements the archive on the platform. Initialize must run first: it creates the kernel object,
 * takes the system-data and utility instances, and fills every folder path from the current
 * player, package and locale. Several methods assert on those services, and Destroy lets go of
 * them again. File listing walks a folder through BaseUtils::EnumFolder with PadFile as the
 * callback, and PadFile recurses back into GetAllFileNameInPath for subfolders. The descriptor
 * list is only read here, either by type or grouped by type.
 */
#include "widget/Src/MediaCenter/QM/KvArchive.h"

#include "widget/Src/Base/PvAssert.h"

#include "platform/BaseUtils.h"
#include "platform/KernelMPI.h"
#include "platform/SystemData.h"

namespace {

// Passed as the player to GetLocalDataPath for the common media folders, instead of the current
// player.
const tPlayerID kSharedPlayer = -2;
// The largest value a uint32 holds; the reported free space is capped here.
const std::uint64_t kMaxReportedFreeBytes = 0xFFFFFFFFu;

// What the folder listing carries into each callback.
struct EnumContext {
    KvArchive const* archive;
    // Nonzero makes PadFile descend into subfolders.
    int recursive;
    // Carried unchanged into each nested listing.
    std::string filter;
    // One output list shared by every level of the recursion.
    std::vector<std::string>* names;
    BaseUtils* baseUtils;
};

// Called per entry. A file is appended with its full path. A folder is listed by a nested
// GetAllFileNameInPath only when recursive is nonzero. Folders themselves are never added.
int PadFile(Glib::ustring const& path, void* context)
{
    EnumContext* const enumeration = static_cast<EnumContext*>(context);
    if (!enumeration->baseUtils->FileIsDir(path)) {
        enumeration->names->push_back(path.raw());
    } else if (enumeration->recursive != 0) {
        enumeration->archive->GetAllFileNameInPath(path.raw(), enumeration->filter, *enumeration->names,
                                                   enumeration->recursive);
    }
    return 1;
}

}  // namespace

KvArchive::KvArchive() : mKvSysData(nullptr), mKernelMPI(nullptr), mBaseUtils(nullptr) {}

KvArchive::~KvArchive() = default;

void KvArchive::Initialize(int uploadMask)
{
    // The kernel object is created here and deleted in Destroy; the other two come from Instance()
    // and are only forgotten there.
    mKernelMPI = new Zendrak::Ostral::CKernelMPI();
    PV_ASSERT(mKernelMPI);
    mKvSysData = CSystemData::Instance();
    PV_ASSERT(mKvSysData);
    mBaseUtils = BaseUtils::Instance();
    PV_ASSERT(mBaseUtils);

    mPlayerId = mKvSysData->GetCurrentPlayerID();
    Glib::ustring const package = mKvSysData->GetCurrentGamePackageID();
    mLocaleCode = mKvSysData->GetLocaleCode().raw();
    mTitlePath = mKvSysData->GetCurrentTitlePath().raw();
    // The game data folder belongs to the current player and the current package.
    mGameDataPath = mKvSysData->GetLocalDataPath(mPlayerId, package).raw();

    std::string const photoThumb = std::string("Photos") + "/" + "Thumb";
    std::string const artThumb = std::string("Art") + "/" + "Thumb";
    std::string const videoCover = std::string("Videos") + "/" + "Cover";
    std::string const videoThumb = std::string("Videos") + "/" + "Thumb";
    struct Folder {
        std::string* field;
        std::string name;
    };
    // These nine folders are requested under kSharedPlayer, not the current player.
    Folder const shared[] = {
        {&mFileIndexPath, "FileIndex"}, {&mPhotoPath, "Photos"},       {&mPhotoThumbPath, photoThumb},
        {&mVideoPath, "Videos"},        {&mVideoCoverPath, videoCover}, {&mVideoThumbPath, videoThumb},
        {&mMusicPath, "Music"},         {&mArtPath, "Art"},             {&mArtThumbPath, artThumb},
    };
    for (Folder const& folder : shared) {
        *folder.field = mKvSysData->GetLocalDataPath(kSharedPlayer, folder.name).raw();
    }
    mPlayerDataPath = mKvSysData->GetLocalDataPath(mPlayerId, "").raw();

    // The order must match the mask bits: bit 0 photos, 1 videos, 2 music, 3 art.
    Folder const uploads[] = {
        {&mPhotoUploadPath, "PhotosPkg"},
        {&mVideoUploadPath, "VideosPkg"},
        {&mMusicUploadPath, "MusicPkg"},
        {&mArtUploadPath, "ArtPkg"},
    };
    // Example: uploadMask 5 (binary 101) fills only the photo and music upload paths, and the
    // other two keep what they held. Bits above 3 are ignored.
    for (int bit = 0; bit < 4; ++bit) {
        if ((uploadMask & (1 << bit)) != 0) {
            *uploads[bit].field = mKvSysData->GetUploadDataPath(uploads[bit].name).raw();
        }
    }
}

// Only the kernel object is deleted; the two instance pointers are just cleared.
void KvArchive::Destroy()
{
    mKvSysData = nullptr;
    mBaseUtils = nullptr;
    delete mKernelMPI;
    mKernelMPI = nullptr;
}

void KvArchive::CreateScrapBookSubFolder(std::string const& subFolder)
{
    PV_ASSERT(mKvSysData);
    // Example: package "pkg" with subFolder "Book" gives player folders "pkgBook", "pkgBookAudio"
    // and "pkgBookImage"; no separator is inserted.
    std::string const base = mKvSysData->GetCurrentGamePackageID().raw() + subFolder;
    mScrapBookPath = mKvSysData->GetLocalDataPath(mPlayerId, base).raw();
    mScrapBookAudioPath = mKvSysData->GetLocalDataPath(mPlayerId, base + "Audio").raw();
    mScrapBookImagePath = mKvSysData->GetLocalDataPath(mPlayerId, base + "Image").raw();
    // The upload folder does not depend on subFolder.
    mStoryBookUploadPath = mKvSysData->GetUploadDataPath("StoryBooks").raw();
}

bool KvArchive::GetAllFileNameInPath(std::string const& folder, std::string const& filter,
                                     std::vector<std::string>& names, int recursive) const
{
    PV_ASSERT(mBaseUtils);
    // names may already hold entries, so the earlier size tells whether this call added any.
    std::size_t const before = names.size();
    EnumContext context{this, recursive, filter, &names, mBaseUtils};
    mBaseUtils->EnumFolder(folder, PadFile, BaseUtils::kFileSelectAll, &context);
    if (names.size() == before) {
        return false;
    }
    // Every entry in names is cut to the part after its last slash, so "/m/a/x.mp3" becomes
    // "x.mp3". An entry without a slash is kept as it is.
    for (std::string& name : names) {
        std::string::size_type const slash = name.rfind('/');
        if (slash != std::string::npos) {
            name.erase(0, slash + 1);
        }
    }
    return true;
}

std::uint32_t KvArchive::GetAvailableDiskSpace() const
{
    PV_ASSERT(mBaseUtils);
    std::uint64_t const bytes = mBaseUtils->GetBulkFreeBytes();
    // More than 4 GiB free must not wrap to a small figure.
    return static_cast<std::uint32_t>(bytes < kMaxReportedFreeBytes ? bytes : kMaxReportedFreeBytes);
}

int KvArchive::ArchiveDeleteFile(std::string const& path) const
{
    PV_ASSERT(mBaseUtils);
    return mBaseUtils->RM(path);
}

int KvArchive::GetUserType() const
{
    // Player ids 0, 1 and 2 map to themselves; any other id, such as -1 or 5, gives 3.
    return mPlayerId >= 0 && mPlayerId <= 2 ? mPlayerId : 3;
}

std::string KvArchive::GetCountryLocaleId() const
{
    return mLocaleCode;
}

int KvArchive::otherPlayerPrivateSize()
{
    // These function-local statics are shared by every KvArchive. The first call sets the size to
    // 0, and every call returns 0.
    static bool calculated = false;
    static int privateSize = 0;
    if (!calculated) {
        privateSize = 0;
        calculated = true;
    }
    return privateSize;
}

bool KvArchive::GetMicroModsByType(EMicroModType type, std::vector<MicroMod*>& out)
{
    // Cleared first, so false always means an empty output. List order is kept.
    out.clear();
    for (MicroMod* mod : mMicroMods) {
        if (mod->mType == type) {
            out.push_back(mod);
        }
    }
    return !out.empty();
}

bool KvArchive::GetMicroModes(std::vector<MicroMod*>& out)
{
    out.clear();
    // One pass per type from 1 to 7 groups the output, and within a type list order holds.
    // eMMT_None descriptors are never returned. Example: types 4, 1, 4 come out as 1, 4, 4.
    for (int type = eMMT_Snorrel; type <= eMMT_Plonkit; ++type) {
        for (MicroMod* mod : mMicroMods) {
            if (mod->mType == type) {
                out.push_back(mod);
            }
        }
    }
    return !out.empty();
}

void KvArchive::RecursiveToCreateDirectory(std::string const& base, std::string const& relative)
{
    PV_ASSERT(mBaseUtils);
    // Example: base "/d/" and relative "a/b/c" create "/d/a/", then "/d/a/b/". The last piece "c"
    // has no trailing slash and is not created. base must end in a separator.
    std::string current = base;
    std::string::size_type start = 0;
    for (std::string::size_type slash = relative.find('/'); slash != std::string::npos;
         slash = relative.find('/', start)) {
        // Each piece keeps its slash, so current always ends in one.
        current += relative.substr(start, slash + 1 - start);
        start = slash + 1;
        if (!mBaseUtils->DirectoryExists(current) && !mBaseUtils->CreateDirectory(current)) {
            // A folder that cannot be made leaves the rest of the chain unmade.
            return;
        }
    }
}
