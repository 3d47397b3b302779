/*
 * Loads a sprite animation file into an AnimationSet and answers lookups over it. Import0 reads,
 * in order, a header (magic, one skipped byte, animation count, set name), each animation's
 * 32-byte header and its 32-byte keys, ten layer names, then a box count and its boxes. Every
 * count is checked against the bytes left before anything is sized by it. Any failure prints one
 * line, empties animations and boxes, and returns false. Lookups go by name, by index, or by time
 * through ChooseKey.
 */
#include "widget/Src/AnimatedSprite/AnimationSet.h"

#include "widget/Src/AnimatedSprite/SpriteFileReader.h"

#include <cstdio>
#include <cstring>

namespace {

std::uint32_t const kAnimMagic = 0x414E494D;  // the bytes M, I, N, A
// The fixed record sizes, used only by fits() to bound each count before the vectors are sized by
// it.
std::size_t const kAnimationHeaderSize = 32;
std::size_t const kKeySize = 32;
std::size_t const kBoxSize = 16;

// Offsets and flag are stored as 32-bit words and truncated to their field widths; the four box
// numbers are 16-bit.
void ReadKey(SpriteFileReader& in, KeyFrame& key)
{
    key.spriteIndex = static_cast<std::uint16_t>(in.u32());
    key.xOffset = static_cast<std::int16_t>(in.u32());
    key.yOffset = static_cast<std::int16_t>(in.u32());
    key.time = in.f32();
    for (std::uint16_t& box : key.boxIndex) {
        box = in.u16();
    }
    key.flag = static_cast<std::uint8_t>(in.u32());
    key.eventValue = in.u32();
}

}  // namespace

KeyFrame::KeyFrame()
    : boxIndex{kNone, kNone, kNone, kNone}, spriteIndex(kNone), xOffset(0), yOffset(0), time(0.0f), flag(0), eventValue(0)
{
}

AnimationData::AnimationData() : keyCount(0), playMode(0), length(0.0f), spare(1.0f), name(), keys() {}

KeyFrame* AnimationData::FindKeyFrame(float time, int* index)
{
    // With keys at 0, 1, 2 and 3 seconds and time 1.5, ChooseKey gives 1, so index receives 1 and
    // key 1 is returned.
    int const chosen = AnimationSet::ChooseKey(keys.data(), keyCount, time);
    if (index != nullptr) {
        *index = chosen;
    }
    return chosen >= 0 ? &keys[static_cast<std::size_t>(chosen)] : nullptr;
}

AnimationSet::AnimationSet() : animationCount(0), name(), layerNames(), animations(), boxes(), boxCount(0) {}

AnimationSet::~AnimationSet()
{
    boxes.clear();
    boxCount = 0;
    Clear();
}

void AnimationSet::Clear()
{
    animations.clear();
    animationCount = 0;
}

bool AnimationSet::Import0(char const* path)
{
    // Cleared before the open, so a missing file also leaves no animations.
    Clear();
    std::vector<std::uint8_t> bytes;
    if (path == nullptr || !LoadSpriteFileBytes(path, bytes)) {
        return false;
    }
    return Import0(bytes.data(), bytes.size(), path);
}

bool AnimationSet::Import0(std::uint8_t const* data, std::size_t size, char const* path)
{
    Clear();
    SpriteFileReader in(data, size);
    char const* why = nullptr;
    if (in.u32() != kAnimMagic) {
        why = "not a sprite animation file";
    } else {
        in.skip(1);
        std::uint32_t const count = in.u32();
        in.text(name, sizeof name);
        if (count > kMaxAnimations) {
            why = "more than 100 animations";
        } else if (!in.fits(count, kAnimationHeaderSize)) {
            why = "animation count beyond the file";
        } else {
            animations.resize(count);
            for (AnimationData& animation : animations) {
                std::uint32_t const keyCount = in.u32();
                animation.playMode = in.u32();
                animation.length = in.f32();
                // A stored length of 0.0 becomes 1.0, so a loaded length is never zero.
                if (animation.length == 0.0f) {
                    animation.length = 1.0f;
                }
                animation.spare = in.f32();
                in.text(animation.name, sizeof animation.name);
                // The reader's failed flag is tested once per animation header; break leaves the
                // other animations default, and the failure path clears them.
                if (in.failed() || !in.fits(keyCount, kKeySize)) {
                    why = "key count beyond the file";
                    break;
                }
                animation.keyCount = keyCount;
                animation.keys.resize(keyCount);
                for (KeyFrame& key : animation.keys) {
                    ReadKey(in, key);
                }
            }
        }
    }
    if (why == nullptr) {
        // Ten NUL-terminated names of 16 bytes each, read only when every animation loaded.
        for (char* layer : layerNames) {
            in.text(layer, sizeof layerNames[0]);
        }
        std::uint32_t const count = in.u32();
        if (!in.failed() && !in.fits(count, kBoxSize)) {
            why = "box count beyond the file";
        } else {
            boxes.assign(count, FrameBox());
            for (FrameBox& box : boxes) {
                box.left = static_cast<std::int16_t>(in.u32());
                box.top = static_cast<std::int16_t>(in.u32());
                box.right = static_cast<std::int16_t>(in.u32());
                box.bottom = static_cast<std::int16_t>(in.u32());
            }
            boxCount = count;
        }
    }
    // A short read anywhere in the boxes or layer names is caught here, since those reads are not
    // tested one by one.
    if (why == nullptr && in.failed()) {
        why = "file cut short";
    }
    // Failure leaves both animations and boxes empty; animationCount keeps the 0 that Clear gave
    // it.
    if (why != nullptr) {
        std::printf("[AnimationSet][Import0] %s: %s\n", path != nullptr ? path : "", why);
        Clear();
        boxes.clear();
        boxCount = 0;
        return false;
    }
    animationCount = static_cast<std::uint32_t>(animations.size());
    return true;
}

unsigned AnimationSet::GetAnimIndexByName(char const* wanted) const
{
    if (wanted != nullptr) {
        for (std::size_t i = 0; i < animations.size(); ++i) {
            if (std::strcmp(animations[i].name, wanted) == 0) {
                return static_cast<unsigned>(i);
            }
        }
    }
    return static_cast<unsigned>(-1);
}

AnimationData* AnimationSet::FindAnimationDataByName(char const* wanted)
{
    unsigned const index = GetAnimIndexByName(wanted);
    // The -1 from a failed name lookup is larger than any size, so it gives null.
    return index < animations.size() ? &animations[index] : nullptr;
}

KeyFrame* AnimationSet::GetKeyframe(unsigned animation, float time)
{
    if (animation >= animations.size()) {
        return nullptr;
    }
    return animations[animation].FindKeyFrame(time, nullptr);
}

// For keys at 0, 1, 2 and 3 and time 5: lo 0, hi 3; mid 1 moves lo to 1; mid 2 moves lo to 2; mid
// then equals lo, so 2 is returned. Key 3 is never chosen.
int AnimationSet::ChooseKey(KeyFrame const* keys, std::uint32_t count, float time)
{
    if (count == 0) {
        return -1;
    }
    if (count <= 2) {
        return 0;
    }
    std::uint32_t lo = 0;
    std::uint32_t hi = count - 1;
    for (;;) {
        // hi starts at the last key and lo never passes hi - 1, so mid never reaches the last key.
        std::uint32_t const mid = (lo + hi) / 2;
        if (mid == lo) {
            break;
        }
        if (time > keys[mid].time) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return static_cast<int>(lo);
}
