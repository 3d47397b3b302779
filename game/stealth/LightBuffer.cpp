/*
 * Keeps the light map as three packed byte images of the same size (finished image, scratch,
 * uniform clear colour) in one of three channel layouts, with a GL texture that mirrors the
 * finished image. Update turns the camera centre into an origin and marks the 16 x 16 cells under
 * changed lights in a bit set; each cell is recorded as a rectangle the first time it is marked.
 * RenderRect repaints each rectangle: clear rows go into scratch, every enabled light is blended
 * in additively, then the rows are copied into the image and uploaded. Draw multiplies the texture
 * over the screen, and GetPixelAt samples the image under a screen position.
 */
#include "game/stealth/LightBuffer.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics3d/TextureFile.h"
#include "game/stealth/Light.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>

namespace game {

namespace {

typedef LightBuffer::Fixed Fixed;

// Channel layout of the three formats the buffer paints in.
struct ChannelLayout {
    std::uint32_t shift[3];  // red, green, blue
    // The channel's full value, which is also its mask before shifting; for example, green in
    // format 3 has six bits, so 63.
    std::uint32_t max[3];
    std::uint32_t alpha;     // bits set in every packed colour
};

// Eight bits per channel with red in the top byte and alpha in the low byte: full red packs to
// 0xFF0000FF.
ChannelLayout const kLayout0 = {{24u, 16u, 8u}, {255u, 255u, 255u}, 0xFFu};
// Four bits per channel with alpha in the low nibble.
ChannelLayout const kLayout1 = {{12u, 8u, 4u}, {15u, 15u, 15u}, 0xFu};
// Five, six and five bits with no alpha: full red is 0xF800 and full blue is 0x001F.
ChannelLayout const kLayout3 = {{11u, 5u, 0u}, {31u, 63u, 31u}, 0u};

// Null for any other format; the constructor replaces such a format, so every later
// LayoutOf(m_eFormat) gets a layout.
ChannelLayout const* LayoutOf(ka::PixelFormat::ePixelFormat format)
{
    switch (format) {
    case ka::PixelFormat::eRGBA8888:
        return &kLayout0;
    case ka::PixelFormat::eRGBA4444:
        return &kLayout1;
    case ka::PixelFormat::eRGB565:
        return &kLayout3;
    default:
        return nullptr;
    }
}

// The cell that holds a 16.16 pixel coordinate: the arithmetic shift by 20
// rounds toward minus infinity, so cells left of or above the image are negative.
std::int32_t CellOf(Fixed value)
{
    // One cell is 16 pixels, which is 2^20 raw: 17.5 px (raw 0x118000) gives cell 1, and -0.5 px
    // (raw -0x8000) gives cell -1.
    return value.GetRaw() >> 20;
}

// The rectangle moved by offset, unrounded: cells are marked from the exact
// edges, so a light outside the image by a fraction of a pixel marks none.
ka::Rectangle Translated(ka::Rectangle rect, ka::Vector2 const& offset)
{
    rect.left += offset.x;
    rect.right += offset.x;
    rect.top += offset.y;
    rect.bottom += offset.y;
    return rect;
}

// Scratch rows are packed to the rectangle's own width, which need not be a
// multiple of 4 bytes: every upload reads them with byte alignment.
class ByteUnpackAlignment {
public:
    // Starts at 4, the GL default, and the destructor restores whatever was read, so the byte
    // alignment lasts only for the object's scope.
    ByteUnpackAlignment() : m_iPrevious(4)
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &m_iPrevious);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~ByteUnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, m_iPrevious); }

private:
    GLint m_iPrevious;
};

}  // namespace

// The three paintable formats take 4 or 2 bytes, so ReadPixel and WritePixel need only those two
// widths.
std::uint32_t LightBuffer::BytesPerPixel(std::uint32_t format)
{
    if (format == 0u) {
        return 4u;
    }
    if (format <= 3u) {
        return 2u;
    }
    return format <= 8u ? 1u : 0u;
}

