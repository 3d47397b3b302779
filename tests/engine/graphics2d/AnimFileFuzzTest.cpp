// Damaged animation files: every prefix of a small control and texel file,
// and words and bytes overwritten with lying counts, offsets and sizes, are
// loaded, played through every sequence and drawn. Nothing may read or write
// outside a buffer (the sanitizer build checks); a cut control file must not
// load at all.
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "platform/control/PlatformControl.h"
#include "tests/engine/graphics2d/AnimFixture.h"
#include "tests/support/BinaryWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace animtest {
namespace {

using testsupport::AnimDescription;
using testsupport::AnimFiles;

struct Variant {
    char const* what;
    std::uint8_t format;
    std::uint8_t mode;
    bool inMemory;  // per-frame texels held in memory
};

const Variant kVariants[] = {
    {"per frame, raw", 20, 0, false},
    {"per frame, packed", 40, 0, false},
    {"per frame in memory, raw", 20, 0, true},
    {"per frame in memory, packed", 42, 0, true},
    {"shared, raw", 21, 2, false},
    {"shared, packed", 41, 2, false},
};

// Two sequences over two layers: "Walk" of three frames (the third repeats
// the first block) with two layer blocks, a point, bounds and a callback;
// "Jump" of one frame.
AnimDescription SmallDescription(Variant const& variant)
{
    AnimDescription description;
    description.format = variant.format;
    description.storageMode = variant.mode;
    description.layers = {{kLayerBody, 0}, {kLayerHat, 0x10000}};
    testsupport::AnimSequence walk;
    walk.nameHash = kSeqWalk;
    for (int f = 0; f < 2; ++f) {
        testsupport::AnimFrame frame = testsupport::AnimGridFrame(
            kLayerBody, 2, 1, 4, 4, testsupport::AnimSolidTexels(variant.format, 8, 4, 200, 100, 50, 255));
        frame.layers.push_back({kLayerHat, {{-2, 3, 0, 0x8000}}});
        walk.frames.push_back(frame);
    }
    testsupport::AnimFrame repeat = walk.frames[0];
    repeat.sameBlockAs = 0;
    walk.frames.push_back(repeat);
    walk.points = {{kPointOrigin, {{1, 2}, {3, 4}, testsupport::kNilPoint}}};
    walk.rects = {{ka::AnimInfo::kBoundsRect, {{0, 0, 8, 4}, {-1, -1, 9, 5}, {0, 0, 8, 4}}}};
    walk.callbacks = {{kCallbackStep, {1, 0, 2}}};
    testsupport::AnimSequence jump;
    jump.nameHash = kSeqJump;
    jump.frames.push_back(testsupport::AnimGridFrame(
        kLayerBody, 1, 1, 4, 4, testsupport::AnimSolidTexels(variant.format, 4, 4, 1, 2, 3, 255)));
    description.sequences = {walk, jump};
    description.tileWidth = 4;
    description.tileHeight = 4;
    if (variant.mode == 2) {
        description.textureWidth = 8;
        description.textureHeight = 4;
        description.textureTexels = testsupport::AnimSolidTexels(variant.format, 8, 4, 9, 9, 9, 255);
        for (auto& sequence : description.sequences) {
            for (auto& frame : sequence.frames) {
                frame.texels.clear();
                frame.sameBlockAs = -1;
            }
        }
    }
    return description;
}

class AnimFileFuzzTest : public AnimGLFixture {
protected:
    // Loads the files as written, plays every sequence forwards and
    // backwards and draws each frame on both paths; true when the control
    // file loaded.
    bool Exercise(Variant const& variant)
    {
        PlatformControl::ClearDebugLines();
        ka::TileAnimData data("Fuzz", variant.inMemory, false);
        ka::TileAnimation anim(&data);
        ka::AnimationEngine engine;
        engine.AddAnimation(&anim);
        anim.SetPosition(ka::Vector3(ka::TileAnimation::Fixed(20), ka::TileAnimation::Fixed(20),
                                     ka::TileAnimation::Fixed()));
        std::uint32_t const sequences = std::max<std::uint32_t>(1u, std::min<std::uint32_t>(data.GetNumSequences(), 4u));
        for (std::uint32_t s = 0; s < sequences; ++s) {
            std::uint32_t const name = data.GetSequenceEntry(s)->m_uNameHash;
            for (std::int32_t start : {0, -1}) {
                anim.Play(name, start);
                anim.SetAnchor(kPointOrigin);
                std::uint16_t const frames = std::min<std::uint16_t>(anim.GetTotalFrames(), 4);
                anim.Draw();
                for (std::uint16_t f = 0; f <= frames; ++f) {
                    engine.Draw();
                    anim.GetRect(ka::AnimInfo::kBoundsRect, -1, ka::AnimInfo::kCurrentSequence);
                    anim.HasPoint(kPointOrigin, -1, ka::AnimInfo::kCurrentSequence);
                    anim.GetCallback(kCallbackStep);
                    engine.Update(100);
                }
                anim.UnloadOffscreenResources();
            }
        }
        engine.RemoveAnimation(&anim);
        return data.IsLoaded();
    }

