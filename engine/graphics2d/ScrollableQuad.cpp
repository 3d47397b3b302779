/*
 * Draws a scrolling background of square tiles read from a tile resource file. A grid of cells,
 * two tiles wider and taller than the screen holds, is drawn as one indexed mesh, and its texture
 * coordinates point each cell at a slot of one master texture. Slots are shared and counted by
 * tile key and are taken from a first-in first-out queue of free slots. One slot stays blank for
 * tiles that are off the picture or cannot be read. The constructor sizes the grid and the
 * texture, Initialize (with a GL context current) makes the buffers and fills the texture, Update
 * follows m_Position by moving, releasing and loading cells, and Draw renders; Update and Draw do
 * nothing before Initialize.
 */
#include "engine/graphics2d/ScrollableQuad.h"

#include "engine/core/Assert.h"
#include "engine/core/AutomationPrintf.h"
#include "engine/graphics2d/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>
#include <utility>

namespace ka {

namespace {

typedef ScrollableQuad::Fixed Fixed;

static_assert(sizeof(Fixed) == sizeof(GLfixed), "texture coordinates go to GL as GL_FIXED words");

// Taken when the requested tile size is zero or gives more indices than 16 bits can count.
std::uint16_t const kDefaultTileSize = 32;
// Index and vertex counts are 16-bit, and cells are drawn with 16-bit indices.
std::uint32_t const kMaxIndexCount = 0xFFFF;
// Opaque red in RGBA 5-5-5-1 and in RGBA 4-4-4-4: the blank slot and the
// texture's unused texels.
std::uint16_t const kBlankTexel5551 = 0xF801;
std::uint16_t const kBlankTexel4444 = 0xF00F;
// A quarter texel: coordinates point inside the slot's texels, not at their edges.
Fixed const kQuarterTexel = Fixed::FromRaw(0x4000);
// The key of every empty tile: no stored tile can lie at this offset.
std::uint32_t const kEmptyTileKey = 0xFFFFFFFFu;

// ceil(length / tile) + 2, the quotient formed in 16.16.
std::uint32_t TilesAcross(std::uint32_t length, std::uint16_t tile)
{
    Fixed const quotient = Fixed(length) / Fixed(tile);
    std::uint32_t whole = static_cast<std::uint32_t>(quotient.GetRaw()) >> 16;
    if ((quotient.GetRaw() & 0xFFFF) != 0) {
        ++whole;
    }
    // Example: 320 / 32 = 10.0 gives 12, and 240 / 32 = 7.5 gives 8 + 2 = 10. One extra tile lies
    // left of the screen because Update starts one tile before the position. The other covers the
    // partial tile at the far edge when the position is not a whole number of tiles.
    return whole + 2;
}

}  // namespace

ScrollableQuad::ScrollableQuad(std::uint16_t tileSize, std::uint32_t screen)
    : m_Depth(),
      m_ScrollFactor(1),
      m_Position(),
      m_uTileSize(tileSize),
      m_uGridColumns(0),
      m_uGridRows(0),
      m_uCellCount(0),
      m_uIndexCount(0),
      m_uTileTexels(tileSize),
      m_uTextureWidth(32),
      m_uTextureHeight(32),
      m_uSlotsAcross(0),
      m_uSlotsDown(0),
      m_uSlotCount(0),
      m_uVertexCount(0),
      m_uTexcoordCount(0),
      m_MasterTexture(TextureFormat::eRGBA),
      m_DrawOffset(),
      m_ResidentRegion(),
      m_pBlankSlot(nullptr),
      m_bShowMasterTexture(false),
      m_bShowTileKeys(false),
      m_bVisible(true)
{
    ScreenManager* const manager = ScreenManager::Get();
    Screen const* const display = manager != nullptr ? manager->GetScreen(screen) : nullptr;
    KA_ASSERT(display != nullptr);
    // Without a manager the grid is sized for 320 x 240 at orientation 0.
    std::uint32_t width = display != nullptr ? display->GetVirtualWidth() : 320u;
    std::uint32_t height = display != nullptr ? display->GetVirtualHeight() : 240u;
    std::uint32_t const orientation = display != nullptr ? display->GetOrientation() : 0u;
    // GetVirtualWidth and GetVirtualHeight give the unturned rectangle, so at a quarter turn the
    // grid is sized for the turned screen.
    if (orientation == 1 || orientation == 2) {
        std::swap(width, height);
    }

    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    if (m_uTileSize != 0) {
        columns = TilesAcross(width, m_uTileSize);
        rows = TilesAcross(height, m_uTileSize);
    }
    // Six indices per cell must fit in 0xFFFF. Example: a 1-pixel tile on 320 x 240 needs 322 x
    // 242 = 77924 cells, or 467544 indices, so it falls back to 32.
    if (m_uTileSize == 0 || 6u * columns * rows > kMaxIndexCount) {
        AutomationPrintf("ScrollableQuad: tile size %u does not fit a %u x %u screen, using %u\n",
                         unsigned(m_uTileSize), width, height, unsigned(kDefaultTileSize));
        m_uTileSize = kDefaultTileSize;
        m_uTileTexels = kDefaultTileSize;
        columns = TilesAcross(width, m_uTileSize);
        rows = TilesAcross(height, m_uTileSize);
    }
    m_uGridColumns = static_cast<std::uint16_t>(columns);
    m_uGridRows = static_cast<std::uint16_t>(rows);
    m_uCellCount = static_cast<std::uint16_t>(columns * rows);
    m_uIndexCount = static_cast<std::uint16_t>(6u * m_uCellCount);
    m_uVertexCount = static_cast<std::uint16_t>(4u * m_uCellCount);
    m_uTexcoordCount = m_uVertexCount;
    // The grid starts on tiles (-columns, -rows) to (0, 0), all off the picture, so the blank slot
    // that Initialize puts in every cell is exactly what those tiles would load.
    m_ResidentRegion = PRect{-std::int32_t(columns), -std::int32_t(rows), 0, 0};

    // Room for every cell to show a different tile besides the blank slot, so
    // the free queue never runs empty; the width doubles first.
    std::uint32_t const slotsNeeded = std::uint32_t(m_uCellCount) + 1u;
    // Example: 32-pixel tiles on 320 x 240 give 120 cells and need 121 slots. The sizes go 32x32,
    // 64x32, 64x64, 128x64, 128x128, 256x128, 256x256, then 512x256, which holds 16 x 8 = 128
    // slots.
    while (std::uint32_t(m_uTextureWidth / m_uTileTexels) * (m_uTextureHeight / m_uTileTexels) < slotsNeeded) {
        if (m_uTextureWidth / m_uTileTexels > m_uTextureHeight / m_uTileTexels) {
            m_uTextureHeight = static_cast<std::uint16_t>(m_uTextureHeight * 2);
        } else {
            m_uTextureWidth = static_cast<std::uint16_t>(m_uTextureWidth * 2);
        }
    }

    // Needs a current GL context. The texture keeps its computed size; the limit is only reported.
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    if (m_uTextureWidth > maxTextureSize || m_uTextureHeight > maxTextureSize) {
        AutomationPrintf("MAX_PLATFORM_TEXTURE_SIZE=%u\n", static_cast<unsigned>(maxTextureSize));
        AutomationPrintf("ScrollableQuad master texture too big (%u,%u)\n", unsigned(m_uTextureWidth),
                         unsigned(m_uTextureHeight));
    }

    m_uSlotsAcross = static_cast<std::uint16_t>(m_uTextureWidth / m_uTileTexels);
    m_uSlotsDown = static_cast<std::uint16_t>(m_uTextureHeight / m_uTileTexels);
    m_uSlotCount = static_cast<std::uint16_t>(m_uSlotsAcross * m_uSlotsDown);
    // The queue, the grid, the key map and m_pBlankSlot all hold pointers into m_Slots, so its
    // size must not change after Initialize.
    m_Slots.assign(m_uSlotCount, TileCacheEntry());
    // Cells stay null until Initialize points them all at the blank slot.
    m_Grid.assign(m_uCellCount, nullptr);
    m_Texcoords.assign(2u * m_uTexcoordCount, Fixed());
    // Large enough for a tile as stored in the file and for a whole tile at two bytes per texel.
    m_UnpackBuffer.assign(std::max<std::size_t>(TileResourceFile::kTileBytes,
                                                std::size_t(m_uTileTexels) * m_uTileTexels * 2u),
                          0);
}

ScrollableQuad::~ScrollableQuad()
{
    DestroyBuffers();
}

TileCacheEntry const* ScrollableQuad::GetCell(std::uint32_t column, std::uint32_t row) const
{
    // Out-of-range cells give null; cells are stored row by row.
    if (column >= m_uGridColumns || row >= m_uGridRows) {
        return nullptr;
    }
    return m_Grid[column + std::uint32_t(m_uGridColumns) * row];
}

void ScrollableQuad::CreateBuffers()
{
    // Existing buffers are kept, but if only one of the two exists both are remade.
    if (m_pVertexBuffer && m_pIndexBuffer) {
        return;
    }
    DestroyBuffers();
    // Positions are in grid pixels from the grid's top-left and must fit int16, so columns or rows
    // times the tile size must stay below 32768.
    std::int16_t const t = static_cast<std::int16_t>(m_uTileSize);
    std::vector<std::int16_t> positions;
    positions.reserve(2u * m_uVertexCount);
    for (std::int16_t r = 0; r < m_uGridRows; ++r) {
        for (std::int16_t c = 0; c < m_uGridColumns; ++c) {
            std::int16_t const left = static_cast<std::int16_t>(c * t);
            std::int16_t const right = static_cast<std::int16_t>((c + 1) * t);
            std::int16_t const top = static_cast<std::int16_t>(r * t);
            std::int16_t const bottom = static_cast<std::int16_t>((r + 1) * t);
            // Each cell's four vertices go top-left, top-right, bottom-left, bottom-right, the
            // same order UpdateTexcoordBuffer writes.
            positions.insert(positions.end(), {left, top, right, top, left, bottom, right, bottom});
        }
    }
    m_pVertexBuffer.reset(new GLBuffer());
    m_pVertexBuffer->SetBufferType(GLBuffer::kVertexData);
    // Byte count: two 16-bit coordinates per vertex.
    m_pVertexBuffer->Update(4u * m_uVertexCount, positions.data());
    m_pVertexBuffer->UnBind();

    // Two triangles per cell: top-left, bottom-left, top-right and
    // top-right, bottom-left, bottom-right.
    std::vector<std::uint16_t> indices;
    indices.reserve(m_uIndexCount);
    for (std::uint32_t k = 0; k < m_uCellCount; ++k) {
        std::uint16_t const first = static_cast<std::uint16_t>(4u * k);
        indices.insert(indices.end(), {first, std::uint16_t(first + 2), std::uint16_t(first + 1),
                                       std::uint16_t(first + 1), std::uint16_t(first + 2), std::uint16_t(first + 3)});
    }
    m_pIndexBuffer.reset(new GLBuffer());
    m_pIndexBuffer->SetBufferType(GLBuffer::kIndices);
    // Byte count: two bytes per index.
    m_pIndexBuffer->Update(2u * m_uIndexCount, indices.data());
    m_pIndexBuffer->UnBind();
}

void ScrollableQuad::DestroyBuffers()
{
    m_pVertexBuffer.reset();
    m_pIndexBuffer.reset();
}

void ScrollableQuad::Initialize(std::string const& name)
{
    CreateBuffers();
    m_TileFile.Initialize(name);
    m_TexcoordBuffer.SetBufferType(1);

    // A second call starts over: every slot goes back to the queue.
    m_ResidentTiles.clear();
    m_FreeSlots.clear();
    for (std::uint32_t j = 0; j < m_uSlotsDown; ++j) {
        for (std::uint32_t i = 0; i < m_uSlotsAcross; ++i) {
            TileCacheEntry& slot = m_Slots[i + std::uint32_t(m_uSlotsAcross) * j];
            slot.m_uX = static_cast<std::uint16_t>(i * m_uTileTexels);
            slot.m_uY = static_cast<std::uint16_t>(j * m_uTileTexels);
            slot.m_uRefCount = 0;
            // Example: with 32-texel tiles in a 512-wide texture, slot column 1 has m_uX 32 and U
            // = 32.25 / 512.
            slot.m_U = (Fixed(slot.m_uX) + kQuarterTexel) / Fixed(m_uTextureWidth);
            slot.m_V = (Fixed(slot.m_uY) + kQuarterTexel) / Fixed(m_uTextureHeight);
            m_FreeSlots.push_back(&slot);
        }
    }

    // The first queued slot, at (0, 0), becomes the blank slot. It takes one reference per cell
    // plus one that is never released, so FreeTile's check that the count stays above 1 holds.
    m_pBlankSlot = m_FreeSlots.front();
    m_FreeSlots.pop_front();
    std::fill(m_Grid.begin(), m_Grid.end(), m_pBlankSlot);
    m_pBlankSlot->m_uRefCount = std::uint32_t(m_uCellCount) + 1u;
    m_ResidentRegion = PRect{-std::int32_t(m_uGridColumns), -std::int32_t(m_uGridRows), 0, 0};

    PixelFormat::ePixelFormat const format = m_TileFile.GetPixelFormat();
    std::uint16_t const blank = format == PixelFormat::eRGBA5551 ? kBlankTexel5551 : kBlankTexel4444;
    // The first call allocates at the tile file's pixel format. The second fills every texel with
    // the blank colour, so slots not yet loaded show blank. Any format other than 5551 takes the
    // 4444 value.
    m_MasterTexture.Update(m_uTextureWidth, m_uTextureHeight, format, nullptr);
    {
        std::vector<std::uint16_t> const fill(std::size_t(m_uTextureWidth) * m_uTextureHeight, blank);
        m_MasterTexture.Update(m_uTextureWidth, m_uTextureHeight, format, fill.data());
    }
    std::vector<std::uint16_t> const blankTile(std::size_t(m_uTileTexels) * m_uTileTexels, blank);
    m_MasterTexture.UpdateSubRegion(m_pBlankSlot->m_uX, m_pBlankSlot->m_uY, m_uTileTexels, m_uTileTexels, format,
                                    blankTile.data());

    // Every cell now maps to the blank slot until the first Update loads tiles.
    UpdateTexcoordBuffer();
}

std::int32_t ScrollableQuad::TileOfPosition(Fixed position) const
{
    std::int32_t const pixel = position.ToInt();
    std::int32_t tile = pixel / std::int32_t(m_uTileSize);
    // Example with a tile size of 32: position 40 gives 1, and position -10 gives pixel -10,
    // quotient 0, then tile -1.
    if (position < Fixed()) {
        --tile;
    }
    return tile;
}

void ScrollableQuad::Update()
{
    if (m_pBlankSlot == nullptr) {
        return;
    }
    // One tile before the position, for the spare column and row that Draw shifts off-screen.
    // Example: x 40 with 32-pixel tiles starts the region at tile column 0.
    std::int32_t const left = TileOfPosition(m_Position.x) - 1;
    std::int32_t const top = TileOfPosition(m_Position.y) - 1;
    PRect const newRegion = {left, top, left + m_uGridColumns, top + m_uGridRows};
    PRect const oldRegion = m_ResidentRegion;
    // The region's size never changes, so the same corner means the same tiles. Only the offset
    // inside a tile needs recomputing.
    if (newRegion.left == oldRegion.left && newRegion.top == oldRegion.top) {
        CalculateFractional();
        return;
    }

    // Example with 12 columns of 32-pixel tiles: x going from 40 to 72 moves the left tile from 0
    // to 1, a shift of (1, 0). Tile column 0 is released, columns 1 to 11 move from grid columns
    // 1–11 to 0–10, and column 12 loads into grid column 11.
    Point const shift = {newRegion.left - oldRegion.left, newRegion.top - oldRegion.top};
    PRect intersection = {0, 0, 0, 0};
    PRect oldOutside1 = {0, 0, 0, 0};
    PRect oldOutside2 = {0, 0, 0, 0};
    PRect newOutside1 = {0, 0, 0, 0};
    PRect newOutside2 = {0, 0, 0, 0};
    int oldCount = 0;
    int newCount = 0;
    if (oldRegion.Intersect(newRegion, intersection, oldOutside1, oldOutside2, newOutside1, newOutside2, oldCount,
                            newCount)) {
        // Released while m_ResidentRegion is still the old region, because CellOfTile maps tiles
        // through it.
        UnloadStrip(oldOutside1);
        UnloadStrip(oldOutside2);
        PRect kept = {0, 0, 0, 0};
        // Converted against the old region, so kept names the old grid cells that ShiftRegion
        // reads as sources.
        WorldTileToScreenTile(intersection, kept);
        ShiftRegion(kept, shift);
        // From here CellOfTile maps through the new region, which LoadStrip needs for the entering
        // strips.
        m_ResidentRegion = newRegion;
        LoadStrip(newOutside1);
        LoadStrip(newOutside2);
    } else {
        // With no overlap, every resident tile is released and the whole new region is loaded.
        UnloadStrip(oldRegion);
        m_ResidentRegion = newRegion;
        LoadStrip(newRegion);
    }
    UpdateTexcoordBuffer();
    CalculateFractional();
}

void ScrollableQuad::CalculateFractional()
{
    std::int32_t const tile = m_uTileSize;
    std::int32_t const px = m_Position.x.ToInt();
    std::int32_t const py = m_Position.y.ToInt();
    // The remainder is brought into 1..tile for negative pixels. Example with 32: pixel 40 gives
    // 8, and pixel -10 gives -10 + 32 = 22. Either way the drawn grid moves left by that much.
    std::int32_t const restX = px < 0 ? px % tile + tile : px % tile;
    std::int32_t const restY = py < 0 ? py % tile + tile : py % tile;
    m_DrawOffset = Vector2(Fixed(-restX), Fixed(-restY));
}

bool ScrollableQuad::IsOutsidePicture(std::int32_t x, std::int32_t y) const
{
    return x < 0 || y < 0 || x >= m_TileFile.GetColumns() || y >= m_TileFile.GetRows();
}

std::uint32_t ScrollableQuad::KeyOfTile(std::uint16_t x, std::uint16_t y) const
{
    // An empty tile's offset means nothing: keyed by it, an empty tile could
    // show the texels of a stored tile at that offset, or hand it zeros.
    TileResourceFile::TileIndexData entry;
    m_TileFile.FindTileIndexData(x, y, entry);
    return entry.m_uStoredSize == 0 ? kEmptyTileKey : entry.m_uDataOffset;
}

TileCacheEntry*& ScrollableQuad::CellOfTile(std::int32_t x, std::int32_t y)
{
    // Only tiles inside the current resident region have a cell.
    std::int32_t const column = x - m_ResidentRegion.left;
    std::int32_t const row = y - m_ResidentRegion.top;
    KA_ASSERT(column >= 0 && column < m_uGridColumns && row >= 0 && row < m_uGridRows);
    return m_Grid[static_cast<std::size_t>(column + std::int32_t(m_uGridColumns) * row)];
}

TileCacheEntry* ScrollableQuad::LoadTile(std::int32_t x, std::int32_t y)
{
    // Every return takes one reference on the slot it hands back, the blank slot included, and
    // FreeTile drops exactly one.
    if (IsOutsidePicture(x, y)) {
        ++m_pBlankSlot->m_uRefCount;
        return m_pBlankSlot;
    }
    std::uint16_t const column = static_cast<std::uint16_t>(x);
    std::uint16_t const row = static_cast<std::uint16_t>(y);
    std::uint32_t const key = KeyOfTile(column, row);
    // Tiles with the same key share one slot and one count, so a tile repeated across the picture
    // takes a single slot.
    std::map<std::uint32_t, TileCacheEntry*>::iterator const found = m_ResidentTiles.find(key);
    if (found != m_ResidentTiles.end()) {
        ++found->second->m_uRefCount;
        return found->second;
    }
    if (m_FreeSlots.empty()) {
        AutomationPrintf("ScrollableQuad: no free slot for tile (%d, %d)\n", x, y);
        ++m_pBlankSlot->m_uRefCount;
        return m_pBlankSlot;
    }
    // A tile that cannot be read shows the blank slot and takes no slot.
    if (!m_TileFile.LoadTile(column, row, m_UnpackBuffer.data(), static_cast<std::uint32_t>(m_UnpackBuffer.size()))) {
        ++m_pBlankSlot->m_uRefCount;
        return m_pBlankSlot;
    }
    // Freed slots go to the back of the queue and are taken from the front, so the slot freed
    // longest ago is reused first.
    TileCacheEntry* const slot = m_FreeSlots.front();
    m_FreeSlots.pop_front();
    m_ResidentTiles[key] = slot;
    m_MasterTexture.UpdateSubRegion(slot->m_uX, slot->m_uY, m_uTileTexels, m_uTileTexels, m_TileFile.GetPixelFormat(),
                                    m_UnpackBuffer.data());
    ++slot->m_uRefCount;
    return slot;
}

void ScrollableQuad::FreeTile(std::int32_t x, std::int32_t y)
{
    // Off-picture tiles and cells left blank by a full queue or a failed read hold a blank
    // reference rather than a keyed slot. The check reads the cell through the current region,
    // which is still the old one during unloading.
    if (IsOutsidePicture(x, y) || CellOfTile(x, y) == m_pBlankSlot) {
        KA_ASSERT(m_pBlankSlot->m_uRefCount > 1);
        --m_pBlankSlot->m_uRefCount;
        return;
    }
    std::uint32_t const key = KeyOfTile(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    std::map<std::uint32_t, TileCacheEntry*>::iterator const found = m_ResidentTiles.find(key);
    if (found == m_ResidentTiles.end()) {
        KA_ASSERT(found != m_ResidentTiles.end());
        return;
    }
    TileCacheEntry* const slot = found->second;
    KA_ASSERT(slot->m_uRefCount > 0);
    if (--slot->m_uRefCount == 0) {
        // The texels stay until the slot is reused; a tile needed again later
        // is unpacked again.
        m_FreeSlots.push_back(slot);
        m_ResidentTiles.erase(found);
    }
}

void ScrollableQuad::LoadStrip(PRect const& rect)
{
    // The rectangle is in picture tiles; an empty one loads nothing.
    for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
        for (std::int32_t x = rect.left; x < rect.right; ++x) {
            CellOfTile(x, y) = LoadTile(x, y);
        }
    }
}

void ScrollableQuad::UnloadStrip(PRect const& rect)
{
    for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
        for (std::int32_t x = rect.left; x < rect.right; ++x) {
            FreeTile(x, y);
            // The blank slot's count is not raised: the cell is rewritten
            // before the update ends.
            CellOfTile(x, y) = m_pBlankSlot;
        }
    }
}

