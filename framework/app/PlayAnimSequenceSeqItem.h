// A step that plays a sequence of a tile animation (not owned) from a frame
// and, unless told not to wait, lasts until the animation has ended. The
// animation is not stopped when the step goes. A waiting step whose
// animation lacks the sequence (missing or refused data) ends at once with a
// debug line, rather than holding up every step behind it.
#pragma once

#include "framework/app/SequencerItem.h"

#include <string>

namespace ka {
class TileAnimation;
}

namespace kafw {

class PlayAnimSequenceSeqItem : public SequencerItem {
public:
    PlayAnimSequenceSeqItem() = default;
    PlayAnimSequenceSeqItem(ka::TileAnimation* anim, std::uint32_t sequence, std::int32_t startFrame, bool dontWait,
                            std::uint32_t id)
        : SequencerItem(id), m_pAnim(anim), m_sequence(sequence), m_startFrame(startFrame), m_bDontWait(dontWait)
    {
    }
    // The same by the sequence's name, which the debug line then gives.
    PlayAnimSequenceSeqItem(ka::TileAnimation* anim, std::string const& sequence, std::int32_t startFrame,
                            bool dontWait, std::uint32_t id);

    void Initialize() override;
    bool Update(std::uint32_t ms) override;

    ka::TileAnimation* m_pAnim = nullptr;
    std::uint32_t m_sequence = 0;  // name hash
    std::int32_t m_startFrame = 0;
    bool m_bDontWait = false;

private:
    std::string m_sequenceName;  // empty: the debug line gives the hash
    bool m_bMissing = false;     // the animation lacked the sequence at Initialize
};

}  // namespace kafw
