/*
 * Tests ModelRenderer: batching of sub-meshes by material key, the order batches are drawn in,
 * culling against a camera, the GL calls made while drawing, skybox handling, material overrides,
 * and one headless pixel check. Each test writes square models through AddInstance and adds their
 * instances to m_Renderer. GL calls are recorded after g3test::StartRecording and read back
 * through CallLog, CallNames and DrawCounts. TearDown takes every model and the skybox out of the
 * renderer before the instances and models it points to are freed.
 */
#include "engine/graphics3d/ModelRenderer.h"

#include "engine/core/HashString.h"
#include "engine/graphics3d/Camera3D.h"
#include "engine/graphics3d/DirectionalLight.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/RenderBatch.h"
#include "tests/engine/graphics3d/RenderTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using g3test::GLCall;
using ka::Fixed;
using testsupport::ModelFixture;
using testsupport::ModelMaterialFixture;
using testsupport::Rgba;

std::uint32_t const kPlay = ka::HashString("Play");

// A square from (40, 40) to (120, 120) at z 0, one sub-mesh per material
// given, each with the whole square, and a one-key sequence "Play".
ModelFixture SquareModel(std::vector<ModelMaterialFixture> const& materials)
{
    ModelFixture model;
    model.materials = materials;
    testsupport::ModelMeshFixture mesh;
    for (std::uint32_t m = 0; m < materials.size(); ++m) {
        testsupport::ModelSubMeshFixture subMesh;
        subMesh.triangles = {{0, 1, 2, 0, 1, 2}, {0, 2, 3, 0, 2, 3}};
        subMesh.material = m;
        mesh.subMeshes.push_back(subMesh);
    }
    model.meshes = {mesh};
    testsupport::ModelMeshDataFixture data;
    data.scale = {0x10000, 0x10000, 0x10000};
    data.maximum = {120 << 16, 120 << 16, 0};
    data.minimum = {40 << 16, 40 << 16, 0};
    // Four values per vertex at a scale of 1.0 give the corners (40, 40), (120, 40), (120, 120)
    // and (40, 120); triangles 0-1-2 and 0-2-3 cover the square with six vertices, which is the
    // draw count of 6 expected below.
    data.vertices = {40, 40, 0, 0, 120, 40, 0, 0, 120, 120, 0, 0, 40, 120, 0, 0};
    // Four colour bytes for each of the four vertices, all 255.
    data.colours = std::vector<std::uint8_t>(16, 255);
    data.texCoords = {0, 0, 0x10000, 0, 0x10000, 0x10000, 0, 0x10000};
    model.keyFrames = {testsupport::ModelKeyFrameFixture{{data}, true}};
    testsupport::ModelSequenceFixture sequence;
    sequence.nameHash = kPlay;
    sequence.frameRate = 10 << 16;
    sequence.keys = {0};
    sequence.loop = true;
    model.sequences = {sequence};
    return model;
}

ModelMaterialFixture MaterialOf(std::uint32_t key, std::string const& texture = "")
{
    ModelMaterialFixture material;
    material.key = key;
    // The name hash is key times 100, so GetMaterialInstance(500) finds the batch of key 5.
    material.nameHash = key * 100;
    material.texture = texture;
    material.diffuse = {0x10000, 0x10000, 0x10000, 0x10000};
    material.textureTransform = {0, 0, 0, 0x10000, 0x10000};
    return material;
}

class ModelRendererTest : public g3test::RenderTest {
protected:
    // Loads another model file and an instance of it.
    ka::ModelInstance* AddInstance(ModelFixture const& fixture)
    {
        std::string const path = m_device.MakePath("Models/m" + std::to_string(m_Models.size()) + ".mmd");
        EXPECT_TRUE(testsupport::WriteFile(path, testsupport::WriteModelFile(fixture, false).bytes));
        m_Models.emplace_back(new ka::ModelFile(path, 0));
        EXPECT_TRUE(m_Models.back()->HasData());
        m_Instances.emplace_back(new ka::ModelInstance(m_Models.back().get()));
        return m_Instances.back().get();
    }
    void TearDown() override
    {
        // Iterates over a copy, since RemoveModel changes the renderer's list.
        for (ka::ModelInstance* instance : std::list<ka::ModelInstance*>(m_Renderer.GetModels())) {
            m_Renderer.RemoveModel(instance);
        }
        m_Renderer.SetSkyBox(nullptr);
        m_Instances.clear();
        m_Models.clear();
        RenderTest::TearDown();
    }
    // The keys of the batches in drawing order.
    std::vector<std::uint32_t> Order() const
    {
        std::vector<std::uint32_t> keys;
        for (ka::RenderBatch const* batch : m_Renderer.GetBatchOrder()) {
            keys.push_back(batch->m_MaterialInstance.GetCurrentMaterial()->m_uKey);
        }
        return keys;
    }
    static std::size_t Count(std::string const& name)
    {
        std::vector<std::string> const names = g3test::CallNames();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }

