// Frame read-back of the control interface: the last presented frame, that
// frame written as a PNG file, and whether presented frames are kept.
#include "platform/control/PlatformControl.h"

#include "platform/internal/GLBackend.h"
#include "platform/internal/LastFrameStore.h"

#include <png.h>

#include <cstring>

namespace PlatformControl {

bool GetLastFrame(std::vector<std::uint8_t>& rgba, int& width, int& height)
{
    return Zendrak::Ostral::LastFrameStore::Get(rgba, width, height);
}

void KeepPresentedFrames(bool keep)
{
    Zendrak::Ostral::LastFrameStore::SetKeeping(keep);
}

bool SaveLastFrameAsPng(std::string const& path)
{
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!GetLastFrame(rgba, width, height)) {
        Zendrak::Ostral::DisplayDebugLine("SaveLastFrameAsPng: no frame has been presented yet");
        return false;
    }
    // The display has no alpha: what GL leaves there (fades, pop-up
    // backdrops) is not part of the picture.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 0xFF;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr) == 0) {
        Zendrak::Ostral::DisplayDebugLine("SaveLastFrameAsPng: cannot write %s: %s", path.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace PlatformControl
