/*
 * Tests ka::GLTexture against both GL state and the GLCallLog record. It covers the tables that
 * turn format codes into GL format and upload type, and how Update allocates and uploads. It
 * checks how Bind skips GL when the static m_iBoundTexture record already names the texture, and
 * how Free and UpdateSubRegion treat that record and the image. The fixture clears both records
 * before each test, since both outlive any one test.
 */
#include "engine/graphics2d/GLTexture.h"

#include "tests/engine/graphics2d/GLCallLog.h"
#include "tests/support/GLTest.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

class GLTextureTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // The record is process-wide; a fresh context has texture 0 bound.
        ka::GLTexture::UnBind();
        // Cleared after UnBind so the glBindTexture call UnBind makes is not counted in the test.
        gltest::ResetCallLog();
    }

    static GLint BoundTexture()
    {
        // Starts at -1 so a query that writes nothing can't pass for texture 0.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return bound;
    }
};

// Needs no GL context: codes outside the named range, such as 5, 7 and -1, fall back to GL_RGBA.
TEST(GLTextureTables, TextureFormatChoosesTheGLFormat)
{
    struct {
        int code;
        std::uint32_t format;
    } const cases[] = {{0, GL_ALPHA}, {1, GL_RGB},       {2, GL_RGBA}, {3, GL_LUMINANCE},
                       {4, GL_LUMINANCE_ALPHA}, {5, GL_RGBA}, {7, GL_RGBA}, {-1, GL_RGBA}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.format, ka::GLTexture::GetGLFormat(static_cast<ka::TextureFormat::eTextureFormat>(c.code)));
    }
}

// Codes 9 and -3 get GL_UNSIGNED_SHORT_4_4_4_4, the same as 0 and 1; 4, 6 and 8 get
// GL_UNSIGNED_BYTE.
TEST(GLTextureTables, PixelFormatChoosesTheUploadType)
{
    struct {
        int code;
        std::uint32_t type;
    } const cases[] = {{0, GL_UNSIGNED_SHORT_4_4_4_4}, {1, GL_UNSIGNED_SHORT_4_4_4_4},
                       {2, GL_UNSIGNED_SHORT_5_5_5_1}, {3, GL_UNSIGNED_SHORT_5_6_5},
                       {4, GL_UNSIGNED_BYTE},          {6, GL_UNSIGNED_BYTE},
                       {8, GL_UNSIGNED_BYTE},          {9, GL_UNSIGNED_SHORT_4_4_4_4},
                       {-3, GL_UNSIGNED_SHORT_4_4_4_4}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.type, ka::GLTexture::GetGLType(static_cast<ka::PixelFormat::ePixelFormat>(c.code)));
    }
}

TEST_F(GLTextureTest, UpdateAllocatesWithNearestFilteringAndClampedEdgesAndUploadsInItsFormats)
{
    // Code 7 maps to GL_RGBA through the table above; there is no GL name until the first Update.
    ka::GLTexture texture(static_cast<ka::TextureFormat::eTextureFormat>(7));
    EXPECT_EQ(0u, texture.GetTextureId());
    // Pixel code 9 gives GL_UNSIGNED_SHORT_4_4_4_4; null pixels define an 8 by 4 image with no
    // data.
    texture.Update(8, 4, static_cast<ka::PixelFormat::ePixelFormat>(9), nullptr);

    ASSERT_NE(0u, texture.GetTextureId());
    EXPECT_EQ(8, texture.GetWidth());
    EXPECT_EQ(4, texture.GetHeight());
    // One glTexImage2D call: Update allocates the name and defines the image in the same call.
    ASSERT_EQ(1u, gltest::CallLog().m_TexImages.size());
    gltest::TexImageCall const& upload = gltest::CallLog().m_TexImages[0];
    EXPECT_EQ(GL_RGBA, upload.internalFormat);
    EXPECT_EQ(static_cast<unsigned>(GL_RGBA), upload.format);
    EXPECT_EQ(static_cast<unsigned>(GL_UNSIGNED_SHORT_4_4_4_4), upload.type);
    EXPECT_EQ(0, BoundTexture()) << "Update leaves no texture bound";

    // Update left texture 0 bound, so this texture must be bound before its parameters can be
    // queried.
    texture.Bind();
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(GL_NEAREST, value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(GL_NEAREST, value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, value);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, value);
    // Neither the upload nor the queries raised a GL error.
    EXPECT_EQ(GL_NO_ERROR, glGetError());

    // Initialize changes the format of the next upload only.
    texture.Initialize(ka::TextureFormat::eLuminanceAlpha);
    EXPECT_EQ(static_cast<std::uint32_t>(GL_LUMINANCE_ALPHA), texture.GetGLFormat());
    // eByte4 uploads as GL_UNSIGNED_BYTE, and the internal format is now GL_LUMINANCE_ALPHA.
    texture.Update(4, 4, ka::PixelFormat::eByte4, nullptr);
    ASSERT_EQ(2u, gltest::CallLog().m_TexImages.size());
    EXPECT_EQ(GL_LUMINANCE_ALPHA, gltest::CallLog().m_TexImages[1].internalFormat);
    EXPECT_EQ(static_cast<unsigned>(GL_UNSIGNED_BYTE), gltest::CallLog().m_TexImages[1].type);
}

