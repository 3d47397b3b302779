// Records of the tile animation control file (".anim"), decoded field by
// field from its little-endian bytes, and the per-sequence series of named
// points, rectangles and frame callbacks that point into the decoded tables.
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {
namespace AnimFile {

// Sizes in the file.
constexpr std::uint32_t kHeaderSize = 36;
constexpr std::uint32_t kLayerEntrySize = 8;
constexpr std::uint32_t kSequenceEntrySize = 16;
constexpr std::uint32_t kFrameEntrySize = 12;
constexpr std::uint32_t kSeriesNameSize = 4;     // each series starts with its name hash
constexpr std::uint32_t kPointEntrySize = 4;
constexpr std::uint32_t kRectEntrySize = 8;
constexpr std::uint32_t kCallbackValueSize = 4;

// Storage modes (header byte 35): the way the texel file holds its texels.
enum eStorageMode {
    eTexturePerFrame = 0,  // a block per frame, read when the frame shows
    eSharedTexture = 2     // one texture for the whole animation, uploaded at load
};

// The 36-byte header; field comments give the byte offset.
struct Header {
    std::uint32_t m_uUnused;                // 0
    std::uint32_t m_uTexelFileSize;         // 4: whole texel file unpacked (mode 2, packed codes)
    std::uint32_t m_uMaxStoredFrameSize;    // 8: mode 0 read buffer and block size limit
    std::uint32_t m_uMaxUnpackedFrameSize;  // 12: mode 0 unpack buffer
    std::uint32_t m_uSequenceCount;         // 16
    std::uint32_t m_uImageOffset;           // 20: shared image in the unpacked texel file (mode 2)
    std::uint16_t m_uLayerCount;            // 24
    std::uint16_t m_uTextureWidth;          // 26: shared texture (mode 2); 0 = none
    std::uint16_t m_uTextureHeight;         // 28
    std::uint16_t m_uTileWidth;             // 30: only the low 8 bits count
    std::uint16_t m_uTileHeight;            // 32: only the low 8 bits count
    std::uint8_t m_uFormat;                 // 34: TADTexFormat code
    std::uint8_t m_uStorageMode;            // 35: eStorageMode
};

struct LayerEntry {
    std::uint32_t m_uNameHash;
    FixedPoint<long, 16u> m_DefaultDepth;
};

struct SequenceEntry {
    std::uint32_t m_uNameHash;
    std::uint32_t m_uUnused;
    std::uint32_t m_uFrameCount;  // at most 65535: frame numbers are 16-bit
    std::uint8_t m_uLayerBlockCount;  // layer blocks in each frame's tile data
    std::uint8_t m_uPointSeriesCount;
    std::uint8_t m_uRectSeriesCount;
    std::uint8_t m_uCallbackSeriesCount;
};

struct FrameEntry {
    std::uint32_t m_uOffset;      // of the frame's data in the (unpacked) texel file
    std::uint32_t m_uStoredSize;  // of the frame's block as stored (mode 0)
    std::uint16_t m_uWidth;       // of the frame's own image, texels (mode 0)
    std::uint16_t m_uHeight;
};

// Animation pixels relative to the animation's origin.
struct PointEntry {
    std::int16_t x;
    std::int16_t y;
};

struct RectEntry {
    std::int16_t x0;
    std::int16_t y0;
    std::int16_t x1;
    std::int16_t y1;
};

// The values that mean "nothing there on this frame": every member 0x8000.
extern const PointEntry NIL_POINT_ENTRY;
extern const RectEntry NIL_RECT_ENTRY;

// Both members 0x8000; a point with one such member is present.
inline bool IsNil(PointEntry const& point)
{
    return point.x == NIL_POINT_ENTRY.x && point.y == NIL_POINT_ENTRY.y;
}
// All four members 0x8000.
inline bool IsNil(RectEntry const& rect)
{
    return rect.x0 == NIL_RECT_ENTRY.x0 && rect.y0 == NIL_RECT_ENTRY.y0 && rect.x1 == NIL_RECT_ENTRY.x1 &&
           rect.y1 == NIL_RECT_ENTRY.y1;
}

}  // namespace AnimFile

// A named point with one value per frame of its sequence.
struct PointSeries {
    std::uint32_t m_uNameHash;
    AnimFile::PointEntry const* m_pPoints;  // [frame count]
};

// A named rectangle with one value per frame of its sequence.
struct RectSeries {
    std::uint32_t m_uNameHash;
    AnimFile::RectEntry const* m_pRects;  // [frame count]
};

// A named frame callback with one value per frame (0: nothing on that frame).
struct CallbackSeries {
    std::uint32_t m_uNameHash;
    std::uint32_t const* m_pValues;  // [frame count]
};

}  // namespace ka
