// A state of a decoration's state machine, and the state that plays one of
// the decoration's animations.
#pragma once

#include "engine/core/StateBase.h"

#include <cstdint>

namespace kafw {

class DecorationBase;

class DecorationState : public ka::StateBase {
public:
    DecorationState(DecorationBase& decoration, std::uint32_t id);
    ~DecorationState() override;

    // The decoration's animation ended; nothing here.
    virtual void OnAnimationEnded();

    DecorationBase& GetDecoration() const { return m_Decoration; }

protected:
    DecorationBase& m_Decoration;
};

// Plays the animation of its id (the state's id at first); the playing
// itself is the subclass's, in OnEnter.
class DecorationPlayingState : public DecorationState {
public:
    DecorationPlayingState(DecorationBase& decoration, std::uint32_t id);
    ~DecorationPlayingState() override;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate(std::uint32_t deltaMs) override;
    void OnAnimationEnded() override;
    // Stores the id and enters the state again.
    virtual void SetAnimation(std::uint32_t animationId);
    virtual void SetHorizontalFlip(bool flip);
    virtual bool GetHorizontalFlip() const;

    std::uint32_t GetAnimationId() const { return m_uAnimationId; }

protected:
    std::uint32_t m_uAnimationId;
    bool m_bHorizontalFlip;
};

}  // namespace kafw
