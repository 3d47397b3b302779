// The canvas's pixel operations on the mirror: colour conversion, reads,
// flood fill and copies of the caller's images.
#include "framework/app/Canvas.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/graphics2d/ScreenManager.h"
#include "framework/app/ColourFields.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace kafw {

namespace {

// A filled pixel whose four neighbours are still to be visited.
struct QueueEntry {
    std::uint16_t x;
    std::uint16_t y;
};

}  // namespace

// Packs the channels into the canvas's format with alpha at full; channels are taken as 0 .. 1, as
// ChannelToField does not clamp. For RGB565, (1, 0.5, 0) gives 31 << 11 | 31 << 5 = 0xFBE0;
// unknown formats give 0.
std::uint32_t Canvas::VectorToColor(ka::Vector3 const& colour) const
{
    switch (m_ePixelFormat) {
    case ka::PixelFormat::eRGBA8888:
        return (ChannelToField(colour.x, 255) << 24) | (ChannelToField(colour.y, 255) << 16) | (ChannelToField(colour.z, 255) << 8) | 0xFFu;
    case ka::PixelFormat::eRGBA4444:
        return (ChannelToField(colour.x, 15) << 12) | (ChannelToField(colour.y, 15) << 8) | (ChannelToField(colour.z, 15) << 4) | 0xFu;
    case ka::PixelFormat::eRGB565:
        return (ChannelToField(colour.x, 31) << 11) | (ChannelToField(colour.y, 63) << 5) | ChannelToField(colour.z, 31);
    default:
        return 0;
    }
}

ka::Vector3 Canvas::GetBufferColor(std::uint16_t x, std::uint16_t y)
{
    // The mirror is refreshed before every read, so a caller sees the drawing as it is now.
    CaptureBuffer();
    if (m_pMirror == nullptr || x >= m_uWidth || y >= m_uHeight) {
        return ka::Vector3();
    }
    std::uint32_t const pixel = ReadPixel(x + static_cast<std::uint32_t>(m_uWidth) * y);
    // Alpha is read but dropped; RGB565 0xFFFF gives fields 31, 63, 31, each of which
    // FieldToChannel maps to exactly 1.0.
    switch (m_ePixelFormat) {
    case ka::PixelFormat::eRGBA8888:
        return ka::Vector3(FieldToChannel(pixel >> 24, 255), FieldToChannel((pixel >> 16) & 0xFF, 255),
                           FieldToChannel((pixel >> 8) & 0xFF, 255));
    case ka::PixelFormat::eRGBA4444:
        return ka::Vector3(FieldToChannel(pixel >> 12, 15), FieldToChannel((pixel >> 8) & 0xF, 15),
                           FieldToChannel((pixel >> 4) & 0xF, 15));
    case ka::PixelFormat::eRGB565:
        return ka::Vector3(FieldToChannel(pixel >> 11, 31), FieldToChannel((pixel >> 5) & 0x3F, 63), FieldToChannel(pixel & 0x1F, 31));
    default:
        return ka::Vector3();
    }
}

ka::Vector3 Canvas::GetPixelColor(std::uint16_t x, std::uint16_t y)
{
    return GetBufferColor(x, y);
}

