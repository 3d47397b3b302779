/*
 * Builds the application's folder and file paths from the device root in the shared platform
 * state, reading the root under the platform mutex on each call so that a new root takes effect at
 * once. Names from callers pass through Below, and a refused name or a missing root gives an empty
 * path plus a debug line. Data and upload folders are created on request and returned with a
 * trailing separator; fixed folders and found files are returned without one.
 */
#include "platform/SystemData.h"

#include "platform/DebugMPI.h"
#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"

#include <string>

namespace {

using Lock = std::lock_guard<std::mutex>;

void Report(char const* what, std::string const& detail)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CSystemData: %s \"%s\"\n", what, detail.c_str());
}

// <root>/<folder>, or empty (with a debug line) while no root is set.
std::string UnderRoot(char const* folder)
{
    std::string root;
    {
        Lock lock(PlatformState::Mutex());
        root = PlatformState::Get().root;
    }
    // The lock is released before the report and the concatenation, so the debug output never runs
    // while the platform mutex is held.
    if (root.empty()) {
        Report("no device root set; no path for", folder);
        return std::string();
    }
    return root + "/" + folder;
}

// folder/name when name stays below folder, else empty.
std::string Below(std::string const& folder, std::string const& name)
{
    if (folder.empty()) {
        return std::string();
    }
    if (!PathText::IsSafeRelative(name)) {
        Report("refused a name leaving its folder:", name);
        return std::string();
    }
    return PathText::Join(folder, name);
}

// folder/name/ created when missing.
Glib::ustring MadeFolder(std::string const& folder, std::string name)
{
    // Trailing separators are dropped, so "pkg/" and "pkg" give the same folder with exactly one
    // separator at the end; a name made only of separators means the folder itself.
    while (!name.empty() && name.back() == '/') {
        name.pop_back();
    }
    std::string path = name.empty() ? folder : Below(folder, name);
    if (path.empty()) {
        return Glib::ustring();
    }
    // A folder that cannot be created is reported, but its path is still returned, so callers
    // cannot assume that the folder exists.
    if (!PathText::MakeFolders(path)) {
        Report("cannot create folder", path);
    }
    return Glib::ustring(path + "/");
}

Glib::ustring ExistingFile(std::string const& path)
{
    // Only a path that IsFile accepts is returned; an empty path from a refused name or a missing
    // root stays empty.
    return path.empty() || !PathText::IsFile(path) ? Glib::ustring() : Glib::ustring(path);
}

}  // namespace

CSystemData* CSystemData::Instance()
{
    static CSystemData instance;
    return &instance;
}

Glib::ustring CSystemData::GetCurrentTitlePath() const
{
    {
        Lock lock(PlatformState::Mutex());
        std::string const& title = PlatformState::Get().titleFolder;
        // A title folder set by the host wins and is returned as stored, even while no device root
        // is set.
        if (!title.empty()) {
            return Glib::ustring(title);
        }
    }
    return UnderRoot("Title");
}
Glib::ustring CSystemData::GetBasePath() const { return UnderRoot("Base"); }
Glib::ustring CSystemData::GetCartridgePath() const { return UnderRoot("Cartridge"); }
Glib::ustring CSystemData::GetDownloadsPath() const { return UnderRoot("Downloads"); }

Glib::ustring CSystemData::GetLocalDataPath(tPlayerID player, Glib::ustring const& package) const
{
    std::string const local = UnderRoot("LocalData");
    if (local.empty()) {
        return Glib::ustring();
    }
    // Player -2 maps to "Shared" and any other id, -1 included, to its decimal text; e.g. player 3
    // with package "pkg" gives <root>/LocalData/3/pkg/.
    std::string const playerFolder = player == -2 ? std::string("Shared") : std::to_string(player);
    return MadeFolder(local + "/" + playerFolder, package.raw());
}

Glib::ustring CSystemData::GetUploadDataPath(Glib::ustring const& kind) const
{
    std::string const upload = UnderRoot("Upload");
    // An empty kind is refused here because MadeFolder would otherwise return the Upload folder
    // itself.
    if (upload.empty() || kind.empty()) {
        return Glib::ustring();
    }
    return MadeFolder(upload, kind.raw());
}

tPlayerID CSystemData::GetCurrentPlayerID() const
{
    Lock lock(PlatformState::Mutex());
    return static_cast<tPlayerID>(PlatformState::Get().player);
}

Glib::ustring CSystemData::GetCurrentGamePackageID() const
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().gamePackageId;
}

Glib::ustring CSystemData::GetLocaleCode() const
{
    Lock lock(PlatformState::Mutex());
    return PlatformState::Get().locale;
}

Glib::ustring CSystemData::FindAudio(Glib::ustring const& name) const
{
    return ExistingFile(Below(UnderRoot("Base/Audio"), name.raw()));
}

Glib::ustring CSystemData::FindFont(Glib::ustring const& name) const
{
    return ExistingFile(Below(UnderRoot("Base/Fonts"), name.raw()));
}

Glib::ustring CSystemData::FindWidget(Glib::ustring const& name) const
{
    std::string const widget = name.raw();
    // The widget name serves as both a folder and part of the library name, so a '/' is refused
    // even where Below would allow it; e.g. "clock" looks for Widgets/clock/libclock.so.
    if (widget.empty() || widget.find('/') != std::string::npos || !PathText::IsSafeRelative(widget)) {
        Report("not a widget name:", widget);
        return Glib::ustring();
    }
    return ExistingFile(Below(UnderRoot("Widgets"), widget + "/lib" + widget + ".so"));
}