LightBuffer::LightBuffer(std::uint32_t width, std::uint32_t height, ka::PixelFormat::ePixelFormat format)
    : m_uWidth(width), m_uHeight(height), m_eFormat(format), m_uBytesPerPixel(0u), m_uColumns(0u), m_uRows(0u),
      m_uRedMask(0u), m_uGreenMask(0u), m_uBlueMask(0u), m_Origin()
{
    // The substitution happens before anything is sized, so the buffers, the texture and the masks
    // all use the format that is actually painted.
    if (LayoutOf(format) == nullptr) {
        ka::AutomationPrintf("LightBuffer: pixel format %u cannot be painted; using format 3\n",
                             static_cast<unsigned>(format));
        m_eFormat = ka::PixelFormat::eRGB565;
    }
    m_uBytesPerPixel = BytesPerPixel(m_eFormat);
    // For example, 240 x 160 in format 3 is 76800 bytes for each of the three images; all of them
    // start zeroed.
    std::size_t const bytes = static_cast<std::size_t>(width) * height * m_uBytesPerPixel;
    m_pImage.reset(new std::uint8_t[bytes]());
    m_pScratch.reset(new std::uint8_t[bytes]());
    m_pClear.reset(new std::uint8_t[bytes]());

    m_pTexture.reset(new ka::GLTexture(m_eFormat == ka::PixelFormat::eByte4 ? ka::TextureFormat::eLuminance
                                                                            : ka::TextureFormat::eRGB));
    // Uploading the zeroed scratch at full size gives the texture its storage, which later
    // UpdateSubRegion calls write into.
    m_pTexture->Allocate();
    m_pTexture->Bind();
    {
        ByteUnpackAlignment const alignment;
        m_pTexture->Update(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), m_eFormat,
                           m_pScratch.get());
    }

    ChannelLayout const* const layout = LayoutOf(m_eFormat);
    // For example, format 3 gives a green mask of 63 << 5 = 0x07E0; AdditiveBlend saturates
    // against these masks.
    m_uRedMask = layout->max[0] << layout->shift[0];
    m_uGreenMask = layout->max[1] << layout->shift[1];
    m_uBlueMask = layout->max[2] << layout->shift[2];

    // Rounded up: a width of 250 gives 16 columns, and the last column reaches past the image,
    // where RenderRect clips it.
    m_uColumns = (width + 15u) / 16u;
    m_uRows = (height + 15u) / 16u;
    // Fills the clear image and renders the whole image once; no light exists yet, so the image
    // and texture hold only the clear colour.
    SetClearColor(ka::Vector3());
    // The most negative 16.16 value: no camera gives it, so the first Update counts as a move.
    m_Origin = ka::Vector2(Fixed::FromRaw(INT32_MIN), Fixed::FromRaw(INT32_MIN));
    // One bit per cell: 15 x 10 = 150 cells gives 150 / 32 + 1 = 5 words.
    m_DirtyBits.assign(m_uColumns * m_uRows / 32u + 1u, 0u);
}

LightBuffer::~LightBuffer()
{
    // Releases the GL texture here; the unique_ptr only deletes the object after this body has
    // run.
    m_pTexture->Free();
}

Light* LightBuffer::AddLight(ka::TextureFile* texture)
{
    // The returned pointer stays valid as the vector grows, because only the unique_ptr moves.
    m_Lights.emplace_back(new Light(texture));
    return m_Lights.back().get();
}

// For example, format 3 and colour (1, 0, 1) give 31 << 11 | 31 = 0xF81F.
std::uint32_t LightBuffer::VectorToColor(ka::Vector3 const& colour) const
{
    ChannelLayout const* const layout = LayoutOf(m_eFormat);
    Fixed const components[3] = {colour.x, colour.y, colour.z};
    std::uint32_t packed = layout->alpha;
    for (int i = 0; i < 3; ++i) {
        std::int32_t const value = (components[i] * Fixed(static_cast<std::int32_t>(layout->max[i]))).ToInt();
        packed |= static_cast<std::uint32_t>(value) << layout->shift[i];
    }
    return packed;
}

