/*
 * Implements the file utilities on POSIX calls, leaving folder creation and path joining to
 * PathText and version reading to CMetaInfo. Listings are read whole, sorted, then filtered and
 * reported, so callbacks see a stable order. Free space prefers a figure kept in PlatformState
 * before asking the file system under the device root.
 */
#include "platform/BaseUtils.h"

#include "platform/MetaInfo.h"
#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// stat follows symbolic links, so a link to a folder counts as a folder and a broken link as
// neither.
bool IsFolder(std::string const& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One part of a dotted version: its leading number, then any text after it.
int ComparePart(std::string const& a, std::string const& b)
{
    auto digitsEnd = [](std::string const& text) {
        return std::find_if(text.begin(), text.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); }) -
               text.begin();
    };
    auto const aDigits = static_cast<std::size_t>(digitsEnd(a));
    auto const bDigits = static_cast<std::size_t>(digitsEnd(b));
    // Compare the numbers as text without leading zeros, so no length overflows.
    std::string aNumber = a.substr(0, aDigits);
    std::string bNumber = b.substr(0, bDigits);
    aNumber.erase(0, std::min(aNumber.find_first_not_of('0'), aNumber.size()));
    bNumber.erase(0, std::min(bNumber.find_first_not_of('0'), bNumber.size()));
    // "10" beats "9" by length, "007" equals "7" once its zeros go, and "" equals "0" since both
    // strip to empty.
    if (aNumber.size() != bNumber.size()) {
        return aNumber.size() < bNumber.size() ? -1 : 1;
    }
    if (int const numbers = aNumber.compare(bNumber)) {
        return numbers < 0 ? -1 : 1;
    }
    // With equal numbers the text after the digits decides byte by byte: "3a" sorts before "3b",
    // and "3" before "3a".
    int const rest = a.compare(aDigits, std::string::npos, b, bDigits, std::string::npos);
    return rest < 0 ? -1 : (rest > 0 ? 1 : 0);
}

std::vector<std::string> SplitVersion(std::string const& version)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type const dot = version.find('.', start);
        // Consecutive dots give empty parts: "1..2" splits to "1", "" and "2", and "" gives one
        // empty part.
        parts.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

}  // namespace

BaseUtils* BaseUtils::Instance()
{
    static BaseUtils instance;
    return &instance;
}

bool BaseUtils::FileExists(Glib::ustring const& path) const
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool BaseUtils::FileIsDir(Glib::ustring const& path) const
{
    return IsFolder(path.raw());
}

bool BaseUtils::DirectoryExists(Glib::ustring const& path) const
{
    return IsFolder(path.raw());
}

bool BaseUtils::CreateDirectory(Glib::ustring const& path) const
{
    return !path.empty() && PathText::MakeFolders(path.raw());
}

bool BaseUtils::RemoveDirectory(Glib::ustring const& path) const
{
    // rmdir fails on a folder that still has entries, so this removes only empty ones.
    return ::rmdir(path.c_str()) == 0;
}

int BaseUtils::RM(Glib::ustring const& path) const
{
    return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

bool BaseUtils::EnumFolder(Glib::ustring const& folder, tEnumFolderCallback callback, tFileSelect select,
                           void* context) const
{
    DIR* const dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return false;
    }
    std::vector<std::string> names;
    while (dirent const* entry = ::readdir(dir)) {
        std::string const name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (std::string const& name : names) {
        std::string const path = PathText::Join(folder.raw(), name);
        bool const isFolder = IsFolder(path);
        if ((select == kFileSelectFiles && isFolder) || (select == kFileSelectFolders && !isFolder)) {
            continue;
        }
        // With no callback the listing still walks every entry; a callback returning 0 ends it at
        // once, and the function still returns true.
        if (callback != nullptr && callback(Glib::ustring(path), context) == 0) {
            break;
        }
    }
    return true;
}

std::uint64_t BaseUtils::GetBulkFreeBytes() const
{
    std::string root;
    {
        std::lock_guard<std::mutex> lock(PlatformState::Mutex());
        PlatformState::Device const& device = PlatformState::Get();
        // A non-negative figure set for the device wins; a negative one means ask the file system.
        if (device.freeBytes >= 0) {
            return static_cast<std::uint64_t>(device.freeBytes);
        }
        // The root is copied so the lock is released before the slower statvfs call.
        root = device.root;
    }
    struct statvfs info;
    if (root.empty() || ::statvfs(root.c_str(), &info) != 0) {
        return 0;
    }
    // f_bavail counts blocks open to unprivileged users; multiplying by the fragment size gives
    // bytes.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

Glib::ustring BaseUtils::ReadVersionFromMeta(Glib::ustring const& folder) const
{
    return RAZ::CMetaInfo(folder).GetPackageVersion();
}

int BaseUtils::CompareVersion(Glib::ustring const& a, Glib::ustring const& b)
{
    std::vector<std::string> const aParts = SplitVersion(a.raw());
    std::vector<std::string> const bParts = SplitVersion(b.raw());
    std::size_t const count = std::max(aParts.size(), bParts.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The shorter version is padded with "0", so "1.2" and "1.2.0" compare equal.
        std::string const aPart = i < aParts.size() ? aParts[i] : std::string("0");
        std::string const bPart = i < bParts.size() ? bParts[i] : std::string("0");
        // The first differing part decides: "2.4.9" against "2.4.10" stops at 9 and 10, giving -1.
        if (int const order = ComparePart(aPart, bPart)) {
            return order;
        }
    }
    return 0;
}
