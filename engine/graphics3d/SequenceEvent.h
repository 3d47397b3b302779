// Event record of a model instance about its sequences: type 0 when Play
// starts a sequence, type 1 when the new sequence plays alone (after a Play
// without cross-fade, or when a cross-fade ends). Data is 0.
#pragma once

#include "engine/core/EventData.h"

namespace ka {

struct Sequence;

struct SequenceEvent : EventData {
    // Type 0: the sequence now being faded out (null: none). Type 1: the
    // sequence that was faded out (null after a Play without cross-fade).
    Sequence const* m_pFadedSequence;
    Sequence const* m_pMainSequence;  // the sequence played
};

}  // namespace ka
