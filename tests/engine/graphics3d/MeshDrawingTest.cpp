/*
 * Drives the render functions that ka::RenderFunctionTable picks for a material, checking them
 * against a recording of GL calls and, in MeshPixelTest, against pixels read back from the
 * surface. Each test loads a model fixture through the RenderTest base, uses Begin to choose and
 * start the function for a set of material flags with the base's scratch buffer, then calls Draw
 * for a sub-mesh and key frame, and finally End. The recordings show how triangles are expanded
 * corner by corner into the scratch buffer and sent in chunks that fill it, how every draw is
 * wrapped in the instance's world matrix, and how tile sub-meshes are drawn straight from their
 * own vertex arrays.
 */
#include "engine/graphics3d/GpuRenderFunction.h"

#include "engine/graphics3d/KeyFrame.h"
#include "engine/graphics3d/MeshRenderData.h"
#include "engine/graphics3d/NormalTable.h"
#include "engine/graphics3d/RenderFunctionTable.h"
#include "engine/graphics3d/TileSubMesh.h"
#include "tests/engine/graphics3d/RenderTest.h"
#include "tests/support/WorldFileWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using g3test::Address;
using g3test::GLCall;
using g3test::MakeMaterial;
using g3test::MaterialFlags;
using ka::Fixed;
using testsupport::ModelFixture;
using testsupport::Rgba;

// Six material feature switches: kPlain turns them all off and kEverything all on, giving the
// least and the most per-vertex data.
MaterialFlags const kPlain = {false, false, false, false, false, false};
MaterialFlags const kEverything = {true, true, true, true, true, true};

// One material, one mesh of one sub-mesh with the given triangles, one key
// frame with scale 1.0 and the given vertex bytes (x, y, z, normal), colours
// and texture coordinates (raw 16.16 u, v pairs).
ModelFixture MeshModel(std::vector<testsupport::ModelTriangleFixture> const& triangles,
                       std::vector<std::uint8_t> const& vertices, std::vector<std::uint8_t> const& colours,
                       std::vector<std::int32_t> const& texCoords)
{
    ModelFixture model;
    model.materials.resize(1);
    testsupport::ModelSubMeshFixture subMesh;
    subMesh.triangles = triangles;
    model.meshes = {testsupport::ModelMeshFixture{{subMesh}}};
    testsupport::ModelMeshDataFixture data;
    // 0x10000 is 1.0, so the vertex bytes become positions unchanged.
    data.scale = {0x10000, 0x10000, 0x10000};
    data.vertices = vertices;
    data.colours = colours;
    data.texCoords = texCoords;
    model.keyFrames = {testsupport::ModelKeyFrameFixture{{data}, true}};
    return model;
}

// count copies of the triangle over vertices 0, 1, 2.
ModelFixture RepeatedTriangle(std::uint32_t count)
{
    // Each triangle lists three vertex indices and then three texture indices. The vertices are
    // (0, 0, 0), (10, 0, 0) and (0, 10, 0), all with normal byte 5, in white, with texture
    // coordinates (0, 0), (1, 0) and (0, 1).
    return MeshModel(std::vector<testsupport::ModelTriangleFixture>(count, {0, 1, 2, 0, 1, 2}),
                     {0, 0, 0, 5, 10, 0, 0, 5, 0, 10, 0, 5}, std::vector<std::uint8_t>(12, 255),
                     {0, 0, 0x10000, 0, 0, 0x10000});
}

class MeshDrawingTest : public g3test::RenderTest {
protected:
    // Begins the table's function for flags with a material instance of them.
    ka::RenderFunction& Begin(MaterialFlags const& flags)
    {
        // The new instance holds the address of m_Material, so m_Material must stay in place while
        // the instance is in use. The old instance is replaced right after this assignment.
        m_Material = MakeMaterial(flags);
        m_pMaterialInstance.reset(new ka::MaterialInstance());
        m_pMaterialInstance->AddMaterial(&m_Material);
        ka::RenderFunction* const function = m_Table.DetermineRenderFunction(m_pMaterialInstance.get());
        // The size of the scratch buffer sets how many vertices fit in one chunk, and so how many
        // draws a sub-mesh needs.
        function->Begin(m_pMaterialInstance.get(), m_Buffer, sizeof m_Buffer);
        return *function;
    }
    void TearDown() override
    {
        // The material instance is dropped before the base class tears down its own state.
        m_pMaterialInstance.reset();
        RenderTest::TearDown();
    }

