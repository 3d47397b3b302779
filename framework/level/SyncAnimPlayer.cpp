/*
 * Drives a tile animation from the caller's millisecond updates instead of its own clock. Each
 * Update adds time and compares it with the current sequence's duration, which is its frame count
 * times a frame duration fixed at construction. Once that duration is passed it moves to the next
 * list entry, then holds the entry and plays the chosen frame. A duration of zero stops playback
 * before any division is made.
 */
#include "framework/level/SyncAnimPlayer.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"

namespace kafw {

namespace {

typedef SyncAnimPlayer::Fixed Fixed;

// 1000 / frames per second; 0 for a rate that never steps.
Fixed FrameDurationOf(Fixed fps)
{
    // A zero or negative rate gives a duration of 0, which Update treats as an empty sequence and
    // stops on.
    return fps > Fixed() ? Fixed(1000) / fps : Fixed();
}

}  // namespace

SyncAnimPlayer::SyncAnimPlayer()
    : m_uElapsedMs(0u),
      m_uIndex(0u),
      m_Sequences(),
      m_pAnimation(nullptr),
      m_FrameDuration(FrameDurationOf(ka::TileAnimation::DefaultFPS)),
      m_bPlaying(false)
{
}

SyncAnimPlayer::~SyncAnimPlayer() = default;

void SyncAnimPlayer::Play(ka::TileAnimation* animation, std::vector<std::uint32_t> const& sequences)
{
    m_Sequences = sequences;
    m_uElapsedMs = 0u;
    m_uIndex = 0u;
    m_pAnimation = animation;
    // Nothing is shown until the first Update; a null animation leaves the player stopped.
    m_bPlaying = animation != nullptr;
}

void SyncAnimPlayer::Stop()
{
    m_bPlaying = false;
    m_uIndex = 0u;
    m_uElapsedMs = 0u;
}

std::uint32_t SyncAnimPlayer::GetSequenceFrameCount() const
{
    if (m_uIndex >= m_Sequences.size() || m_pAnimation == nullptr) {
        return 0u;
    }
    ka::TileAnimData const* const data = m_pAnimation->GetTileAnimData();
    std::uint32_t const sequence = m_Sequences[m_uIndex];
    // The data answers an unknown name with its first sequence.
    if (data == nullptr || !data->HasSequence(sequence)) {
        return 0u;
    }
    return data->GetSequenceFrameCount(data->GetSequenceIndexByName(sequence));
}

std::uint32_t SyncAnimPlayer::GetSequenceDuration() const
{
    // 64 bits: a long sequence outgrows the 16.16 range.
    std::int64_t const raw = std::int64_t(GetSequenceFrameCount()) * m_FrameDuration.GetRaw();
    // Example: 4 frames of 83.33 ms give 333.33, which the shift truncates to 333 ms.
    return static_cast<std::uint32_t>(raw >> 16);
}

void SyncAnimPlayer::Update(std::uint32_t ms)
{
    if (!m_bPlaying || m_pAnimation == nullptr) {
        return;
    }
    m_uElapsedMs += ms;
    std::uint32_t duration = GetSequenceDuration();
    if (StoppedOnEmpty(duration)) {
        return;
    }
    if (duration <= m_uElapsedMs) {
        // At most one sequence boundary is crossed per call. Time left over beyond the next
        // sequence is clamped to that sequence's last frame below.
        m_uElapsedMs -= duration;
        if (!m_pAnimation->m_bLooping) {
            ++m_uIndex;
            if (m_uIndex >= m_Sequences.size()) {
                m_uIndex = static_cast<std::uint32_t>(m_Sequences.size() - 1u);
                HoldCurrent();
                m_pAnimation->Play(m_Sequences[m_uIndex], static_cast<std::int32_t>(GetSequenceFrameCount()) - 1);
                m_bPlaying = false;
                return;
            }
            duration = GetSequenceDuration();
            if (StoppedOnEmpty(duration)) {
                return;
            }
        }
    }
    // frames x (elapsed / duration) in 16.16 steps, widened so that long
    // sequences do not overflow; a delta past a whole sequence shows its last frame.
    std::uint32_t const frames = GetSequenceFrameCount();
    // Example: 4 frames, duration 333 and elapsed 100 give ratio (100 << 16) / 333 = 19680 and
    // frame (4 x 19680) >> 16 = 1.
    std::int64_t const ratio = (std::int64_t(m_uElapsedMs) << 16) / duration;
    std::int64_t frame = (std::int64_t(frames) * ratio) >> 16;
    if (frame >= frames) {
        frame = frames - 1;
    }
    // The entry is first held at its first frame with the current flips, then Play moves it to the
    // computed frame.
    HoldCurrent();
    m_pAnimation->Play(m_Sequences[m_uIndex], static_cast<std::int32_t>(frame));
}

bool SyncAnimPlayer::StoppedOnEmpty(std::uint32_t duration)
{
    if (duration != 0u) {
        return false;
    }
    ka::AutomationPrintf("SyncAnimPlayer: entry %u of %u has no frames to play; playing stops\n", m_uIndex,
                         static_cast<std::uint32_t>(m_Sequences.size()));
    m_bPlaying = false;
    return true;
}

void SyncAnimPlayer::HoldCurrent()
{
    m_pAnimation->Hold(m_Sequences[m_uIndex], 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
}

}  // namespace kafw
