// A media store on a fresh device: a platform archive with every upload
// folder, a game manager that only hands it out, and 600 MB free.
#pragma once

#include "tests/widget/WidgetTest.h"
#include "widget/Src/BaseFramework/GameManager.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/MediaCenter/QM/KvArchive.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace widgettest {

// Version of the resource info files of types 0 to 6.
const std::uint32_t kResInfoVersion = 9213426;

bool Exists(std::string const& path);
// The file's bytes as text; empty when it cannot be read.
std::string FileText(std::string const& path);
// Writes text to path, making its folders first.
bool PutText(std::string const& path, std::string const& text);

// A fresh folder on a second writable file system (the memory one of
// /dev/shm) while this lives: a disk other than the device's. Empty where
// the machine has none.
class OtherDiskFolder {
public:
    explicit OtherDiskFolder(std::string const& deviceRoot);
    ~OtherDiskFolder();
    OtherDiskFolder(OtherDiskFolder const&) = delete;
    OtherDiskFolder& operator=(OtherDiskFolder const&) = delete;
    std::string const& Path() const { return m_path; }

private:
    std::string m_path;
};

// A folder (named without its closing separator) moved to aside and
// replaced by a link to target while this lives, as when a player's folder
// was moved to another disk and linked back (target is aside) or points
// elsewhere; put back as it was at the end. aside may lie on another file
// system: the folder is then copied there.
class LinkedFolder {
public:
    LinkedFolder(std::string folder, std::string aside, std::string const& target);
    ~LinkedFolder();
    LinkedFolder(LinkedFolder const&) = delete;
    LinkedFolder& operator=(LinkedFolder const&) = delete;
    bool Made() const { return m_made; }

private:
    std::string m_folder;
    std::string m_aside;
    bool m_made;
};

// A device whose folders stand as a test of a linked player's folder sets
// them: Upload/ or LocalData/ moved to another disk, or LocalData/ into
// Upload/, and linked back, and a player's folder linked where a case says.
// All is put back at the end.
enum class MovedFolder { kNone, kUploads, kLocalData, kLocalDataIntoUploads };
enum class PlayerLeads {
    kInPlace,
    kBeside,          // moved beside the other players' folders
    kAnotherDisk,
    kUploadsMusic,    // Upload/MusicPkg
    kTitleSounds,     // Title/res/Sound
    kSharedFolder,    // the folder all players share
    kOtherPlayer,     // player 1's folder
    kLocalDataRoot,
    kAboveLocalData,  // the folder holding where the local-data root leads
    kDeviceRoot,
};
struct PlayerFolderCase {
    char const* what;
    PlayerLeads leads;
    bool records;  // a recording's place: recordings are written and deleted there
};
extern std::vector<MovedFolder> const kMovedFolders;
extern std::vector<PlayerFolderCase> const kPlayerFolderCases;
std::string Describe(MovedFolder moved);

class LinkedDevice {
public:
    // player: the player's folder as written, without its closing separator.
    LinkedDevice(std::string deviceRoot, std::string player, MovedFolder moved);
    ~LinkedDevice();
    LinkedDevice(LinkedDevice const&) = delete;
    LinkedDevice& operator=(LinkedDevice const&) = delete;
    // False where the machine has no second file system to move a folder to.
    bool Ready() const { return m_ready; }
    // False where the machine has no second file system for the case.
    bool CanLink(PlayerLeads leads) const { return leads != PlayerLeads::kAnotherDisk || !m_playerDisk.Path().empty(); }
    // Links the player's folder (once); false where that cannot be done here.
    bool LinkPlayer(PlayerLeads leads);
    // Where the player's folder leads, as written.
    std::string const& Leads() const { return m_leads; }

private:
    std::string m_root;
    std::string m_player;
    OtherDiskFolder m_disk;
    OtherDiskFolder m_playerDisk;
    std::unique_ptr<LinkedFolder> m_moved;
    std::unique_ptr<LinkedFolder> m_linked;
    bool m_ready;
    std::string m_leads;
};

// The owner the store asks for its archive.
class StoreOwner : public GameManager {
public:
    explicit StoreOwner(Archive* archive) { mArchiver = archive; }
};

// A store whose archive was never initialised: for checks that stop the
// program before any folder is used.
struct DetachedStore {
    KvArchive archive;
    StoreOwner owner{&archive};
    MediaCenter store{&owner};
};

class MediaCenterTest : public WidgetTest {
protected:
    static const std::int64_t kPlentyFree = 600LL * 1000 * 1000;

    void SetUp() override;
    void TearDown() override;

    std::string Index(std::string const& name) const { return m_archive.mFileIndexPath + name; }
    std::string Music(std::string const& name) const { return m_archive.mMusicPath + name; }
    // Bytes of the little-endian 32-bit values, back to back.
    static std::vector<std::uint8_t> Words(std::vector<std::uint32_t> const& words);
    static std::uint32_t FloatBits(float value);
    // Appends a record of the type with id and name to the store's list.
    ResInfo& AddRecord(MediaCenter& store, EResType type, ResID id, std::string const& name);

    KvArchive m_archive;
    StoreOwner m_owner{&m_archive};
    MediaCenter m_store{&m_owner};
};

}  // namespace widgettest