    ka::RenderFunctionTable m_Table;
    ka::Material m_Material = {};
    std::unique_ptr<ka::MaterialInstance> m_pMaterialInstance;
};

TEST_F(MeshDrawingTest, TrianglesAreDrawnInChunksThatFillTheBuffer)
{
    // draws lists the vertex count of each glDrawArrays. With kPlain a chunk holds 339 vertices
    // (113 triangles), so 114 triangles need a second draw of 3. With kEverything a chunk holds
    // 111 vertices (37 triangles), so 100 triangles give 111 + 111 + 78 = 300 vertices.
    struct {
        MaterialFlags flags;
        std::uint32_t triangles;
        std::vector<int> draws;
    } const cases[] = {
        {kPlain, 113, {339}},
        {kPlain, 114, {339, 3}},
        {kEverything, 100, {111, 111, 78}},
        {kEverything, 37, {111}},
        {kPlain, 1, {3}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.triangles << " triangles");
        LoadModel(RepeatedTriangle(c.triangles));
        ka::RenderFunction& function = Begin(c.flags);
        g3test::StartRecording();
        function.Draw(m_pInstance.get(), SubMesh(), Frame());
        EXPECT_EQ(c.draws, g3test::DrawCounts());
        std::vector<std::string> const names = g3test::CallNames();
        // However many chunks are sent, the draws sit between one push, one multiply by the
        // instance matrix and one pop.
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ("glPushMatrix", names.front());
        EXPECT_EQ("glMultMatrixx", names[1]);
        EXPECT_EQ("glPopMatrix", names.back());
        function.End();
    }
}

TEST_F(MeshDrawingTest, EmptySubMeshOnlyPushesAndPops)
{
    LoadModel(RepeatedTriangle(0));
    ka::RenderFunction& function = Begin(kEverything);
    g3test::StartRecording();
    function.Draw(m_pInstance.get(), SubMesh(), Frame());
    // With no triangles the matrix is still pushed, multiplied and popped, but nothing is drawn.
    EXPECT_EQ((std::vector<std::string>{"glPushMatrix", "glMultMatrixx", "glPopMatrix"}), g3test::CallNames());
    function.End();
}

TEST_F(MeshDrawingTest, BytesAreScaledAndTranslated)
{
    // Vertex 0 has bytes (255, 0, 128) and vertex 1 has bytes (0, 255, 2). The triangle's corners
    // are vertices 0, 1, 1.
    ModelFixture model = MeshModel({{0, 1, 1, 0, 0, 0}}, {255, 0, 128, 0, 0, 255, 2, 0}, {}, {});
    model.keyFrames[0].meshes[0].scale = {0x8000, 0x8000, 0x8000};
    // With scale 0.5 and this translation, 255 becomes 127.5 - 64 = 63.5, 0 becomes -64, 128
    // becomes 64 + 3 = 67, and 2 becomes 1 + 3 = 4.
    model.keyFrames[0].meshes[0].translation = {-64 << 16, -64 << 16, 3 << 16};
    LoadModel(model);
    ka::RenderFunction& function = Begin(kPlain);
    g3test::StartRecording();
    function.Draw(m_pInstance.get(), SubMesh(), Frame());
    ASSERT_EQ(1u, g3test::CallLog().draws.size());
    std::vector<std::int32_t> const expected = {
        Fixed(63.5).GetRaw(), Fixed(-64).GetRaw(),   Fixed(67).GetRaw(),  // 255, 0, 128
        Fixed(-64).GetRaw(),  Fixed(63.5).GetRaw(),  Fixed(4).GetRaw(),   // 0, 255, 2
        Fixed(-64).GetRaw(),  Fixed(63.5).GetRaw(),  Fixed(4).GetRaw(),
    };
    EXPECT_EQ(expected, g3test::CallLog().draws[0].positions);
    function.End();
}

