// A picture far larger than the screen (a level background) shown behind a
// scrolling view. The quad keeps a grid of tiles one tile larger than the
// screen on every side, holds their texels in slots of one power-of-two master
// texture and draws the grid with one indexed call. Moving into another tile
// unpacks only the tiles that enter the grid; tiles stored once but shown in
// several cells (one data offset, one key) share one slot, as do all empty tiles.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Vector2.h"
#include "engine/graphics2d/GLBuffer.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/PRect.h"
#include "engine/graphics2d/Point.h"
#include "engine/graphics2d/TileCacheEntry.h"
#include "engine/graphics2d/TileResourceFile.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ka {

// Each slot is the blank slot (shown for every cell outside the picture or
// whose tile cannot be read; opaque red, its count one above the cells showing
// it so it is never freed), in the free queue, or resident under its key with
// its count equal to the cells showing it. Picture tile (x, y) of the resident
// region is shown by cell (x - region left, y - region top). Main thread only,
// with the GL context current from construction to destruction.
class ScrollableQuad : public NoCopy {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // Sizes the grid and the master texture for the screen of that index in
    // the screen manager; tileSize is the tile's size in pixels and in texels
    // (everyone passes 32 and 0). Loads nothing.
    ScrollableQuad(std::uint16_t tileSize, std::uint32_t screen);
    ~ScrollableQuad() override;

    // Opens the tiled background of that base name (Levels folders) and shows
    // the blank slot in every cell; called once. A background that cannot be
    // opened leaves every cell blank.
    void Initialize(std::string const& name);
    // Follows m_Position: call after setting it.
    void Update();
    // Draws the grid under the caller's 2D projection (one unit per virtual
    // pixel, y down), depth test off and blending on. Only while visible.
    void Draw();

    std::uint16_t GetTileSize() const { return m_uTileSize; }
    std::uint16_t GetGridColumns() const { return m_uGridColumns; }
    std::uint16_t GetGridRows() const { return m_uGridRows; }
    std::uint16_t GetCellCount() const { return m_uCellCount; }
    std::uint16_t GetTextureWidth() const { return m_uTextureWidth; }
    std::uint16_t GetTextureHeight() const { return m_uTextureHeight; }
    std::uint16_t GetSlotCount() const { return m_uSlotCount; }
    PRect const& GetResidentRegion() const { return m_ResidentRegion; }
    Vector2 const& GetDrawOffset() const { return m_DrawOffset; }
    // The slot cell (column, row) of the grid shows.
    TileCacheEntry const* GetCell(std::uint32_t column, std::uint32_t row) const;
    TileCacheEntry const* GetBlankSlot() const { return m_pBlankSlot; }
    std::list<TileCacheEntry*> const& GetFreeSlots() const { return m_FreeSlots; }
    std::map<std::uint32_t, TileCacheEntry*> const& GetResidentTiles() const { return m_ResidentTiles; }
    TileResourceFile const& GetTileFile() const { return m_TileFile; }
    GLTexture const& GetMasterTexture() const { return m_MasterTexture; }

    Fixed m_Depth;         // z of the drawn grid; 0
    // Never read here: the owner keeps its parallax factor in it and scales
    // the position by it. 1.0.
    Fixed m_ScrollFactor;
    // Picture pixel shown at the screen's top-left corner; set before each Update.
    Vector2 m_Position;

private:
    void CreateBuffers();
    void DestroyBuffers();
    void UpdateTexcoordBuffer();
    void CalculateFractional();
    // The slot for picture tile (x, y), its count raised; the tile is unpacked
    // and uploaded only when its key is not resident.
    TileCacheEntry* LoadTile(std::int32_t x, std::int32_t y);
    // Gives back the reference of picture tile (x, y), whose cell (resident
    // region of this moment) still shows its slot.
    void FreeTile(std::int32_t x, std::int32_t y);
    void LoadStrip(PRect const& rect);
    void UnloadStrip(PRect const& rect);
    void ShiftRegion(PRect const& rect, Point const& shift);
    void WorldTileToScreenTile(Point const& world, Point& screen) const;
    void WorldTileToScreenTile(PRect const& world, PRect& screen) const;
    bool IsOutsidePicture(std::int32_t x, std::int32_t y) const;
    // The tile's data offset, or one key shared by every empty tile.
    std::uint32_t KeyOfTile(std::uint16_t x, std::uint16_t y) const;
    TileCacheEntry*& CellOfTile(std::int32_t x, std::int32_t y);
    // Whole pixel of a position component and the tile column or row it
    // starts the region from.
    std::int32_t TileOfPosition(Fixed position) const;
    void DebugRenderMasterTexture();
    void DebugRenderTileKeys();
    void PrintScreenTilesMap();

    std::uint16_t m_uTileSize;        // pixels: drawn cell size and scrolling
    std::uint16_t m_uGridColumns;
    std::uint16_t m_uGridRows;
    std::uint16_t m_uCellCount;
    std::uint16_t m_uIndexCount;      // 6 per cell
    std::uint16_t m_uTileTexels;      // texels: slot size and upload size
    std::uint16_t m_uTextureWidth;
    std::uint16_t m_uTextureHeight;
    std::uint16_t m_uSlotsAcross;
    std::uint16_t m_uSlotsDown;
    std::uint16_t m_uSlotCount;
    std::uint16_t m_uVertexCount;     // 4 per cell
    std::uint16_t m_uTexcoordCount;   // 4 per cell
    GLTexture m_MasterTexture;
    Vector2 m_DrawOffset;             // whole pixels, 0 or negative
    std::vector<Fixed> m_Texcoords;   // u, v per vertex
    PRect m_ResidentRegion;           // always grid columns x grid rows tiles
    TileResourceFile m_TileFile;
    std::map<std::uint32_t, TileCacheEntry*> m_ResidentTiles;
    std::list<TileCacheEntry*> m_FreeSlots;  // first in, first out
    GLBuffer m_TexcoordBuffer;
    std::vector<TileCacheEntry> m_Slots;
    std::vector<TileCacheEntry*> m_Grid;     // row by row from the top
    TileCacheEntry* m_pBlankSlot;
    bool m_bShowMasterTexture;
    bool m_bShowTileKeys;
    bool m_bVisible;
    std::unique_ptr<GLBuffer> m_pIndexBuffer;
    std::unique_ptr<GLBuffer> m_pVertexBuffer;
    // One unpacked tile; at least 2048 bytes, more for tiles above 32 texels.
    std::vector<unsigned char> m_UnpackBuffer;
};

}  // namespace ka
