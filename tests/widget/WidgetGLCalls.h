// Records the GL calls of the widget's OpenGL ES path whose effect GL state
// does not show (uploads, draws, colours): this test executable defines those
// entry points itself and forwards each call to the real library.
#pragma once

#include <cstdint>
#include <vector>

namespace widgetgl {

struct TexImage {
    int internalFormat;
    unsigned format;
    unsigned type;
    int width;
    int height;
    std::vector<std::uint8_t> rgba;  // the pixels of a GL_RGBA / GL_UNSIGNED_BYTE upload
    int unpackAlignment;             // GL_UNPACK_ALIGNMENT at the upload
};

struct CompressedImage {
    unsigned internalFormat;
    int width;
    int height;
    int imageSize;
    int unpackAlignment;
};

struct Draw {
    unsigned texture;  // bound to GL_TEXTURE_2D at the draw
    int indexCount;
    int texEnvMode;  // GL_TEXTURE_ENV_MODE at the draw
    // The buffer uploads since the previous draw, in order (positions,
    // texture coordinates, colours as the run has them).
    std::vector<std::vector<std::uint8_t>> uploads;
};

struct Colour4x {
    int r, g, b, a;
    bool operator==(Colour4x const& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct TexParameter {
    unsigned name;
    int value;
    bool operator==(TexParameter const& o) const { return name == o.name && value == o.value; }
};

struct Log {
    int calls = 0;  // every recorded call
    unsigned boundTexture = 0;
    std::vector<TexImage> texImages;
    std::vector<CompressedImage> compressed;
    std::vector<Draw> draws;
    std::vector<Colour4x> colours;
    std::vector<TexParameter> texParameters;
    std::vector<unsigned> enabledArrays;  // glEnableClientState
    std::vector<std::vector<std::uint8_t>> pendingUploads;  // glBufferSubData since the last draw
};

Log& Calls();
void ResetCalls();

// Pixel coordinates with y downward over width x height, a black screen and
// a white current colour.
void ClearToPixelSpace(int width, int height);

}  // namespace widgetgl