TEST_F(MeshDrawingTest, CornersTakeTexturesByTheirIndexAndColoursByTheVertex)
{
    // Normal bytes 5 and 0 are table entries; 200 lies past the table.
    ModelFixture const model = MeshModel({{0, 1, 2, 2, 0, 1}}, {0, 0, 0, 5, 1, 0, 0, 0, 0, 1, 0, 200},
                                         {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33},
                                         {0, 0x100, 0x200, 0x300, 0x400, 0x500});
    LoadModel(model);
    ka::RenderFunction& function = Begin(kEverything);
    g3test::StartRecording();
    function.Draw(m_pInstance.get(), SubMesh(), Frame());
    ASSERT_EQ(1u, g3test::CallLog().draws.size());
    g3test::DrawCall const& draw = g3test::CallLog().draws[0];
    // Texture coordinates follow each corner's texture index (2, 0, 1), so pair 2 (0x400, 0x500)
    // comes first. Colours follow the vertex index (0, 1, 2), four bytes each.
    EXPECT_EQ((std::vector<std::int32_t>{0x400, 0x500, 0, 0x100, 0x200, 0x300}), draw.texCoords);
    EXPECT_EQ((std::vector<std::uint8_t>{10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33}), draw.colours);
    ka::Vector3 const& first = ka::g_NormalTable[5];
    ka::Vector3 const& second = ka::g_NormalTable[0];
    // The third corner's normal byte 200 lies past the table and gives a zero normal.
    EXPECT_EQ((std::vector<std::int32_t>{first.x.GetRaw(), first.y.GetRaw(), first.z.GetRaw(), second.x.GetRaw(),
                                         second.y.GetRaw(), second.z.GetRaw(), 0, 0, 0}),
              draw.normals);
    // Vertex 1 is (1, 0, 0) and vertex 2 is (0, 1, 0), so their 1.0 values appear as raw 0x10000.
    EXPECT_EQ((std::vector<std::int32_t>{0, 0, 0, 0x10000, 0, 0, 0, 0x10000, 0}), draw.positions);
    function.End();
}

TEST_F(MeshDrawingTest, InstancePlacementIsMultipliedOntoTheView)
{
    LoadModel(RepeatedTriangle(1));
    m_pInstance->SetPosition(ka::Vector3(Fixed(1), Fixed(2), Fixed(3)));
    ka::RenderFunction& function = Begin(kPlain);
    g3test::StartRecording();
    function.Draw(m_pInstance.get(), SubMesh(), Frame());
    ASSERT_GE(g3test::CallLog().calls.size(), 2u);
    GLCall const& multiply = g3test::CallLog().calls[1];
    ASSERT_EQ("glMultMatrixx", multiply.name);
    std::int32_t raw[16];
    m_pInstance->GetWorldMatrix().CopyRaw(raw);
    // The multiply must carry all 16 raw values of the instance's world matrix. The z position 3
    // appears in slot 14.
    EXPECT_EQ(std::vector<std::int64_t>(raw, raw + 16), multiply.args);
    EXPECT_EQ(3 << 16, multiply.args[14]);
    function.End();
}

TEST_F(MeshDrawingTest, ReferenceThatDoesNotResolveDrawsNothing)
{
    // The second argument gives the model 2 cache slots, so its key frames are only resolved once
    // they are loaded into one.
    LoadModel(testsupport::SampleModel(5), 2);
    ASSERT_EQ(2u, m_pModel->GetCacheSlotCount());
    ka::RenderFunction& function = Begin(kEverything);
    g3test::StartRecording();
    // When the key frame is not loaded, nothing at all reaches GL, not even the matrix push.
    function.Draw(m_pInstance.get(), SubMesh(), Frame(3));
    EXPECT_TRUE(g3test::CallLog().calls.empty()) << "key frame 3 is not in a slot";
    m_pModel->LoadKeyFrame(m_pModel->GetKeyFrame(3));
    function.Draw(m_pInstance.get(), SubMesh(), Frame(3));
    // The sample key frame draws as 6 vertices once it is in a slot.
    EXPECT_EQ(std::vector<int>{6}, g3test::DrawCounts());
    function.End();

    // A key frame without colours is drawn by functions that send none.
    LoadModel(MeshModel({{0, 0, 0, 0, 0, 0}}, {1, 2, 3, 0}, {}, {0, 0}));
    for (bool colours : {true, false}) {
        // The sixth flag selects a function that sends vertex colours. Given a key frame without
        // colours, that function draws nothing.
        ka::RenderFunction& next = Begin({false, false, false, false, false, colours});
        g3test::StartRecording();
        next.Draw(m_pInstance.get(), SubMesh(), Frame());
        EXPECT_EQ(colours ? std::vector<int>{} : std::vector<int>{3}, g3test::DrawCounts());
        next.End();
    }
}