// Each channel is divided by its full value, so 0xF81F in format 3 reads back as (1, 0, 1).
ka::Vector3 LightBuffer::ColorToVector(std::uint32_t colour) const
{
    ChannelLayout const* const layout = LayoutOf(m_eFormat);
    Fixed components[3];
    for (int i = 0; i < 3; ++i) {
        std::uint32_t const channel = (colour >> layout->shift[i]) & layout->max[i];
        components[i] = Fixed(static_cast<std::int32_t>(channel)) / Fixed(static_cast<std::int32_t>(layout->max[i]));
    }
    return ka::Vector3(components[0], components[1], components[2]);
}

// Each channel is added under its own mask, so a carry cannot reach its neighbour. For example,
// format 3 red: 0xA000 + 0x9000 = 0x13000, which is above 0xF800 and so saturates to 0xF800.
std::uint32_t LightBuffer::AdditiveBlend(std::uint32_t a, std::uint32_t b) const
{
    std::uint32_t const masks[3] = {m_uRedMask, m_uGreenMask, m_uBlueMask};
    std::uint32_t result = 0u;
    for (std::uint32_t mask : masks) {
        // In 64 bits: the red channel of format 0 sits in the top byte, where a
        // 32-bit sum would wrap instead of saturating.
        std::uint64_t const sum = static_cast<std::uint64_t>(a & mask) + (b & mask);
        result |= sum <= mask ? static_cast<std::uint32_t>(sum) : mask;
    }
    return result;
}

void LightBuffer::ShiftRect(ka::Rectangle& rect, ka::Vector2 const& offset)
{
    // Half-up to a whole pixel; a negative value with a half or more of
    // fraction goes one further down (-1.75 -> -3, -1.0 -> -2, +1.5 -> +2).
    auto round = [](Fixed edge, Fixed shift) {
        std::int32_t const v = (edge + shift + Fixed::FromRaw(0x8000)).GetRaw();
        if (v < 0 && (v & 0x8000) != 0) {
            return Fixed::FromRaw(static_cast<std::int32_t>(static_cast<std::uint32_t>((v >> 16) - 1) << 16));
        }
        return Fixed::FromRaw(static_cast<std::int32_t>(static_cast<std::uint32_t>(v) & 0xFFFF0000u));
    };
    rect.left = round(rect.left, offset.x);
    rect.right = round(rect.right, offset.x);
    rect.top = round(rect.top, offset.y);
    rect.bottom = round(rect.bottom, offset.y);
}

// Every pixel of the clear image gets the same value; RenderRect relies on this and copies only
// its first row. The full-image render then repaints the lights over the new colour.
void LightBuffer::SetClearColor(ka::Vector3 const& colour)
{
    std::uint32_t const packed = VectorToColor(colour);
    for (std::uint32_t x = 0u; x < m_uWidth; ++x) {
        for (std::uint32_t y = 0u; y < m_uHeight; ++y) {
            SetClearBufferPixel(x, y, packed);
        }
    }
    RenderRect(ka::Rectangle(Fixed(0), Fixed(0), Fixed(static_cast<std::int32_t>(m_uWidth)),
                             Fixed(static_cast<std::int32_t>(m_uHeight))));
}

