// The archive's micro-download descriptors: one per downloaded package of a
// known kind, with the states kept in the archive data file.
#include "widget/Src/MediaCenter/QM/KvArchive.h"

#include "widget/Src/Base/singleton.h"
#include "widget/Src/ConfigSystem/CameraConfig.h"
#include "widget/Src/File/File.h"
#include "widget/Src/MediaCenter/MdlStateFile.h"
#include "widget/Src/MediaCenter/MicroMods.h"

#include "platform/AtomicFile.h"
#include "platform/MetaInfo.h"
#include "platform/MicroDownloads.h"
#include "platform/SystemData.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

// True for a bare file name: the program a package names stays inside it.
bool IsBareFileName(std::string const& name)
{
    // Example: "game.so" passes, while "", ".", "..", "../x.so" and "bin\x.so" are refused.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Chooses the kind from the package's "RuzaviType" tag and fills its folders below folder + "/".
// An unknown tag, or an Application package without a bare program name, gives null, and the
// caller skips it.
std::unique_ptr<MicroMod> MakeDescriptor(std::string const& folder, RAZ::CMetaInfo const& meta,
                                         KvArchive const& archive)
{
    std::string const tag = meta.GetTagString("RuzaviType").raw();
    std::string const base = folder + "/";
    if (tag == "Wembry") {
        std::unique_ptr<MicroModSnorrel> mod(new MicroModSnorrel());
        mod->mTemplatePath = base + "Templates/";
        return mod;
    }
    if (tag == "Application") {
        std::string const program = meta.GetTagString("AppSo").raw();
        if (!IsBareFileName(program)) {
            std::printf("[KvArchive][TryToLoadMdl] Package %s names no program file of its own: \"%s\"\n",
                        folder.c_str(), program.c_str());
            return nullptr;
        }
        std::unique_ptr<MicroModApplication> mod(new MicroModApplication());
        mod->mAppSoPath = base + program;
        // Set before LoadMenuTexFrom so a missing-texture message names the package; TryToLoadMdl
        // sets it again for every kind.
        mod->mPackageId = meta.GetPackageId().raw();
        // A missing menu texture does not reject the package.
        mod->LoadMenuTexFrom(base);
        return mod;
    }
    if (tag == "Flibbo") {
        std::unique_ptr<MicroModFlibbo> mod(new MicroModFlibbo());
        mod->mBackgroundPath = base + "GameBG/";
        mod->mUserShipPath = base + "GameShip/UserShip/";
        mod->mEnemyShipPath = base + "GameShip/EnemyShip/";
        return mod;
    }
    if (tag == "Quenlow") {
        std::unique_ptr<MicroModQuenlow> mod(new MicroModQuenlow());
        mod->mMusicFolder = base + "Musics/";
        // Not recursive: only files directly in Musics/, cut to bare names. An empty or absent
        // folder leaves the list empty.
        archive.GetAllFileNameInPath(mod->mMusicFolder, "", mod->mMusicFiles, 0);
        return mod;
    }
    if (tag == "Tamsel") {
        std::unique_ptr<MicroModTamsel> mod(new MicroModTamsel());
        mod->SetMicroModPath(base);
        // The result is ignored, so a package whose configuration cannot be read is still kept,
        // with an empty list.
        mod->LoadMicroModFromFile();
        return mod;
    }
    if (tag == "Yarrib") {
        std::unique_ptr<MicroModYarrib> mod(new MicroModYarrib());
        mod->SetMicroModPath(base);
        mod->LoadMicroModFromFile();
        return mod;
    }
    if (tag == "Plonkit") {
        std::unique_ptr<MicroModPlonkit> mod(new MicroModPlonkit());
        mod->SetMicroModPath(base);
        mod->LoadMicroModFromFile();
        return mod;
    }
    return nullptr;
}

}  // namespace

std::string KvArchive::MdlDataFilePath() const
{
    CameraConfig const* const config = Singleton<CameraConfig, Tag_Singleton_Manual>::sInstancePtr();
    std::string name;
    // Any failure gives the empty string, which TryToLoadMdl and WriteMdlInformation both treat as
    // having no data file.
    if (config == nullptr || !config->getProperty_String("Archive.ArchiveDataFileName", name) || name.empty()) {
        return std::string();
    }
    return mFileIndexPath + name;
}

void KvArchive::TryToLoadMdl()
{
    // Both lists are emptied together. Clearing mOwnedMicroMods destroys the old descriptors, so
    // pointers handed out by an earlier load are no longer valid.
    mMicroMods.clear();
    mOwnedMicroMods.clear();
    RAZ::CMicroDownloads const downloads;
    // Packages are requested for the player CSystemData reports at this call, not for mPlayerId.
    for (Glib::ustring const& package : downloads.get(CSystemData::Instance()->GetCurrentPlayerID())) {
        std::string const folder = package.raw();
        RAZ::CMetaInfo const meta(package);
        std::unique_ptr<MicroMod> mod = MakeDescriptor(folder, meta, *this);
        if (!mod) {
            continue;
        }
        mod->mPackageId = meta.GetPackageId().raw();
        // The raw pointer is stored before the unique_ptr is moved away, so both lists stay in the
        // same order.
        mMicroMods.push_back(mod.get());
        mOwnedMicroMods.push_back(std::move(mod));
    }
    // Every descriptor starts at state 1; only records from the data file replace it.
    for (MicroMod* mod : mMicroMods) {
        mod->mState = 1;
    }

    std::string const path = MdlDataFilePath();
    File file;
    // An empty path or a file that will not open leaves every state at 1.
    if (path.empty() || !file.open(path.c_str(), "rb")) {
        return;
    }
    File::FBuffer bytes;
    std::vector<MdlStateFile::Record> records;
    // Whatever records holds after a failed read or parse is still applied below. The buffer is
    // released in both cases.
    bool const whole = file.readFile2Buf(&bytes) && MdlStateFile::Parse(bytes.data, bytes.size, records);
    File::releaseFileBuf(&bytes);
    if (!whole) {
        std::printf("[KvArchive][TryToLoadMdl] %s damaged; %u states read\n", path.c_str(),
                    static_cast<unsigned>(records.size()));
    }
    // Each record goes to the first descriptor with its package id, and a later record with the
    // same id overwrites an earlier one. Records for packages not loaded are dropped, and the next
    // WriteMdlInformation leaves them out.
    for (MdlStateFile::Record const& record : records) {
        for (MicroMod* mod : mMicroMods) {
            if (mod->mPackageId == record.packageId) {
                mod->mState = record.state;
                break;
            }
        }
    }
}

void KvArchive::WriteMdlInformation()
{
    std::string const path = MdlDataFilePath();
    // Without a configured file name nothing is written.
    if (path.empty()) {
        return;
    }
    std::FILE* const file = fopenAtomic(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    // The file is rebuilt only from the current descriptors.
    std::vector<std::uint8_t> const bytes = MdlStateFile::Serialize(mMicroMods);
    // A short write abandons the file instead of closing it; sync runs only after a completed
    // close.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        fabandonAtomic(file);
        return;
    }
    fcloseAtomic(file);
    ::sync();
}