void ScrollableQuad::ShiftRegion(PRect const& rect, Point const& shift)
{
    // The rectangle is in old grid cells, and each cell moves to its position minus the shift.
    if (rect.IsEmpty()) {
        return;
    }
    std::int32_t const columns = m_uGridColumns;
    std::int32_t const left = rect.left - shift.x;
    std::int32_t const right = rect.right - shift.x;
    std::int32_t const top = rect.top - shift.y;
    std::int32_t const bottom = rect.bottom - shift.y;
    // Walk away from the sources, so that none is overwritten before it is read.
    bool const columnsUp = shift.x > 0;
    bool const rowsUp = shift.y >= 1;
    for (std::int32_t i = 0; i < bottom - top; ++i) {
        std::int32_t const y = rowsUp ? top + i : bottom - 1 - i;
        for (std::int32_t j = 0; j < right - left; ++j) {
            // Example with shift 1: cell 0 takes cell 1, then cell 1 takes cell 2. Walking the
            // other way would copy cell 2 into cell 1 before cell 0 had read it.
            std::int32_t const x = columnsUp ? left + j : right - 1 - j;
            m_Grid[static_cast<std::size_t>(x + columns * y)]
                = m_Grid[static_cast<std::size_t>((x + shift.x) + columns * (y + shift.y))];
        }
    }
}

