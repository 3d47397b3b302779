/*
 * Tests MaterialInstance: its priority derived from material flags, a list of counted material
 * records sharing one texture loaded once from the registered texture folder, textures that fail
 * to load, and Apply sending the current material's colours to GL. SetUp creates the path
 * registry, registers a Textures folder in the fixture's device path, writes Brick.tex there and
 * clears the GL call log, so Uploads counts only the texture uploads made by the test. TearDown
 * destroys the registry before the GL fixture goes.
 */
#include "engine/graphics3d/MaterialInstance.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics3d/Material.h"
#include "tests/engine/graphics2d/GLCallLog.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/GLTest.h"
#include "tests/support/TextureFileWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

typedef ka::Material::Fixed Fixed;

ka::Material MakeMaterial(std::uint32_t key, char const* texture = "")
{
    ka::Material material = {};
    material.m_uKey = key;
    // The material is zero-filled and at most size - 1 bytes are copied, so the name stays
    // terminated even when cut short.
    std::strncpy(material.m_szTextureName, texture, sizeof(material.m_szTextureName) - 1);
    return material;
}

class MaterialInstanceTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        ASSERT_TRUE(m_pGL->IsValid()) << "no headless OpenGL ES 1.1 context";
        ka::PathRegistry::Create();
        std::string const folder = m_device.MakePath("Textures");
        testsupport::MakeFolders(folder);
        ka::PathRegistry::sm_pInstance->m_TexturePaths.push_back(folder);
        // Brick is a 2 by 2 texture of 16 bytes, all 200, written unpacked.
        WriteTexture("Brick.tex", testsupport::TextureFileBytes({0, 2, 2, std::vector<std::uint8_t>(16, 200), false}));
        gltest::ResetCallLog();
    }
    void TearDown() override
    {
        ka::PathRegistry::Destroy();
        GLTest::TearDown();
    }
    void WriteTexture(std::string const& name, std::vector<std::uint8_t> const& bytes)
    {
        ASSERT_TRUE(testsupport::WriteFile(m_device.MakePath("Textures/" + name), bytes));
    }
    // Counts the glTexImage uploads recorded since SetUp cleared the log.
    static std::size_t Uploads() { return gltest::CallLog().m_TexImages.size(); }
};

TEST_F(MaterialInstanceTest, PriorityFollowsDecalAlphaTestAndBlending)
{
    struct {
        bool decal, alphaTest, blended;
        std::uint32_t priority;
    } const cases[] = {
        {true, false, false, 1},  {false, false, false, 3}, {true, true, false, 5},  {false, true, false, 7},
        {true, false, true, 9},   {false, false, true, 11}, {true, true, true, 13},  {false, true, true, 15},
    };
    // The priority is 1, plus 2 without decal, plus 4 with alpha test, plus 8 when blended; for
    // example, not decal, alpha-tested and blended gives 1 + 2 + 4 + 8 = 15. An empty instance has
    // 0.
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << "decal " << c.decal << " alpha test " << c.alphaTest << " blended "
                                        << c.blended);
        ka::Material material = MakeMaterial(1);
        material.m_bDecal = c.decal;
        material.m_bAlphaTest = c.alphaTest;
        material.m_bBlended = c.blended;
        ka::MaterialInstance instance;
        instance.AddMaterial(&material);
        EXPECT_EQ(c.priority, instance.GetPriority());
    }
    ka::MaterialInstance empty;
    EXPECT_EQ(0u, empty.GetPriority());
}

TEST_F(MaterialInstanceTest, RemovingTheCurrentRecordHandsOverWithoutReloading)
{
    ka::Material a = MakeMaterial(7, "Brick");
    ka::Material b = MakeMaterial(7, "Brick");
    ka::MaterialInstance instance;
    instance.AddMaterial(&a);
    instance.AddMaterial(&b);
    EXPECT_EQ(&a, instance.GetCurrentMaterial());
    // Only the record that becomes current loads its texture; adding the second does not upload
    // again.
    ASSERT_EQ(1u, Uploads()) << "the first record loads the texture";
    std::uint32_t const name = instance.GetTexture().GetTextureId();
    EXPECT_NE(0u, name);
    EXPECT_EQ(2u, instance.GetTexture().GetWidth());

    // Removing the current record passes current to the next one and keeps the texture already
    // loaded.
    EXPECT_TRUE(instance.RemoveMaterial(&a));
    EXPECT_EQ(&b, instance.GetCurrentMaterial());
    EXPECT_EQ(1u, Uploads());
    EXPECT_EQ(name, instance.GetTexture().GetTextureId());
    ASSERT_EQ(1u, instance.GetMaterials().size());
    EXPECT_EQ(&b, instance.GetMaterials()[0].m_pMaterial);
}

