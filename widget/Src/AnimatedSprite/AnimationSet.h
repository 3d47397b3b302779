// The in-memory form of a sprite animation file (".anim"): animations of
// timed keys, the ten layer names (the first names the cell file) and the
// boxes that keys point at. Playback over it is AnimationController's.
#pragma once

#include <cstdint>
#include <vector>

// A key record: which sprite frame to show, where, from when, and the events
// it raises when playback passes it.
struct KeyFrame {
    static constexpr std::uint16_t kNone = 0xFFFF;

    KeyFrame();

    std::uint16_t boxIndex[4];  // FrameBox numbers, kNone = no box
    std::uint16_t spriteIndex;  // into the cell file's sprite table, kNone = no sprite
    std::int16_t xOffset;       // pixels from the model's position
    std::int16_t yOffset;
    float time;  // seconds from the animation's start, ascending
    std::uint8_t flag;  // non-zero raises playback event 3
    std::uint32_t eventValue;  // other than 0 and kNoEventValue raises event 4
};

// An event value that raises no event.
constexpr std::uint32_t kNoEventValue = 2439591;

struct AnimationData {
    AnimationData();

    // The key chosen for time (see AnimationSet::ChooseKey), its index
    // through index when not null; null and -1 without keys.
    KeyFrame* FindKeyFrame(float time, int* index);

    std::uint32_t keyCount;
    std::uint32_t playMode;  // low byte: 0 once, 1 loop, 2 ping-pong, else time held
    float length;  // seconds, never 0.0 once loaded
    float spare;  // stored, unused (1.0 by default)
    char name[16];  // NUL-terminated
    std::vector<KeyFrame> keys;  // keyCount entries
};

// Pixel edges relative to the anchor of the key that uses the box.
struct FrameBox {
    std::int16_t left, top, right, bottom;
};

class AnimationSet {
public:
    static constexpr std::uint32_t kMaxAnimations = 100;
    static constexpr int kLayerCount = 10;

    AnimationSet();
    ~AnimationSet();
    AnimationSet(AnimationSet const&) = delete;
    AnimationSet& operator=(AnimationSet const&) = delete;

    // Reads a sprite animation file in place of the animations held. False
    // (and nothing held) for a file that does not open, has another magic,
    // more than 100 animations or fewer bytes than its counts ask for.
    bool Import0(char const* path);
    // The same from bytes in memory; path names the file in messages.
    bool Import0(std::uint8_t const* data, std::size_t size, char const* path);
    // Frees the animations and their keys; the boxes stay.
    void Clear();

    // The first animation named name exactly, else -1 as unsigned.
    unsigned GetAnimIndexByName(char const* name) const;
    AnimationData* FindAnimationDataByName(char const* name);
    // The key chosen for time in animation; null without keys or for an
    // index that is not there.
    KeyFrame* GetKeyframe(unsigned animation, float time);

    // With keys ascending in time: n = 0 none (-1); 1 or 2 keys key 0; else
    // the largest k <= n - 2 whose time is strictly below time, or 0. The
    // last key is never chosen.
    static int ChooseKey(KeyFrame const* keys, std::uint32_t count, float time);

    std::uint32_t animationCount;
    char name[32];
    char layerNames[kLayerCount][16];
    std::vector<AnimationData> animations;  // animationCount entries
    std::vector<FrameBox> boxes;
    std::uint32_t boxCount;
};