void ScrollableQuad::WorldTileToScreenTile(Point const& world, Point& screen) const
{
    // Grid cell of a picture tile under the current resident region.
    screen.x = world.x - m_ResidentRegion.left;
    screen.y = world.y - m_ResidentRegion.top;
}

void ScrollableQuad::WorldTileToScreenTile(PRect const& world, PRect& screen) const
{
    screen.left = world.left - m_ResidentRegion.left;
    screen.top = world.top - m_ResidentRegion.top;
    screen.right = world.right - m_ResidentRegion.left;
    screen.bottom = world.bottom - m_ResidentRegion.top;
}

void ScrollableQuad::UpdateTexcoordBuffer()
{
    // Each cell spans the tile less a quarter texel from its quarter-texel start. Example with 32
    // texels: from x + 0.25 to x + 32.
    Fixed const tile = Fixed(m_uTileTexels) - kQuarterTexel;
    Fixed const du = tile / Fixed(m_uTextureWidth);
    Fixed const dv = tile / Fixed(m_uTextureHeight);
    for (std::size_t k = 0; k < m_uCellCount; ++k) {
        TileCacheEntry const* const slot = m_Grid[k];
        // Eight 16.16 words per cell, in the vertex order that CreateBuffers used.
        Fixed* const out = &m_Texcoords[8u * k];
        out[0] = slot->m_U;
        out[1] = slot->m_V;
        out[2] = slot->m_U + du;
        out[3] = slot->m_V;
        out[4] = slot->m_U;
        out[5] = slot->m_V + dv;
        out[6] = slot->m_U + du;
        out[7] = slot->m_V + dv;
    }
    // Byte count: two 4-byte coordinates per texture coordinate.
    m_TexcoordBuffer.Update(8u * m_uTexcoordCount, m_Texcoords.data());
    m_TexcoordBuffer.UnBind();
}