// A four-neighbour breadth-first fill of the connected pixels matching the seed's value, written
// to the mirror only; FloodFillSolid sends the result to the texture.
void Canvas::FloodFill(ka::Vector2 const& point, ka::Vector3 const& colour)
{
    // Seed coordinates are truncated by ToInt; a seed off the canvas fills nothing.
    std::int32_t const seedX = point.x.ToInt();
    std::int32_t const seedY = point.y.ToInt();
    CaptureBuffer();
    if (m_pMirror == nullptr || seedX < 0 || seedY < 0 || seedX >= m_uWidth || seedY >= m_uHeight) {
        return;
    }
    std::uint32_t const width = m_uWidth;
    // 16-bit formats keep only the low 16 bits, so fill is held to the pixel's width like target.
    std::uint32_t const mask = BytesPerPixel() == 4u ? 0xFFFFFFFFu : 0xFFFFu;
    std::uint32_t const target = ReadPixel(static_cast<std::uint32_t>(seedX) + width * seedY);
    std::uint32_t const fill = VectorToColor(colour) & mask;
    // Each pixel is set to fill before it is queued, which is what stops it matching target again;
    // with fill equal to target that mark would never take and the fill would not end, so this
    // case returns at once.
    if (target == fill) {
        return;
    }

    // Room for the widest front a fill of the visible picture can have; the
    // queue grows past it rather than losing entries.
    ka::Screen const* const screen = ka::ScreenManager::Get();
    std::uint32_t const screenWidth = screen != nullptr ? screen->GetVirtualWidth() : 0u;
    std::uint32_t const screenHeight = screen != nullptr ? screen->GetVirtualHeight() : 0u;
    std::uint32_t const w = std::min<std::uint32_t>(screenWidth, m_pCurrentTexture->GetWidth());
    std::uint32_t const h = std::min<std::uint32_t>(screenHeight, m_pCurrentTexture->GetHeight());
    std::uint32_t const half = std::min(w, h) / 2u;
    std::vector<QueueEntry> queue;
    // For a 320 x 240 screen and texture, half is 120 and the reservation 320 + 1 + 120 x 121 =
    // 14841 entries.
    queue.reserve(std::max(w, h) + 1u + half * (half + 1u));

    WritePixel(static_cast<std::uint32_t>(seedX) + width * seedY, fill);
    queue.push_back(QueueEntry{static_cast<std::uint16_t>(seedX), static_cast<std::uint16_t>(seedY)});
    // Entries are never removed; head walks the queue, which ends with one entry per filled pixel.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        QueueEntry const entry = queue[head];
        // Signed copies let x - 1 at column 0 become -1, which the bounds test rejects.
        std::int16_t const x = static_cast<std::int16_t>(entry.x);
        std::int16_t const y = static_cast<std::int16_t>(entry.y);
        std::int16_t const neighbours[4][2] = {{x, static_cast<std::int16_t>(y - 1)},
                                               {x, static_cast<std::int16_t>(y + 1)},
                                               {static_cast<std::int16_t>(x - 1), y},
                                               {static_cast<std::int16_t>(x + 1), y}};
        for (auto const& n : neighbours) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= m_uWidth || n[1] >= m_uHeight) {
                continue;
            }
            std::uint32_t const index = static_cast<std::uint32_t>(n[0]) + width * static_cast<std::uint32_t>(n[1]);
            if (ReadPixel(index) != target) {
                continue;
            }
            // Written before it is queued, so a pixel reached from two neighbours is queued once.
            WritePixel(index, fill);
            queue.push_back(QueueEntry{static_cast<std::uint16_t>(n[0]), static_cast<std::uint16_t>(n[1])});
        }
    }
}

void Canvas::FloodFillSolid(ka::Vector3 const& point, ka::Vector3 const& colour)
{
    CaptureBuffer();
    // The point's z is dropped; only x and y reach FloodFill.
    FloodFill(ka::Vector2(point.x, point.y), colour);
    SendBuffer(m_pCurrentTexture);
}

void Canvas::FloodFillTexture(ka::Vector3 const& /*point*/, ka::GLTexture const& /*texture*/) {}

void Canvas::CopyRGB888ToRGB565(std::uint32_t srcWidth, std::uint32_t srcHeight, std::uint8_t* src,
                                std::uint32_t dstX, std::uint32_t dstY, std::uint32_t srcX1, std::uint32_t srcY1,
                                std::uint32_t srcX2, std::uint32_t srcY2)
{
    // The true flag reads 3-byte RGB888 source pixels and converts each; CopyRGB565ToRGB565 passes
    // false to copy 2-byte pixels as they are.
    CopyToMirror(srcWidth, srcHeight, src, true, dstX, dstY, srcX1, srcY1, srcX2, srcY2);
}

void Canvas::CopyRGB888ToRGB565(std::uint32_t srcWidth, std::uint32_t srcHeight, std::uint8_t* src,
                                std::uint32_t dstX, std::uint32_t dstY, ka::Rectangle const& source)
{
    // The rectangle's edges are truncated by ToInt and taken as srcX1, srcY1, srcX2, srcY2.
    CopyToMirror(srcWidth, srcHeight, src, true, dstX, dstY, static_cast<std::uint32_t>(source.left.ToInt()),
                 static_cast<std::uint32_t>(source.top.ToInt()), static_cast<std::uint32_t>(source.right.ToInt()),
                 static_cast<std::uint32_t>(source.bottom.ToInt()));
}