TEST_F(MaterialInstanceTest, HoldersAreCountedAndTheLastOneFreesTheTexture)
{
    ka::Material a = MakeMaterial(7, "Brick");
    ka::Material other = MakeMaterial(7);
    ka::MaterialInstance instance;
    EXPECT_FALSE(instance.RemoveMaterial(&a)) << "never added";

    instance.AddMaterial(&a);
    // Adding the same material twice raises the count of its one record instead of adding a second
    // record.
    instance.AddMaterial(&a);
    ASSERT_EQ(1u, instance.GetMaterials().size());
    EXPECT_EQ(2u, instance.GetMaterials()[0].m_uCount);
    EXPECT_FALSE(instance.RemoveMaterial(&other)) << "not in the list";
    EXPECT_EQ(2u, instance.GetMaterials()[0].m_uCount);

    // Removal lowers the count first; the texture stays while a holder remains.
    EXPECT_TRUE(instance.RemoveMaterial(&a));
    EXPECT_EQ(1u, instance.GetMaterials()[0].m_uCount);
    EXPECT_NE(0u, instance.GetTexture().GetTextureId());

    // The removal that empties the list returns false, frees the texture, clears the current
    // material and uploads nothing.
    EXPECT_FALSE(instance.RemoveMaterial(&a)) << "the list became empty";
    EXPECT_TRUE(instance.GetMaterials().empty());
    EXPECT_EQ(0u, instance.GetTexture().GetTextureId());
    EXPECT_EQ(nullptr, instance.GetCurrentMaterial());
    EXPECT_EQ(1u, Uploads());
}

TEST_F(MaterialInstanceTest, TexturesThatCannotBeLoadedLeaveTheTextureEmpty)
{
    testsupport::BinaryWriter shortFile;
    // Short.tex holds a header followed by only 16 zero bytes.
    shortFile.U32(0).U32(64).U32(64).U32(0).Zeros(16);
    WriteTexture("Short.tex", shortFile.Data());
    for (char const* name : {"Missing", "Short"}) {
        SCOPED_TRACE(name);
        ka::Material material = MakeMaterial(1, name);
        ka::MaterialInstance instance;
        instance.AddMaterial(&material);
        EXPECT_EQ(&material, instance.GetCurrentMaterial());
        // A missing or short file still leaves the material current, but with no texture and no
        // upload.
        EXPECT_EQ(0u, instance.GetTexture().GetTextureId());
        EXPECT_EQ(0u, Uploads());
    }
}

TEST_F(MaterialInstanceTest, PackedTexturesLoadToo)
{
    // A packed 4 by 2 texture of 32 bytes must load with its dimensions as well.
    WriteTexture("Packed.tex", testsupport::TextureFileBytes({0, 4, 2, std::vector<std::uint8_t>(32, 9), true}));
    ka::Material material = MakeMaterial(1, "Packed");
    ka::MaterialInstance instance;
    instance.AddMaterial(&material);
    EXPECT_EQ(4u, instance.GetTexture().GetWidth());
    EXPECT_EQ(2u, instance.GetTexture().GetHeight());
}

void FillColour(Fixed (&colour)[4], std::int32_t first)
{
    for (int i = 0; i < 4; ++i) {
        // Steps of raw 0x1000 are 1/16, so a colour starting at 0x1000 reads 0.0625, 0.125,
        // 0.1875, 0.25.
        colour[i] = Fixed::FromRaw(first + i * 0x1000);
    }
}

void ExpectColour(Fixed const (&expected)[4], GLfloat const (&actual)[4], char const* what)
{
    for (int i = 0; i < 4; ++i) {
        // A 0.002 margin allows for the fixed-to-float conversion on the way through GL.
        EXPECT_NEAR(expected[i].ToFloat(), actual[i], 0.002f) << what << " component " << i;
    }
}

TEST_F(MaterialInstanceTest, ApplySendsTheCurrentMaterialsColours)
{
    ka::Material material = MakeMaterial(1);
    FillColour(material.m_Ambient, 0x1000);
    FillColour(material.m_Diffuse, 0x5000);
    FillColour(material.m_Emissive, 0x2000);
    FillColour(material.m_Specular, 0x3000);
    ka::MaterialInstance instance;
    instance.AddMaterial(&material);
    instance.Apply();

    GLfloat values[4];
    glGetFloatv(GL_CURRENT_COLOR, values);
    // Apply also sets the current colour to the material's diffuse colour.
    ExpectColour(material.m_Diffuse, values, "current colour");
    struct {
        GLenum parameter;
        Fixed const (&colour)[4];
        char const* what;
    } const colours[] = {{GL_AMBIENT, material.m_Ambient, "ambient"},
                         {GL_DIFFUSE, material.m_Diffuse, "diffuse"},
                         {GL_SPECULAR, material.m_Specular, "specular"},
                         {GL_EMISSION, material.m_Emissive, "emission"}};
    for (auto const& c : colours) {
        // Each colour must be set on both faces.
        for (GLenum face : {GL_FRONT, GL_BACK}) {
            glGetMaterialfv(face, c.parameter, values);
            ExpectColour(c.colour, values, c.what);
        }
    }
    GLfloat shininess = 0;
    glGetMaterialfv(GL_BACK, GL_SHININESS, &shininess);
    // Apply sets a shininess of 8, checked here on the back face.
    EXPECT_FLOAT_EQ(8.0f, shininess);
}

TEST_F(MaterialInstanceTest, ApplyWithoutACurrentMaterialChangesNothing)
{
    // A known colour beforehand shows that Apply with no current material leaves GL untouched.
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    ka::MaterialInstance instance;
    instance.Apply();
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(0.25f, colour[0]);
    EXPECT_FLOAT_EQ(0.75f, colour[2]);
}

}  // namespace