    ka::ModelRenderer m_Renderer;
    std::vector<std::unique_ptr<ka::ModelFile>> m_Models;
    std::vector<std::unique_ptr<ka::ModelInstance>> m_Instances;
};

TEST_F(ModelRendererTest, ModelsSharingAKeyShareABatchUntilBothAreRemoved)
{
    ka::ModelInstance* const first = AddInstance(SquareModel({MaterialOf(5)}));
    ka::ModelInstance* const second = AddInstance(SquareModel({MaterialOf(5), MaterialOf(6)}));
    m_Renderer.AddModel(first);
    m_Renderer.AddModel(second);
    // Both models use key 5, so they share one batch; key 6 of the second model makes the second
    // batch.
    ka::RenderBatch const* const shared = m_Renderer.GetRenderBatch(5);
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(2u, shared->m_ModelList.size());
    EXPECT_EQ(2u, m_Renderer.GetBatchOrder().size());
    EXPECT_EQ(shared, m_Renderer.GetMaterialInstance(500));
    EXPECT_EQ(nullptr, m_Renderer.GetMaterialInstance(700));

    // Removing a model takes only its entry out of a batch; a batch goes once its list is empty.
    m_Renderer.RemoveModel(first);
    EXPECT_EQ(shared, m_Renderer.GetRenderBatch(5));
    ASSERT_EQ(1u, shared->m_ModelList.size());
    EXPECT_EQ(second, shared->m_ModelList.front().m_pInstance);
    m_Renderer.RemoveModel(second);
    EXPECT_EQ(nullptr, m_Renderer.GetRenderBatch(5));
    EXPECT_EQ(nullptr, m_Renderer.GetRenderBatch(6));
    EXPECT_TRUE(m_Renderer.GetBatchOrder().empty());
}

TEST_F(ModelRendererTest, BatchesDrawByPriorityThenTextureNameThenKey)
{
    ModelMaterialFixture blended = MaterialOf(1);  // 11
    blended.blended = true;
    ModelMaterialFixture plain = MaterialOf(2);  // 3
    ModelMaterialFixture alphaTested = MaterialOf(3);  // 7
    alphaTested.alphaTest = true;
    m_Renderer.AddModel(AddInstance(SquareModel({blended, plain, alphaTested})));
    // By the priorities noted above: plain (3), then alpha-tested (7), then blended (11).
    EXPECT_EQ((std::vector<std::uint32_t>{2, 3, 1}), Order());

    // Equal priorities: texture names "A" before "B", then keys.
    m_Renderer.AddModel(
        AddInstance(SquareModel({MaterialOf(9, "B"), MaterialOf(8, "A"), MaterialOf(7, "B"), MaterialOf(4, "A")})));
    // The untextured key 2 sorts ahead of the textured materials of the same priority.
    EXPECT_EQ((std::vector<std::uint32_t>{2, 4, 8, 7, 9, 3, 1}), Order());
}

TEST_F(ModelRendererTest, WithoutACameraNothingIsCulled)
{
    ka::ModelInstance* const instance = AddInstance(SquareModel({MaterialOf(1)}));
    m_Renderer.AddModel(instance);
    instance->SetCulled(true);
    // Without m_pCamera, Update clears the culled flag.
    m_Renderer.Update(0);
    EXPECT_FALSE(instance->GetCulled());
}

