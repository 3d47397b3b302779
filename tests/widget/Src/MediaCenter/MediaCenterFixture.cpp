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
    return ::access(path.c_str(), F_OK) == 0;
}

std::string FileText(std::string const& path)
{
    std::vector<std::uint8_t> const bytes = testsupport::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool PutText(std::string const& path, std::string const& text)
{
    std::string::size_type const slash = path.rfind('/');
    return (slash == std::string::npos || testsupport::MakeFolders(path.substr(0, slash))) &&
           testsupport::WriteTextFile(path, text);
}

namespace {

// A rename, or across file systems a copy of the tree and the removal of the source.
bool MoveTree(std::string const& from, std::string const& to)
{
    if (std::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    if (errno != EXDEV) {
        return false;
    }
    std::error_code error;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                          error);
    if (error) {
        return false;
    }
    testsupport::RemoveTree(from);
    return true;
}

}  // namespace

OtherDiskFolder::OtherDiskFolder(std::string const& deviceRoot)
{
    char const* const memory = "/dev/shm";
    struct stat rootInfo;
    struct stat memoryInfo;
    if (::stat(deviceRoot.c_str(), &rootInfo) != 0 || ::stat(memory, &memoryInfo) != 0 ||
        rootInfo.st_dev == memoryInfo.st_dev || ::access(memory, W_OK) != 0) {
        return;
    }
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
    if (!testsupport::MakeFolders(m_aside.substr(0, m_aside.rfind('/'))) || !MoveTree(m_folder, m_aside)) {
        m_aside.clear();
        return;
    }
    m_made = ::symlink(target.c_str(), m_folder.c_str()) == 0;
}

LinkedFolder::~LinkedFolder()
{
    if (m_aside.empty()) {
        return;  // nothing was moved
    }
    if ((m_made && ::unlink(m_folder.c_str()) != 0) || !MoveTree(m_aside, m_folder)) {
        ADD_FAILURE() << "cannot put " << m_folder << " back";
    }
}

void MediaCenterTest::SetUp()
{
    WidgetTest::SetUp();
    PlatformControl::SetBulkFreeBytes(kPlentyFree);
    m_archive.Initialize(15);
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
    return store.GetResInfoList(type).back();
}

}  // namespace widgettest