    void WriteFuzz(std::vector<std::uint8_t> const& anim, std::vector<std::uint8_t> const& tex)
    {
        ASSERT_TRUE(testsupport::WriteFile(m_Folder + "/Fuzz.anim", anim));
        ASSERT_TRUE(testsupport::WriteFile(m_Folder + "/Fuzz.tex", tex));
    }
};

TEST_F(AnimFileFuzzTest, IntactFilesLoadAndDraw)
{
    for (Variant const& variant : kVariants) {
        SCOPED_TRACE(variant.what);
        AnimFiles const files = testsupport::BuildAnimFiles(SmallDescription(variant));
        WriteFuzz(files.anim, files.tex);
        ka::TileAnimData data("Fuzz", variant.inMemory, false);
        EXPECT_TRUE(data.HasTexels());
        EXPECT_TRUE(Exercise(variant));
    }
}

TEST_F(AnimFileFuzzTest, EveryPrefixOfEitherFileIsSurvived)
{
    for (Variant const& variant : kVariants) {
        SCOPED_TRACE(variant.what);
        AnimFiles const files = testsupport::BuildAnimFiles(SmallDescription(variant));
        for (bool control : {true, false}) {
            SCOPED_TRACE(control ? "control file" : "texel file");
            std::vector<std::uint8_t> const& whole = control ? files.anim : files.tex;
            for (std::size_t length = 0; length < whole.size(); ++length) {
                SCOPED_TRACE(length);
                std::vector<std::uint8_t> const cut(whole.begin(), whole.begin() + length);
                WriteFuzz(control ? cut : files.anim, control ? files.tex : cut);
                // A cut control file loads nothing; a cut texel file keeps the tables.
                EXPECT_EQ(!control, Exercise(variant));
            }
        }
    }
}

TEST_F(AnimFileFuzzTest, LyingWordsAndBytesAreSurvived)
{
    // Counts, offsets and sizes that lie by a little and by a lot.
    std::vector<std::uint32_t> const controlLies = {0u, 0xFFFFu, 0x10000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    std::vector<std::uint32_t> const texelLies = {0u, 0x7FFFFFFFu, 0xFFFFFFFFu};
    for (Variant const& variant : kVariants) {
        SCOPED_TRACE(variant.what);
        AnimFiles const files = testsupport::BuildAnimFiles(SmallDescription(variant));
        for (int which = 0; which < 2; ++which) {
            std::vector<std::uint8_t> const& original = which == 0 ? files.anim : files.tex;
            SCOPED_TRACE(which == 0 ? "control file" : "texel file");
            for (std::size_t offset = 0; offset + 4 <= original.size(); offset += 4) {
                SCOPED_TRACE(offset);
                std::vector<std::uint32_t> values = which == 0 ? controlLies : texelLies;
                values.push_back(testsupport::ReadU32(original, offset) + 1u);
                for (std::uint32_t value : values) {
                    std::vector<std::uint8_t> damaged = original;
                    testsupport::PatchU32(damaged, offset, value);
                    WriteFuzz(which == 0 ? damaged : files.anim, which == 0 ? files.tex : damaged);
                    Exercise(variant);
                }
            }
        }
        // The control file's one-byte counts (layer blocks and series per
        // sequence, format, storage mode).
        for (std::size_t offset = 0; offset < files.anim.size(); ++offset) {
            std::vector<std::uint8_t> damaged = files.anim;
            damaged[offset] ^= 0xFF;
            WriteFuzz(damaged, files.tex);
            Exercise(variant);
        }
    }
}

}  // namespace
}  // namespace animtest
