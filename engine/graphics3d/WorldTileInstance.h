// One cell of a loaded world as the renderer sees it: the tile's record, its
// grid position, the cell and bounds boxes, the tile's vertex block while
// loaded, culled and visible flags, and per-material overrides. Overrides go
// to the listeners (the renderer) as MaterialOverrideEvent, type 0.
// Owned by its World; main thread only.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/graphics3d/Box.h"

#include <cstdint>
#include <memory>

namespace ka {

class World;
struct Material;
struct Tile;

class WorldTileInstance : public EventSource<WorldTileInstance> {
public:
    enum EventType : std::uint32_t {
        kEventMaterialChanged = 0,  // MaterialOverrideEvent
    };

    // No world, no tile, x and z 65535, zero boxes, unloaded, not culled, visible.
    WorldTileInstance();
    ~WorldTileInstance();
    WorldTileInstance(WorldTileInstance const&) = delete;
    WorldTileInstance& operator=(WorldTileInstance const&) = delete;

    // Places the instance on tile (x, y, z) of world: no overrides, the cell
    // box from the grid and the bounds box from the tile record.
    void Initialize(World* world, Tile const* tile, std::uint16_t x, std::uint16_t y, std::uint16_t z);

    // The override of material index, else the world's material; null for
    // an index past the world's materials.
    Material const* GetMaterial(std::uint32_t index) const;
    // Sets the override of index (null removes it) and tells every listener
    // once, even when nothing changes. Ignored for an index out of range.
    void SetMaterialOverride(std::uint32_t index, Material const* material);

    World* GetWorld() const { return m_pWorld; }
    Tile const* GetTile() const { return m_pTile; }
    std::uint16_t GetX() const { return m_uX; }
    std::uint16_t GetY() const { return m_uY; }
    std::uint16_t GetZ() const { return m_uZ; }
    // The grid cell, in 16.16 world units.
    Box const& GetCellBox() const { return m_CellBox; }
    // The tile record's bounds.
    Box const& GetBoundsBox() const { return m_BoundsBox; }
    // The tile's chunk of the ".render" file while loaded, else null.
    unsigned char const* GetVertexBlock() const { return m_pVertexBlock; }
    bool IsLoaded() const { return m_bLoaded; }
    bool GetCulled() const { return m_bCulled; }
    void SetCulled(bool culled) { m_bCulled = culled; }
    bool GetVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }

    // The world's: a block brought in (loaded) or given back (null: unloaded).
    void SetVertexBlock(unsigned char const* block);

private:
    World* m_pWorld;
    Tile const* m_pTile;
    std::uint16_t m_uX;
    std::uint16_t m_uY;
    std::uint16_t m_uZ;
    // One per world material, made by the first override: a large damaged
    // world does not cost tiles x materials pointers up front.
    std::unique_ptr<Material const*[]> m_ppOverrides;
    std::uint32_t m_uMaterialCount;
    Box m_CellBox;
    Box m_BoundsBox;
    unsigned char const* m_pVertexBlock;
    bool m_bLoaded;
    bool m_bCulled;
    bool m_bVisible;
};

}  // namespace ka