TEST_F(ModelRendererTest, InstanceBehindTheCameraIsCulledAndNotDrawn)
{
    ka::Camera3D camera;
    m_Renderer.m_pCamera = &camera;
    ka::ModelInstance* const instance = AddInstance(SquareModel({MaterialOf(1)}));
    m_Renderer.AddModel(instance);
    instance->Play(kPlay, 0);
    instance->SetPosition(ka::Vector3(Fixed(0), Fixed(0), Fixed(-500)));
    m_Renderer.Update(0);
    EXPECT_FALSE(instance->GetCulled());
    g3test::StartRecording();
    m_Renderer.Draw();
    EXPECT_EQ(std::vector<int>{6}, g3test::DrawCounts());

    // Moved to z 500, the instance is culled: nothing is drawn and its batch item is disabled.
    instance->SetPosition(ka::Vector3(Fixed(0), Fixed(0), Fixed(500)));
    m_Renderer.Update(0);
    EXPECT_TRUE(instance->GetCulled());
    g3test::StartRecording();
    m_Renderer.Draw();
    EXPECT_TRUE(g3test::DrawCounts().empty());
    EXPECT_FALSE(m_Renderer.GetRenderBatch(1)->m_ModelList.front().m_bEnabled);
}

TEST_F(ModelRendererTest, BatchWithoutEnabledItemsIsSkippedWhole)
{
    // Never played: no key frames, nothing to draw.
    m_Renderer.AddModel(AddInstance(SquareModel({MaterialOf(1)})));
    g3test::StartRecording();
    m_Renderer.Draw();
    // A batch with no enabled item is marked unused, and none of its set-up calls are made.
    EXPECT_FALSE(m_Renderer.GetRenderBatch(1)->m_bUsed);
    EXPECT_EQ(0u, Count("glVertexPointer")) << "Begin was called";
    EXPECT_EQ(0u, Count("glDrawArrays"));
}

TEST_F(ModelRendererTest, DefaultLightIsSetOnlyWithLightingOn)
{
    m_Renderer.m_bLighting = false;
    g3test::StartRecording();
    m_Renderer.Draw();
    // The default light exists even with lighting off, but no light values are sent and the first
    // call turns lighting off.
    ASSERT_NE(nullptr, ka::ModelRenderer::GetDefaultLight()) << "made even with lighting off";
    EXPECT_EQ(0u, Count("glLightxv"));
    EXPECT_EQ((GLCall{"glDisable", {GL_LIGHTING}}), g3test::CallLog().calls.front());

    m_Renderer.m_bLighting = true;
    g3test::StartRecording();
    m_Renderer.Draw();
    std::vector<GLCall> const& calls = g3test::CallLog().calls;
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(),
                                     GLCall{"glLightxv", {GL_LIGHT0, GL_POSITION, -0x8000, 0xcf1b, 0x4f1b, 0}}));
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(),
                                     GLCall{"glLightxv", {GL_LIGHT0, GL_DIFFUSE, 0xfd70, 0xfd70, 0xfd70, 0x10000}}));
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(),
                                     GLCall{"glLightModelxv", {GL_LIGHT_MODEL_AMBIENT, 0xe666, 0xe666, 0xe666, 0x10000}}));
}

// The flags set the first four calls in order; the alpha-tested material adds an alpha function,
// and the last eight calls take the state down as listed.
TEST_F(ModelRendererTest, DrawSetsStateByTheFlagsAndTakesItDownInOrder)
{
    ModelMaterialFixture alphaTested = MaterialOf(1);
    alphaTested.alphaTest = true;
    ka::ModelInstance* const instance = AddInstance(SquareModel({alphaTested}));
    m_Renderer.AddModel(instance);
    instance->Play(kPlay, 0);
    m_Renderer.m_bFaceCulling = false;
    m_Renderer.m_bSmoothShading = false;
    g3test::StartRecording();
    m_Renderer.Draw();
    std::vector<GLCall> const& calls = g3test::CallLog().calls;
    ASSERT_GE(calls.size(), 12u);
    std::vector<GLCall> const head(calls.begin(), calls.begin() + 4);
    EXPECT_EQ((std::vector<GLCall>{{"glEnable", {GL_LIGHTING}},
                                   {"glDisable", {GL_CULL_FACE}},
                                   {"glEnable", {GL_DEPTH_TEST}},
                                   {"glShadeModel", {GL_FLAT}}}),
              head);
    EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), GLCall{"glAlphaFuncx", {GL_GREATER, 0x28f}}));
    std::vector<GLCall> const tail(calls.end() - 8, calls.end());
    EXPECT_EQ((std::vector<GLCall>{{"glPopMatrix", {}},
                                   {"glShadeModel", {GL_FLAT}},
                                   {"glDepthMask", {GL_TRUE}},
                                   {"glDisable", {GL_DEPTH_TEST}},
                                   {"glDisable", {GL_CULL_FACE}},
                                   {"glDisable", {GL_LIGHTING}},
                                   {"glDisable", {GL_ALPHA_TEST}},
                                   {"glDisableClientState", {GL_VERTEX_ARRAY}}}),
              tail);
    EXPECT_EQ(std::vector<int>{6}, g3test::DrawCounts());
}