void LightBuffer::Update(ka::Vector2 const& centre)
{
    // The origin is the centre minus half the size: centre (200, 120) with 240 x 160 gives origin
    // (80, 40).
    ka::Vector2 const newOrigin = centre - ka::Vector2(Fixed(static_cast<std::int32_t>(m_uWidth / 2u)),
                                                       Fixed(static_cast<std::int32_t>(m_uHeight / 2u)));
    ka::Vector2 const oldOrigin = m_Origin;
    // The constructor's origin can never match, so the first Update counts as a move and marks
    // every light.
    bool const moved = newOrigin != oldOrigin;
    m_Origin = newOrigin;

    // The rectangles are cleared here but stay readable through GetDirtyRects until the next
    // Update.
    m_DirtyRects.clear();
    for (std::unique_ptr<Light> const& light : m_Lights) {
        // Outside its bounds a light leaves only the clear colour at any origin. Repainting the
        // cells under the lights, at the old origin and at the new one, is therefore enough when
        // the camera moves.
        if (!light->m_bDirty && !moved) {
            continue;
        }
        // Where it was painted, and when the image moved, where it lands now.
        ka::Rectangle const* const rects[2] = {&light->m_PreviousBounds, &light->m_Bounds};
        for (ka::Rectangle const* bounds : rects) {
            MarkDirty(Translated(*bounds, -oldOrigin));
        }
        if (moved) {
            for (ka::Rectangle const* bounds : rects) {
                MarkDirty(Translated(*bounds, -newOrigin));
            }
        }
        light->m_bDirty = false;
    }
    for (ka::Rectangle const& rect : m_DirtyRects) {
        RenderRect(rect);
    }
    // The bits only stop a cell from being listed twice within one Update, so they are cleared for
    // the next one.
    std::fill(m_DirtyBits.begin(), m_DirtyBits.end(), 0u);
}

void LightBuffer::MarkDirty(ka::Rectangle const& rect)
{
    // A width or height of 0 gives no cells, and there are no bits to index.
    if (m_uColumns == 0u || m_uRows == 0u) {
        return;
    }
    // Signed and clamped before the loops: a rectangle left of or above the
    // image gives negative cells, one beyond it cells past the last.
    std::int32_t const x0 = std::max(CellOf(rect.left), 0);
    std::int32_t const y0 = std::max(CellOf(rect.top), 0);
    // The right and bottom cells are inclusive: an edge exactly at 32 px marks cell 2 even though
    // the light only touches it.
    std::int32_t const x1 = std::min(CellOf(rect.right), static_cast<std::int32_t>(m_uColumns) - 1);
    std::int32_t const y1 = std::min(CellOf(rect.bottom), static_cast<std::int32_t>(m_uRows) - 1);
    for (std::int32_t x = x0; x <= x1; ++x) {
        for (std::int32_t y = y0; y <= y1; ++y) {
            // The first light to reach a cell records it, and later lights find the bit already
            // set, so each cell is repainted once.
            if (!IsDirty(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y))) {
                m_DirtyRects.push_back(ka::Rectangle(Fixed(16 * x), Fixed(16 * y), Fixed(16 * x + 16),
                                                     Fixed(16 * y + 16)));
                MarkDirty(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            }
        }
    }
}

void LightBuffer::MarkDirty(std::uint32_t x, std::uint32_t y)
{
    // For example, with 15 columns, cell (3, 2) is index 33: word 1, bit 1.
    std::uint32_t const index = x + m_uColumns * y;
    m_DirtyBits[index / 32u] |= 1u << (index % 32u);
}

bool LightBuffer::IsDirty(std::uint32_t x, std::uint32_t y) const
{
    std::uint32_t const index = x + m_uColumns * y;
    return (m_DirtyBits[index / 32u] & (1u << (index % 32u))) != 0u;
}