TEST_F(GLTextureTest, BindSkipsTheTextureBoundLastAndUnBindAlwaysCallsGL)
{
    ka::GLTexture first(ka::TextureFormat::eRGBA);
    ka::GLTexture second(ka::TextureFormat::eRGBA);
    first.Allocate();
    second.Allocate();
    // Cleared after Allocate so only the Bind and UnBind calls below are counted.
    gltest::ResetCallLog();

    first.Bind();
    // The id matches m_iBoundTexture, so this second Bind makes no GL call and the count stays at
    // 1.
    first.Bind();
    EXPECT_EQ(1, gltest::CallLog().m_iBindTextureCalls);
    EXPECT_EQ(static_cast<GLint>(first.GetTextureId()), BoundTexture());
    EXPECT_EQ(first.GetTextureId(), ka::GLTexture::m_iBoundTexture);

    second.Bind();
    EXPECT_EQ(2, gltest::CallLog().m_iBindTextureCalls);
    EXPECT_EQ(static_cast<GLint>(second.GetTextureId()), BoundTexture());

    ka::GLTexture::UnBind();
    // UnBind reaches GL even when 0 is already bound: two binds plus two unbinds give 4.
    ka::GLTexture::UnBind();
    EXPECT_EQ(4, gltest::CallLog().m_iBindTextureCalls);
    EXPECT_EQ(0, BoundTexture());
    EXPECT_EQ(0u, ka::GLTexture::m_iBoundTexture);
}

TEST_F(GLTextureTest, FreeForgetsTheBoundRecordSoANewTextureIsBoundAgain)
{
    ka::GLTexture old(ka::TextureFormat::eRGBA);
    old.Update(4, 4, ka::PixelFormat::eRGBA4444, nullptr);
    old.Bind();
    // Freeing the bound texture resets the record to 0, so a later texture given the same name is
    // not wrongly skipped by Bind.
    old.Free();
    EXPECT_EQ(0u, old.GetTextureId());
    EXPECT_EQ(0, old.GetWidth());
    EXPECT_EQ(0, old.GetHeight());
    EXPECT_EQ(0u, ka::GLTexture::m_iBoundTexture);

    // Whatever name GL hands out next (it may recycle the freed one), binding it reaches GL.
    ka::GLTexture recycled(ka::TextureFormat::eRGBA);
    recycled.Allocate();
    gltest::ResetCallLog();
    recycled.Bind();
    EXPECT_EQ(1, gltest::CallLog().m_iBindTextureCalls);
    EXPECT_EQ(static_cast<GLint>(recycled.GetTextureId()), BoundTexture());

    // Freeing a texture that is not the bound one keeps the record.
    ka::GLTexture other(ka::TextureFormat::eRGBA);
    other.Allocate();
    recycled.Bind();
    // Here recycled is the bound texture, not other.
    other.Free();
    EXPECT_EQ(recycled.GetTextureId(), ka::GLTexture::m_iBoundTexture);
}

TEST_F(GLTextureTest, UpdateSubRegionReplacesTexelsWithoutChangingTheSize)
{
    ka::GLTexture texture(ka::TextureFormat::eRGBA);
    // A 4 by 4 image defines the full size; the 2 by 2 region of 4-byte texels at (1, 1) fits
    // inside it.
    texture.Update(4, 4, ka::PixelFormat::eByte5, nullptr);
    unsigned char const texels[2 * 2 * 4] = {};
    texture.UpdateSubRegion(1, 1, 2, 2, ka::PixelFormat::eByte5, texels);
    EXPECT_EQ(GL_NO_ERROR, glGetError());
    EXPECT_EQ(4, texture.GetWidth());
    // The region replaces texels in place, so there is no second glTexImage2D call and the width
    // stays 4.
    EXPECT_EQ(1u, gltest::CallLog().m_TexImages.size()) << "no new image is defined";
    // Like Update, UpdateSubRegion ends with no texture bound.
    EXPECT_EQ(0, BoundTexture());
}

}  // namespace
