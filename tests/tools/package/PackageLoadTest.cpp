// The checked-in description generated into a temporary device root, each
// file loaded through the engine's own readers, with no failure line.
#include "tools/package/Description.h"
#include "tools/package/Generator.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics3d/TextureFile.h"
#include "engine/sound/SoundBuffer.h"
#include "platform/control/PlatformControl.h"
#include "platform/internal/AudioOutput.h"
#include "tests/framework/level/LevelSceneFixture.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/FileTree.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

package::Description CheckedInDescription()
{
    std::ifstream in(KA_PACKAGE_DESCRIPTION);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    package::Description description = package::ParseDescription(text.str(), errors);
    EXPECT_TRUE(errors.empty());
    return description;
}

bool IsFailureLine(std::string line)
{
    std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
    for (char const* word : {"fail", "error", "missing", "cannot", "can't", "not found", "unable", "refus"}) {
        if (line.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class PackageLoadTest : public leveltest::LevelSceneTest {
protected:
    void SetUp() override
    {
        LevelSceneTest::SetUp();
        m_Description = CheckedInDescription();
        std::string error;
        ASSERT_TRUE(package::WritePackage(m_device.TitlePath(), package::BuildPackage(m_Description), error)) << error;
    }

    // Clears the screen to black and draws one frame of the item, hung from
    // its "Origin" at (x, y).
    void DrawHeld(char const* name, char const* sequence, std::uint32_t frame, int x, int y)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ka::TileAnimData data(name, false, false);
        std::unique_ptr<ka::TileAnimation> anim(data.CreateCellAnimation());
        anim->SetAnchor(ka::HashString("Origin"));
        anim->Hold(ka::HashString(sequence), frame, false, false);
        anim->SetPosition(ka::TileAnimation::Fixed(x), ka::TileAnimation::Fixed(y));
        anim->Draw();
    }

    void ExpectNoFailureLine()
    {
        for (std::string const& line : PlatformControl::GetDebugLines()) {
            EXPECT_FALSE(IsFailureLine(line)) << line;
        }
    }

    package::Description m_Description;
};

TEST_F(PackageLoadTest, EveryFileLoadsThroughTheEngineReaders)
{
    ASSERT_FALSE(m_Description.anims.empty());
    ASSERT_FALSE(m_Description.fonts.empty());
    ASSERT_FALSE(m_Description.levels.empty());
    for (package::AnimDesc const& anim : m_Description.anims) {
        ka::TileAnimData data(anim.name.c_str(), false, false);
        ASSERT_TRUE(data.IsLoaded()) << anim.name;
        for (package::SequenceDesc const& sequence : anim.sequences) {
            std::uint32_t const hash = package::NameHash(sequence.name);
            ASSERT_TRUE(data.HasSequence(hash)) << anim.name << " " << sequence.name;
            EXPECT_EQ(sequence.frames, data.GetSequenceFrameCount(data.GetSequenceIndexByName(hash)))
                << anim.name << " " << sequence.name;
        }
    }

    ka::FontManager::Create();
    for (package::FontDesc const& font : m_Description.fonts) {
        EXPECT_NE(nullptr, ka::FontManager::Get()->GetFont(font.name.c_str(), static_cast<std::uint32_t>(font.size)))
            << font.name;
    }
    ka::FontManager::Destroy();

    for (package::TextureDesc const& texture : m_Description.textures) {
        ka::TextureFile file;
        file.Load(m_device.TitlePath() + "/Textures/" + texture.name + ".tex");
        EXPECT_EQ(static_cast<std::uint32_t>(texture.width), file.GetWidth()) << texture.name;
    }

    for (package::SoundDesc const& sound : m_Description.sounds) {
        std::string const path = m_device.TitlePath() + "/Audio/" + (sound.folder == "." ? "" : sound.folder + "/") +
                                 sound.name + (sound.streamed ? ".ogg" : ".wav");
        if (sound.streamed) {
            std::uint32_t msecs = 0;
            EXPECT_TRUE(Zendrak::Ostral::OggLengthMsecs(path, msecs)) << path;
            EXPECT_NEAR(sound.msecs, static_cast<int>(msecs), 50) << path;
            continue;
        }
        ka::SoundBuffer buffer(path);
        EXPECT_NE(nullptr, buffer.GetData()) << path;
        EXPECT_EQ(16000u, buffer.GetSampleRate()) << path;
        EXPECT_EQ(2u, buffer.GetFormatCode()) << path;  // mono 16-bit
        buffer.Release();
    }
    ExpectNoFailureLine();
}

TEST_F(PackageLoadTest, TheLevelOpensWithItsBackgroundAndLightMap)
{
    package::LevelDesc const& level = m_Description.levels.front();
    m_pScene.reset(new leveltest::TestScrollerScene(level.name, level.name));
    m_pScene->Enter();
    EXPECT_EQ(level.columns * 32, m_pScene->GetWorldRight().ToInt());
    EXPECT_EQ(level.rows * 32, m_pScene->GetWorldBottom().ToInt());

    ka::TextureFile light;
    light.Load(m_device.TitlePath() + "/Textures/" + level.name + "_Light.tex");
    EXPECT_EQ(240u, light.GetWidth());
    EXPECT_EQ(136u, light.GetHeight());
    EXPECT_EQ(3u, light.GetFormat());
    ExpectNoFailureLine();
}

// The pictures land where the tiles say: a button's face colour inside its
// border, nothing beside it.
TEST_F(PackageLoadTest, AButtonDrawsItsPicture)
{
    ApplyScreenProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ka::TileAnimData data("M1_StoryButton", false, false);
    std::unique_ptr<ka::TileAnimation> anim(data.CreateCellAnimation());
    anim->Play(ka::HashString("Active"), 0);
    anim->SetPosition(ka::TileAnimation::Fixed(20), ka::TileAnimation::Fixed(10));
    anim->Draw();
    testsupport::Rgba const face = ReadPixel(20 + 4, 10 + 4);  // 3C78B4 in 4-4-4-4
    EXPECT_NEAR(0x33, face.r, 8);
    EXPECT_NEAR(0x77, face.g, 8);
    EXPECT_NEAR(0xBB, face.b, 8);
    EXPECT_EQ(0, ReadPixel(20 + 104 + 4, 10 + 4).b);
    EXPECT_EQ(0, ReadPixel(20 + 4, 10 + 64 + 4).b);
}

// Items placed at (0, 0) by their "Origin", as the game places them there:
// the wide activity screens' back button hangs right of and below its point,
// the exit prompt's panel (a menu background) and the scream test's bed stand
// where their boxes say, whole on the screen.
TEST_F(PackageLoadTest, ItemsHangFromTheirOrigin)
{
    ApplyScreenProjection();
    struct Case {
        char const* name;
        char const* sequence;
        int insideX, insideY;  // just inside the box's border
        std::uint8_t r, g, b;  // the face colour, 4 bits a channel
        int outsideX, outsideY;
    };
    Case const cases[] = {
        {"BackButton", "Active", 4 + 3, 4 + 3, 0x88, 0x33, 0x33, 2, 2},
        {"ExitPopUp", "Idle", 80 + 7, 56 + 7, 0x33, 0x44, 0x77, 76, 60},
        {"A4_Bed", "Idle", 12 + 3, 160 + 3, 0x66, 0x55, 0x44, 8, 164},
    };
    for (Case const& c : cases) {
        DrawHeld(c.name, c.sequence, 0, 0, 0);
        testsupport::Rgba const face = ReadPixel(c.insideX, c.insideY);
        EXPECT_NEAR(c.r, face.r, 8) << c.name;
        EXPECT_NEAR(c.g, face.g, 8) << c.name;
        EXPECT_NEAR(c.b, face.b, 8) << c.name;
        testsupport::Rgba const beside = ReadPixel(c.outsideX, c.outsideY);
        EXPECT_EQ(0, beside.r + beside.g + beside.b) << c.name << ": drawn beside its box";
    }
}

// The reward pop-up stays open as an overlay held on frame 0 of "Badge": that
// frame and the last show nothing, the frames between the card centred on the screen.
TEST_F(PackageLoadTest, APopupIsEmptyOnItsFirstAndLastFramesAndCentredBetween)
{
    ApplyScreenProjection();
    ka::TileAnimData data("RewardPopUp", false, false);
    std::unique_ptr<ka::TileAnimation> anim(data.CreateCellAnimation());
    anim->SetAnchor(ka::HashString("Origin"));
    anim->SetPosition(ka::TileAnimation::Fixed(0), ka::TileAnimation::Fixed(0));
    struct Case {
        int frame;
        bool shown;
    };
    for (Case const c : {Case{0, false}, Case{5, true}, Case{11, false}}) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        anim->Hold(ka::HashString("Badge"), static_cast<std::uint32_t>(c.frame), false, false);
        anim->Draw();
        EXPECT_EQ(c.shown, ReadPixel(240, 136).r > 0x40) << "frame " << c.frame;
        EXPECT_EQ(0, ReadPixel(4, 4).r) << "frame " << c.frame << ": nothing at the top left";
    }
}

// Looks that are left showing when they have nothing to show: the sparkle
// rests on the last frame of "Idle" and the stylus pointer on "Blank"; both
// draw nothing there, and their other frames draw the card.
TEST_F(PackageLoadTest, LooksLeftShowingDrawNothingAtRest)
{
    ApplyScreenProjection();
    struct Case {
        char const* name;
        char const* sequence;
        std::uint32_t frame;
        int halfWidth;
        bool shown;
    };
    Case const cases[] = {
        {"A1_Sparkle", "Idle", 0, 16, true},
        {"A1_Sparkle", "Idle", 3, 16, false},
        {"Stylus_TovTap", "Tap", 0, 12, true},
        {"Stylus_TovTap", "Blank", 0, 12, false},
    };
    for (Case const& c : cases) {
        DrawHeld(c.name, c.sequence, c.frame, 60, 60);
        EXPECT_EQ(c.shown, ReadPixel(60 - c.halfWidth + 4, 60).r > 0x40)
            << c.name << " " << c.sequence << " frame " << c.frame;
    }
}

// The stealth HUD is placed at the screen's centre by its "Origin": each look
// draws, and answers taps, only where its box is on the screen. The test
// surface is smaller than the screen, so each look is moved to its middle.
TEST_F(PackageLoadTest, AHudLookDrawsAndAnswersOnlyAtItsOwnBox)
{
    typedef ka::TileAnimation::Fixed Fixed;
    ApplyScreenProjection();
    ka::TileAnimData data("A1_HUD_Tov", false, false);
    std::unique_ptr<ka::TileAnimation> anim(data.CreateCellAnimation());
    anim->SetAnchor(ka::HashString("Origin"));
    package::AnimDesc const* hud = m_Description.FindAnim("A1_HUD_Tov");
    ASSERT_NE(nullptr, hud);
    ASSERT_EQ("hud", hud->templateName);
    int const middleX = 160;
    int const middleY = 120;
    for (package::PointDesc const& box : hud->boxes) {
        int const dx = middleX - box.x;
        int const dy = middleY - box.y;
        anim->SetPosition(Fixed(240 + dx), Fixed(136 + dy));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        anim->Hold(package::NameHash(box.name), 0, false, false);
        anim->Draw();
        EXPECT_GT(ReadPixel(middleX - hud->width / 2 + 4, middleY).r, 0x20) << box.name;
        EXPECT_TRUE(anim->HitTest(ka::Vector2(Fixed(middleX), Fixed(middleY)))) << box.name;
        for (package::PointDesc const& other : hud->boxes) {
            int const x = other.x + dx;
            int const y = other.y + dy;
            if (other.x == box.x && other.y == box.y) {
                continue;
            }
            EXPECT_FALSE(anim->HitTest(ka::Vector2(Fixed(x), Fixed(y)))) << box.name << " answers at " << other.name;
            if (x >= 0 && x < 320 && y >= 0 && y < 240) {
                EXPECT_EQ(0, ReadPixel(x, y).r) << box.name << " drawn at " << other.name;
            }
        }
    }
}

// The deduction game's creatures carry their properties as marks on single
// frames: a frame of "Idle" has exactly the points of its own creature.
TEST_F(PackageLoadTest, MarksStandOnTheirFramesOnly)
{
    ka::TileAnimData data("A3_Monsters", false, false);
    std::unique_ptr<ka::TileAnimation> anim(data.CreateCellAnimation());
    struct Case {
        char const* sequence;
        int frame;
        std::vector<char const*> has;
        std::vector<char const*> lacks;
    };
    Case const cases[] = {
        {"Idle", 0, {"Blue"}, {"Pink", "Fur", "Horns", "Wings"}},
        {"Idle", 7, {"Pink", "Fur", "Horns"}, {"Blue", "Wings"}},
        {"Idle", 15, {"Pink", "Fur", "Horns", "Wings"}, {"Blue"}},
        {"Questions", 2, {"Horns"}, {"Pink", "Fur", "Wings"}},
        {"Flip", 0, {}, {"Pink", "Blue"}},
    };
    for (Case const& c : cases) {
        anim->Hold(ka::HashString(c.sequence), c.frame, false, false);
        for (char const* name : c.has) {
            EXPECT_TRUE(anim->HasPoint(ka::HashString(name), -1, ka::AnimInfo::kCurrentSequence))
                << c.sequence << " " << c.frame << " " << name;
        }
        for (char const* name : c.lacks) {
            EXPECT_FALSE(anim->HasPoint(ka::HashString(name), -1, ka::AnimInfo::kCurrentSequence))
                << c.sequence << " " << c.frame << " " << name;
        }
    }
}

// The failure lines looked for are those the readers print.
TEST_F(PackageLoadTest, AMissingFileGivesAFailureLine)
{
    package::LevelDesc const& level = m_Description.levels.front();
    std::remove((m_device.TitlePath() + "/Levels/" + level.name + "-tiled.tex").c_str());
    std::remove((m_device.TitlePath() + "/AnimData/YesButton.tex").c_str());
    m_pScene.reset(new leveltest::TestScrollerScene(level.name, level.name));
    m_pScene->Enter();
    ka::TileAnimData data("YesButton", false, false);
    std::vector<std::string> const lines = PlatformControl::GetDebugLines();
    EXPECT_GE(std::count_if(lines.begin(), lines.end(), IsFailureLine), 2);
}

TEST_F(PackageLoadTest, WritingTwiceGivesTheSameFiles)
{
    std::string const again = m_device.Root() + "/again";
    std::string error;
    ASSERT_TRUE(package::WritePackage(again, package::BuildPackage(m_Description), error)) << error;
    for (package::PackageFile const& file : package::BuildPackage(m_Description)) {
        EXPECT_TRUE(testsupport::ReadFile(m_device.TitlePath() + "/" + file.path) ==
                    testsupport::ReadFile(again + "/" + file.path))
            << file.path;
    }
}

}  // namespace
