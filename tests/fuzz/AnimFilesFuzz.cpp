// Tile animation control and texel files: loaded in both texel modes, every
// sequence played and drawn on both paths, points, rectangles and callbacks
// asked for.
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/AnimWriter.h"

#include <algorithm>

namespace {

// These hashes name layers, the anchor point and the callback in the seed files. The fuzz loop
// asks for them by hash whatever the input.
std::uint32_t const kBody = ka::HashString("Body");
std::uint32_t const kHat = ka::HashString("Hat");
std::uint32_t const kOrigin = ka::HashString("Origin");
std::uint32_t const kStep = ka::HashString("Step");

// Two sequences over two layers, with a point, bounds and a callback, in the
// given format and storage mode.
testsupport::AnimDescription Description(std::uint8_t format, std::uint8_t mode)
{
    testsupport::AnimDescription description;
    description.format = format;
    description.storageMode = mode;
    description.tileWidth = 4;
    description.tileHeight = 4;
    // The two layers are the ones each frame refers to. The number paired with each is written as
    // given.
    description.layers = {{kBody, 0}, {kHat, 0x10000}};
    testsupport::AnimSequence walk;
    walk.nameHash = ka::HashString("Walk");
    // Walk gets two identical frames: a 2 by 1 grid of 4 by 4 tiles over 8 by 4 solid texels for
    // the body, plus one hat entry.
    for (int f = 0; f < 2; ++f) {
        testsupport::AnimFrame frame = testsupport::AnimGridFrame(
            kBody, 2, 1, 4, 4, testsupport::AnimSolidTexels(format, 8, 4, 200, 100, 50, 255));
        frame.layers.push_back({kHat, {{-2, 3, 0, 0x8000}}});
        walk.frames.push_back(frame);
    }
    // There is one value per Walk frame for the point and the rectangle, and the second frame has
    // no origin point and no bounds.
    walk.points = {{kOrigin, {{1, 2}, testsupport::kNilPoint}}};
    walk.rects = {{ka::AnimInfo::kBoundsRect, {{0, 0, 8, 4}, testsupport::kNilRect}}};
    walk.callbacks = {{kStep, {1, 0}}};
    testsupport::AnimSequence jump;
    jump.nameHash = ka::HashString("Jump");
    jump.frames.push_back(
        testsupport::AnimGridFrame(kBody, 1, 1, 4, 4, testsupport::AnimSolidTexels(format, 4, 4, 1, 2, 3, 255)));
    description.sequences = {walk, jump};
    // In storage mode 2, the texels go into one shared 8 by 4 texture and the per-frame texels are
    // emptied.
    if (mode == 2) {
        description.textureWidth = 8;
        description.textureHeight = 4;
        description.textureTexels = testsupport::AnimSolidTexels(format, 8, 4, 9, 9, 9, 255);
        for (testsupport::AnimSequence& sequence : description.sequences) {
            for (testsupport::AnimFrame& frame : sequence.frames) {
                frame.texels.clear();
            }
        }
    }
    return description;
}

}  // namespace

// The first byte chooses texels held in memory (bit 0); the rest holds both files.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare(true);
    if (size < 1) {
        return 0;
    }
    bool const inMemory = (data[0] & 1) != 0;
    // After the mode byte, the input is split into the anim file and the texel file.
    fuzz::Parts const parts = fuzz::Split(data + 1, size - 1);
    fuzz::Put("Title/AnimData/Fuzz.anim", parts.first);
    fuzz::Put("Title/AnimData/Fuzz.tex", parts.second);

    ka::TileAnimData animData("Fuzz", inMemory, false);
    ka::TileAnimation anim(&animData);
    ka::AnimationEngine engine;
    engine.AddAnimation(&anim);
    // At most 4 sequences are played. If the data has none, the loop still runs once with the name
    // 0, so playing and drawing are exercised on empty data.
    std::uint32_t const sequences = std::min<std::uint32_t>(animData.GetNumSequences(), 4u);
    for (std::uint32_t s = 0; s < std::max(sequences, 1u); ++s) {
        std::uint32_t const name = sequences != 0 ? animData.GetSequenceEntry(s)->m_uNameHash : 0u;
        // Each sequence is started from 0 and from -1.
        for (std::int32_t start : {0, -1}) {
            anim.Play(name, start);
            anim.SetAnchor(kOrigin);
            std::uint16_t const frames = std::min<std::uint16_t>(anim.GetTotalFrames(), 4);
            anim.Draw();
            // The loop runs frames + 1 times, each ending with Update(100), so playback steps past
            // the last frame.
            for (std::uint16_t f = 0; f <= frames; ++f) {
                engine.Draw();
                // Bounds, the origin point and the step callback are requested on every step,
                // whatever the loaded data holds.
                anim.GetRect(ka::AnimInfo::kBoundsRect, -1, ka::AnimInfo::kCurrentSequence);
                anim.HasPoint(kOrigin, -1, ka::AnimInfo::kCurrentSequence);
                anim.GetCallback(kStep);
                engine.Update(100);
            }
            // Offscreen resources are released after each pass, so the next Play has to rebuild
            // them.
            anim.UnloadOffscreenResources();
        }
    }
    // The animation is taken out of the engine before the locals are destroyed.
    engine.RemoveAnimation(&anim);
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    fuzz::Seeds seeds;
    struct {
        std::uint8_t format, mode;
        bool inMemory;
    } const variants[] = {{20, 0, false}, {40, 0, false}, {42, 0, true}, {21, 2, false}, {41, 2, false}};
    for (auto const& v : variants) {
        testsupport::AnimFiles const files = testsupport::BuildAnimFiles(Description(v.format, v.mode));
        // Each seed is the in-memory flag byte followed by the joined anim and texel files, the
        // same layout the fuzz entry splits.
        seeds.push_back(fuzz::Prefixed(v.inMemory ? 1 : 0, fuzz::Join(files.anim, files.tex)));
    }
    return seeds;
}
