// A script step that ducks the background music (or restores it) through
// the game's scene manager when it starts, and ends in that frame.
#pragma once

#include "framework/app/SequencerItem.h"

#include <cstdint>

namespace game {

class DuckMusicSeqItem : public kafw::SequencerItem {
public:
    DuckMusicSeqItem(bool duck, std::uint32_t id) : kafw::SequencerItem(id), m_bDuck(duck) {}
    ~DuckMusicSeqItem() override;

    void Initialize() override;

    bool m_bDuck;
};

}  // namespace game
