// A level decoration: an entity whose look is a state machine of animation
// states that a subclass fills in.
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/StateMachine.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {
class StateBase;
class TileAnimData;
}  // namespace ka

namespace kafw {

// Main thread only. The subclass points m_ppStates at its states (the first
// is where the decoration starts) and calls Initialize.
class DecorationBase : public ka::Entity {
    KA_DECLARE_TYPE_INFO()

    // data is not owned; the subclass builds its animation from it.
    DecorationBase(ka::ContextPool& pool, ka::TileAnimData* data);
    ~DecorationBase() override;

    void Update(std::uint32_t deltaMs) override;
    // Kept for the subclass; the base draws nothing there.
    void SetPosition(ka::Vector3 const& position) override;
    ka::Vector3 GetPosition() const override;
    // Starts the machine in the first state; nothing without states.
    virtual void Initialize();

    ka::StateMachine& GetStateMachine() { return m_StateMachine; }
    ka::TileAnimData* GetAnimData() const { return m_pAnimData; }

protected:
    ka::StateMachine m_StateMachine;
    ka::StateBase** m_ppStates;  // the subclass's; null until it sets them
    std::uint32_t m_uWord;       // 0, for subclasses
    std::int32_t m_iWord;        // -1, for subclasses
    ka::TileAnimData* m_pAnimData;
    ka::Vector3 m_Position;
};

}  // namespace kafw
