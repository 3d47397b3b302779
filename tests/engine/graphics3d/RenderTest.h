// Fixture for the render-function suites: a 320x240 headless GL context, the
// path registry with a texture folder holding "Red" (2 x 2, opaque red), the
// GL call log, a 4096-byte scratch buffer, and models written from fixtures.
#pragma once

#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/MaterialInstance.h"
#include "engine/graphics3d/ModelFile.h"
#include "engine/graphics3d/ModelInstance.h"
#include "tests/engine/graphics3d/RenderCallLog.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/GLTest.h"
#include "tests/support/ModelFileWriter.h"
#include "tests/support/TextureFileWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace g3test {

struct MaterialFlags {
    bool texture, alphaTest, blended, decal, lit, colours;
};

inline ka::Material MakeMaterial(MaterialFlags const& flags)
{
    ka::Material material = {};
    material.m_uKey = 1;
    std::strcpy(material.m_szTextureName, flags.texture ? "Red" : "");
    material.m_bAlphaTest = flags.alphaTest;
    material.m_bBlended = flags.blended;
    material.m_bDecal = flags.decal;
    material.m_bLit = flags.lit;
    material.m_bVertexColours = flags.colours;
    material.m_TextureScaleU = ka::Fixed(1);
    material.m_TextureScaleV = ka::Fixed(1);
    for (int i = 0; i < 4; ++i) {
        material.m_Diffuse[i] = ka::Fixed(1);
    }
    return material;
}

class RenderTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        ka::PathRegistry::Create();
        std::string const folder = m_device.MakePath("Textures");
        testsupport::MakeFolders(folder);
        ka::PathRegistry::sm_pInstance->m_TexturePaths.push_back(folder);
        // Pixel format 0: four bytes per texel, red, green, blue, alpha.
        std::vector<std::uint8_t> texels;
        for (int i = 0; i < 4; ++i) {
            texels.insert(texels.end(), {255, 0, 0, 255});
        }
        ASSERT_TRUE(testsupport::WriteFile(m_device.MakePath("Textures/Red.tex"),
                                           testsupport::TextureFileBytes({0, 2, 2, texels, false})));
        std::memset(m_Buffer, 0, sizeof m_Buffer);
        ka::GLTexture::UnBind();
    }
    void TearDown() override
    {
        StopRecording();
        m_pInstance.reset();
        m_pModel.reset();
        ka::PathRegistry::Destroy();
        GLTest::TearDown();
    }

    // Loads fixture (streamed with slots, else whole) and makes an instance of it.
    void LoadModel(testsupport::ModelFixture const& fixture, std::uint32_t slots = 0)
    {
        m_pInstance.reset();
        std::string const path = m_device.MakePath("Models/draw.mmd");
        ASSERT_TRUE(testsupport::WriteFile(path, testsupport::WriteModelFile(fixture, slots != 0).bytes));
        m_pModel.reset(new ka::ModelFile(path, slots));
        ASSERT_TRUE(m_pModel->HasData());
        m_pInstance.reset(new ka::ModelInstance(m_pModel.get()));
    }
    // An orthographic view of the 320 x 240 surface in pixels, y up, the
    // model-view matrix reset and the surface cleared to transparent black.
    static void ApplyPixelView()
    {
        glViewport(0, 0, 320, 240);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, 320 << 16, 0, 240 << 16, -(1 << 16), 1 << 16);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    ka::ModelSubMesh const* SubMesh() const { return m_pModel->GetMesh(0)->m_pSubMeshes; }
    ka::MeshRenderData const* Frame(std::uint32_t keyFrame = 0) const
    {
        return m_pModel->GetKeyFrame(keyFrame)->m_ppMeshData[0];
    }

    unsigned char m_Buffer[4096];
    std::unique_ptr<ka::ModelFile> m_pModel;
    std::unique_ptr<ka::ModelInstance> m_pInstance;
};

}  // namespace g3test
