/*
 * Checks the font manager's single instance, its reference-counted sharing of fonts keyed by name
 * and size, and fonts that fail to load. It also checks that bad releases are tolerated and that
 * destroy cleans up. Each test starts with the test font saved as "Debug" 7 and a manager created.
 * SaveFontOfHeight writes further fonts that differ only in line height, which is how the tests
 * tell which files a font came from.
 */
#include "engine/graphics2d/FontManager.h"

#include "engine/graphics2d/Font.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/FontFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace texttest;

class FontManagerTest : public FontFixture {
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        Save(MakeTestFont(), "Debug", 7);
        ka::FontManager::Create();
        // The pointer is kept to check that later Create calls reuse the same instance.
        m_pManager = ka::FontManager::sm_pInstance;
    }
    void TearDown() override
    {
        ka::FontManager::Destroy();
        FontFixture::TearDown();
    }

    // A font of the given line height with just a space.
    void SaveFontOfHeight(std::string const& name, std::uint32_t size, std::uint16_t height)
    {
        // A 4 × 4 texture with only a space: only the height is checked.
        testsupport::FontWriter writer(height, 4, 4);
        writer.AddSpace(2);
        Save(writer, name, size);
    }

    ka::FontManager* m_pManager = nullptr;
};

TEST_F(FontManagerTest, CreateMakesOneInstanceAndDestroyClearsIt)
{
    ASSERT_NE(m_pManager, nullptr);
    // A second Create keeps the existing instance.
    ka::FontManager::Create();
    EXPECT_EQ(ka::FontManager::sm_pInstance, m_pManager);
    EXPECT_EQ(ka::FontManager::Get(), m_pManager);
    ka::FontManager::Destroy();
    EXPECT_EQ(ka::FontManager::sm_pInstance, nullptr);
    // A second Destroy with no instance must be harmless.
    ka::FontManager::Destroy();
}

