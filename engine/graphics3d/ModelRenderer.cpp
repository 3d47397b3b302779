/*
 * Files every sub-mesh of model instances, the skybox and world tiles into a RenderBatch keyed by
 * its material's key, and draws batch by batch. AddModel, AddWorldTile and SetSkyBox register the
 * materials (one batch per key, made on first use), re-sort the batch order and Bind the
 * sub-meshes into the batch's model, skybox or tile list. The Remove calls undo this, unbinding
 * before they release materials. Each frame, Update moves the skybox, culls and advances the
 * instances. Draw then marks which items are enabled, sets the fixed-function GL state, draws the
 * skybox without depth writes, then every used batch, and finally resets that state.
 */
#include "engine/graphics3d/ModelRenderer.h"

#include "engine/graphics3d/Box.h"
#include "engine/graphics3d/Camera3D.h"
#include "engine/graphics3d/DirectionalLight.h"
#include "engine/graphics3d/FrameTupple.h"
#include "engine/graphics3d/Frustum.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/ModelFile.h"
#include "engine/graphics3d/ModelInstance.h"
#include "engine/graphics3d/ModelMesh.h"
#include "engine/graphics3d/ModelSubMesh.h"
#include "engine/graphics3d/RenderFunction.h"
#include "engine/graphics3d/Tile.h"
#include "engine/graphics3d/TileSubMesh.h"
#include "engine/graphics3d/World.h"
#include "engine/graphics3d/WorldTileInstance.h"

#include <GLES/gl.h>