TEST_F(ModelRendererTest, SkyboxIsDrawnFirstWithoutDepthWritesAndGoesWithItsMaterials)
{
    ka::ModelInstance* const model = AddInstance(SquareModel({MaterialOf(1)}));
    ka::ModelInstance* const sky = AddInstance(SquareModel({MaterialOf(2)}));
    ka::ModelInstance* const otherSky = AddInstance(SquareModel({MaterialOf(3)}));
    m_Renderer.AddModel(model);
    model->Play(kPlay, 0);
    sky->Play(kPlay, 0);
    // The skybox's material gets a batch that lists it among its skyboxes, not its models.
    m_Renderer.SetSkyBox(sky);
    ASSERT_NE(nullptr, m_Renderer.GetRenderBatch(2));
    EXPECT_EQ(1u, m_Renderer.GetRenderBatch(2)->m_SkyboxList.size());
    EXPECT_TRUE(m_Renderer.GetRenderBatch(2)->m_ModelList.empty());

    g3test::StartRecording();
    m_Renderer.Draw();
    EXPECT_EQ((std::vector<int>{6, 6}), g3test::DrawCounts());
    std::vector<GLCall> const& calls = g3test::CallLog().calls;
    auto const depthOff = std::find(calls.begin(), calls.end(), GLCall{"glDepthMask", {GL_FALSE}});
    auto const firstDraw = std::find_if(calls.begin(), calls.end(), [](GLCall const& c) { return c.name == "glDrawArrays"; });
    // Depth writes go off before the first draw, so the skybox is drawn first.
    EXPECT_TRUE(depthOff < firstDraw);

    // Replacing the skybox removes the old one's batch; null removes the current one, leaving only
    // the model's batch.
    m_Renderer.SetSkyBox(otherSky);
    EXPECT_EQ(nullptr, m_Renderer.GetRenderBatch(2));
    EXPECT_NE(nullptr, m_Renderer.GetRenderBatch(3));
    m_Renderer.SetSkyBox(nullptr);
    EXPECT_EQ(nullptr, m_Renderer.GetRenderBatch(3));
    EXPECT_EQ(nullptr, m_Renderer.GetSkyBox());
    EXPECT_EQ(1u, m_Renderer.GetBatchOrder().size());
}

TEST_F(ModelRendererTest, MaterialOverrideKeepsTheSubMeshInItsBatch)
{
    ka::ModelInstance* const instance = AddInstance(SquareModel({MaterialOf(1), MaterialOf(2)}));
    m_Renderer.AddModel(instance);
    // Sub-mesh 0 shows material 1 through the override but stays in key 1's batch, so each batch
    // keeps one entry.
    instance->SetMaterialOverride(0, m_Models.back()->GetMaterial(1));
    ASSERT_NE(nullptr, m_Renderer.GetRenderBatch(1));
    EXPECT_EQ(1u, m_Renderer.GetRenderBatch(1)->m_ModelList.size());
    EXPECT_EQ(1u, m_Renderer.GetRenderBatch(2)->m_ModelList.size());
}

TEST_F(ModelRendererTest, TexturedModelDrawnHeadlessShowsItsTexture)
{
    ApplyPixelView();
    ka::ModelInstance* const instance = AddInstance(SquareModel({MaterialOf(1, "Red")}));
    m_Renderer.AddModel(instance);
    instance->Play(kPlay, 0);
    m_Renderer.m_bLighting = false;
    m_Renderer.m_bFaceCulling = false;
    m_Renderer.Update(0);
    m_Renderer.Draw();
    // A point inside the square shows the red texture; one outside it stays clear. Rows are read
    // as 239 minus y.
    EXPECT_EQ((Rgba{255, 0, 0, 255}), m_pGL->ReadPixel(80, 239 - 80));
    EXPECT_EQ((Rgba{0, 0, 0, 0}), m_pGL->ReadPixel(160, 239 - 80));
}

}  // namespace