void LightBuffer::RenderRect(ka::Rectangle const& rect)
{
    Fixed const width(static_cast<std::int32_t>(m_uWidth));
    Fixed const height(static_cast<std::int32_t>(m_uHeight));
    ka::Rectangle clip;
    // The left and top edges are clamped into the image, but the right and bottom edges only from
    // above, so a rectangle wholly outside ends with right below left. The count then clamps to 0
    // rows or columns. For example, cell x 240..256 in a 250-wide image gives 10 columns.
    clip.left = std::min(std::max(rect.left, Fixed(0)), width);
    clip.top = std::min(std::max(rect.top, Fixed(0)), height);
    clip.right = std::min(rect.right, width);
    clip.bottom = std::min(rect.bottom, height);
    std::int32_t const columns = std::max((clip.right - clip.left).ToInt(), 0);
    std::int32_t const rows = std::max((clip.bottom - clip.top).ToInt(), 0);
    std::size_t const rowSize = static_cast<std::size_t>(columns) * m_uBytesPerPixel;

    // Scratch rows are packed at the clipped width, so they are not laid out like the image rows.
    for (std::int32_t i = 0; i < rows; ++i) {
        std::memcpy(m_pScratch.get() + i * rowSize, m_pClear.get(), rowSize);
    }
    // Saturating addition gives the same sum in any order, so the order in which lights were added
    // does not change the pixels.
    for (std::unique_ptr<Light> const& light : m_Lights) {
        if (!light->m_bEnabled || light->m_pTexture == nullptr) {
            continue;
        }
        ka::Rectangle shifted = light->m_Bounds;
        ShiftRect(shifted, -m_Origin);
        // The test includes the edges, so a light that only touches the clip is passed on;
        // DrawLight then finds an empty span and paints nothing.
        if (shifted.right >= clip.left && shifted.left <= clip.right && shifted.bottom >= clip.top
            && shifted.top <= clip.bottom) {
            DrawLight(light.get(), clip, columns, rows);
        }
    }
    std::size_t const left = static_cast<std::size_t>(clip.left.ToInt());
    std::size_t const top = static_cast<std::size_t>(clip.top.ToInt());
    std::size_t const imageRowSize = static_cast<std::size_t>(m_uWidth) * m_uBytesPerPixel;
    // The scratch rows are copied into the image at the image's row stride, starting at the
    // clipped corner.
    for (std::int32_t i = 0; i < rows; ++i) {
        std::memcpy(m_pImage.get() + (top + i) * imageRowSize + left * m_uBytesPerPixel,
                    m_pScratch.get() + i * rowSize, rowSize);
    }
    ByteUnpackAlignment const alignment;
    // The texture receives the same packed scratch rows, read with byte alignment until the scope
    // ends.
    m_pTexture->UpdateSubRegion(static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(top),
                                static_cast<std::uint16_t>(columns), static_cast<std::uint16_t>(rows), m_eFormat,
                                m_pScratch.get());
}

// Every texture property is checked on each repaint that reaches the light; the caller has already
// ruled out a null texture.
bool LightBuffer::CanPaint(Light* light)
{
    ka::TextureFile const* const texture = light->m_pTexture;
    // The product is taken in 64 bits so that large dimensions cannot wrap before they are
    // compared with the texel size.
    std::uint64_t const needed
        = static_cast<std::uint64_t>(texture->GetWidth()) * texture->GetHeight() * m_uBytesPerPixel;
    bool const paintable = texture->GetFormat() == static_cast<std::uint32_t>(m_eFormat)
                           && texture->GetTexels() != nullptr && texture->GetWidth() > 0u
                           && texture->GetHeight() > 0u && texture->GetWidth() <= 0x7FFFu
                           && texture->GetHeight() <= 0x7FFFu && needed <= texture->GetTexelSize();
    // The flag limits the report to once per light until SetTexture clears it.
    if (!paintable && !light->m_bReportedUnpaintable) {
        light->m_bReportedUnpaintable = true;
        ka::AutomationPrintf("LightBuffer: a light texture of %ux%u in format %u with %u texel bytes is not "
                             "%u texels in format %u; the light paints nothing\n",
                             texture->GetWidth(), texture->GetHeight(), texture->GetFormat(),
                             texture->GetTexelSize(), texture->GetWidth() * texture->GetHeight(),
                             static_cast<unsigned>(m_eFormat));
    }
    return paintable;
}

