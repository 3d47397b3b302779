// An application package's three menu textures, loaded in the headless GL
// context and handed back when the descriptor goes.
#include "widget/Src/MediaCenter/MicroMods.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/GLTest.h"
#include "tests/support/ImageFileWriter.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/Texture/GLTexture.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include <gtest/gtest.h>

namespace {

// Headless GL context with a texture manager that is created before each test and destroyed after
// it.
class MicroModApplicationGLTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        GLTextureManager::sCreate();
    }
    void TearDown() override
    {
        // The manager is destroyed before the GL context, the reverse of set-up.
        GLTextureManager::sDestroy();
        GLTest::TearDown();
    }
    // Writes a 2 by 2 TGA at path whose data is 16 bytes of 0x7F, four bytes per pixel.
    void Picture(std::string const& path)
    {
        testsupport::TgaFixture tga;
        tga.width = 2;
        tga.height = 2;
        tga.data.assign(16, 0x7F);
        ASSERT_TRUE(testsupport::WriteFile(path, testsupport::TgaFileBytes(tga)));
    }
};

TEST_F(MicroModApplicationGLTest, MenuTexturesLoadAndAreReleased)
{
    std::string const picture = m_device.MakePath("Downloads/app/x");
    // Dropping the final x leaves the folder path with its trailing slash.
    std::string const folder = picture.substr(0, picture.size() - 1);
    for (char const* name : {"TexFontDesc.tga", "TexThumbnail.tga", "TexAnimation.tga"}) {
        Picture(folder + name);
    }
    {
        MicroModApplication application;
        bool all = false;
        {
            widgettest::StdoutCapture capture;
            all = application.LoadMenuTexFrom(folder);
        }
        EXPECT_TRUE(all);
        ASSERT_NE(nullptr, application.mTexFontDesc);
        ASSERT_NE(nullptr, application.mTexThumbnail);
        ASSERT_NE(nullptr, application.mTexAnimation);
        // The descriptor holds the only reference to the thumbnail texture.
        EXPECT_EQ(1u, application.mTexThumbnail->GetRefCount());
    }
    // Once the descriptor is destroyed, the manager no longer finds the texture by name.
    EXPECT_EQ(nullptr, gxGetTextureManager().FindTextureByName(folder + "TexThumbnail.tga"));
}

}  // namespace