namespace ka {

namespace {

// One in 16.16 fixed point, the format GL_FIXED values use.
constexpr GLfixed kOne = 0x10000;
constexpr GLfixed kAmbient = 0xe666;       // 0.9
constexpr GLfixed kLightDiffuse = 0xfd70;  // 0.99
constexpr GLfixed kAlphaReference = 0x28f;  // 0.01

// Kept for the program's life once the first Draw makes it.
std::unique_ptr<DirectionalLight>& DefaultLight()
{
    // A function-local static, so every renderer shares this one light.
    static std::unique_ptr<DirectionalLight> s_light;
    return s_light;
}

void SetAlphaTest(Material const* material)
{
    if (material != nullptr && material->m_bAlphaTest) {
        glEnable(GL_ALPHA_TEST);
        // Fragments pass only when their alpha is above the reference, so nearly transparent
        // texels are dropped instead of blended.
        glAlphaFuncx(GL_GREATER, kAlphaReference);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
}

void Switch(GLenum capability, bool on)
{
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

}  // namespace

// The scratch buffer of kScratchSize bytes is handed to each render function's Begin on every
// Draw.
ModelRenderer::ModelRenderer()
    : m_pCamera(nullptr),
      m_bRenderAxes(false),
      m_bRenderBoundingBoxes(false),
      m_bLighting(true),
      m_bFaceCulling(true),
      m_bDepthTest(true),
      m_bSmoothShading(true),
      m_pSkyBox(nullptr),
      m_pScratch(new unsigned char[kScratchSize])
{
}

ModelRenderer::~ModelRenderer() = default;

DirectionalLight const* ModelRenderer::GetDefaultLight()
{
    return DefaultLight().get();
}

void ModelRenderer::SortBatches()
{
    // The sort is stable, so batches of equal priority keep the order in which they were
    // registered.
    m_BatchOrder.sort(SortByPriority);  // std::list::sort is a stable merge sort
}

RenderBatch* ModelRenderer::RegisterMaterial(Material* material)
{
    // Materials that share a key share one batch. The batch goes only once RemoveMaterial has left
    // its material list empty.
    auto const found = m_Batches.find(material->m_uKey);
    if (found != m_Batches.end()) {
        found->second->m_MaterialInstance.AddMaterial(material);
        return found->second.get();
    }
    std::unique_ptr<RenderBatch> batch(new RenderBatch());
    batch->m_MaterialInstance.AddMaterial(material);
    // The render function is chosen once, when the key's first material makes the batch. Later
    // materials with the same key reuse it.
    batch->m_pRenderFunction = m_RenderFunctions.DetermineRenderFunction(&batch->m_MaterialInstance);
    RenderBatch* const made = batch.get();
    // The map owns the batch, while m_BatchOrder holds only the raw pointer. Callers sort
    // m_BatchOrder after registering.
    m_Batches[material->m_uKey] = std::move(batch);
    m_BatchOrder.push_back(made);
    return made;
}

void ModelRenderer::UnRegisterMaterial(Material* material)
{
    auto const found = m_Batches.find(material->m_uKey);
    if (found == m_Batches.end()) {
        return;
    }
    RenderBatch* const batch = found->second.get();
    batch->m_MaterialInstance.RemoveMaterial(material);
    if (!batch->m_MaterialInstance.GetMaterials().empty()) {
        return;
    }
    // The batch leaves the draw order before the map entry destroys it, so m_BatchOrder never
    // points at a freed batch.
    m_BatchOrder.remove(batch);
    m_Batches.erase(found);
}

RenderBatch* ModelRenderer::GetRenderBatch(std::uint32_t key) const
{
    auto const found = m_Batches.find(key);
    return found != m_Batches.end() ? found->second.get() : nullptr;
}

RenderBatch* ModelRenderer::GetMaterialInstance(std::uint32_t nameHash) const
{
    // Walks the map in ascending key order and returns the first match. It returns null when no
    // batch's current material has the hash.
    for (auto const& entry : m_Batches) {
        Material const* const material = entry.second->m_MaterialInstance.GetCurrentMaterial();
        if (material != nullptr && material->m_uNameHash == nameHash) {
            return entry.second.get();
        }
    }
    return nullptr;
}

void ModelRenderer::AddModel(ModelInstance* instance)
{
    ModelFile* const model = instance->GetModel();
    // Each model material adds a holder to its batch, balanced by RemoveModel. The sort then
    // places any new batches by priority before Bind files the sub-meshes.
    for (std::uint32_t i = 0; i < model->GetMaterialCount(); ++i) {
        RegisterMaterial(model->GetMaterial(i));
    }
    SortBatches();
    // The cast selects the ModelInstance listener base, because the renderer listens to two event
    // source types.
    instance->AddListener(static_cast<EventListener<ModelInstance>*>(this));
    m_Models.push_back(instance);
    Bind(instance, false);
}

void ModelRenderer::RemoveModel(ModelInstance* instance)
{
    // UnBind runs first, while the batches still exist, because UnRegisterMaterial may destroy a
    // batch whose lists still name this instance.
    UnBind(instance, false);
    ModelFile* const model = instance->GetModel();
    for (std::uint32_t i = 0; i < model->GetMaterialCount(); ++i) {
        UnRegisterMaterial(model->GetMaterial(i));
    }
    m_Models.remove(instance);
    instance->RemoveListener(static_cast<EventListener<ModelInstance>*>(this));
}

void ModelRenderer::AddWorldTile(WorldTileInstance* tile)
{
    World* const world = tile->GetWorld();
    // A tile without a world registers nothing, since the world is checked on every step of the
    // loop.
    for (std::uint32_t i = 0; world != nullptr && i < world->GetMaterialCount(); ++i) {
        RegisterMaterial(world->GetMaterial(i));
    }
    SortBatches();
    tile->AddListener(static_cast<EventListener<WorldTileInstance>*>(this));
    m_Tiles.push_back(tile);
    Bind(tile);
}

void ModelRenderer::RemoveWorldTile(WorldTileInstance* tile)
{
    // Unbinding before unregistering keeps the tile's items from being looked up in batches that
    // may already be gone.
    UnBind(tile);
    World* const world = tile->GetWorld();
    for (std::uint32_t i = 0; world != nullptr && i < world->GetMaterialCount(); ++i) {
        UnRegisterMaterial(world->GetMaterial(i));
    }
    m_Tiles.remove(tile);
    tile->RemoveListener(static_cast<EventListener<WorldTileInstance>*>(this));
}

void ModelRenderer::SetSkyBox(ModelInstance* instance)
{
    // The skybox is filed in the skybox lists, drawn first without depth
    // writes, and taken out of the same lists.
    if (m_pSkyBox != nullptr) {
        // The old skybox leaves the skybox lists, not the model lists, before its materials are
        // released.
        UnBind(m_pSkyBox, true);
        ModelFile* const model = m_pSkyBox->GetModel();
        for (std::uint32_t i = 0; i < model->GetMaterialCount(); ++i) {
            UnRegisterMaterial(model->GetMaterial(i));
        }
    }
    m_pSkyBox = instance;
    // With null, the skybox is cleared: the old one is already unbound and its materials released.
    if (instance == nullptr) {
        return;
    }
    ModelFile* const model = instance->GetModel();
    for (std::uint32_t i = 0; i < model->GetMaterialCount(); ++i) {
        RegisterMaterial(model->GetMaterial(i));
    }
    SortBatches();
    Bind(instance, true);
}

RenderBatch* ModelRenderer::BatchOfSubMesh(ModelInstance const& instance, std::uint32_t materialIndex) const
{
    // The model's own records: an override does not move a sub-mesh.
    ModelFile const* const model = instance.GetModel();
    // A sub-mesh whose material index is past the model's materials gets no batch, and Bind and
    // UnBind skip it.
    if (materialIndex >= model->GetMaterialCount()) {
        return nullptr;
    }
    return GetRenderBatch(model->GetMaterial(materialIndex)->m_uKey);
}

void ModelRenderer::Bind(ModelInstance* instance, bool skybox)
{
    ModelFile const* const model = instance->GetModel();
    // Each sub-mesh becomes one item naming its instance and mesh index, enabled until
    // CalculateBatchUsage decides otherwise. An instance with three sub-meshes in one batch adds
    // three items to that list.
    for (std::uint32_t m = 0; m < model->GetMeshCount(); ++m) {
        ModelMesh const* const mesh = model->GetMesh(m);
        for (std::uint32_t s = 0; s < mesh->m_uSubMeshCount; ++s) {
            ModelSubMesh const* const subMesh = &mesh->m_pSubMeshes[s];
            RenderBatch* const batch = BatchOfSubMesh(*instance, subMesh->m_uMaterialIndex);
            if (batch == nullptr) {
                continue;
            }
            (skybox ? batch->m_SkyboxList : batch->m_ModelList).push_back({subMesh, instance, m, true});
        }
    }
}

void ModelRenderer::UnBind(ModelInstance* instance, bool skybox)
{
    ModelFile const* const model = instance->GetModel();
    for (std::uint32_t m = 0; m < model->GetMeshCount(); ++m) {
        ModelMesh const* const mesh = model->GetMesh(m);
        for (std::uint32_t s = 0; s < mesh->m_uSubMeshCount; ++s) {
            RenderBatch* const batch = BatchOfSubMesh(*instance, mesh->m_pSubMeshes[s].m_uMaterialIndex);
            if (batch == nullptr) {
                continue;
            }
            (skybox ? batch->m_SkyboxList : batch->m_ModelList)
                .remove_if([instance](ModelSubMeshInstance const& item) { return item.m_pInstance == instance; });
        }
    }
}

void ModelRenderer::Bind(WorldTileInstance* tile)
{
    World* const world = tile->GetWorld();
    Tile const* const record = tile->GetTile();
    // A tile with no world or no tile record files nothing, which matches the early return in
    // UnBind.
    if (world == nullptr || record == nullptr) {
        return;
    }
    for (std::uint32_t s = 0; s < record->m_uSubMeshCount; ++s) {
        TileSubMesh const* const subMesh = &record->m_pSubMeshes[s];
        if (subMesh->m_uMaterialIndex >= world->GetMaterialCount()) {
            continue;
        }
        RenderBatch* const batch = GetRenderBatch(world->GetMaterial(subMesh->m_uMaterialIndex)->m_uKey);
        if (batch != nullptr) {
            batch->m_TileList.push_back({subMesh, tile, true});
        }
    }
}

void ModelRenderer::UnBind(WorldTileInstance* tile)
{
    World* const world = tile->GetWorld();
    Tile const* const record = tile->GetTile();
    if (world == nullptr || record == nullptr) {
        return;
    }
    for (std::uint32_t s = 0; s < record->m_uSubMeshCount; ++s) {
        std::uint32_t const index = record->m_pSubMeshes[s].m_uMaterialIndex;
        // Mirrors the index check in Bind, so an out-of-range material index is skipped instead of
        // indexing past the world's materials.
        RenderBatch* const batch =
            index < world->GetMaterialCount() ? GetRenderBatch(world->GetMaterial(index)->m_uKey) : nullptr;
        if (batch != nullptr) {
            batch->m_TileList.remove_if([tile](TileSubMeshInstance const& item) { return item.m_pTile == tile; });
        }
    }
}

void ModelRenderer::OnEventOccurred(ModelInstance* instance, EventData const* event)
{
    // Only material overrides matter here; sequence events of types 0 and 1 are ignored. Unbinding
    // and then binding rebuilds the instance's items, appending them at the back of each model
    // list.
    if (event != nullptr && event->m_uType == ModelInstance::kEventMaterialChanged) {
        UnBind(instance, false);
        Bind(instance, false);
    }
}

void ModelRenderer::OnEventOccurred(WorldTileInstance* tile, EventData const* event)
{
    if (event != nullptr && event->m_uType == WorldTileInstance::kEventMaterialChanged) {
        UnBind(tile);
        Bind(tile);
    }
}

void ModelRenderer::Update(std::uint32_t deltaMs)
{
    // The skybox follows the camera's position so that it always surrounds the viewer.
    if (m_pSkyBox != nullptr && m_pCamera != nullptr) {
        m_pSkyBox->SetPosition(m_pCamera->GetTransform().GetPosition());
    }
    // Culling runs before the instances advance, so it uses their bounding radius from before this
    // frame's Update.
    PerformCulling();
    for (ModelInstance* instance : m_Models) {
        instance->Update(deltaMs);
    }
}

void ModelRenderer::PerformCulling()
{
    // Without a camera nothing is culled.
    if (m_pCamera == nullptr) {
        for (WorldTileInstance* tile : m_Tiles) {
            tile->SetCulled(false);
        }
        for (ModelInstance* instance : m_Models) {
            instance->SetCulled(false);
        }
        return;
    }
    Frustum const& frustum = m_pCamera->GetFrustum();
    for (WorldTileInstance* tile : m_Tiles) {
        // A tile is tested by its axis-aligned box, and an instance by a sphere at its position
        // with its bounding radius.
        tile->SetCulled(!frustum.ContainsAxisAlignedBox(tile->GetBoundsBox()));
    }
    for (ModelInstance* instance : m_Models) {
        instance->SetCulled(!frustum.ContainsSphere(instance->GetPosition(), instance->GetBoundingRadius()));
    }
}

void ModelRenderer::CalculateBatchUsage()
{
    // A batch counts as used when any of its model or tile items is enabled, and Draw skips unused
    // batches. Skybox items are not judged here, so they keep the flag Bind gave them.
    for (RenderBatch* batch : m_BatchOrder) {
        batch->m_bUsed = false;
        for (ModelSubMeshInstance& item : batch->m_ModelList) {
            ModelInstance const& instance = *item.m_pInstance;
            FrameTupple const& pose = instance.GetMainPose();
            // A model item needs its instance unculled and visible, its mesh visible, and render
            // data for the mesh in the main pose. When the pose has a second key frame, that frame
            // needs render data too.
            item.m_bEnabled = !instance.GetCulled() && instance.GetVisible() && instance.IsMeshVisible(item.m_uMesh) &&
                              GetMeshRenderData(&pose, true, item.m_uMesh) != nullptr &&
                              (pose.m_pSecond == nullptr || GetMeshRenderData(&pose, false, item.m_uMesh) != nullptr);
            batch->m_bUsed = batch->m_bUsed || item.m_bEnabled;
        }
        for (TileSubMeshInstance& item : batch->m_TileList) {
            item.m_bEnabled = !item.m_pTile->GetCulled() && item.m_pTile->GetVisible();
            batch->m_bUsed = batch->m_bUsed || item.m_bEnabled;
        }
    }
}

void ModelRenderer::DrawModelItem(RenderBatch& batch, ModelSubMeshInstance const& item)
{
    ModelInstance const& instance = *item.m_pInstance;
    // Each pose passes the mesh data of its two key frames and its own factor. The render function
    // mixes the two poses by the blend weight.
    FrameTupple const blendPose = instance.GetBlendPose();
    FrameTupple const mainPose = instance.GetMainPose();
    Fixed const blend = instance.GetBlendWeight();
    batch.m_pRenderFunction->Draw(&instance, item.m_pSubMesh, GetMeshRenderData(&blendPose, true, item.m_uMesh),
                                  GetMeshRenderData(&blendPose, false, item.m_uMesh), blendPose.m_Factor,
                                  GetMeshRenderData(&mainPose, true, item.m_uMesh),
                                  GetMeshRenderData(&mainPose, false, item.m_uMesh), mainPose.m_Factor, blend);
}

void ModelRenderer::Draw()
{
    // Item and batch flags are settled before any drawing starts.
    CalculateBatchUsage();
    Switch(GL_LIGHTING, m_bLighting);
    Switch(GL_CULL_FACE, m_bFaceCulling);
    Switch(GL_DEPTH_TEST, m_bDepthTest);
    glShadeModel(m_bSmoothShading ? GL_SMOOTH : GL_FLAT);
    GLfixed const ambient[4] = {kAmbient, kAmbient, kAmbient, kOne};
    glLightModelxv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModelx(GL_LIGHT_MODEL_TWO_SIDE, 0);

    std::unique_ptr<DirectionalLight>& light = DefaultLight();
    if (light == nullptr) {
        light.reset(new DirectionalLight(0));
    }
    if (m_bLighting) {
        // Diffuse colour and direction are rewritten on every lit frame, so other changes to the
        // shared light last only until the next Draw.
        for (int i = 0; i < 3; ++i) {
            light->m_Diffuse[i] = Fixed::FromRaw(kLightDiffuse);
        }
        light->m_Diffuse[3] = Fixed::FromRaw(kOne);
        light->m_Direction[0] = Fixed::FromRaw(-kOne / 2);
        light->m_Direction[1] = Fixed::FromRaw(0xcf1b);
        light->m_Direction[2] = Fixed::FromRaw(0x4f1b);
        light->Apply();
    }

    glMatrixMode(GL_MODELVIEW);
    // The model-view matrix is saved before any batch draws and restored after the last one.
    glPushMatrix();
    unsigned char* const scratch = m_pScratch.get();
    if (m_pSkyBox != nullptr) {
        // The skybox draws first with depth writes off, so later geometry draws over it wherever
        // it lies. It covers every batch with skybox items, whether or not m_bUsed is set.
        glDepthMask(GL_FALSE);
        for (RenderBatch* batch : m_BatchOrder) {
            if (batch->m_SkyboxList.empty() || batch->m_pRenderFunction == nullptr) {
                continue;
            }
            SetAlphaTest(batch->m_MaterialInstance.GetCurrentMaterial());
            batch->m_pRenderFunction->Begin(&batch->m_MaterialInstance, scratch, kScratchSize);
            for (ModelSubMeshInstance const& item : batch->m_SkyboxList) {
                if (item.m_bEnabled) {
                    DrawModelItem(*batch, item);
                }
            }
            batch->m_pRenderFunction->End();
        }
    }
    for (RenderBatch* batch : m_BatchOrder) {
        if (!batch->m_bUsed || batch->m_pRenderFunction == nullptr) {
            continue;
        }
        Material const* const material = batch->m_MaterialInstance.GetCurrentMaterial();
        // Blended materials leave the depth buffer untouched so that what lies behind them still
        // shows. Every other batch writes depth.
        glDepthMask(material != nullptr && material->m_bBlended ? GL_FALSE : GL_TRUE);
        SetAlphaTest(material);
        batch->m_pRenderFunction->Begin(&batch->m_MaterialInstance, scratch, kScratchSize);
        for (TileSubMeshInstance const& item : batch->m_TileList) {
            unsigned char const* const block = item.m_pTile->GetVertexBlock();
            // Tile items draw from the tile's vertex block at the sub-mesh's offset, and a tile
            // without a block is skipped.
            if (item.m_bEnabled && block != nullptr) {
                batch->m_pRenderFunction->Draw(item.m_pTile, item.m_pSubMesh, block + item.m_pSubMesh->m_uVertexOffset);
            }
        }
        for (ModelSubMeshInstance const& item : batch->m_ModelList) {
            if (item.m_bEnabled) {
                DrawModelItem(*batch, item);
            }
        }
        batch->m_pRenderFunction->End();
    }
    glPopMatrix();
    // Whatever the flags were, this leaves GL with flat shading and depth writes on, and with
    // depth test, face culling, lighting, alpha test and vertex arrays off.
    glShadeModel(GL_FLAT);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisableClientState(GL_VERTEX_ARRAY);

    // The debug overlays draw after the reset, so batch state does not affect them.
    if (m_bRenderAxes) {
        RenderAxes();
    }
    if (m_bRenderBoundingBoxes) {
        RenderBoundingBoxes();
    }
}

void ModelRenderer::RenderBoundingBox(Box const& box, Vector3 const& colour)
{
    // Twelve edges, each given as a pair of indices into the box's eight corners.
    static GLubyte const kEdges[24] = {0, 1, 0, 2, 2, 3, 1, 3, 4, 5, 4, 6, 6, 7, 5, 7, 0, 4, 2, 6, 1, 5, 3, 7};
    GLfixed corners[8 * 3];
    for (int i = 0; i < 8; ++i) {
        // GetRaw passes the fixed-point values through unconverted, which is what GL_FIXED
        // expects.
        corners[3 * i] = box.m_Corners[i].x.GetRaw();
        corners[3 * i + 1] = box.m_Corners[i].y.GetRaw();
        corners[3 * i + 2] = box.m_Corners[i].z.GetRaw();
    }
    glVertexPointer(3, GL_FIXED, 0, corners);
    glLineWidthx(kOne);
    glColor4x(colour.x.GetRaw(), colour.y.GetRaw(), colour.z.GetRaw(), kOne);
    glDrawElements(GL_LINES, 24, GL_UNSIGNED_BYTE, kEdges);
}

void ModelRenderer::RenderBoundingBoxes() const
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    Vector3 const red(Fixed(1), Fixed(0), Fixed(0));
    Vector3 const green(Fixed(0), Fixed(1), Fixed(0));
    for (WorldTileInstance const* tile : m_Tiles) {
        RenderBoundingBox(tile->GetBoundsBox(), red);
    }
    for (ModelInstance const* instance : m_Models) {
        for (std::uint32_t m = 0; m < instance->GetModel()->GetMeshCount(); ++m) {
            // A mesh's volume is in the instance's local frame, so only the position is added and
            // rotation is not applied. A mesh without pose data gives a zero-sized box at the
            // position.
            Volume volume = {};
            instance->GetMeshBoundingVolumeForCurrentPose(static_cast<int>(m), volume);
            Vector3 const& at = instance->GetPosition();
            Box const box(volume.m_Min + at, volume.m_Max + at);
            RenderBoundingBox(box, green);
        }
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

void ModelRenderer::RenderAxes() const
{
    static GLubyte const kLine[2] = {0, 1};
    glEnableClientState(GL_VERTEX_ARRAY);
    // Each axis is a unit line from the origin in the current model-view frame, coloured red for
    // x, green for y and blue for z.
    glLineWidthx(2 * kOne);
    for (int axis = 0; axis < 3; ++axis) {
        GLfixed points[6] = {0, 0, 0, 0, 0, 0};
        points[3 + axis] = kOne;
        glVertexPointer(3, GL_FIXED, 0, points);
        glColor4x(axis == 0 ? kOne : 0, axis == 1 ? kOne : 0, axis == 2 ? kOne : 0, kOne);
        glDrawElements(GL_LINES, 2, GL_UNSIGNED_BYTE, kLine);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace ka
