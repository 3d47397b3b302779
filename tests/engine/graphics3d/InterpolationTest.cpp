/*
 * Checks how the GPU render functions mix key frames of a one-vertex mesh. Two frames mix
 * positions and colours linearly, with each product floored, and take the normal of the frame with
 * the larger weight. Two pairs of frames are mixed and then blended, and exact weights of 0 or 1.0
 * read only one frame. After a mixed draw, the buffer is left empty and the matrix stack restored.
 * FramesModel builds the model; Begin picks a render function for a material made from flags,
 * starts it on the fixture's buffer and starts GL call recording, so Drawn sees only the draw
 * under test. Each case calls End before the next Begin.
 */
#include "engine/graphics3d/GpuRenderFunction.h"

#include "engine/graphics3d/MeshRenderData.h"
#include "engine/graphics3d/NormalTable.h"
#include "engine/graphics3d/RenderFunctionTable.h"
#include "tests/engine/graphics3d/RenderTest.h"

#include <gtest/gtest.h>

namespace {

using g3test::MaterialFlags;
using ka::Fixed;
using ka::MeshRenderData;
using testsupport::ModelFixture;

// The two flag sets differ only in the last flag, which decides whether colours are drawn at all.
MaterialFlags const kLitColours = {false, false, false, false, true, true};
MaterialFlags const kLit = {false, false, false, false, true, false};

// One key frame of the one-vertex mesh: the vertex's x byte, a translation
// (raw 16.16) on every axis, its normal byte and its colour.
struct KeyFrameData {
    std::uint8_t x;
    std::int32_t translation;
    std::uint8_t normal;
    std::array<std::uint8_t, 4> colour;
};

// One degenerate triangle over vertex 0, scale 1.0 on x and 0 on y and z.
ModelFixture FramesModel(std::vector<KeyFrameData> const& frames)
{
    ModelFixture model;
    model.materials.resize(1);
    testsupport::ModelSubMeshFixture subMesh;
    subMesh.triangles = {{0, 0, 0, 0, 0, 0}};
    model.meshes = {testsupport::ModelMeshFixture{{subMesh}}};
    for (KeyFrameData const& frame : frames) {
        testsupport::ModelMeshDataFixture data;
        // Position x is therefore the x byte plus the translation, while y and z are the
        // translation alone; for example, x byte 4 with translation 0 gives 4.0.
        data.scale = {0x10000, 0, 0};
        data.translation = {frame.translation, frame.translation, frame.translation};
        data.vertices = {frame.x, 0, 0, frame.normal};
        data.colours.assign(frame.colour.begin(), frame.colour.end());
        data.texCoords = {0, 0};
        // Each frame becomes a key frame holding one mesh data record.
        model.keyFrames.push_back(testsupport::ModelKeyFrameFixture{{data}, true});
    }
    return model;
}

class InterpolationTest : public g3test::RenderTest {
protected:
    ka::RenderFunction& Begin(MaterialFlags const& flags)
    {
        m_Material = g3test::MakeMaterial(flags);
        // A fresh instance each Begin, so a case never inherits the previous case's material
        // state.
        m_pMaterialInstance.reset(new ka::MaterialInstance());
        m_pMaterialInstance->AddMaterial(&m_Material);
        ka::RenderFunction* const function = m_Table.DetermineRenderFunction(m_pMaterialInstance.get());
        function->Begin(m_pMaterialInstance.get(), m_Buffer, sizeof m_Buffer);
        // Recording starts after Begin, so the calls Begin makes are not in the log that Drawn and
        // CallNames read.
        g3test::StartRecording();
        return *function;
    }
    void TearDown() override
    {
        m_pMaterialInstance.reset();
        RenderTest::TearDown();
    }
    // The first corner of the one draw recorded.
    g3test::DrawCall const& Drawn() const
    {
        // Exactly one draw of three vertices is expected; if none was recorded, an empty static is
        // returned so callers index nothing stale.
        EXPECT_EQ(std::vector<int>{3}, g3test::DrawCounts());
        static g3test::DrawCall const s_none;
        return g3test::CallLog().draws.empty() ? s_none : g3test::CallLog().draws[0];
    }
    static std::vector<std::int32_t> Normal(std::uint8_t index)
    {
        // Normals are compared as raw table entries, so the chosen frame must match exactly.
        ka::Vector3 const& n = ka::g_NormalTable[index];
        return {n.x.GetRaw(), n.y.GetRaw(), n.z.GetRaw()};
    }
    static std::vector<std::int32_t> FirstNormal(g3test::DrawCall const& draw)
    {
        return std::vector<std::int32_t>(draw.normals.begin(), draw.normals.begin() + 3);
    }

