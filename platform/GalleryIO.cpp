/*
 * Stores an RGB888 picture record as a PNG in the current player's gallery folder under the device
 * root. SaveFile checks the record, builds and creates the folder from the shared platform state,
 * picks a file name that does not exist yet, and writes through the atomic file helpers. Each
 * failure is logged and yields an empty path; success returns the path written.
 */
#include "platform/GalleryIO.h"

#include "platform/AtomicFile.h"
#include "platform/DebugMPI.h"
#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"

#include <png.h>
#include <sys/stat.h>

#include <string>

namespace {

// Largest side stored; larger records are taken as corrupt.
std::uint32_t const kMaxSide = 8192;

void Report(char const* what, std::string const& detail)
{
    Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CGalleryIO: %s %s\n", what, detail.c_str());
}

bool Exists(std::string const& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string PlayerFolder()
{
    std::string root;
    std::uint32_t player = 0;
    {
        // Root and player are copied under one lock, so the folder is built from a single
        // consistent snapshot; for example, root /r and player 3 give /r/Gallery/3.
        std::lock_guard<std::mutex> lock(PlatformState::Mutex());
        root = PlatformState::Get().root;
        player = PlatformState::Get().player;
    }
    if (root.empty()) {
        return std::string();
    }
    return root + "/Gallery/" + std::to_string(player);
}

// The file the picture goes to, or empty when the name is unusable.
std::string TargetPath(std::string const& folder, std::string const& name)
{
    if (!name.empty()) {
        // A given name must be one plain path component. ".png" is appended, and an existing file
        // makes the name unusable rather than being overwritten.
        if (name.find('/') != std::string::npos || !PathText::IsSafeRelative(name) || name == ".") {
            return std::string();
        }
        std::string const path = PathText::Join(folder, name + ".png");
        return Exists(path) ? std::string() : path;
    }
    // Without a name, the first free Picture<n>.png for n from 1 to 99999 is taken; if all of them
    // exist, the result is empty.
    for (std::uint32_t n = 1; n < 100000; ++n) {
        std::string const path = PathText::Join(folder, "Picture" + std::to_string(n) + ".png");
        if (!Exists(path)) {
            return path;
        }
    }
    return std::string();
}

bool WritePng(std::string const& path, tMediaInfo const& info)
{
    FILE* const file = fopenAtomic(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = info.width;
    image.height = info.height;
    image.format = PNG_FORMAT_RGB;
    // Rows are read pitch bytes apart, so any padding past 3 x width bytes per row is skipped.
    int const written = png_image_write_to_stdio(&image, file, 0, info.data,
                                                 static_cast<png_int_32>(info.pitch), nullptr);
    png_image_free(&image);
    if (written == 0) {
        // After a libpng failure the file is abandoned rather than closed.
        fabandonAtomic(file);
        return false;
    }
    return fcloseAtomic(file) == 0;
}

}  // namespace

Glib::ustring CGalleryIO::SaveFile(tMediaInfo& info, std::uint32_t /*contentType*/, Glib::ustring const& name,
                                   bool /*flag*/)
{
    // The pitch must cover 3 bytes a pixel; for example, width 100 needs a pitch of 300 or more.
    // Either side above 8192 is refused.
    if (info.data == nullptr || info.width == 0 || info.height == 0 || info.width > kMaxSide ||
        info.height > kMaxSide || info.pitch < 3u * info.width || info.format != kMediaFormatRGB888) {
        Report("refused a picture record:", std::to_string(info.width) + " x " + std::to_string(info.height) +
                                                ", pitch " + std::to_string(info.pitch) + ", format " +
                                                std::to_string(info.format));
        return Glib::ustring();
    }
    std::string const folder = PlayerFolder();
    if (folder.empty()) {
        Report("no device root set;", "nothing stored");
        return Glib::ustring();
    }
    if (!PathText::MakeFolders(folder)) {
        Report("cannot create folder", folder);
        return Glib::ustring();
    }
    std::string const path = TargetPath(folder, name.raw());
    if (path.empty()) {
        Report("no file name for", "\"" + name.raw() + "\"");
        return Glib::ustring();
    }
    if (!WritePng(path, info)) {
        Report("cannot write", path);
        return Glib::ustring();
    }
    return Glib::ustring(path);
}
