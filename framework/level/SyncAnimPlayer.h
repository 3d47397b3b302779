// Plays a list of sequences one after the other on a tile animation, choosing
// the frame from the time it is given rather than the animation's own clock.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"

#include <cstdint>
#include <vector>

namespace ka {
class TileAnimation;
}

namespace kafw {

// The animation is not owned and must outlive the playing. Main thread only.
class SyncAnimPlayer : public ka::NoCopy {
public:
    typedef ka::FixedPoint<long, 16u> Fixed;

    // Empty list, no animation, not playing; the frame duration is taken from
    // the tile animations' default rate now (83.33 ms at 12 frames a second).
    SyncAnimPlayer();
    ~SyncAnimPlayer() override;

    // Copies the list, starts at its first entry with no time elapsed and
    // plays when animation is not null.
    void Play(ka::TileAnimation* animation, std::vector<std::uint32_t> const& sequences);
    // Not playing; back to the first entry with no time elapsed.
    void Stop();
    // Advances by ms: past a sequence's duration the next one starts (the
    // same one again on a looping animation); past the last, the animation
    // rests on its last frame and playing stops. A sequence of no time (no
    // frames, or a name the data lacks) stops the playing as well.
    void Update(std::uint32_t ms);

    // Frames of the current entry; 0 past the list, without an animation or
    // for a name the animation's data lacks.
    std::uint32_t GetSequenceFrameCount() const;
    // Frames times the frame duration, whole milliseconds (truncated).
    std::uint32_t GetSequenceDuration() const;

    bool IsPlaying() const { return m_bPlaying; }
    std::uint32_t GetElapsedMs() const { return m_uElapsedMs; }
    std::uint32_t GetSequenceIndex() const { return m_uIndex; }
    std::vector<std::uint32_t> const& GetSequences() const { return m_Sequences; }
    Fixed GetFrameDuration() const { return m_FrameDuration; }

private:
    // A duration of 0 cannot be divided by: stops playing (reported) and answers true.
    bool StoppedOnEmpty(std::uint32_t duration);
    // The current entry's first frame, held, with the animation's flips.
    void HoldCurrent();

    std::uint32_t m_uElapsedMs;  // in the current sequence
    std::uint32_t m_uIndex;      // into m_Sequences
    std::vector<std::uint32_t> m_Sequences;  // sequence name hashes
    ka::TileAnimation* m_pAnimation;  // not owned
    Fixed m_FrameDuration;  // 16.16 milliseconds
    bool m_bPlaying;
};

}  // namespace kafw
