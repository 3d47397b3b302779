/*
 * Tests how frame holders turn one frame of a loaded tile animation into a texture and a
 * layer-and-tile cursor. Each test writes generated control and texel files through the fixture,
 * loads them, builds a holder on the loaded data, and calls LoadFrame(sequence, frame). It then
 * checks three things: how many blocks were read (through the Counting wrapper), how many texture
 * uploads the GL call log records, and what the cursor and tile extents report. The cartridge
 * holder reads and uploads per frame, the memory holder reads from texels kept in the data, and
 * the VRAM holder points at one shared texture and never uploads.
 */
#include "engine/graphics2d/CartAnimFrame.h"

#include "engine/graphics2d/StreamedMemoryAnimFrame.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/VRAMAnimFrame.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/AnimFixture.h"
#include "tests/engine/graphics2d/AnimGLCalls.h"

#include <gtest/gtest.h>

namespace animtest {
namespace {

using testsupport::AnimDescription;
using testsupport::AnimFiles;
using testsupport::AnimFrame;
using testsupport::AnimSequence;

// Counts the blocks a holder reads.
template <typename Base>
class Counting : public Base {
public:
    explicit Counting(ka::TileAnimData& data) : Base(data) {}
    // Counts every call, refused blocks included, before handing the call to the wrapped holder,
    // so m_iReads shows how often a frame block was read.
    bool LoadToBuffer(std::uint16_t sequence, std::uint16_t frame) override
    {
        ++m_iReads;
        return Base::LoadToBuffer(sequence, frame);
    }
    int m_iReads = 0;
};

// Texture uploads of either kind since the last ResetGLCalls: full image specifications plus
// sub-image updates.
int Uploads()
{
    return GLCalls().m_iTexImageCalls + GLCalls().m_iTexSubImageCalls;
}

// Byte offset of frame f's entry (sequence 0) in a control file.
std::size_t FrameEntryOffset(AnimDescription const& description, std::size_t frame)
{
    // Fixed 36-byte part, 8 bytes per layer, 16 per sequence, then 12 per frame entry. With one
    // layer and one sequence, frame 1 starts at 36 + 8 + 16 + 12 = 72.
    return 36u + 8u * description.layers.size() + 16u * description.sequences.size() + 12u * frame;
}

// Frames of "Walk": 0 and 1 share a block, 2 has its own 16 x 8 image, 3 has
// no tiles and no image.
AnimDescription SharingDescription(std::uint8_t format)
{
    AnimDescription description;
    description.format = format;
    description.layers = {{kLayerBody, 0}};
    AnimSequence walk;
    walk.nameHash = kSeqWalk;
    walk.frames.push_back(testsupport::AnimGridFrame(kLayerBody, 1, 1, 8, 8,
                                                     testsupport::AnimSolidTexels(format, 8, 8, 255, 0, 0, 255)));
    AnimFrame repeat;
    // Refers back to frame 0's block instead of carrying tiles or texels of its own.
    repeat.sameBlockAs = 0;
    repeat.width = 8;
    repeat.height = 8;
    walk.frames.push_back(repeat);
    walk.frames.push_back(testsupport::AnimGridFrame(kLayerBody, 2, 1, 8, 8,
                                                     testsupport::AnimSolidTexels(format, 16, 8, 0, 255, 0, 255)));
    AnimFrame empty;
    // One layer entry with an empty tile list, so the frame still has a layer block to walk.
    empty.layers = {{kLayerBody, {}}};
    walk.frames.push_back(empty);
    description.sequences = {walk};
    return description;
}

class TileAnimFrameTest : public AnimGLFixture {};

TEST_F(TileAnimFrameTest, SharedBlockIsNotReadAgainAndTheShownFrameNotReloaded)
{
    // Format 1 and format 40 must both share blocks and reuse textures in the same way.
    for (std::uint8_t format : {std::uint8_t(1), std::uint8_t(40)}) {
        SCOPED_TRACE(int(format));
        Write("Share", SharingDescription(format));
        auto data = Load("Share");
        Counting<ka::CartAnimFrame> holder(*data);
        // Cleared after loading, so the counts below cover only the holder's own uploads.
        ResetGLCalls();

        ASSERT_TRUE(holder.LoadFrame(0, 0));
        EXPECT_EQ(1, holder.m_iReads);
        EXPECT_EQ(1, Uploads());
        // Same offset: no read, but the image is uploaded again, in place.
        ASSERT_TRUE(holder.LoadFrame(0, 1));
        EXPECT_EQ(1, holder.m_iReads);
        EXPECT_EQ(2, Uploads());
        EXPECT_EQ(1, GLCalls().m_iTexSubImageCalls);
        // The frame shown already: neither.
        ASSERT_TRUE(holder.LoadFrame(0, 1));
        EXPECT_EQ(1, holder.m_iReads);
        EXPECT_EQ(2, Uploads());
        // A larger image re-creates the texture storage.
        ASSERT_TRUE(holder.LoadFrame(0, 2));
        EXPECT_EQ(2, holder.m_iReads);
        EXPECT_EQ(2, GLCalls().m_iTexImageCalls);
        // The texture now takes frame 2's 16 x 8 size, so the tile extents are computed again
        // against width 16.
        EXPECT_EQ(16u, holder.GetTexture()->GetWidth());
        // (8 - 0.25) / 16 and (8 - 0.25) / 8 in 16.16.
        EXPECT_EQ(0x7C00, holder.GetTileUSize().GetRaw());
        EXPECT_EQ(0xF800, holder.GetTileVSize().GetRaw());
    }
}

TEST_F(TileAnimFrameTest, FrameWithoutTilesUploadsNothing)
{
    Write("Share", SharingDescription(1));
    auto data = Load("Share");
    ka::CartAnimFrame holder(*data);
    // Frame 2 is loaded first so a texture exists, and the next load must leave it untouched.
    ASSERT_TRUE(holder.LoadFrame(0, 2));
    ResetGLCalls();
    ASSERT_TRUE(holder.LoadFrame(0, 3));
    EXPECT_EQ(0, Uploads());
    // With no tiles there is no image, and both extents read as zero.
    EXPECT_EQ(0, holder.GetTileUSize().GetRaw());
    EXPECT_EQ(0, holder.GetTileVSize().GetRaw());
    // The one empty layer block is still walked.
    ASSERT_FALSE(holder.IsFrameDone());
    EXPECT_EQ(0u, holder.GetLayerTileCount());
}

TEST_F(TileAnimFrameTest, UnloadingForcesARereadAndANewTexture)
{
    Write("Share", SharingDescription(1));
    auto data = Load("Share");
    Counting<ka::CartAnimFrame> holder(*data);
    ASSERT_TRUE(holder.LoadFrame(0, 0));
    holder.UnloadOffscreenResources();
    // Unloading deletes the GL texture and forgets the frame entry, so the same frame no longer
    // counts as already shown.
    EXPECT_EQ(0u, holder.GetTexture()->GetTextureId());
    EXPECT_EQ(nullptr, holder.GetFrameEntry());
    ResetGLCalls();
    ASSERT_TRUE(holder.LoadFrame(0, 0));
    // The first load plus this one; the forgotten block is read again instead of being reused.
    EXPECT_EQ(2, holder.m_iReads);
    EXPECT_EQ(1, GLCalls().m_iTexImageCalls);
    EXPECT_NE(0u, holder.GetTexture()->GetTextureId());
}

TEST_F(TileAnimFrameTest, StoredSizeOfTheHeaderLimitIsAcceptedAndOneMoreRefused)
{
    for (std::uint8_t format : {std::uint8_t(1), std::uint8_t(42)}) {
        SCOPED_TRACE(int(format));
        AnimDescription description = SolidDescription(format, 2, 1, 1, {255, 255, 255, 255});
        AnimFiles files = testsupport::BuildAnimFiles(description);
        std::uint32_t const limit = testsupport::ReadU32(files.anim, testsupport::AnimHeaderOffset::kMaxStoredFrameSize);
        // The generator stores frame 0 at exactly the size limit from the header, so frame 0 sits
        // on the boundary.
        ASSERT_EQ(limit, testsupport::ReadU32(files.anim, FrameEntryOffset(description, 0) + 4));
        testsupport::PatchU32(files.anim, FrameEntryOffset(description, 1) + 4, limit + 1);
        // 64 zero bytes are appended to the texel file, more than the one extra byte the patched
        // size claims.
        files.tex.resize(files.tex.size() + 64u, 0);
        Write("Limit", files);
        auto data = Load("Limit");
        Counting<ka::CartAnimFrame> holder(*data);
        EXPECT_TRUE(holder.LoadFrame(0, 0));
        EXPECT_FALSE(holder.LoadFrame(0, 1));
        EXPECT_TRUE(HasLineStartingWith("Animation Limit: frame block at"));
        // A refused block leaves no frame behind: the next load reads again.
        EXPECT_EQ(nullptr, holder.GetFrameEntry());
        EXPECT_TRUE(holder.IsFrameDone());
        EXPECT_TRUE(holder.LoadFrame(0, 0));
        // Frame 0, the refused frame 1, and frame 0 again: the refusal still called LoadToBuffer.
        EXPECT_EQ(3, holder.m_iReads);
    }
}

TEST_F(TileAnimFrameTest, BlocksThatLieAboutTheirContentsAreRefused)
{
    struct Case {
        char const* what;
        std::size_t texOffset;  // word of the first block to overwrite
        std::uint32_t value;
    };
    // The first block: layer hash, tile count, one position, one texture
    // coordinate pair, padding to 16, then the 8 x 8 image.
    Case const cases[] = {
        {"tile count past the block", 4, 0x7FFFFFFF},
        {"tiles overlapping the image", 4, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        AnimFiles files = testsupport::BuildAnimFiles(SolidDescription(1, 1, 1, 1, {255, 0, 0, 255}));
        // Word 4 of the texel file is the tile count of the first block, just after its layer
        // hash.
        testsupport::PatchU32(files.tex, c.texOffset, c.value);
        Write("Liar", files);
        auto data = Load("Liar");
        ka::CartAnimFrame holder(*data);
        ResetGLCalls();
        EXPECT_FALSE(holder.LoadFrame(0, 0));
        // A refused block must be caught before anything reaches GL.
        EXPECT_EQ(0, Uploads());
        EXPECT_TRUE(HasLineStartingWith("Animation Liar: frame block at 0"));
    }
    // An image larger than the block.
    AnimDescription description = SolidDescription(1, 1, 1, 1, {255, 0, 0, 255});
    AnimFiles files = testsupport::BuildAnimFiles(description);
    // Raises the 16-bit image field at entry offset 8 of frame 0 to 9, so the 8 x 8 block no
    // longer holds the image.
    testsupport::PatchU16(files.anim, FrameEntryOffset(description, 0) + 8, 9);
    Write("Wide", files);
    auto data = Load("Wide");
    ka::CartAnimFrame holder(*data);
    EXPECT_FALSE(holder.LoadFrame(0, 0));
    // Reported once however often the frame is asked for.
    EXPECT_FALSE(holder.LoadFrame(0, 0));
    int reports = 0;
    // Counts only the lines that begin with the report prefix, so a second report would make the
    // count 2.
    for (std::string const& line : PlatformControl::GetDebugLines()) {
        reports += line.find("Animation Wide: frame block") == 0 ? 1 : 0;
    }
    EXPECT_EQ(1, reports);
}

TEST_F(TileAnimFrameTest, CursorWalksTheLayerBlocksInOrder)
{
    AnimDescription description = SolidDescription(1, 1, 2, 1, {255, 0, 0, 255});
    testsupport::AnimFrame& frame = description.sequences[0].frames[0];
    // Adds a hat layer block with one tile at (-3, 4) and texture coordinate (0x1000, 0x2000).
    frame.layers.push_back({kLayerHat, {{-3, 4, 0x1000, 0x2000}}});
    description.layers.push_back({kLayerHat, 0});
    Write("Layers", description);
    auto data = Load("Layers");
    ka::CartAnimFrame holder(*data);
    ASSERT_TRUE(holder.LoadFrame(0, 0));

    ASSERT_FALSE(holder.IsFrameDone());
    EXPECT_EQ(0u, holder.GetLayerIndex());
    EXPECT_EQ(kLayerBody, holder.GetLayerHash());
    ASSERT_EQ(2u, holder.GetLayerTileCount());
    // The second body tile sits 8 units right of the first. Its u of 0x8000 is 8 / 16 of the
    // 16-wide image.
    EXPECT_EQ(8, holder.GetTilePosition(1).x);
    EXPECT_EQ(0x8000, holder.GetTileTexCoord(1).u.GetRaw());
    holder.NextLayer();
    ASSERT_FALSE(holder.IsFrameDone());
    EXPECT_EQ(kLayerHat, holder.GetLayerHash());
    ASSERT_EQ(1u, holder.GetLayerTileCount());
    EXPECT_EQ(-3, holder.GetTilePosition(0).x);
    EXPECT_EQ(0x2000, holder.GetTileTexCoord(0).v.GetRaw());
    holder.NextLayer();
    EXPECT_TRUE(holder.IsFrameDone());
    // Rewinding puts the cursor back on the first layer block without loading again.
    holder.ResetCursor();
    EXPECT_EQ(kLayerBody, holder.GetLayerHash());
}

TEST_F(TileAnimFrameTest, SequenceWithoutLayerBlocksLoadsWithACursorCleared)
{
    AnimDescription description = SolidDescription(1, 1, 1, 1, {255, 0, 0, 255});
    // The sequence claims no layer blocks at all; the load still succeeds but yields nothing to
    // walk.
    description.sequences[0].layerBlockCount = 0;
    Write("Bare", description);
    auto data = Load("Bare");
    ka::CartAnimFrame holder(*data);
    ResetGLCalls();
    ASSERT_TRUE(holder.LoadFrame(0, 0));
    EXPECT_EQ(0, Uploads());
    EXPECT_TRUE(holder.IsFrameDone());
    // Both indices hold the kNoIndex sentinel instead of 0, so callers can tell an empty cursor
    // from one on its first layer.
    EXPECT_EQ(ka::TileAnimFrame::kNoIndex, holder.GetLayerIndex());
    EXPECT_EQ(ka::TileAnimFrame::kNoIndex, holder.GetTileIndex());
}

TEST_F(TileAnimFrameTest, TexelsHeldInMemoryLoadLikeAnOpenFile)
{
    for (std::uint8_t format : {std::uint8_t(1), std::uint8_t(40)}) {
        SCOPED_TRACE(int(format));
        Write("Share", SharingDescription(format));
        // Built directly instead of through Load, so the texels stay in memory and no texel stream
        // is kept.
        ka::TileAnimData data("Share", true, false);
        ASSERT_TRUE(data.HasTexels());
        EXPECT_EQ(nullptr, data.GetTexelStream());
        std::unique_ptr<ka::TileAnimFrame> made(data.GetNewFrameHolder());
        // With texels in memory and no stream, the data hands out the memory holder type.
        EXPECT_NE(nullptr, dynamic_cast<ka::StreamedMemoryAnimFrame*>(made.get()));

        Counting<ka::StreamedMemoryAnimFrame> holder(data);
        ASSERT_TRUE(holder.LoadFrame(0, 2));
        EXPECT_EQ(2u, holder.GetLayerTileCount());
        EXPECT_EQ(16u, holder.GetTexture()->GetWidth());
        ASSERT_TRUE(holder.LoadFrame(0, 0));
        ASSERT_TRUE(holder.LoadFrame(0, 1));
        // Frames 2 and 0 each read a block; frame 1 shares frame 0's block and reads nothing.
        EXPECT_EQ(2, holder.m_iReads);
    }
}

TEST_F(TileAnimFrameTest, SharedTextureHolderPointsIntoTheData)
{
    AnimDescription description;
    // Storage mode 2 keeps one shared texture for the whole animation; the frames carry tiles but
    // no texels.
    description.storageMode = 2;
    description.layers = {{kLayerBody, 0}};
    description.textureWidth = 32;
    description.textureHeight = 16;
    description.textureTexels = testsupport::AnimSolidTexels(1, 32, 16, 1, 2, 3, 4);
    AnimSequence walk;
    walk.nameHash = kSeqWalk;
    walk.frames = {testsupport::AnimGridFrame(kLayerBody, 2, 1, 8, 8), testsupport::AnimGridFrame(kLayerHat, 1, 1, 8, 8)};
    description.sequences = {walk};
    Write("Vram", description);
    auto data = Load("Vram");
    ka::VRAMAnimFrame holder(*data);
    // The holder points at the data's shared texture instead of owning one.
    EXPECT_EQ(&data->GetSharedTexture(), holder.GetTexture());
    // (8 - 0.25) / 32 and (8 - 0.25) / 16.
    EXPECT_EQ(0x3E00, holder.GetTileUSize().GetRaw());
    EXPECT_EQ(0x7C00, holder.GetTileVSize().GetRaw());
    ResetGLCalls();
    // Frame 1 names the hat layer only, yet loading it works through the same shared texture.
    ASSERT_TRUE(holder.LoadFrame(0, 1));
    EXPECT_EQ(kLayerHat, holder.GetLayerHash());
    ASSERT_TRUE(holder.LoadFrame(0, 0));
    EXPECT_EQ(2u, holder.GetLayerTileCount());
    // Switching frames only moves the cursor; the shared texture is never uploaded again.
    EXPECT_EQ(0, Uploads());
    // Walk has only frames 0 and 1, so frame 2 is refused.
    EXPECT_FALSE(holder.LoadFrame(0, 2));

    // With a zero texture width both extents fall to zero, although the height is still 16.
    description.textureWidth = 0;
    Write("Flat", description);
    auto flat = Load("Flat");
    ka::VRAMAnimFrame flatHolder(*flat);
    EXPECT_EQ(0, flatHolder.GetTileUSize().GetRaw());
    EXPECT_EQ(0, flatHolder.GetTileVSize().GetRaw());
}

}  // namespace
}  // namespace animtest
