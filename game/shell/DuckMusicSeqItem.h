// A step that switches the ducking of the background music on or off
// through the game's scene manager, and finishes in the frame it starts.
#pragma once

#include "framework/app/SequencerItem.h"

#include <cstdint>

namespace game {

class DuckMusicSeqItem : public kafw::SequencerItem {
public:
    DuckMusicSeqItem(bool duck, std::uint32_t id) : SequencerItem(id), m_bDuck(duck) {}
    // The step id comes second: (666, true) would otherwise build a step of id 1.
    DuckMusicSeqItem(std::uint32_t id, bool duck) = delete;
    ~DuckMusicSeqItem() override;

    // DuckMusic(duck) on the game's scene manager, if there is one.
    void Initialize() override;

    bool m_bDuck;
};

}  // namespace game
