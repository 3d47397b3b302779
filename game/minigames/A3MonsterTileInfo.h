// The common base of the deduction board's items (creature cards and
// property questions): an id, a tile animation with an optional highlight,
// a property mask, and two sequencers on which every timed effect runs (the
// item's own steps, and the steps of a flash). Plain objects, updated by the
// scene once a frame. Main thread only.
#pragma once

#include "game/minigames/A3Data.h"

#include "engine/core/Vector3.h"
#include "framework/app/Sequencer.h"

#include <cstdint>
#include <string>

namespace ka {
class AnimationEngine;
class ContextPool;
class TileAnimation;
}  // namespace ka

namespace game {

// Removes the animation from the engine and deletes it; nothing when either is null.
void SafeDeleteAnim(ka::AnimationEngine* engine, ka::TileAnimation* anim);

class A3MonsterTileInfo {
public:
    // Step ids of a flash: the calls and the waits.
    static constexpr std::uint32_t kFlashCallId = 10;
    static constexpr std::uint32_t kFlashWaitId = 11;
    static constexpr std::uint32_t kFlashBlinkMs = 100;

    // The animations of the named data in the pool's engine, anchored on
    // "Origin"; an empty name makes none. The highlight holds "Highlight",
    // hidden.
    A3MonsterTileInfo(std::uint32_t id, ka::ContextPool* pool, std::string const& animName,
                      std::string const& highlightName);
    virtual ~A3MonsterTileInfo();
    A3MonsterTileInfo(A3MonsterTileInfo const&) = delete;
    A3MonsterTileInfo& operator=(A3MonsterTileInfo const&) = delete;

    virtual void Update(std::uint32_t ms) = 0;
    virtual void Highlight(bool on);
    // Three 100-ms blinks of the highlight (13 steps); nothing while flashing.
    virtual void Flash();
    virtual void FlashIndefinitely(bool on);
    virtual void StopFlashing();
    virtual bool IsFlashing() const { return m_bFlashing; }
    virtual std::uint32_t GetID() const { return m_iId; }
    virtual ka::TileAnimation* GetTileAnim() const { return m_pTileAnim; }
    virtual ka::TileAnimation* GetTileHighlightAnim() const { return m_pHighlightAnim; }
    virtual void AddProperty(MonsterProperty::MonsterProperties property);
    virtual bool HasProperty(MonsterProperty::MonsterProperties property) const;
    virtual std::uint32_t const& GetProperties() const { return m_iProperties; }
    // The tile at pos; the highlight there too, at depth 2.0.
    virtual void SetPosition(ka::Vector3 const& pos);
    virtual bool IsSequencerEmpty() const { return m_Sequencer.IsEmpty(); }
    virtual void ClearFlashSequencer() { m_FlashSequencer.Empty(); }
    virtual void ClearSequencer() { m_Sequencer.Empty(); }

    void SetFlashing(bool on) { m_bFlashing = on; }

    // Both sequencers, the highlight following the tile, and the next flash
    // of an item that flashes indefinitely.
    void UpdateItem(std::uint32_t ms);

    // Read by the scene and the tests.
    std::uint32_t m_iId;
    ka::ContextPool* m_pContextPool;    // not owned
    ka::TileAnimation* m_pTileAnim;       // owned; null without a name
    ka::TileAnimation* m_pHighlightAnim;  // owned; null without a name
    kafw::Sequencer m_Sequencer;
    kafw::Sequencer m_FlashSequencer;
    std::uint32_t m_iProperties;
    bool m_bFlashing;
    bool m_bFlashIndefinitely;

private:
    ka::TileAnimation* MakeAnimation(std::string const& name);
};

}  // namespace game