void LightBuffer::DrawLight(Light* light, ka::Rectangle const& clip, std::int32_t clipColumns,
                            std::int32_t clipRows)
{
    if (!CanPaint(light)) {
        return;
    }
    ka::TextureFile const* const texture = light->m_pTexture;
    std::int32_t const w = static_cast<std::int32_t>(texture->GetWidth());
    std::int32_t const h = static_cast<std::int32_t>(texture->GetHeight());
    ka::Rectangle s = light->m_Bounds;
    ShiftRect(s, -m_Origin);

    // The span is worked out in texture pixels and in scratch offsets. Example: light (100,
    // 50)-(132, 82) and clip (96, 48)-(112, 64) give sx 0..12, sy 0..14, dx0 4 and dy0 2.
    std::int32_t const sx0 = std::max(clip.left > s.left ? (clip.left - s.left).ToInt() : 0, 0);
    std::int32_t const sx1 = std::min(clip.right < s.right ? (clip.right - s.left).ToInt() : w, w);
    std::int32_t const sy0 = std::max(clip.top > s.top ? (clip.top - s.top).ToInt() : 0, 0);
    std::int32_t const sy1 = std::min(clip.bottom < s.bottom ? (clip.bottom - s.top).ToInt() : h, h);
    std::int32_t const dx0 = clip.left < s.left ? (s.left - clip.left).ToInt() : 0;
    std::int32_t const dy0 = clip.top < s.top ? (s.top - clip.top).ToInt() : 0;
    // Rounding moves each shifted edge on its own, so the source span may
    // differ from the room left in the scratch rectangle: paint the overlap only.
    std::int32_t const spanX = std::min(sx1 - sx0, clipColumns - dx0);
    // In that example, spanX = min(12, 16 - 4) = 12 and spanY = min(14, 16 - 2) = 14.
    std::int32_t const spanY = std::min(sy1 - sy0, clipRows - dy0);
    if (spanX <= 0 || spanY <= 0 || dx0 < 0 || dy0 < 0) {
        return;
    }
    std::uint8_t const* const texels = texture->GetTexels();
    for (std::int32_t row = 0; row < spanY; ++row) {
        std::uint8_t const* source
            = texels + (static_cast<std::size_t>(sy0 + row) * w + sx0) * m_uBytesPerPixel;
        std::uint8_t* target = m_pScratch.get()
                               + (static_cast<std::size_t>(dy0 + row) * clipColumns + dx0) * m_uBytesPerPixel;
        for (std::int32_t column = 0; column < spanX; ++column) {
            WritePixel(target, AdditiveBlend(ReadPixel(source), ReadPixel(target)));
            source += m_uBytesPerPixel;
            target += m_uBytesPerPixel;
        }
    }
}

