// The archive on the platform: folders from CSystemData, file operations
// through BaseUtils, and the list of micro-download descriptors.
#pragma once

#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/MicroMod.h"

#include <memory>

class BaseUtils;
class CSystemData;
namespace Zendrak {
namespace Ostral {
class CKernelMPI;
}
}  // namespace Zendrak

class KvArchive : public Archive {
public:
    KvArchive();
    ~KvArchive() override;

    // Bits 0 to 3 of uploadMask fill the photo, video, music and art upload folders.
    void Initialize(int uploadMask) override;
    // Forgets the platform services; the paths and descriptors stay.
    void Destroy() override;
    void CreateScrapBookSubFolder(std::string const& subFolder) override;
    bool GetAllFileNameInPath(std::string const& folder, std::string const& filter, std::vector<std::string>& names,
                              int recursive) const override;
    // Free bytes of the bulk storage, saturated at 0xFFFFFFFF.
    std::uint32_t GetAvailableDiskSpace() const override;
    int ArchiveDeleteFile(std::string const& path) const override;
    int GetUserType() const override;
    std::string GetCountryLocaleId() const override;
    int otherPlayerPrivateSize() override;

    // Rebuilds the descriptor list from the current player's downloaded
    // packages, every state 1 unless the archive data file holds another.
    // The archive owns the descriptors it builds: they live until the next
    // load or the archive's end.
    void TryToLoadMdl();
    // Writes every descriptor's state to the archive data file (replaced as a
    // whole); silent when it cannot be written.
    void WriteMdlInformation();

    virtual bool GetMicroModsByType(EMicroModType type, std::vector<MicroMod*>& out);
    // Grouped by type, 1 to 7.
    virtual bool GetMicroModes(std::vector<MicroMod*>& out);

    // Creates base + each "x/" piece of relative in turn where missing.
    void RecursiveToCreateDirectory(std::string const& base, std::string const& relative);
    int postCalcOtherPlayerPrivateSize() { return 0; }

    std::vector<MicroMod*>& MicroMods() { return mMicroMods; }

private:
    // The index folder + the configured "Archive.ArchiveDataFileName"; empty
    // without a configuration that names it.
    std::string MdlDataFilePath() const;

    CSystemData* mKvSysData;
    Zendrak::Ostral::CKernelMPI* mKernelMPI;
    BaseUtils* mBaseUtils;
    std::vector<MicroMod*> mMicroMods;
    std::vector<std::unique_ptr<MicroMod>> mOwnedMicroMods;  // those TryToLoadMdl built
    std::string mLocaleCode;
};