void ScrollableQuad::Draw()
{
    if (!m_bVisible || m_pBlankSlot == nullptr) {
        return;
    }
    GLfixed const one = Fixed(1).GetRaw();
    Fixed const tile(m_uTileSize);
    m_MasterTexture.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glColor4x(one, one, one, one);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The grid's first column and row are the spare tile before the screen, hence the extra tile
    // subtracted. m_Depth becomes z.
    glTranslatex((m_DrawOffset.x - tile).GetRaw(), (m_DrawOffset.y - tile).GetRaw(), m_Depth.GetRaw());

    m_TexcoordBuffer.Bind();
    // With a buffer bound, the null pointers are offsets into that buffer.
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    m_pVertexBuffer->Bind();
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    m_pIndexBuffer->Bind();
    // Draws the whole grid at once. The buffers exist here because Initialize makes them before
    // setting m_pBlankSlot.
    glDrawElements(GL_TRIANGLES, m_uIndexCount, GL_UNSIGNED_SHORT, nullptr);
    m_TexcoordBuffer.UnBind();
    m_pVertexBuffer->UnBind();
    m_pIndexBuffer->UnBind();

    // Debug passes run inside the pushed matrix and before the texture is unbound.
    if (m_bShowMasterTexture) {
        DebugRenderMasterTexture();
    }
    if (m_bShowTileKeys) {
        DebugRenderTileKeys();
    }

    glPopMatrix();
    GLTexture::UnBind();
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void ScrollableQuad::DebugRenderMasterTexture()
{
    GLfixed const one = Fixed(1).GetRaw();
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4x(one, one, one, one);
    glPushMatrix();
    glLoadIdentity();
    // Shows the whole master texture at half size, 30 pixels in from the corner.
    glTranslatex(Fixed(30).GetRaw(), Fixed(30).GetRaw(), one);
    // Unbinds the GL buffers so the pointers below are read as client memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    // Half the texture's size, from this background's texture.
    GLfixed const halfWidth = (Fixed(m_uTextureWidth) / Fixed(2)).GetRaw();
    GLfixed const halfHeight = (Fixed(m_uTextureHeight) / Fixed(2)).GetRaw();
    GLfixed const positions[] = {0, 0, 0, halfHeight, halfWidth, halfHeight, halfWidth, 0};
    // Coordinates 0 and 1 span the whole texture rather than one slot.
    GLshort const texcoords[] = {0, 0, 0, 1, 1, 1, 1, 0};
    GLushort const indices[] = {0, 1, 3, 3, 1, 2};
    glVertexPointer(2, GL_FIXED, 0, positions);
    glTexCoordPointer(2, GL_SHORT, 0, texcoords);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
    glPopMatrix();
}

void ScrollableQuad::DebugRenderTileKeys() {}

void ScrollableQuad::PrintScreenTilesMap() {}

}  // namespace ka
