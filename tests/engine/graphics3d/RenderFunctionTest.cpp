/*
 * Tests the GpuRenderFunction template instances and the RenderFunctionTable that maps a
 * material's feature mask to one of them. It covers which function a material selects and the
 * vertex layout and triangle capacity of each instance. It also checks the exact GL call sequence
 * that Begin and End issue, captured through RenderCallLog. Finally it covers the
 * compressed-to-object matrix and the lookup of mesh data in a key-frame tuple. The RenderTest
 * fixture supplies m_Buffer, LoadModel and m_pModel.
 */
#include "engine/graphics3d/GpuRenderFunction.h"

#include "engine/graphics3d/CompressedToObject.h"
#include "engine/graphics3d/FrameTupple.h"
#include "engine/graphics3d/KeyFrame.h"
#include "engine/graphics3d/MeshRenderData.h"
#include "engine/graphics3d/RenderFunctionTable.h"
#include "tests/engine/graphics3d/Near3D.h"
#include "tests/engine/graphics3d/RenderTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using g3test::Address;
using g3test::GLCall;
using g3test::MakeMaterial;
using g3test::MaterialFlags;
using ka::Fixed;

// These are the two ends of the table, the functions for mask 0 and mask 31.
typedef ka::GpuRenderFunction<false, false, false, false, false> AllOff;
typedef ka::GpuRenderFunction<true, true, true, true, true> AllOn;

// The mask a description names.
std::uint32_t MaskOf(std::string const& description)
{
    struct {
        char const* word;
        std::uint32_t bit;
    } const words[] = {{"USE_TEXTURE", 1}, {"USE_BLEND", 2}, {"USE_DECAL", 4}, {"USE_NORMALS", 8}, {"USE_COLORS", 16}};
    std::istringstream in(description);
    std::uint32_t mask = 0;
    std::string word;
    while (in >> word) {
        for (auto const& w : words) {
            // A repeated word ORs the same bit again, so duplicates leave the mask unchanged.
            mask |= word == w.word ? w.bit : 0;
        }
    }
    return mask;
}

class RenderFunctionTest : public g3test::RenderTest {};

TEST_F(RenderFunctionTest, MaterialFlagsChooseTheFunction)
{
    struct {
        MaterialFlags flags;
        std::uint32_t mask;
        char const* description;
    } const cases[] = {
        {{true, true, true, true, true, true}, 31, "USE_NORMALS USE_TEXTURE USE_BLEND USE_COLORS USE_DECAL "},
        {{false, false, true, false, false, false}, 2, "USE_BLEND "},
        {{false, true, false, false, false, false}, 2, "USE_BLEND "},
        {{false, false, false, false, false, false}, 0, ""},
        {{true, false, false, false, true, false}, 9, "USE_NORMALS USE_TEXTURE "},
        {{false, false, false, true, false, true}, 20, "USE_COLORS USE_DECAL "},
    };
    ka::RenderFunctionTable const table;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.description);
        ka::Material material = MakeMaterial(c.flags);
        ka::MaterialInstance instance;
        instance.AddMaterial(&material);
        // The mask comes from the material, while the table chooses from the instance. Both paths
        // must reach the same entry pointer.
        EXPECT_EQ(c.mask, ka::RenderFunctionTable::GetMask(material));
        ka::RenderFunction* const chosen = table.DetermineRenderFunction(&instance);
        ASSERT_EQ(table.Get(c.mask), chosen);
        EXPECT_EQ(c.description, chosen->GetDescription());
    }
    ka::MaterialInstance empty;
    // An instance without a material selects nothing, and mask 32 lies past the table.
    EXPECT_EQ(nullptr, table.DetermineRenderFunction(&empty));
    EXPECT_EQ(nullptr, table.Get(32));
}

