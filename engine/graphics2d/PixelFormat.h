// Pixel format codes: the layout of texels handed to a texture upload, which
// decides the OpenGL type of the upload.
#pragma once

namespace ka {
namespace PixelFormat {

// Codes as texture and animation files store them. Codes 0 and 1 and any
// unknown code upload as 16-bit 4-4-4-4; codes 4 to 8 as one byte per component.
enum ePixelFormat {
    eRGBA8888 = 0,  // 4 bytes per texel in a texture file, uploaded as 4-4-4-4
    eRGBA4444 = 1,
    eRGBA5551 = 2,
    eRGB565 = 3,
    eByte4 = 4,
    eByte5 = 5,
    eByte6 = 6,
    eByte7 = 7,
    eByte8 = 8
};

}  // namespace PixelFormat
}  // namespace ka