    ka::RenderFunctionTable m_Table;
    ka::Material m_Material = {};
    std::unique_ptr<ka::MaterialInstance> m_pMaterialInstance;
};

TEST_F(InterpolationTest, TwoFramesMixPositionsAndTakeTheNearerNormals)
{
    // The factor weighs the first frame: at 0x4000 (0.25), x is 0.25 * 4 + 0.75 * 8 = 7. With
    // translation -1 raw and factor 0.5, each product -0.5 floors to -1, giving -2 on x and y.
    struct {
        char const* what;
        std::uint8_t x0, x1;
        std::int32_t translation;
        std::int32_t factor;
        std::int32_t x, y;
        std::uint8_t normal;
    } const cases[] = {
        {"quarter", 4, 8, 0, 0x4000, Fixed(7).GetRaw(), 0, 2},
        {"each product floored", 0, 0, -1, 0x8000, -2, -2, 1},
        {"just below half", 0, 0, 0, 0x7fff, 0, 0, 2},
        {"three quarters", 4, 8, 0, 0xc000, Fixed(5).GetRaw(), 0, 1},
    };
    // The normal is frame 0's (byte 1) from factor 0.5 up and frame 1's below it, as the 0x7fff
    // case shows.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        LoadModel(FramesModel({{c.x0, c.translation, 1, {0, 0, 0, 0}}, {c.x1, c.translation, 2, {0, 0, 0, 0}}}));
        ka::RenderFunction& function = Begin(kLit);
        function.Draw(m_pInstance.get(), SubMesh(), Frame(0), Frame(1), Fixed::FromRaw(c.factor));
        g3test::DrawCall const& draw = Drawn();
        ASSERT_EQ(9u, draw.positions.size());
        EXPECT_EQ(c.x, draw.positions[0]);
        EXPECT_EQ(c.y, draw.positions[1]);
        EXPECT_EQ(Normal(c.normal), FirstNormal(draw));
        function.End();
    }
}

TEST_F(InterpolationTest, ColoursMixWhenTheArraysDiffer)
{
    // At factor 0.5: (255 + 0) / 2 floors to 127, and (200 + 100) / 2 = 150; equal bytes such as 9
    // stay.
    LoadModel(FramesModel({{0, 0, 1, {255, 0, 9, 200}}, {0, 0, 2, {0, 255, 9, 100}}}));
    ka::RenderFunction& function = Begin(kLitColours);
    function.Draw(m_pInstance.get(), SubMesh(), Frame(0), Frame(1), Fixed::FromRaw(0x8000));
    g3test::DrawCall const& draw = Drawn();
    ASSERT_EQ(12u, draw.colours.size());
    EXPECT_EQ((std::vector<std::uint8_t>{127, 127, 9, 150}),
              std::vector<std::uint8_t>(draw.colours.begin(), draw.colours.begin() + 4));
    function.End();

    // The same reference in both records: the first's bytes are copied, unmixed.
    MeshRenderData second = *Frame(1);
    // Pointing the second record at the first's colour array makes the two compare as the same
    // array, so no mix is made.
    second.m_uColours = Frame(0)->m_uColours;
    ka::RenderFunction& same = Begin(kLitColours);
    same.Draw(m_pInstance.get(), SubMesh(), Frame(0), &second, Fixed::FromRaw(0x8000));
    EXPECT_EQ((std::vector<std::uint8_t>{255, 0, 9, 200}),
              std::vector<std::uint8_t>(Drawn().colours.begin(), Drawn().colours.begin() + 4));
    same.End();
}

