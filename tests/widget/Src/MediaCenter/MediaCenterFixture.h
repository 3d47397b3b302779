// A media store on a fresh device: a platform archive with every upload
// folder, a game manager that only hands it out, and 600 MB free.
#pragma once

#include "tests/widget/WidgetTest.h"
#include "widget/Src/BaseFramework/GameManager.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/MediaCenter/QM/KvArchive.h"

#include <cstdint>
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
