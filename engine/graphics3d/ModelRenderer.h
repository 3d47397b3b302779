// Draws model instances, an optional skybox and world tiles. Every sub-mesh is
// filed into the batch of its material key, so that each material's state is
// set once per frame; batches draw in priority order (opaque, alpha-tested,
// blended), each through the render function that suits its material.
// Instances and tiles are culled against the camera's frustum. One default
// directional light, made on the first Draw, lights the scene.
//
// The owner adds and removes instances and tiles (removing every one before
// the renderer goes), sets the camera and the flags, and calls Update then
// Draw each frame with the projection and view set. Main thread, GL current.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Vector3.h"
#include "engine/graphics3d/RenderBatch.h"
#include "engine/graphics3d/RenderFunctionTable.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>

namespace ka {

struct Box;
class Camera3D;
class DirectionalLight;
class ModelInstance;
class WorldTileInstance;
struct Material;

class ModelRenderer : public EventListener<ModelInstance>, public EventListener<WorldTileInstance>, public NoCopy {
public:
    static constexpr std::uint32_t kScratchSize = 4096;

    ModelRenderer();
    ~ModelRenderer() override;

    // Registers the model's materials and files its sub-meshes; the renderer
    // listens to the instance for material overrides.
    void AddModel(ModelInstance* instance);
    void RemoveModel(ModelInstance* instance);
    void AddWorldTile(WorldTileInstance* tile);
    void RemoveWorldTile(WorldTileInstance* tile);
    // Replaces the skybox (null: none). The skybox is drawn first, without
    // depth writes; its owner plays it.
    void SetSkyBox(ModelInstance* instance);
    ModelInstance* GetSkyBox() const { return m_pSkyBox; }

    // The batch of material's key, made if needed, with one more holder.
    RenderBatch* RegisterMaterial(Material* material);
    // One holder less; the batch goes with its last holder.
    void UnRegisterMaterial(Material* material);
    RenderBatch* GetRenderBatch(std::uint32_t key) const;
    // The first batch in key order whose current material has that name hash.
    RenderBatch* GetMaterialInstance(std::uint32_t nameHash) const;

    void Bind(ModelInstance* instance, bool skybox);
    void UnBind(ModelInstance* instance, bool skybox);
    void Bind(WorldTileInstance* tile);
    void UnBind(WorldTileInstance* tile);

    // Material overrides re-file the instance or tile.
    void OnEventOccurred(ModelInstance* instance, EventData const* event) override;
    void OnEventOccurred(WorldTileInstance* tile, EventData const* event) override;

    // Moves the skybox to the camera, culls, and advances every instance.
    void Update(std::uint32_t deltaMs);
    void Draw();
    void PerformCulling();
    void CalculateBatchUsage();

    void RenderAxes() const;
    void RenderBoundingBoxes() const;
    static void RenderBoundingBox(Box const& box, Vector3 const& colour);

    // The default light, null before the first Draw.
    static DirectionalLight const* GetDefaultLight();

    std::list<RenderBatch*> const& GetBatchOrder() const { return m_BatchOrder; }
    std::list<ModelInstance*> const& GetModels() const { return m_Models; }
    RenderFunctionTable const& GetRenderFunctions() const { return m_RenderFunctions; }
    unsigned char const* GetScratchBuffer() const { return m_pScratch.get(); }

    // Plain settings of the owner.
    Camera3D* m_pCamera;
    bool m_bRenderAxes;
    bool m_bRenderBoundingBoxes;
    bool m_bLighting;
    bool m_bFaceCulling;
    bool m_bDepthTest;
    bool m_bSmoothShading;

private:
    void SortBatches();
    void DrawModelItem(RenderBatch& batch, ModelSubMeshInstance const& item);
    // Files (bind) or takes out the instance's sub-meshes in the chosen list.
    RenderBatch* BatchOfSubMesh(ModelInstance const& instance, std::uint32_t materialIndex) const;

    RenderFunctionTable m_RenderFunctions;
    ModelInstance* m_pSkyBox;
    std::list<ModelInstance*> m_Models;
    std::list<WorldTileInstance*> m_Tiles;
    std::map<std::uint32_t, std::unique_ptr<RenderBatch>> m_Batches;
    std::list<RenderBatch*> m_BatchOrder;
    std::unique_ptr<unsigned char[]> m_pScratch;
};

}  // namespace ka
