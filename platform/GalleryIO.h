// The device's media gallery: pictures the player made, kept per player.
// The stand-in stores each picture as a PNG file in
//   <device root>/Gallery/<player>/
// named after the name given, or "Picture<n>.png" (the first n from 1 not yet
// used) for an empty name. It stores 8-bit RGB pictures (format code 4) only.
#pragma once

#include <glibmm/ustring.h>

#include <cstdint>

// Description of a picture handed to the gallery. The first five fields are
// those every caller fills; the rest are the stand-in's and may stay zero.
struct tMediaInfo {
    std::uint32_t width;   // pixels
    std::uint32_t height;  // pixels
    std::uint32_t pitch;   // bytes from one row to the next, at least 3 x width
    void* data;            // row 0 (the top row) first; the caller's
    std::uint32_t format;  // kMediaFormatRGB888 (4) is the one stored
    std::uint32_t reserved[3];
};

class CGalleryIO {
public:
    enum {
        kMediaFormatRGB888 = 4,  // 3 bytes a pixel: red, green, blue
        kContentTypePicture = 3
    };

    // Stores the picture and returns the full path of the new file; empty when
    // nothing was stored: no device root, no data, a zero side, a pitch below
    // 3 x width, a format other than 4, a name that is not a plain file name,
    // or a failed write (an existing picture is never replaced). The content
    // type and the flag (show the picture to the player at once) are kept for
    // the device's gallery and change nothing here.
    Glib::ustring SaveFile(tMediaInfo& info, std::uint32_t contentType, Glib::ustring const& name, bool flag);
};
