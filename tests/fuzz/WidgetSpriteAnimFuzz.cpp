// The widget's sprite animation reader (".anim"), from memory and from a file.
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/SpriteFileWriter.h"
#include "widget/Src/AnimatedSprite/AnimationSet.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    AnimationSet set;
    // The animations are walked and searched by name only when the in-memory import succeeds.
    if (set.Import0(data, size, "fuzz.anim")) {
        for (AnimationData& animation : set.animations) {
            animation.FindKeyFrame(0.5f, nullptr);
        }
        set.GetAnimIndexByName("a0");
    }
    // The same bytes are read again through the file overload, into the same set, whatever the
    // first import returned.
    set.Import0(fuzz::Put("Title/fuzz.anim", data, size).c_str());
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::SpriteAnimFixture detailed = testsupport::SpriteAnimWithAnimations(3);
    // The first key of animation 1 is duplicated, and the copy gets time 0.5, which is the time
    // FindKeyFrame is asked for above.
    detailed.animations[1].keys.push_back(detailed.animations[1].keys[0]);
    detailed.animations[1].keys[1].time = 0.5f;
    detailed.animations[1].keys[1].boxes[0] = 0;
    detailed.boxes = {{-4, -8, 4, 0}};
    return {testsupport::SpriteAnimFileBytes(detailed),
            testsupport::SpriteAnimFileBytes(testsupport::SpriteAnimWithAnimations(0))};
}
