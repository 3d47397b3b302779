/*
 * Provides the helpers the media-store tests share: reading and writing small files, a temporary
 * folder on a second file system, and folders moved aside for a while and replaced by symbolic
 * links. LinkedDevice combines them. Its constructor may move Upload/ or LocalData/ and link it
 * back, and LinkPlayer then replaces the player's folder by a link. Each step is owned by a
 * LinkedFolder whose destructor puts the folder back. MediaCenterTest prepares a platform archive
 * and a store for every test and sets the free space the platform reports.
 */
#include "tests/widget/Src/MediaCenter/MediaCenterFixture.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/FileTree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <cstring>
#include <utility>

namespace widgettest {

bool Exists(std::string const& path)
{
    // Only existence is asked: F_OK checks no permission and follows a link, so a dangling link
    // counts as missing.
    return ::access(path.c_str(), F_OK) == 0;
}

std::string FileText(std::string const& path)
{
    std::vector<std::uint8_t> const bytes = testsupport::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool PutText(std::string const& path, std::string const& text)
{
    // A path without a slash is written where it stands; otherwise every folder before the last
    // slash is made first, and the write is skipped when that fails.
    std::string::size_type const slash = path.rfind('/');
    return (slash == std::string::npos || testsupport::MakeFolders(path.substr(0, slash))) &&
           testsupport::WriteTextFile(path, text);
}

namespace {

// A rename, or across file systems a copy of the tree and the removal of the source.
bool MoveTree(std::string const& from, std::string const& to)
{
    // A rename handles the common case in one step; EXDEV, read right after the failed call, is
    // the only error that leads on to copying.
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    if (errno != EXDEV) {
        return false;
    }
    std::error_code error;
    // Links inside the tree are copied as links, not followed, so a moved tree keeps its links
    // pointing where they did.
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                          error);
    if (error) {
        return false;
    }
    // The source is removed only after the whole copy succeeded.
    testsupport::RemoveTree(from);
    return true;
}

}  // namespace

OtherDiskFolder::OtherDiskFolder(std::string const& deviceRoot)
{
    char const* const memory = "/dev/shm";
    struct stat rootInfo;
    struct stat memoryInfo;
    // Equal st_dev means /dev/shm shares the device's file system and could not stand for another
    // disk, so m_path stays empty.
    if (::stat(deviceRoot.c_str(), &rootInfo) != 0 || ::stat(memory, &memoryInfo) != 0 ||
        rootInfo.st_dev == memoryInfo.st_dev || ::access(memory, W_OK) != 0) {
        return;
    }
    // mkdtemp rewrites the trailing Xs in place, so the template must be a writable array, not a
    // literal.
    char folder[] = "/dev/shm/kadiskXXXXXX";
    if (::mkdtemp(folder) != nullptr) {
        m_path = folder;
    }
}

OtherDiskFolder::~OtherDiskFolder()
{
    if (!m_path.empty()) {
        testsupport::RemoveTree(m_path);
    }
}

LinkedFolder::LinkedFolder(std::string folder, std::string aside, std::string const& target)
    : m_folder(std::move(folder)), m_aside(std::move(aside)), m_made(false)
{
    // The parent folders of aside are made first because the move does not create them; on any
    // failure m_aside is cleared so the destructor knows nothing was moved.
    if (!testsupport::MakeFolders(m_aside.substr(0, m_aside.rfind('/'))) || !MoveTree(m_folder, m_aside)) {
        m_aside.clear();
        return;
    }
    // If the link cannot be made, Made() is false but the folder still sits at aside, and the
    // destructor moves it back without unlinking.
    m_made = ::symlink(target.c_str(), m_folder.c_str()) == 0;
}

LinkedFolder::~LinkedFolder()
{
    if (m_aside.empty()) {
        return;  // nothing was moved
    }
    // The link is removed before the folder returns, since the move back needs the path free.
    if ((m_made && ::unlink(m_folder.c_str()) != 0) || !MoveTree(m_aside, m_folder)) {
        ADD_FAILURE() << "cannot put " << m_folder << " back";
    }
}

std::vector<MovedFolder> const kMovedFolders = {MovedFolder::kNone, MovedFolder::kUploads, MovedFolder::kLocalData,
                                                MovedFolder::kLocalDataIntoUploads};

std::vector<PlayerFolderCase> const kPlayerFolderCases = {
    {"in place", PlayerLeads::kInPlace, true},
    {"moved beside the others", PlayerLeads::kBeside, true},
    {"moved to another disk", PlayerLeads::kAnotherDisk, true},
    {"a link into the uploads", PlayerLeads::kUploadsMusic, false},
    {"a link to the title's sounds", PlayerLeads::kTitleSounds, false},
    {"a link to the shared folder", PlayerLeads::kSharedFolder, false},
    {"a link to another player's folder", PlayerLeads::kOtherPlayer, false},
    {"a link to the local-data root", PlayerLeads::kLocalDataRoot, false},
    {"a link to the folder above the local-data root", PlayerLeads::kAboveLocalData, false},
    {"a link to the device's root", PlayerLeads::kDeviceRoot, false},
};

std::string Describe(MovedFolder moved)
{
    switch (moved) {
    case MovedFolder::kUploads:
        return "Upload/ on another disk";
    case MovedFolder::kLocalData:
        return "LocalData/ on another disk";
    case MovedFolder::kLocalDataIntoUploads:
        return "LocalData/ moved into Upload/";
    case MovedFolder::kNone:
        break;
    }
    return "every folder in place";
}

LinkedDevice::LinkedDevice(std::string deviceRoot, std::string player, MovedFolder moved)
    : m_root(std::move(deviceRoot)),
      m_player(std::move(player)),
      m_disk(m_root),
      m_playerDisk(m_root),
      m_ready(true)
{
    if (moved == MovedFolder::kNone) {
        return;
    }
    std::string const folder = m_root + (moved == MovedFolder::kUploads ? "/Upload" : "/LocalData");
    bool const intoUploads = moved == MovedFolder::kLocalDataIntoUploads;
    // Only the two moves to another disk need m_disk; the folder is made first so there is
    // something to move.
    m_ready = (intoUploads || !m_disk.Path().empty()) && testsupport::MakeFolders(folder);
    if (m_ready) {
        // Example: kUploads gives folder <root>/Upload and aside <disk>/Upload, while
        // kLocalDataIntoUploads gives <root>/LocalData and aside <root>/Upload/LocalData, which
        // needs no second file system; the link points at aside itself.
        std::string const aside = (intoUploads ? m_root + "/Upload" : m_disk.Path()) + folder.substr(folder.rfind('/'));
        m_moved.reset(new LinkedFolder(folder, aside, aside));
        m_ready = m_moved->Made();
    }
}

LinkedDevice::~LinkedDevice()
{
    // The player's link is undone before the moved folder comes back, as the player's folder may
    // lie inside it; the two OtherDiskFolder members are destroyed after this body, once their
    // contents have been moved back.
    m_linked.reset();
    m_moved.reset();
}

bool LinkedDevice::LinkPlayer(PlayerLeads leads)
{
    std::string const localData = m_root + "/LocalData";
    std::string const beside = m_player + "-moved";
    // By default the player's folder is kept under the -moved suffix while its path links
    // elsewhere; only kAnotherDisk stores it on the second file system.
    std::string aside = beside;
    switch (leads) {
    case PlayerLeads::kInPlace:
        m_leads = m_player;
        return true;
    case PlayerLeads::kBeside:
        m_leads = beside;
        break;
    case PlayerLeads::kAnotherDisk:
        if (m_playerDisk.Path().empty()) {
            return false;
        }
        aside = m_leads = m_playerDisk.Path() + "/0";
        break;
    case PlayerLeads::kUploadsMusic:
        m_leads = m_root + "/Upload/MusicPkg";
        break;
    case PlayerLeads::kTitleSounds:
        m_leads = m_root + "/Title/res/Sound";
        break;
    case PlayerLeads::kSharedFolder:
        m_leads = localData + "/Shared";
        break;
    case PlayerLeads::kOtherPlayer:
        m_leads = localData + "/1";
        break;
    case PlayerLeads::kLocalDataRoot:
        m_leads = localData;
        break;
    case PlayerLeads::kAboveLocalData: {
        std::error_code error;
        // canonical resolves through a linked LocalData/ to where it really lies, and fails when
        // it does not exist.
        m_leads = std::filesystem::canonical(localData, error).parent_path().string();
        if (error) {
            return false;
        }
        break;
    }
    case PlayerLeads::kDeviceRoot:
        m_leads = m_root;
        break;
    }
    // A link target must exist; when it is the aside place itself, the move creates it, so it is
    // not made here.
    if (!testsupport::MakeFolders(m_player) || (aside != m_leads && !testsupport::MakeFolders(m_leads))) {
        return false;
    }
    m_linked.reset(new LinkedFolder(m_player, aside, m_leads));
    return m_linked->Made();
}

void MediaCenterTest::SetUp()
{
    WidgetTest::SetUp();
    // Space checks pass unless a test sets a lower value.
    PlatformControl::SetBulkFreeBytes(kPlentyFree);
    m_archive.Initialize(15);
    // The store is initialised after its archive, which it reaches through m_owner.
    m_store.Initialize();
}

void MediaCenterTest::TearDown()
{
    m_archive.Destroy();
    WidgetTest::TearDown();
}

std::vector<std::uint8_t> MediaCenterTest::Words(std::vector<std::uint32_t> const& words)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Low byte first: 0x01020304 gives 4, 3, 2, 1.
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    }
    return bytes;
}

std::uint32_t MediaCenterTest::FloatBits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

ResInfo& MediaCenterTest::AddRecord(MediaCenter& store, EResType type, ResID id, std::string const& name)
{
    ResInfo record;
    record.mResType = type;
    record.mResID = id;
    record.mResName = name;
    store.GetResInfoList(type).push_back(record);
    // The reference points into the store's own list, so edits through it change the stored
    // record.
    return store.GetResInfoList(type).back();
}

}  // namespace widgettest
