// What the model renderer draws with one material key: the material instance
// of every record of that key in use, the render function chosen for it when
// the batch was made, and the sub-meshes filed under it.
#pragma once

#include "engine/graphics3d/MaterialInstance.h"

#include <cstdint>
#include <list>

namespace ka {

class ModelInstance;
class RenderFunction;
class WorldTileInstance;
struct ModelSubMesh;
struct TileSubMesh;

struct ModelSubMeshInstance {
    ModelSubMesh const* m_pSubMesh;
    ModelInstance* m_pInstance;
    std::uint32_t m_uMesh;  // the mesh that holds the sub-mesh
    bool m_bEnabled;
};

struct TileSubMeshInstance {
    TileSubMesh const* m_pSubMesh;
    WorldTileInstance* m_pTile;
    bool m_bEnabled;
};

struct RenderBatch {
    MaterialInstance m_MaterialInstance;
    RenderFunction* m_pRenderFunction = nullptr;
    // Each in order of binding.
    std::list<ModelSubMeshInstance> m_SkyboxList;
    std::list<ModelSubMeshInstance> m_ModelList;
    std::list<TileSubMeshInstance> m_TileList;
    bool m_bUsed = true;  // an item of the model or tile list is drawn this frame
};

// True when a draws before b: lower priority, then lower texture name, then
// lower material key.
bool SortByPriority(RenderBatch const* a, RenderBatch const* b);

}  // namespace ka