TEST_F(RenderFunctionTest, EveryEntryIsTheFunctionOfItsMask)
{
    ka::RenderFunctionTable const table;
    for (std::uint32_t mask = 0; mask < ka::RenderFunctionTable::kCount; ++mask) {
        ASSERT_NE(nullptr, table.Get(mask));
        EXPECT_EQ(mask, MaskOf(table.Get(mask)->GetDescription())) << table.Get(mask)->GetDescription();
    }
    // dynamic_cast checks the concrete type of entry 31. Its description has 55 characters: 12 for
    // "USE_NORMALS ", 12 for "USE_TEXTURE ", 10 for "USE_BLEND ", 11 for "USE_COLORS " and 10 for
    // "USE_DECAL ".
    AllOn const* const allOn = dynamic_cast<AllOn const*>(table.Get(31));
    ASSERT_NE(nullptr, allOn);
    EXPECT_EQ(31u, allOn->GetMask());
    EXPECT_EQ(55u, allOn->GetDescription().size());
    EXPECT_EQ(0u, dynamic_cast<AllOff const*>(table.Get(0))->GetMask());
}

template <typename Function>
void ExpectLayout(std::uint32_t stride, std::uint32_t capacity)
{
    // Begin runs with a null instance over a 4096-byte buffer. Capacity is the whole number of
    // triangles, of three strides each, that fit. Example: stride 36 gives 108 bytes per triangle,
    // and 4096 / 108 rounds down to 37.
    Function function;
    EXPECT_EQ(stride, function.GetVertexStride());
    EXPECT_EQ(3 * stride, function.GetTriangleSize());
    unsigned char buffer[4096];
    function.Begin(nullptr, buffer, sizeof buffer);
    EXPECT_EQ(capacity, function.GetCapacity());
    function.End();
}

TEST_F(RenderFunctionTest, LayoutFollowsNormalsTextureAndColours)
{
    using ka::GpuRenderFunction;
    // Blend and decal add nothing to a vertex.
    ExpectLayout<GpuRenderFunction<false, false, true, false, true>>(12, 113);
    // A 12-byte position grows by 4 with the fourth flag (colours), by 8 with the second (texture
    // coordinates) and by 12 with the first (normals). For example, 12 + 4 = 16 bytes gives 48 per
    // triangle, and 4096 / 48 rounds down to 85.
    ExpectLayout<GpuRenderFunction<false, false, false, true, false>>(16, 85);
    ExpectLayout<GpuRenderFunction<false, true, false, false, false>>(20, 68);
    ExpectLayout<GpuRenderFunction<true, false, false, false, false>>(24, 56);
    ExpectLayout<GpuRenderFunction<false, true, false, true, true>>(24, 56);
    ExpectLayout<GpuRenderFunction<true, false, true, true, false>>(28, 48);
    ExpectLayout<GpuRenderFunction<true, true, false, false, false>>(32, 42);
    ExpectLayout<GpuRenderFunction<true, true, true, true, true>>(36, 37);
}

// Builds the calls Begin is expected to end with. First comes glColor4x of the diffuse colour,
// then glMaterialxv for ambient, diffuse, specular and emission on both faces, then a shininess of
// raw 8 << 16, which is 8.0.
std::vector<GLCall> ApplyCalls(ka::Material const& material)
{
    std::vector<GLCall> calls;
    auto colour = [](ka::Fixed const* c) {
        return std::vector<std::int64_t>{c[0].GetRaw(), c[1].GetRaw(), c[2].GetRaw(), c[3].GetRaw()};
    };
    calls.push_back({"glColor4x", colour(material.m_Diffuse)});
    std::pair<GLenum, ka::Fixed const*> const colours[] = {{GL_AMBIENT, material.m_Ambient},
                                                           {GL_DIFFUSE, material.m_Diffuse},
                                                           {GL_SPECULAR, material.m_Specular},
                                                           {GL_EMISSION, material.m_Emissive}};
    for (auto const& c : colours) {
        std::vector<std::int64_t> args{GL_FRONT_AND_BACK, c.first};
        for (std::int64_t value : colour(c.second)) {
            args.push_back(value);
        }
        calls.push_back({"glMaterialxv", args});
    }
    calls.push_back({"glMaterialx", {GL_FRONT_AND_BACK, GL_SHININESS, 8 << 16}});
    return calls;
}