TEST_F(FontManagerTest, SharesAFontAndDeletesItWithTheLastRelease)
{
    ka::Font* first = m_pManager->GetFont("Debug", 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Debug");
    ka::Font* second = m_pManager->GetFont("Debug", 7);
    EXPECT_EQ(second, first);
    EXPECT_EQ(m_pManager->GetReferenceCount(first), 2u);
    EXPECT_EQ(m_pManager->GetFontCount(), 1u);
    // The texture id, through glIsTexture, shows whether the font object was deleted.
    GLuint const texture = first->GetTexture().GetTextureId();

    m_pManager->ReleaseFont(first);
    EXPECT_EQ(m_pManager->GetReferenceCount(first), 1u);
    EXPECT_EQ(m_pManager->GetFontCount(), 1u);
    EXPECT_TRUE(glIsTexture(texture));

    m_pManager->ReleaseFont(second);
    EXPECT_EQ(m_pManager->GetReferenceCount(first), 0u);
    EXPECT_EQ(m_pManager->GetFontCount(), 0u);
    // The last release deletes the font and, with it, its texture.
    EXPECT_FALSE(glIsTexture(texture));
}

TEST_F(FontManagerTest, NameAndSizeTogetherChooseTheFiles)
{
    SaveFontOfHeight("Debug", 8, 11);
    // Heights 8, 11 and 13 identify which files each lookup read.
    SaveFontOfHeight("Debug7", 1, 13);
    ka::Font* seven = m_pManager->GetFont("Debug", 7);
    ka::Font* eight = m_pManager->GetFont("Debug", 8);
    ka::Font* other = m_pManager->GetFont("Debug7", 1);
    ASSERT_NE(seven, nullptr);
    ASSERT_NE(eight, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(seven, eight);
    EXPECT_EQ(seven->GetHeight(), kFontHeight);
    EXPECT_EQ(eight->GetHeight(), 11);
    EXPECT_EQ(other->GetHeight(), 13);
    EXPECT_EQ(m_pManager->GetFontCount(), 3u);
    // Releasing one font leaves the other fonts and their counts alone.
    m_pManager->ReleaseFont(eight);
    EXPECT_EQ(m_pManager->GetReferenceCount(seven), 1u);
    EXPECT_EQ(m_pManager->GetFontCount(), 2u);
}

TEST_F(FontManagerTest, LongNamesThatShareTheirStartAreDifferentFonts)
{
    // Both names agree in their first 40 characters.
    std::string const stem(40, 'F');
    SaveFontOfHeight(stem + "Bold", 12, 10);
    SaveFontOfHeight(stem + "Thin", 12, 14);
    // The distinct heights and names show that each lookup read its own files despite the shared
    // 40-character start.
    ka::Font* bold = m_pManager->GetFont((stem + "Bold").c_str(), 12);
    ka::Font* thin = m_pManager->GetFont((stem + "Thin").c_str(), 12);
    ASSERT_NE(bold, nullptr);
    ASSERT_NE(thin, nullptr);
    EXPECT_NE(bold, thin);
    EXPECT_EQ(bold->GetHeight(), 10);
    EXPECT_EQ(thin->GetHeight(), 14);
    EXPECT_EQ(bold->GetName(), stem + "Bold");
    EXPECT_EQ(m_pManager->GetReferenceCount(bold), 1u);
    EXPECT_EQ(m_pManager->GetReferenceCount(thin), 1u);
}

TEST_F(FontManagerTest, AFontThatDoesNotLoadGivesNullAndIsTriedAgainLater)
{
    PlatformControl::ClearDebugLines();
    EXPECT_EQ(m_pManager->GetFont("REVaviz", 12), nullptr);
    // The failure is reported under the base name REVaviz_12 and nothing is cached, so the font
    // loads once its files exist.
    EXPECT_TRUE(HasLineStartingWith("FontManager: font REVaviz_12 not loaded"));
    EXPECT_EQ(m_pManager->GetFontCount(), 0u);
    // A null name also gives null.
    EXPECT_EQ(m_pManager->GetFont(nullptr, 12), nullptr);

    Save(MakeTestFont(), "REVaviz", 12);
    ka::Font* font = m_pManager->GetFont("REVaviz", 12);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(m_pManager->GetReferenceCount(font), 1u);
}

TEST_F(FontManagerTest, ReleasingWhatTheManagerDoesNotHoldIsIgnored)
{
    ka::Font* held = m_pManager->GetFont("Debug", 7);
    ASSERT_NE(held, nullptr);
    ka::Font own("Debug", 7);
    ASSERT_TRUE(own.IsLoaded());

    m_pManager->ReleaseFont(nullptr);
    // A font the manager did not hand out is neither deleted nor counted.
    m_pManager->ReleaseFont(&own);
    EXPECT_TRUE(own.IsLoaded());
    EXPECT_EQ(m_pManager->GetReferenceCount(held), 1u);

    // A font released once too often.
    m_pManager->ReleaseFont(held);
    ka::Font* again = m_pManager->GetFont("Debug", 7);
    ASSERT_NE(again, nullptr);
    m_pManager->ReleaseFont(again);
    // The first release deletes the font; the second, on a font no longer held, must be ignored.
    m_pManager->ReleaseFont(again);
    EXPECT_EQ(m_pManager->GetFontCount(), 0u);
}

TEST_F(FontManagerTest, DestroyDeletesFontsStillHeld)
{
    SaveFontOfHeight("Debug", 9, 9);
    ka::Font* seven = m_pManager->GetFont("Debug", 7);
    ka::Font* nine = m_pManager->GetFont("Debug", 9);
    ASSERT_NE(seven, nullptr);
    ASSERT_NE(nine, nullptr);
    // seven is now held twice, yet Destroy still deletes it.
    m_pManager->GetFont("Debug", 7);
    GLuint const textures[] = {seven->GetTexture().GetTextureId(), nine->GetTexture().GetTextureId()};

    ka::FontManager::Destroy();
    EXPECT_EQ(ka::FontManager::sm_pInstance, nullptr);
    for (GLuint texture : textures) {
        // Both textures are gone, whatever the fonts' reference counts were.
        EXPECT_FALSE(glIsTexture(texture));
    }
}

}  // namespace
