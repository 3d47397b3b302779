// The character the child steers through a stealth level, Pello or Brumm.
// So far the player as its scene builds it: type record, the lead flag, the
// scene's listener list and pause; paths, states and actions come later.
#pragma once

#include "engine/character/Character.h"
#include "engine/core/EventSource.h"

namespace game {

class Player : public ka::Character, public ka::EventSource<Player> {
    KA_DECLARE_TYPE_INFO()

    // data is the main animation; pello chooses the lead.
    Player(ka::ContextPool& pool, ka::TileAnimData* data, bool pello);
    ~Player() override;

    virtual void Pause();
    virtual void Resume();
    bool IsPello() const { return m_bPello; }

    bool m_bPaused;
    bool m_bPello;
};

}  // namespace game