TEST_F(MeshDrawingTest, TileSubMeshOfAnotherFormatIsSkipped)
{
    // A tile is drawn only when the low three format bits match what the function sends. The
    // stride grows with the parts present: 12 bytes for positions alone, 32 with normals and
    // texture, and 36 with colours as well.
    struct {
        std::uint32_t format;
        MaterialFlags flags;
        bool drawn;
        std::uint32_t stride;
    } const cases[] = {
        {0x3, {true, false, false, false, true, false}, true, 32},   // normals and texture
        {0x3, kEverything, false, 36},
        {0x8, kPlain, true, 12},                                    // bits past 0x4 are not compared
        {0x7, {true, false, true, false, true, true}, true, 36},
        {0x4, kPlain, false, 12},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format);
        std::vector<std::uint8_t> vertices;
        for (int corner = 0; corner < 6; ++corner) {
            testsupport::AppendTileVertex(vertices, c.format, {{corner << 16, 7, 8}}, {{1, 2, 3}}, {{4, 5}},
                                          {{6, 7, 8, 9}});
        }
        // Six corners are appended for the 2 in this record, and they come out as one draw of 6
        // vertices.
        ka::TileSubMesh const subMesh = {c.format, 2, 0, 0};
        ka::RenderFunction& function = Begin(c.flags);
        g3test::StartRecording();
        // Tiles take no instance. Their vertex bytes are passed directly in place of a key frame.
        function.Draw(nullptr, &subMesh, vertices.data());
        if (!c.drawn) {
            EXPECT_TRUE(g3test::CallLog().calls.empty());
            function.End();
            continue;
        }
        std::vector<GLCall> const& calls = g3test::CallLog().calls;
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ((GLCall{"glEnableClientState", {GL_VERTEX_ARRAY}}), calls.front());
        EXPECT_EQ((GLCall{"glVertexPointer", {3, GL_FIXED, c.stride, Address(vertices.data())}}), calls[1]);
        EXPECT_EQ(std::vector<int>{6}, g3test::DrawCounts());
        // Positions[6] is the third corner's x, written as 2 << 16.
        EXPECT_EQ(0x20000, g3test::CallLog().draws[0].positions[6]);
        // Half the calls point the arrays at the tile, then the draw, then
        // the other half point them back at the scratch buffer.
        std::size_t const half = calls.size() / 2;
        EXPECT_EQ("glDrawArrays", calls[half].name);
        EXPECT_EQ((GLCall{"glEnableClientState", {GL_VERTEX_ARRAY}}), calls[half + 1]);
        // After the draw, the vertex pointer is set back to the scratch buffer, so later mesh
        // draws do not read the tile.
        EXPECT_EQ((GLCall{"glVertexPointer", {3, GL_FIXED, c.stride, Address(m_Buffer)}}), calls[half + 2]);
        if ((c.format & 0x4) != 0) {
            // Colour bytes {6, 7, 8, 9} are sent only when format bit 0x4 is set, and the first
            // one arrives as 6.
            EXPECT_EQ(6, g3test::CallLog().draws[0].colours[0]);
        }
        function.End();
    }
}