TEST_F(InterpolationTest, TwoPosesWeighBothPairs)
{
    // x bytes 8, 16, 32, 64; colours all 255 but for red.
    LoadModel(FramesModel({{8, 0, 1, {255, 255, 255, 255}},
                           {16, 0, 2, {0, 255, 255, 255}},
                           {32, 0, 3, {255, 255, 255, 255}},
                           {64, 0, 4, {255, 255, 255, 255}}}));
    // factor1 and factor2 weigh the first frame of their own pair, and blend weighs pair 1 against
    // pair 2.
    struct {
        char const* what;
        std::int32_t factor1, factor2, blend;
        std::int32_t x;
        std::uint8_t normal;
        std::uint8_t red;
    } const cases[] = {
        // 0.5 x 8 + 0.5 x 64; red: pair 1 gives 255, pair 2 255.
        {"blend half, factor1 1.0, factor2 0", 0x10000, 0, 0x8000, Fixed(36).GetRaw(), 1, 255},
        // 0.25 x (0.5 x 8 + 0.5 x 16) + 0.75 x (0.5 x 32 + 0.5 x 64); red: 0.25 x 127 + 0.75 x 255
        {"blend quarter, halves", 0x8000, 0x8000, 0x4000, Fixed(39).GetRaw(), 3, 223},
        {"blend half, factor1 below half", 0x7fff, 0x8000, 0x8000, 0, 2, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ka::RenderFunction& function = Begin(kLitColours);
        function.Draw(m_pInstance.get(), SubMesh(), Frame(0), Frame(1), Fixed::FromRaw(c.factor1), Frame(2),
                      Frame(3), Fixed::FromRaw(c.factor2), Fixed::FromRaw(c.blend));
        g3test::DrawCall const& draw = Drawn();
        ASSERT_EQ(9u, draw.positions.size());
        // An x of 0 marks the case where only the normal is checked; there, blend 0.5 picks pair 1
        // and a factor1 just below half picks its second frame (normal 2).
        if (c.x != 0) {
            EXPECT_EQ(c.x, draw.positions[0]);
            EXPECT_EQ(c.red, draw.colours[0]);
        }
        EXPECT_EQ(Normal(c.normal), FirstNormal(draw));
        // Green is 255 in every frame, so any mix must keep it.
        EXPECT_EQ(255, draw.colours[1]);
        function.End();
    }
}

TEST_F(InterpolationTest, ExactWeightsDrawOneKeyFrameAndLeaveTheOthersUnread)
{
    LoadModel(FramesModel({{8, 0, 1, {1, 1, 1, 1}}, {16, 0, 2, {2, 2, 2, 2}}}));
    // Null frames show which ones Draw must not read: blend 0 reads only pair 2, blend 1.0 only
    // pair 1, and a factor of 1.0 or 0 only the first or the second frame of its pair.
    struct {
        char const* what;
        MeshRenderData const *first1, *second1, *first2, *second2;
        std::int32_t factor1, factor2, blend;
        std::int32_t x;
    } const cases[] = {
        {"blend 0", nullptr, nullptr, Frame(0), Frame(1), 0x8000, 0x10000, 0, Fixed(8).GetRaw()},
        {"blend 1.0", Frame(1), nullptr, nullptr, nullptr, 0x10000, 0x8000, 0x10000, Fixed(16).GetRaw()},
        {"blend 0, factor 0", nullptr, nullptr, nullptr, Frame(1), 0x8000, 0, 0, Fixed(16).GetRaw()},
        {"blend half, unused frames null", Frame(0), nullptr, nullptr, Frame(1), 0x10000, 0, 0x8000,
         Fixed(12).GetRaw()},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        ka::RenderFunction& function = Begin(kLitColours);
        function.Draw(m_pInstance.get(), SubMesh(), c.first1, c.second1, Fixed::FromRaw(c.factor1), c.first2,
                      c.second2, Fixed::FromRaw(c.factor2), Fixed::FromRaw(c.blend));
        ASSERT_EQ(9u, Drawn().positions.size());
        EXPECT_EQ(c.x, Drawn().positions[0]);
        function.End();
    }
}

TEST_F(InterpolationTest, WithoutColoursEveryMixKeepsToPositionsAndNormals)
{
    // The frames carry colours, but under kLit none are drawn, while the position still mixes:
    // 0.25 * 4 + 0.75 * 8 = 7.
    LoadModel(FramesModel({{4, 0, 1, {255, 255, 255, 255}}, {8, 0, 2, {0, 0, 0, 0}}}));
    ka::RenderFunction& function = Begin(kLit);
    function.Draw(m_pInstance.get(), SubMesh(), Frame(0), Frame(1), Fixed::FromRaw(0x4000));
    EXPECT_TRUE(Drawn().colours.empty());
    EXPECT_EQ(Fixed(7).GetRaw(), Drawn().positions[0]);
    function.End();
}

TEST_F(InterpolationTest, MixedDrawLeavesTheBufferEmptyAndTheMatrixRestored)
{
    LoadModel(FramesModel({{4, 0, 1, {1, 2, 3, 4}}, {8, 0, 2, {5, 6, 7, 8}}}));
    ka::RenderFunction& function = Begin(kLitColours);
    function.Draw(m_pInstance.get(), SubMesh(), Frame(0), Frame(1), Fixed::FromRaw(0x4000));
    std::vector<std::string> const names = g3test::CallNames();
    ASSERT_GE(names.size(), 3u);
    // The draw must be bracketed by a push and a pop of the matrix, so the caller's matrix comes
    // back as it was.
    EXPECT_EQ("glPushMatrix", names.front());
    EXPECT_EQ("glPopMatrix", names.back());
    auto& gpu = static_cast<ka::GpuRenderFunction<true, false, false, true, false>&>(function);
    // After Draw returns, no triangles are left pending and the write position is back at the
    // buffer's start.
    EXPECT_EQ(0u, gpu.GetTriangleCount());
    EXPECT_EQ(gpu.GetBuffer(), gpu.GetWritePosition());
    function.End();
}

}  // namespace
