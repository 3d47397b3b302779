// The playing state of one sequence of a model instance. Times are the
// instance's milliseconds, on the sequence's own clock.
#pragma once

#include <cstdint>

namespace ka {

struct Sequence;

struct SequenceInstance {
    Sequence const* m_pSequence;  // null: none
    std::uint32_t m_uKey;         // index of the current key in the sequence
    std::uint32_t m_uKeyStart;    // when the current key began
    std::uint32_t m_uKeyEnd;      // when it ends
    std::uint32_t m_uTime;        // the sequence's clock
};

}  // namespace ka
