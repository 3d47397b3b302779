// A named sequence of a model's key frames (60 bytes in the file).
#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace ka {

struct KeyFrame;

struct Sequence {
    static constexpr std::uint32_t kSize = 60;
    static constexpr std::uint32_t kNameHashOffset = 0;
    static constexpr std::uint32_t kFrameRateOffset = 36;
    static constexpr std::uint32_t kFramesPerKeyOffset = 44;
    static constexpr std::uint32_t kKeyCountOffset = 48;
    static constexpr std::uint32_t kKeysOffset = 52;
    static constexpr std::uint32_t kLoopOffset = 56;

    std::uint32_t m_uNameHash;          // HashString of the sequence name
    FixedPoint<long, 16u> m_FrameRate;  // frames per second
    std::uint32_t m_uFramesPerKey;      // frames one key frame lasts
    std::uint32_t m_uKeyCount;
    KeyFrame const* const* m_ppKeys;  // m_uKeyCount key frames of the model, in playing order
    bool m_bLoop;
};

static_assert(Sequence::kLoopOffset + 4 == Sequence::kSize, "sequence record is 60 bytes");

}  // namespace ka
