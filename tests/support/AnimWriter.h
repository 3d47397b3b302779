// Writer of tile animation fixtures: a control file (".anim") and its texel
// file (".tex") from a small description of layers, sequences, frames, tiles,
// points, rectangles, callbacks and texels, in either storage mode (a block
// per frame, or one shared texture), raw or zlib-packed by the format code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// One tile: top-left corner in animation pixels, and the normalised texture
// coordinates of its top-left texel as raw 16.16 values.
struct AnimTile {
    std::int16_t x;
    std::int16_t y;
    std::int32_t u;
    std::int32_t v;
};

struct AnimLayerBlock {
    std::uint32_t layerHash;
    std::vector<AnimTile> tiles;
};

struct AnimFrame {
    // The frame's tile data; a sequence's frames carry the same number of blocks.
    std::vector<AnimLayerBlock> layers;
    // The frame's own image (per-frame storage), texels in the file's format,
    // first row first, rows tightly packed.
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::vector<std::uint8_t> texels;
    // Per-frame storage: >= 0 shares the block of that earlier frame of the
    // same sequence (same offset and size) instead of writing one.
    int sameBlockAs = -1;
};

struct AnimPoint {
    std::int16_t x;
    std::int16_t y;
};
struct AnimRect {
    std::int16_t x0;
    std::int16_t y0;
    std::int16_t x1;
    std::int16_t y1;
};
// The file's "nothing here on this frame" values.
constexpr AnimPoint kNilPoint = {-32768, -32768};
constexpr AnimRect kNilRect = {-32768, -32768, -32768, -32768};

// One value per frame of the sequence in each series.
struct AnimPointSeries {
    std::uint32_t nameHash;
    std::vector<AnimPoint> points;
};
struct AnimRectSeries {
    std::uint32_t nameHash;
    std::vector<AnimRect> rects;
};
struct AnimCallbackSeries {
    std::uint32_t nameHash;
    std::vector<std::uint32_t> values;
};

struct AnimSequence {
    std::uint32_t nameHash = 0;
    std::vector<AnimFrame> frames;
    // Layer blocks per frame; -1 takes the first frame's block count.
    int layerBlockCount = -1;
    std::vector<AnimPointSeries> points;
    std::vector<AnimRectSeries> rects;
    std::vector<AnimCallbackSeries> callbacks;
};

struct AnimLayer {
    std::uint32_t nameHash;
    std::int32_t defaultDepth;  // raw 16.16
};

struct AnimDescription {
    std::uint8_t format = 1;       // texel format code; 40, 41, 42 are zlib-packed
    std::uint8_t storageMode = 0;  // 0: a block per frame; 2: one shared texture
    std::uint16_t tileWidth = 8;
    std::uint16_t tileHeight = 8;
    std::vector<AnimLayer> layers;
    std::vector<AnimSequence> sequences;
    // Shared texture (storage mode 2), texels as for a frame image.
    std::uint16_t textureWidth = 0;
    std::uint16_t textureHeight = 0;
    std::vector<std::uint8_t> textureTexels;
};

struct AnimFiles {
    std::vector<std::uint8_t> anim;
    std::vector<std::uint8_t> tex;
};

// Byte offsets of header fields, for tests that corrupt a file.
namespace AnimHeaderOffset {
constexpr std::size_t kTexelFileSize = 4;
constexpr std::size_t kMaxStoredFrameSize = 8;
constexpr std::size_t kMaxUnpackedFrameSize = 12;
constexpr std::size_t kSequenceCount = 16;
constexpr std::size_t kImageOffset = 20;
constexpr std::size_t kLayerCount = 24;
constexpr std::size_t kTextureWidth = 26;
constexpr std::size_t kTextureHeight = 28;
constexpr std::size_t kFormat = 34;
constexpr std::size_t kStorageMode = 35;
}  // namespace AnimHeaderOffset

// Both files' bytes. Header sizes (largest stored and unpacked frame block,
// unpacked texel file, image offset) are computed from the description.
AnimFiles BuildAnimFiles(AnimDescription const& description);
// Writes folder/name.anim and folder/name.tex; false on failure.
bool WriteAnimFiles(std::string const& folder, std::string const& name, AnimFiles const& files);
bool WriteAnimFiles(std::string const& folder, std::string const& name, AnimDescription const& description);

// Bytes per texel of a format code (4 for the byte formats, 2 for the others).
int AnimBytesPerTexel(std::uint8_t format);
// width x height texels of one colour in the format: bytes RGBA for the byte
// formats, little-endian 5-5-5-1 or 4-4-4-4 words, or luminance (from red)
// and alpha bytes for code 42.
std::vector<std::uint8_t> AnimSolidTexels(std::uint8_t format, int width, int height, std::uint8_t r,
                                          std::uint8_t g, std::uint8_t b, std::uint8_t a);
// A frame of one layer block covering an image of columns x rows tiles:
// tile (c, r) at (c * tileWidth, r * tileHeight) shows the same part of the
// image. Without texels the image is left empty (per-frame storage needs them).
AnimFrame AnimGridFrame(std::uint32_t layerHash, int columns, int rows, int tileWidth, int tileHeight,
                        std::vector<std::uint8_t> texels = {});

// Reads and writes a little-endian word of built file bytes.
std::uint32_t ReadU32(std::vector<std::uint8_t> const& bytes, std::size_t offset);
void PatchU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);
void PatchU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value);

}  // namespace testsupport
