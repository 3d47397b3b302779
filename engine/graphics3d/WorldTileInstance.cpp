/*
 * Places one world grid cell for the renderer. Initialize derives the cell box from the world
 * header and the bounds box from the tile record. Material lookups try a lazily made override
 * table first and fall back to the world's own materials, and every override change goes out to
 * listeners as an event. The World calls SetVertexBlock as tile blocks come in and go out.
 */
#include "engine/graphics3d/WorldTileInstance.h"

#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/MaterialOverrideEvent.h"
#include "engine/graphics3d/Tile.h"
#include "engine/graphics3d/World.h"
#include "engine/graphics3d/WorldFileHeader.h"

namespace ka {

namespace {

// (index + origin) x size whole units, in 32-bit arithmetic that wraps, as 16.16.
Fixed CellEdge(std::uint32_t index, std::int32_t origin, std::int32_t size)
{
    // Unsigned arithmetic lets a negative origin wrap as intended: index 2, origin -1 and size 64
    // give 1 x 64 = 64 units, shifted to 64.0 in 16.16. Bits above the low 16 of the unit count
    // are lost by the shift.
    std::uint32_t const units = (index + static_cast<std::uint32_t>(origin)) * static_cast<std::uint32_t>(size);
    return Fixed::FromRaw(static_cast<Fixed::RawType>(units << 16));
}

Fixed Units(std::int32_t size)
{
    return Fixed::FromRaw(static_cast<Fixed::RawType>(static_cast<std::uint32_t>(size) << 16));
}

}  // namespace

WorldTileInstance::WorldTileInstance()
    : m_pWorld(nullptr),
      m_pTile(nullptr),
      m_uX(65535),
      m_uY(0),
      m_uZ(65535),
      m_ppOverrides(),
      m_uMaterialCount(0),
      m_CellBox(),
      m_BoundsBox(),
      m_pVertexBlock(nullptr),
      m_bLoaded(false),
      m_bCulled(false),
      m_bVisible(true)
{
}

WorldTileInstance::~WorldTileInstance() = default;

void WorldTileInstance::Initialize(World* world, Tile const* tile, std::uint16_t x, std::uint16_t y, std::uint16_t z)
{
    m_pWorld = world;
    m_pTile = tile;
    m_uX = x;
    m_uY = y;
    m_uZ = z;
    m_uMaterialCount = world != nullptr ? world->GetMaterialCount() : 0;
    // Reinitialising drops earlier overrides without telling listeners, so the table is always
    // sized by the material count just taken.
    m_ppOverrides.reset();
    if (world != nullptr) {
        WorldFileHeader const& s = world->GetHeader();
        Vector3 const minimum(CellEdge(x, s.m_iOrigin[0], s.m_iTileSize[0]),
                              CellEdge(y, s.m_iOrigin[1], s.m_iTileSize[1]),
                              CellEdge(z, s.m_iOrigin[2], s.m_iTileSize[2]));
        Vector3 const size(Units(s.m_iTileSize[0]), Units(s.m_iTileSize[1]), Units(s.m_iTileSize[2]));
        m_CellBox.Set(minimum, minimum + size);
    }
    if (tile != nullptr) {
        m_BoundsBox.Set(tile->m_BoundsMin, tile->m_BoundsMax);
    }
}

Material const* WorldTileInstance::GetMaterial(std::uint32_t index) const
{
    // This check also covers a null world, because Initialize sets the count to 0 in that case.
    if (index >= m_uMaterialCount) {
        return nullptr;
    }
    Material const* const override = m_ppOverrides != nullptr ? m_ppOverrides[index] : nullptr;
    return override != nullptr ? override : m_pWorld->GetMaterial(index);
}

void WorldTileInstance::SetMaterialOverride(std::uint32_t index, Material const* material)
{
    if (index >= m_uMaterialCount) {
        return;
    }
    MaterialOverrideEvent event;
    event.m_uType = kEventMaterialChanged;
    event.m_uData = 0;
    event.m_uIndex = index;
    // Before is the effective material, which is the world's own when no override was set.
    event.m_pBefore = GetMaterial(index);
    event.m_pAfter = material;
    if (m_ppOverrides == nullptr) {
        // The value-initialised array starts all null, so indices never overridden still fall back
        // to the world's material.
        m_ppOverrides.reset(new Material const*[m_uMaterialCount]());
    }
    m_ppOverrides[index] = material;
    // Fired after the store, so a listener that calls GetMaterial sees the new material.
    FireEvent(event);
}

void WorldTileInstance::SetVertexBlock(unsigned char const* block)
{
    m_pVertexBlock = block;
    m_bLoaded = block != nullptr;
}

}  // namespace ka