void Canvas::CopyRGB565ToRGB565(std::uint32_t srcWidth, std::uint32_t srcHeight, std::uint8_t* src,
                                std::uint32_t dstX, std::uint32_t dstY, std::uint32_t srcX1, std::uint32_t srcY1,
                                std::uint32_t srcX2, std::uint32_t srcY2)
{
    CopyToMirror(srcWidth, srcHeight, src, false, dstX, dstY, srcX1, srcY1, srcX2, srcY2);
}

void Canvas::CopyToMirror(std::uint32_t srcWidth, std::uint32_t srcHeight, std::uint8_t const* src, bool rgb888,
                          std::uint32_t dstX, std::uint32_t dstY, std::uint32_t srcX1, std::uint32_t srcY1,
                          std::uint32_t srcX2, std::uint32_t srcY2)
{
    // The corners must be top-left then bottom-right; an equal pair of coordinates is allowed only
    // at 0, which is how the all-zero rectangle names the whole source.
    if (srcY1 > srcY2 || srcX1 > srcX2 || (srcX1 == srcX2 && srcX1 != 0) || (srcY1 == srcY2 && srcY1 != 0)) {
        ka::AutomationPrintf("ERROR invalid input\nsrc1 (srcX1 & srcY1) must be top left corner of the rectangle "
                             "and the rectangle must have non zero area");
        return;
    }
    bool const whole = srcX1 == 0 && srcY1 == 0 && srcX2 == 0 && srcY2 == 0;
    // The rectangle is clipped to the source: a corner past its edge must
    // not read past the caller's pixels.
    std::uint32_t const columnEnd = whole ? srcWidth : std::min(srcX2, srcWidth);
    // A 100 x 50 source with srcX2 = 120 gives columnEnd 100.
    std::uint32_t const rowEnd = whole ? srcHeight : std::min(srcY2, srcHeight);
    if (dstX >= m_uWidth || dstY >= m_uHeight) {
        ka::AutomationPrintf("ERROR invalid destination input(s); the destination is not within the boundries of "
                             "the canvas\n");
        return;
    }
    // A corner outside the source is refused, so the first row and column read lie inside the
    // caller's pixels.
    if (src == nullptr || m_pMirror == nullptr || srcX1 >= srcWidth || srcY1 >= srcHeight) {
        ka::AutomationPrintf("Canvas: no source pixels to copy (%ux%u image, corner %u, %u)", srcWidth, srcHeight,
                             srcX1, srcY1);
        return;
    }
    // Drawing not yet read back would otherwise be lost to the older mirror.
    CaptureBuffer();

    std::size_t const bytesPerPixel = rgb888 ? 3u : 2u;
    // Rows stop at the clipped source bottom or the canvas bottom, whichever comes first: with
    // dstY three rows above the bottom, at most three rows are copied.
    for (std::uint32_t k = 0; srcY1 + k < rowEnd && dstY + k < m_uHeight; ++k) {
        std::uint8_t const* const row = src + (static_cast<std::size_t>(srcY1 + k) * srcWidth) * bytesPerPixel;
        std::uint32_t const mirrorRow = (dstY + k) * static_cast<std::uint32_t>(m_uWidth);
        // With srcX1 = srcX2 = 0 and srcY2 nonzero, columnEnd is 0, and the do loop still copies
        // column 0 of each row.
        std::uint32_t j = 0;
        // The first pixel of a row is copied before the row's end is tested.
        do {
            std::uint8_t const* const pixel = row + static_cast<std::size_t>(srcX1 + j) * bytesPerPixel;
            std::uint16_t value = 0;
            if (rgb888) {
                // Keeps the top 5, 6 and 5 bits: (255, 128, 0) gives 0xF800 | 0x400 | 0 = 0xFC00.
                value = static_cast<std::uint16_t>(((pixel[0] & 0xF8u) << 8) | ((pixel[1] & 0xFCu) << 3) |
                                                   (pixel[2] >> 3));
            } else {
                std::memcpy(&value, pixel, sizeof value);
            }
            std::memcpy(m_pMirror.get() + (static_cast<std::size_t>(mirrorRow) + dstX + j) * 2u, &value, sizeof value);
            ++j;
        } while (srcX1 + j < columnEnd && dstX + j < m_uWidth);
    }
    SendBuffer(m_pCurrentTexture);
}

}  // namespace kafw
