// The archive on the platform: folders from CSystemData, file operations
// through BaseUtils, and the list of micro-download descriptors.
#pragma once

#include "widget/Src/MediaCenter/Archive.h"
#include "widget/Src/MediaCenter/MicroMod.h"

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

    virtual bool GetMicroModsByType(EMicroModType type, std::vector<MicroMod*>& out);
    // Grouped by type, 1 to 7.
    virtual bool GetMicroModes(std::vector<MicroMod*>& out);

    // Creates base + each "x/" piece of relative in turn where missing.
    void RecursiveToCreateDirectory(std::string const& base, std::string const& relative);
    int postCalcOtherPlayerPrivateSize() { return 0; }

    std::vector<MicroMod*>& MicroMods() { return mMicroMods; }

private:
    CSystemData* mKvSysData;
    Zendrak::Ostral::CKernelMPI* mKernelMPI;
    BaseUtils* mBaseUtils;
    std::vector<MicroMod*> mMicroMods;  // not owned
    std::string mLocaleCode;
};