// The copy goes through memcpy because packed rows put pixels at any byte offset, and the value is
// read in native byte order. Any width other than 4 is treated as 2 bytes.
std::uint32_t LightBuffer::ReadPixel(std::uint8_t const* at) const
{
    if (m_uBytesPerPixel == 4u) {
        std::uint32_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    }
    std::uint16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void LightBuffer::WritePixel(std::uint8_t* at, std::uint32_t colour) const
{
    if (m_uBytesPerPixel == 4u) {
        std::memcpy(at, &colour, sizeof colour);
        return;
    }
    std::uint16_t const value = static_cast<std::uint16_t>(colour);
    std::memcpy(at, &value, sizeof value);
}

void LightBuffer::SetClearBufferPixel(std::uint32_t x, std::uint32_t y, std::uint32_t colour)
{
    // The clear image has full-width rows, unlike scratch.
    WritePixel(m_pClear.get() + (static_cast<std::size_t>(x) + static_cast<std::size_t>(m_uWidth) * y)
                                    * m_uBytesPerPixel,
               colour);
}

std::uint32_t LightBuffer::GetImagePixel(std::uint32_t x, std::uint32_t y) const
{
    if (x >= m_uWidth || y >= m_uHeight) {
        return 0u;
    }
    return ReadPixel(m_pImage.get() + (static_cast<std::size_t>(x) + static_cast<std::size_t>(m_uWidth) * y)
                                          * m_uBytesPerPixel);
}

ka::Vector3 LightBuffer::GetPixelAt(ka::Vector3 const& screenPosition) const
{
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    if (screen == nullptr) {
        return ka::Vector3();
    }
    ka::Rectangle mapping;
    screen->GetVirtualPixelMapping(mapping);
    // The span is taken as an absolute value, so a mapping whose edges are given in reverse still
    // gives a positive size.
    std::int32_t const screenWidth = (mapping.right - mapping.left).ToInt() < 0
                                         ? (mapping.left - mapping.right).ToInt()
                                         : (mapping.right - mapping.left).ToInt();
    std::int32_t const screenHeight = (mapping.bottom - mapping.top).ToInt() < 0
                                          ? (mapping.top - mapping.bottom).ToInt()
                                          : (mapping.bottom - mapping.top).ToInt();
    std::int32_t const x = screenPosition.x.ToInt();
    std::int32_t const y = screenPosition.y.ToInt();
    // The scene asks only on the screen; anything else would read outside the image.
    if (screenWidth <= 0 || screenHeight <= 0 || x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) {
        return ka::Vector3();
    }
    // The position is scaled from screen to image: image width 240 on a 480-wide screen maps x 100
    // to column 50.
    std::uint32_t const column = m_uWidth * static_cast<std::uint32_t>(x) / static_cast<std::uint32_t>(screenWidth);
    std::uint32_t const row = m_uHeight * static_cast<std::uint32_t>(y) / static_cast<std::uint32_t>(screenHeight);
    return ColorToVector(GetImagePixel(column, row));
}

void LightBuffer::Draw()
{
    ka::ScreenManager* const screen = ka::ScreenManager::Get();
    if (screen == nullptr) {
        return;
    }
    m_pTexture->Bind();
    ka::Rectangle mapping;
    screen->GetVirtualPixelMapping(mapping);

    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    // The screen times the light map.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    // A white, opaque vertex colour, so the texture reaches the blend unchanged.
    glColor4x(0x10000, 0x10000, 0x10000, 0x10000);

    // Filled once: later screen-size changes are not picked up.
    static GLfixed s_vertices[8];
    // The corners are in the same order as the vertices: (0, 0), (0, h), (w, h), (w, 0). The
    // indices split them into triangles 0-1-3 and 3-1-2.
    static GLfixed const s_texCoords[8] = {0, 0, 0, 0x10000, 0x10000, 0x10000, 0x10000, 0};
    static bool s_filled = false;
    if (!s_filled) {
        s_filled = true;
        Fixed const dx = mapping.right - mapping.left;
        Fixed const dy = mapping.bottom - mapping.top;
        GLfixed const w = static_cast<GLfixed>(static_cast<std::uint32_t>((dx < Fixed(0) ? -dx : dx).ToInt()) << 16);
        GLfixed const h = static_cast<GLfixed>(static_cast<std::uint32_t>((dy < Fixed(0) ? -dy : dy).ToInt()) << 16);
        GLfixed const vertices[8] = {0, 0, 0, h, w, h, w, 0};
        std::memcpy(s_vertices, vertices, sizeof s_vertices);
    }
    static GLushort const s_indices[6] = {0, 1, 3, 3, 1, 2};

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Identity modelview, so the quad is placed in screen units under the caller's projection.
    glLoadIdentity();
    // With no buffers bound, the pointers below refer to client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glVertexPointer(2, GL_FIXED, 0, s_vertices);
    glTexCoordPointer(2, GL_FIXED, 0, s_texCoords);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, s_indices);
    glPopMatrix();

    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    ka::GLTexture::UnBind();
}

}  // namespace game