TEST_F(RenderFunctionTest, AllOffSetsOnlyTheVertexArray)
{
    ka::Material material = MakeMaterial({false, false, false, false, false, false});
    // One diffuse channel becomes raw 32768, so the check shows Begin sends the material's own
    // diffuse values.
    material.m_Diffuse[1] = Fixed(0.5);
    ka::MaterialInstance instance;
    instance.AddMaterial(&material);
    AllOff function;
    g3test::StartRecording();
    function.Begin(&instance, m_Buffer, sizeof m_Buffer);
    // With every feature off, only a 12-byte vertex pointer at the buffer start is set. The vertex
    // array is enabled twice, every other array and GL_TEXTURE_2D and GL_BLEND are disabled, and
    // the polygon offset units are 0.
    std::vector<GLCall> expected = {
        {"glEnableClientState", {GL_VERTEX_ARRAY}},
        {"glVertexPointer", {3, GL_FIXED, 12, Address(m_Buffer)}},
        {"glEnableClientState", {GL_VERTEX_ARRAY}},
        {"glDisableClientState", {GL_NORMAL_ARRAY}},
        {"glDisable", {GL_TEXTURE_2D}},
        {"glDisableClientState", {GL_TEXTURE_COORD_ARRAY}},
        {"glDisableClientState", {GL_COLOR_ARRAY}},
        {"glDisable", {GL_BLEND}},
        {"glPolygonOffsetx", {0x10000, 0}},
    };
    for (GLCall const& call : ApplyCalls(material)) {
        expected.push_back(call);
    }
    EXPECT_EQ(expected, g3test::CallLog().calls);
    EXPECT_EQ(&instance, function.GetMaterialInstance());
    EXPECT_EQ(m_Buffer, function.GetWritePosition());
    EXPECT_EQ(4096u, function.GetBufferSize());

    g3test::StartRecording();
    function.End();
    // End of the all-off function issues no GL calls, yet clears the instance, buffer, write
    // position and size. The capacity stays at 113.
    EXPECT_TRUE(g3test::CallLog().calls.empty());
    EXPECT_EQ(nullptr, function.GetMaterialInstance());
    EXPECT_EQ(nullptr, function.GetBuffer());
    EXPECT_EQ(nullptr, function.GetWritePosition());
    EXPECT_EQ(0u, function.GetBufferSize());
    EXPECT_EQ(113u, function.GetCapacity());
    EXPECT_EQ(0u, function.GetTriangleCount());
}

