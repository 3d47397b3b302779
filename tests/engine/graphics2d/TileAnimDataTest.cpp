/*
 * Tests TileAnimData loading a control file and a texel file that testsupport helpers build from
 * an AnimDescription. The tests cover the layer, sequence, frame, point, rectangle and callback
 * tables, and sequence lookup by name hash with its fallback message. They also cover the
 * format-code table, when the shared texture is uploaded, the frame holder for each storage mode,
 * missing files, and which folder wins. Each test writes files through the fixture's Write, loads
 * them with Load or the TileAnimData constructor, and then checks the tables, the counted GL calls
 * and the debug lines the load prints.
 */
#include "engine/graphics2d/TileAnimData.h"

#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/GLTexture.h"
#include "engine/graphics2d/TADTexFormat.h"
#include "engine/graphics2d/TexFile.h"
#include "engine/graphics2d/TileAnimFrame.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/AnimFixture.h"
#include "tests/engine/graphics2d/AnimGLCalls.h"
#include "tests/support/BinaryWriter.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace animtest {
namespace {

using testsupport::AnimDescription;
using testsupport::AnimSequence;

// Name hashes for the point, rectangle and callback series. kFeet also serves as a name that
// matches no layer.
const std::uint32_t kFeet = ka::HashString("Feet");
const std::uint32_t kTouch = ka::HashString("Touch");
const std::uint32_t kSound = ka::HashString("Sound");

// Two layers; "Walk" with a point, a rectangle and two callback series over 3
// frames; "Jump" of 2 frames and one callback series; per-frame storage.
AnimDescription TablesDescription()
{
    AnimDescription description;
    // Default depths are raw 16.16 values: 0x20000 is 2 and −0x18000 is −1.5, which the test reads
    // back raw.
    description.layers = {{kLayerBody, 0x20000}, {kLayerHat, -0x18000}};
    AnimSequence walk;
    walk.nameHash = kSeqWalk;
    for (int f = 0; f < 3; ++f) {
        walk.frames.push_back(testsupport::AnimGridFrame(kLayerBody, 1, 1, 8, 8,
                                                         testsupport::AnimSolidTexels(1, 8, 8, 255, 0, 0, 255)));
    }
    // In frame 1 the point is nil. Frame 2 sets only x to −32768, and the test expects that still
    // to count as a point.
    walk.points = {{kFeet, {{1, 2}, testsupport::kNilPoint, {-32768, 7}}}};
    walk.rects = {{kTouch, {{0, 0, 8, 8}, testsupport::kNilRect, {3, 1, 3, 9}}}};
    // Two callback series over walk's 3 frames. Each value belongs to one frame, so Step holds 5
    // at frame 1 and Sound holds 9 at frame 0.
    walk.callbacks = {{kCallbackStep, {0, 5, 0}}, {kSound, {9, 0, 0}}};
    AnimSequence jump;
    jump.nameHash = kSeqJump;
    // Jump has no layer blocks and two default frames; only its callback series carries data.
    jump.layerBlockCount = 0;
    jump.frames.resize(2);
    jump.callbacks = {{kSound, {0, 4}}};
    description.sequences = {walk, jump};
    return description;
}

class TileAnimDataTest : public AnimGLFixture {};

TEST_F(TileAnimDataTest, ReadsEveryTableOfTheControlFile)
{
    Write("Hero", TablesDescription());
    auto data = Load("Hero");
    ASSERT_TRUE(data->IsLoaded());
    ASSERT_TRUE(data->HasTexels());
    // Each load prints one line for the animation and one for its texture.
    EXPECT_EQ(1, CountLines("Load animation: Hero"));
    EXPECT_EQ(1, CountLines("Load texture: Hero"));

    ASSERT_EQ(2u, data->GetNumSequences());
    ASSERT_EQ(2u, data->GetNumLayers());
    EXPECT_EQ(kLayerHat, data->GetLayerEntry(1)->m_uNameHash);
    EXPECT_EQ(-0x18000, data->GetLayerEntry(1)->m_DefaultDepth.GetRaw());
    // Layers are indexed in file order. An unknown name or the out-of-range index 2 gives null.
    EXPECT_EQ(data->GetLayerEntry(0), data->GetLayerEntryByName(kLayerBody));
    EXPECT_EQ(nullptr, data->GetLayerEntryByName(kFeet));
    EXPECT_EQ(nullptr, data->GetLayerEntry(2));

    ka::AnimFile::SequenceEntry const* walk = data->GetSequenceEntry(0);
    EXPECT_EQ(kSeqWalk, walk->m_uNameHash);
    EXPECT_EQ(3u, walk->m_uFrameCount);
    EXPECT_EQ(1u, walk->m_uLayerBlockCount);
    EXPECT_EQ(1u, walk->m_uPointSeriesCount);
    EXPECT_EQ(1u, walk->m_uRectSeriesCount);
    EXPECT_EQ(2u, walk->m_uCallbackSeriesCount);
    EXPECT_EQ(2u, data->GetSequenceFrameCount(1));
    // The maximum over all sequences: walk has 2 series and jump has 1.
    EXPECT_EQ(2u, data->GetMaxCallbackSeriesCount());

    // Frame blocks follow one another in the texel file.
    ka::AnimFile::FrameEntry const* first = data->GetFrameEntry(0, 0);
    ka::AnimFile::FrameEntry const* second = data->GetFrameEntry(0, 1);
    EXPECT_EQ(0u, first->m_uOffset);
    EXPECT_EQ(first->m_uStoredSize, second->m_uOffset);
    EXPECT_EQ(8u, first->m_uWidth);
    // Frame 3 lies past walk's 3 frames and sequence 2 past the 2 sequences, so both lookups give
    // null.
    EXPECT_EQ(nullptr, data->GetFrameEntry(0, 3));
    EXPECT_EQ(nullptr, data->GetFrameEntry(2, 0));

    ka::PointSeries const* feet = data->GetPointSeries(0, kFeet);
    ASSERT_NE(nullptr, feet);
    EXPECT_EQ(2, feet->m_pPoints[0].y);
    EXPECT_TRUE(ka::AnimFile::IsNil(feet->m_pPoints[1]));
    EXPECT_FALSE(ka::AnimFile::IsNil(feet->m_pPoints[2])) << "one member of 0x8000 is a point";
    EXPECT_EQ(nullptr, data->GetPointSeries(1, kFeet));
    ka::RectSeries const* touch = data->GetRectSeries(0, kTouch);
    ASSERT_NE(nullptr, touch);
    EXPECT_EQ(9, touch->m_pRects[2].y1);
    EXPECT_TRUE(ka::AnimFile::IsNil(touch->m_pRects[1]));

    // The arguments are sequence, series and, for values, frame. (1, 0, 1) is jump's Sound at
    // frame 1, which is 4. Frame 3 of walk is out of range and reads 0.
    EXPECT_EQ(kSound, data->GetCallbackName(0, 1));
    EXPECT_EQ(5u, data->GetCallbackValue(0, 0, 1));
    EXPECT_EQ(9u, data->GetCallbackValue(0, 1, 0));
    EXPECT_EQ(4u, data->GetCallbackValue(1, 0, 1));
    EXPECT_EQ(nullptr, data->GetCallbackSeries(1, 1));
    EXPECT_EQ(0u, data->GetCallbackValue(0, 0, 3));
}

TEST_F(TileAnimDataTest, MissingSequenceFallsBackToTheFirstWithAMessage)
{
    Write("Hero", TablesDescription());
    auto data = Load("Hero");
    EXPECT_EQ(1u, data->GetSequenceIndexByName(kSeqJump));
    EXPECT_TRUE(data->HasSequence(kSeqJump));
    // A successful lookup prints nothing.
    EXPECT_EQ(0, CountLines("Couldn't find sequence index by name: 12345"));

    // An unknown hash falls back to index 0, the first sequence, and prints one line. HasSequence
    // adds no second line.
    EXPECT_EQ(0u, data->GetSequenceIndexByName(12345u));
    EXPECT_FALSE(data->HasSequence(12345u));
    EXPECT_EQ(1, CountLines("Couldn't find sequence index by name: 12345"));
    // A hash above 2^31 prints unsigned.
    data->GetSequenceIndexByName(0xb88b88e1u);
    EXPECT_EQ(1, CountLines("Couldn't find sequence index by name: 3096152289"));
}

TEST_F(TileAnimDataTest, FormatCodesChooseTextureAndUploadFormats)
{
    struct Case {
        std::uint32_t code;
        bool packed;
        ka::TextureFormat::eTextureFormat texture;
        ka::PixelFormat::ePixelFormat pixel;
        unsigned glFormat;
        unsigned glType;
    };
    Case const cases[] = {
        {1, false, ka::TextureFormat::eRGBA, ka::PixelFormat::eByte5, GL_RGBA, GL_UNSIGNED_BYTE},
        {3, false, ka::TextureFormat::eRGBA, ka::PixelFormat::eByte7, GL_RGBA, GL_UNSIGNED_BYTE},
        {4, false, ka::TextureFormat::eRGBA, ka::PixelFormat::eByte8, GL_RGBA, GL_UNSIGNED_BYTE},
        {5, false, ka::TextureFormat::eRGBA, ka::PixelFormat::eByte6, GL_RGBA, GL_UNSIGNED_BYTE},
        {20, false, ka::TextureFormat::eRGBA, ka::PixelFormat::eRGBA5551, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
        {21, false, ka::TextureFormat::eRGBA, ka::PixelFormat::eRGBA4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {22, false, ka::TextureFormat::eRGBA, ka::PixelFormat::eByte4, GL_RGBA, GL_UNSIGNED_BYTE},
        {40, true, ka::TextureFormat::eRGBA, ka::PixelFormat::eRGBA5551, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
        {41, true, ka::TextureFormat::eRGBA, ka::PixelFormat::eRGBA4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {42, true, ka::TextureFormat::eLuminanceAlpha, ka::PixelFormat::eByte4, GL_LUMINANCE_ALPHA,
         GL_UNSIGNED_BYTE},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        ka::TADFormatInfo const* info = ka::GetTADFormatInfo(c.code);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(c.packed, info->m_bPacked);
        EXPECT_EQ(c.packed, ka::IsPackedTADFormat(c.code));
        EXPECT_EQ(c.texture, info->m_eTextureFormat);
        EXPECT_EQ(c.pixel, info->m_ePixelFormat);
        EXPECT_EQ(c.glFormat, ka::GLTexture::GetGLFormat(info->m_eTextureFormat));
        EXPECT_EQ(c.glType, ka::GLTexture::GetGLType(info->m_ePixelFormat));

        // The shared texture takes the code's texture format.
        AnimDescription description = TablesDescription();
        description.format = static_cast<std::uint8_t>(c.code);
        for (testsupport::AnimFrame& frame : description.sequences[0].frames) {
            frame.texels = testsupport::AnimSolidTexels(description.format, 8, 8, 9, 9, 9, 9);
        }
        Write("Coded", description);
        auto data = Load("Coded");
        EXPECT_TRUE(data->HasTexels());
        EXPECT_EQ(c.glFormat, data->GetSharedTexture().GetGLFormat());
    }
    // Codes around and beyond the valid ones have no entry and are not packed.
    for (std::uint32_t code : {0u, 2u, 6u, 23u, 39u, 43u, 255u}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(nullptr, ka::GetTADFormatInfo(code));
        EXPECT_FALSE(ka::IsPackedTADFormat(code));
    }
}

TEST_F(TileAnimDataTest, PixelsToTexSizeCountsTwoBytesOnlyForSixteenBitCodes)
{
    struct Case {
        std::uint32_t code;
        std::uint32_t bytes;
    };
    Case const cases[] = {{20, 20}, {21, 20}, {40, 20}, {41, 20}, {42, 10}, {22, 0}, {1, 0}, {7, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        // For 10 pixels the 16-bit codes 20, 21, 40 and 41 give 20 bytes and code 42 gives 10.
        // Codes 22 and 1 give 0, as does the unlisted code 7.
        EXPECT_EQ(c.bytes, ka::TileAnimData::PixelsToTexSize(10, c.code));
    }
}

// One sequence of two frames over a 16 x 8 shared texture: frame 0 shows the
// left 8 x 8, frame 1 the right.
AnimDescription SharedDescription(std::uint8_t format)
{
    AnimDescription description;
    description.format = format;
    // Storage mode 2 with a texture size makes the load build one shared 16 × 8 texture.
    description.storageMode = 2;
    description.layers = {{kLayerBody, 0}};
    description.textureWidth = 16;
    description.textureHeight = 8;
    description.textureTexels = testsupport::AnimSolidTexels(format, 16, 8, 200, 100, 50, 255);
    AnimSequence walk;
    walk.nameHash = kSeqWalk;
    for (int f = 0; f < 2; ++f) {
        testsupport::AnimFrame frame;
        // Frame f has one body tile whose third value, raw f × 0x8000 (u 0 or 0.5), is read back
        // below as the tile's u.
        frame.layers = {{kLayerBody, {{0, 0, f * 0x8000, 0}}}};
        walk.frames.push_back(frame);
    }
    description.sequences = {walk};
    return description;
}

TEST_F(TileAnimDataTest, SharedTextureIsUploadedOnceAtLoad)
{
    // Covers one unpacked code (1) and one packed code (41).
    for (std::uint8_t format : {std::uint8_t(1), std::uint8_t(41)}) {
        SCOPED_TRACE(int(format));
        ResetGLCalls();
        Write("Shared", SharedDescription(format));
        auto data = Load("Shared");
        ASSERT_TRUE(data->HasTexels());
        // Exactly one full texture upload is expected while loading.
        EXPECT_EQ(1, GLCalls().m_iTexImageCalls);
        EXPECT_NE(0u, data->GetSharedTexture().GetTextureId());
        EXPECT_EQ(16u, data->GetSharedTexture().GetWidth());
        // 0.25 / 16 and 0.25 / 8.
        EXPECT_EQ(0x400, data->GetQuarterTexelU().GetRaw());
        EXPECT_EQ(0x800, data->GetQuarterTexelV().GetRaw());
        // Each frame's tile data sits in the unpacked texels.
        std::uint8_t const* layer = data->GetFrameLayer(0, 1);
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(kLayerBody, ka::TexFile::LayerHash(layer));
        EXPECT_EQ(0x8000, ka::TexFile::ReadTileTexCoord(ka::TexFile::TileTexCoords(layer), 0).u.GetRaw());
    }
}

TEST_F(TileAnimDataTest, SharedTextureOfZeroSizeIsNeitherAllocatedNorUploaded)
{
    for (int zeroWidth = 0; zeroWidth < 2; ++zeroWidth) {
        SCOPED_TRACE(zeroWidth);
        ResetGLCalls();
        AnimDescription description = SharedDescription(1);
        if (zeroWidth != 0) {
            description.textureWidth = 0;
        } else {
            description.textureHeight = 0;
        }
        Write("Empty", description);
        auto data = Load("Empty");
        EXPECT_TRUE(data->HasTexels());
        EXPECT_EQ(0u, data->GetSharedTexture().GetTextureId());
        EXPECT_EQ(0, GLCalls().m_iTexImageCalls);
        // A zero dimension gives a quarter texel of 0, while the other dimension still gets 0.25 /
        // 16 = raw 0x400 or 0.25 / 8 = raw 0x800.
        EXPECT_EQ(zeroWidth != 0 ? 0 : 0x400, data->GetQuarterTexelU().GetRaw());
        EXPECT_EQ(zeroWidth != 0 ? 0x800 : 0, data->GetQuarterTexelV().GetRaw());
    }
}

TEST_F(TileAnimDataTest, SharedTextureWaitsForTheOwnerWithTheSharedTextureOption)
{
    Write("Shared", SharedDescription(1));
    // With the third argument set, the texture id stays 0 until the owner calls AllocVRAM and then
    // LoadVRAM. FreeVRAM returns the id to 0.
    ka::TileAnimData data("Shared", false, true);
    EXPECT_EQ(0u, data.GetSharedTexture().GetTextureId());
    data.AllocVRAM();
    data.LoadVRAM();
    EXPECT_NE(0u, data.GetSharedTexture().GetTextureId());
    EXPECT_EQ(16u, data.GetSharedTexture().GetWidth());
    data.FreeVRAM();
    EXPECT_EQ(0u, data.GetSharedTexture().GetTextureId());
}

TEST_F(TileAnimDataTest, FrameHolderFollowsTheStorageMode)
{
    struct Case {
        std::uint8_t mode;
        bool streamed;
        bool holder;
    };
    // Modes 0 and 2 give a holder, mode 0 whether streamed or not. Modes 1 and 3 give none and
    // print a storage-mode line.
    Case const cases[] = {{0, false, true}, {0, true, true}, {2, false, true}, {1, false, false}, {3, false, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.mode));
        testsupport::AnimFiles files = testsupport::BuildAnimFiles(TablesDescription());
        // Only the mode byte is changed after building, so the tables are the same in every case.
        files.anim[testsupport::AnimHeaderOffset::kStorageMode] = c.mode;
        Write("Moded", files);
        // Cleared for each case so the message check sees only this load's lines.
        PlatformControl::ClearDebugLines();
        ka::TileAnimData data("Moded", c.streamed, false);
        // The unique_ptr owns whatever holder is returned, including none.
        std::unique_ptr<ka::TileAnimFrame> holder(data.GetNewFrameHolder());
        EXPECT_EQ(c.holder, holder != nullptr);
        // The tables play whatever the texels do.
        EXPECT_EQ(2u, data.GetNumSequences());
        EXPECT_EQ(c.holder, !HasLineStartingWith("Animation Moded: storage mode"));
    }
}

TEST_F(TileAnimDataTest, MissingFilesLoadNothingWithAMessage)
{
    {
        // Without the control file nothing loads, the frame count of any sequence reads 0, and the
        // texture is never attempted.
        auto data = Load("Nowhere");
        EXPECT_FALSE(data->IsLoaded());
        EXPECT_EQ(0u, data->GetNumSequences());
        EXPECT_EQ(0u, data->GetSequenceFrameCount(0));
        EXPECT_EQ(nullptr, data->GetNewFrameHolder());
        EXPECT_EQ(1, CountLines("Load animation: Nowhere"));
        EXPECT_EQ(1, CountLines("Animation Nowhere: Nowhere.anim not found"));
        EXPECT_EQ(0, CountLines("Load texture: Nowhere"));
    }
    {
        testsupport::AnimFiles const files = testsupport::BuildAnimFiles(TablesDescription());
        // Only the control file is written: the tables load, but there are no texels and no
        // holder.
        ASSERT_TRUE(testsupport::WriteFile(m_Folder + "/Half.anim", files.anim));
        auto data = Load("Half");
        EXPECT_TRUE(data->IsLoaded());
        EXPECT_FALSE(data->HasTexels());
        EXPECT_EQ(nullptr, data->GetNewFrameHolder());
        EXPECT_EQ(1, CountLines("Animation Half: Half.tex not found"));
    }
}

TEST_F(TileAnimDataTest, FilesFromTheLastAddedFolderWin)
{
    AnimDescription description = TablesDescription();
    Write("Hero", description);
    std::string const package = m_device.Root() + "/Package";
    ASSERT_TRUE(testsupport::MakeFolders(package));
    // Dropping jump lets the two copies of "Hero" be told apart by sequence count.
    description.sequences.pop_back();
    ASSERT_TRUE(testsupport::WriteAnimFiles(package, "Hero", description));
    // The package folder is registered after the fixture's folder, and its one-sequence copy is
    // the one loaded.
    ka::PathRegistry::sm_pInstance->m_AnimDataPaths.push_back(package);
    auto data = Load("Hero");
    EXPECT_EQ(1u, data->GetNumSequences());
}

}  // namespace
}  // namespace animtest
