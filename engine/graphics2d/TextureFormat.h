// Texture format codes: which OpenGL format (and internal format) a texture has.
#pragma once

namespace ka {
namespace TextureFormat {

// Codes as animation, font and texture files store them; any other code is taken as RGBA.
enum eTextureFormat {
    eAlpha = 0,
    eRGB = 1,
    eRGBA = 2,
    eLuminance = 3,
    eLuminanceAlpha = 4
};

}  // namespace TextureFormat
}  // namespace ka