TEST_F(RenderFunctionTest, AllOnSetsEveryFeatureAndTakesItDown)
{
    ka::Material material = MakeMaterial({true, true, true, true, true, true});
    material.m_TextureOffsetU = Fixed::FromRaw(0x100);
    material.m_TextureOffsetV = Fixed::FromRaw(0x200);
    material.m_TextureRotation = Fixed(45);
    material.m_TextureScaleU = Fixed(2);
    material.m_TextureScaleV = Fixed(3);
    material.m_bRepeatU = true;
    ka::MaterialInstance instance;
    instance.AddMaterial(&material);
    ASSERT_NE(0u, instance.GetTexture().GetTextureId()) << "Red.tex loaded";
    // This runs before recording starts, so its calls stay out of the log.
    ka::GLTexture::UnBind();
    AllOn function;

    g3test::StartRecording();
    function.Begin(&instance, m_Buffer, sizeof m_Buffer);
    // Interleaved at stride 36: position at byte 0, normal at 12, texture coordinates at 24, and 4
    // colour bytes at 32. The texture matrix is translated by the raw offsets, rotated 45 degrees
    // about z and scaled by 2, 3 and 1. Repeat on U gives GL_REPEAT on S, while V is clamped.
    std::vector<GLCall> expected = {
        {"glEnableClientState", {GL_VERTEX_ARRAY}},
        {"glVertexPointer", {3, GL_FIXED, 36, Address(m_Buffer)}},
        {"glNormalPointer", {GL_FIXED, 36, Address(m_Buffer + 12)}},
        {"glTexCoordPointer", {2, GL_FIXED, 36, Address(m_Buffer + 24)}},
        {"glColorPointer", {4, GL_UNSIGNED_BYTE, 36, Address(m_Buffer + 32)}},
        {"glEnableClientState", {GL_VERTEX_ARRAY}},
        {"glEnableClientState", {GL_NORMAL_ARRAY}},
        {"glBindTexture", {GL_TEXTURE_2D, instance.GetTexture().GetTextureId()}},
        {"glMatrixMode", {GL_TEXTURE}},
        {"glTranslatex", {0x100, 0x200, 0}},
        {"glRotatex", {45 << 16, 0, 0, 0x10000}},
        {"glScalex", {2 << 16, 3 << 16, 0x10000}},
        {"glMatrixMode", {GL_MODELVIEW}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT}},
        {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}},
        {"glEnable", {GL_TEXTURE_2D}},
        {"glEnableClientState", {GL_TEXTURE_COORD_ARRAY}},
        {"glEnableClientState", {GL_COLOR_ARRAY}},
        {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {"glEnable", {GL_BLEND}},
        {"glPolygonOffsetx", {0x10000, 655}},
    };
    for (GLCall const& call : ApplyCalls(material)) {
        expected.push_back(call);
    }
    EXPECT_EQ(expected, g3test::CallLog().calls);
    EXPECT_EQ(37u, function.GetCapacity());

    g3test::StartRecording();
    function.End();
    // End disables the normal, colour and texture-coordinate arrays in that order. It then resets
    // the texture matrix, returns to the modelview matrix and sets the polygon offset units back
    // to 0.
    std::vector<GLCall> const down = {
        {"glDisableClientState", {GL_NORMAL_ARRAY}},
        {"glDisableClientState", {GL_COLOR_ARRAY}},
        {"glDisableClientState", {GL_TEXTURE_COORD_ARRAY}},
        {"glMatrixMode", {GL_TEXTURE}},
        {"glLoadIdentity", {}},
        {"glMatrixMode", {GL_MODELVIEW}},
        {"glPolygonOffsetx", {0x10000, 0}},
    };
    EXPECT_EQ(down, g3test::CallLog().calls);
    EXPECT_EQ(nullptr, function.GetMaterialInstance());
    EXPECT_EQ(nullptr, function.GetWritePosition());
    EXPECT_EQ(0u, function.GetBufferSize());
    EXPECT_EQ(37u, function.GetCapacity());
}

TEST_F(RenderFunctionTest, CompressedToObjectScalesThenTranslates)
{
    ka::MeshRenderData frame = {};
    frame.m_Scale = ka::Vector3(Fixed(2), Fixed(2), Fixed(2));
    frame.m_Translation = ka::Vector3(Fixed(1), Fixed(0), Fixed(0));
    ka::Matrix4 const matrix = ka::CreateCompressedToObject(&frame);
    // The matrix scales and then translates: 3 times 2 plus 1 gives 7.
    EXPECT_EQ(ka::Vector3(Fixed(7), Fixed(0), Fixed(0)),
              matrix.FastTransformPoint(ka::Vector3(Fixed(3), Fixed(0), Fixed(0))));
    std::uint8_t const bytes[3] = {255, 1, 0};
    ka::Vector3 out;
    // The byte overload applies the same matrix: 255 times 2 plus 1 gives 511, and 1 times 2 gives
    // 2.
    matrix.FastTransformPoint(bytes, out);
    EXPECT_EQ(ka::Vector3(Fixed(511), Fixed(2), Fixed(0)), out);
}

TEST_F(RenderFunctionTest, MeshRenderDataOfAMissingKeyFrameIsNull)
{
    LoadModel(testsupport::SampleModel(2));
    // The tuple's second key frame is null. The flag true reads mesh 0 of the first frame, and
    // false asks for the missing second frame and gets null.
    ka::FrameTupple const tuple = {m_pModel->GetKeyFrame(1), nullptr, Fixed(1)};
    EXPECT_EQ(m_pModel->GetKeyFrame(1)->m_ppMeshData[0], ka::GetMeshRenderData(&tuple, true, 0));
    EXPECT_EQ(nullptr, ka::GetMeshRenderData(&tuple, false, 0));
}

}  // namespace