// Drawing for real: an orthographic view of the 320 x 240 surface in pixels,
// y up, cleared to transparent black.
class MeshPixelTest : public MeshDrawingTest {
protected:
    void SetUp() override
    {
        MeshDrawingTest::SetUp();
        glViewport(0, 0, 320, 240);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Values are shifted by 16 into 16.16 for glOrthox, so one unit is one pixel with the
        // origin at the bottom left.
        glOrthox(0, 320 << 16, 0, 240 << 16, -(1 << 16), 1 << 16);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The pixel at x, y counted from the bottom.
    Rgba At(int x, int y) const { return m_pGL->ReadPixel(x, 239 - y); }

    // A square from (40, 40) to (120, 120) of two triangles.
    static ModelFixture Square()
    {
        return MeshModel({{0, 1, 2, 0, 1, 2}, {0, 2, 3, 0, 2, 3}},
                         {40, 40, 0, 0, 120, 40, 0, 0, 120, 120, 0, 0, 40, 120, 0, 0}, std::vector<std::uint8_t>(16, 255),
                         {0, 0, 0x10000, 0, 0x10000, 0x10000, 0, 0x10000});
    }
    // Runs the whole Begin, Draw, End sequence for the loaded model, with the material's diffuse
    // colour replaced.
    void DrawSquare(MaterialFlags const& flags, ka::Fixed const (&diffuse)[4])
    {
        m_Material = MakeMaterial(flags);
        for (int i = 0; i < 4; ++i) {
            m_Material.m_Diffuse[i] = diffuse[i];
        }
        m_pMaterialInstance.reset(new ka::MaterialInstance());
        m_pMaterialInstance->AddMaterial(&m_Material);
        ka::RenderFunction* const function = m_Table.DetermineRenderFunction(m_pMaterialInstance.get());
        function->Begin(m_pMaterialInstance.get(), m_Buffer, sizeof m_Buffer);
        function->Draw(m_pInstance.get(), SubMesh(), Frame());
        function->End();
    }
};

Rgba const kClear = {0, 0, 0, 0};

TEST_F(MeshPixelTest, ModelIsDrawnInItsColourWhereItIsPlaced)
{
    LoadModel(Square());
    ka::Fixed const green[4] = {Fixed(0), Fixed(1), Fixed(0), Fixed(1)};
    DrawSquare(kPlain, green);
    EXPECT_EQ((Rgba{0, 255, 0, 255}), At(80, 80));
    // (42, 118) lies just inside the square's top-left corner, so both triangles are filled up to
    // their edges.
    EXPECT_EQ((Rgba{0, 255, 0, 255}), At(42, 118));
    EXPECT_EQ(kClear, At(30, 80));
    EXPECT_EQ(kClear, At(160, 80));

    glClear(GL_COLOR_BUFFER_BIT);
    // Moved 100 to the right, the square spans x from 140 to 220, so (80, 80) is cleared and (180,
    // 80) is covered.
    m_pInstance->SetPosition(ka::Vector3(Fixed(100), Fixed(0), Fixed(0)));
    DrawSquare(kPlain, green);
    EXPECT_EQ(kClear, At(80, 80));
    EXPECT_EQ((Rgba{0, 255, 0, 255}), At(180, 80));
}

TEST_F(MeshPixelTest, TexturedModelShowsItsTexture)
{
    LoadModel(Square());
    ka::Fixed const white[4] = {Fixed(1), Fixed(1), Fixed(1), Fixed(1)};
    DrawSquare({true, false, false, false, false, false}, white);
    EXPECT_EQ((Rgba{255, 0, 0, 255}), At(80, 80));
    EXPECT_EQ(kClear, At(130, 80));
}

TEST_F(MeshPixelTest, VertexColoursColourTheirTriangles)
{
    // Two triangles of their own vertices: blue below the diagonal, yellow above.
    LoadModel(MeshModel({{0, 1, 2, 0, 0, 0}, {3, 4, 5, 0, 0, 0}},
                        {40, 40, 0, 0, 120, 40, 0, 0, 120, 120, 0, 0, 40, 40, 0, 0, 120, 120, 0, 0, 40, 120, 0, 0},
                        {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255,        // blue
                         255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255},  // yellow
                        {0, 0}));
    ka::Fixed const white[4] = {Fixed(1), Fixed(1), Fixed(1), Fixed(1)};
    DrawSquare({false, false, false, false, false, true}, white);
    // The first triangle lies below the diagonal from (40, 40) to (120, 120), where y < x as at
    // (100, 60). The second lies above it, as at (60, 100).
    EXPECT_EQ((Rgba{0, 0, 255, 255}), At(100, 60));
    EXPECT_EQ((Rgba{255, 255, 0, 255}), At(60, 100));
}

TEST_F(MeshPixelTest, TileIsDrawnFromItsOwnVertices)
{
    std::vector<std::uint8_t> vertices;
    for (auto const& corner : {std::array<std::int32_t, 3>{{200 << 16, 20 << 16, 0}},
                               std::array<std::int32_t, 3>{{300 << 16, 20 << 16, 0}},
                               std::array<std::int32_t, 3>{{250 << 16, 100 << 16, 0}}}) {
        // Format 0 writes positions only, given here as raw 16.16 pixel values.
        testsupport::AppendTileVertex(vertices, 0, corner);
    }
    ka::TileSubMesh const subMesh = {0, 1, 0, 0};
    ka::RenderFunction& function = Begin(kPlain);
    function.Draw(nullptr, &subMesh, vertices.data());
    function.End();
    EXPECT_EQ((Rgba{255, 255, 255, 255}), At(250, 50));
    // At y = 90 the left edge runs at x = 200 + 50 * 70 / 80, about 243.8, so (205, 90) lies
    // outside the triangle.
    EXPECT_EQ(kClear, At(205, 90));
}

}  // namespace
