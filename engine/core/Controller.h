// One player's buttons: the platform's raw mask turned into engine bits through
// a button map, with the masks of what went down, stayed down and came up this
// frame. The direction pad and shoulders follow screen 0's orientation.
#pragma once

#include "engine/core/ButtonMap.h"
#include "engine/core/ControllerState.h"
#include "engine/core/NoCopy.h"

#include <cstdint>

namespace ka {

class Controller : public NoCopy {
public:
    // Cleared, with ButtonMapNormal.
    Controller();
    ~Controller() override;

    // Forgets every pressed button (a button still down shows as triggered
    // again next update); every raw bit enabled.
    virtual void Clear();
    // One frame: UpdateButtons(state.m_uButtons, true).
    virtual void Update(ControllerState& state);
    // Copies map and clears, so the new map starts from a clean state.
    virtual void SetButtonMap(ButtonMap map);
    // Restores what GetButtonState saved; held becomes previous AND current.
    virtual void SetButtonState(std::uint64_t state);
    // The stored masks (engine bits) ANDed with mask.
    virtual std::uint32_t GetTriggeredButtons(std::uint32_t mask) const;
    virtual std::uint32_t GetHeldButtons(std::uint32_t mask) const;
    virtual std::uint32_t GetReleasedButtons(std::uint32_t mask) const;
    // The frame step: raw is masked by the enable mask and mapped; with turn the
    // direction pad and shoulders are re-assigned by screen 0's orientation.
    virtual void UpdateButtons(std::uint32_t raw, bool turn);

    // current << 48 | previous << 32 | triggered << 16 | released, 16 bits each.
    std::uint64_t GetButtonState() const;

    std::uint32_t GetCurrentButtons() const { return m_uCurrent; }
    std::uint32_t GetPreviousButtons() const { return m_uPrevious; }
    ButtonMap const& GetButtonMap() const { return m_ButtonMap; }

protected:
    // How the direction pad and shoulders are assigned to map slots.
    enum Assignment { kAssignNormal, kAssignHalfTurn, kAssignQuarterA, kAssignQuarterB, kAssignNone };

    // The engine bits of raw through the map, the pad and shoulders by assignment.
    std::uint32_t MapButtons(std::uint32_t raw, Assignment assignment) const;
    // The assignment for screen 0's orientation and the platform's capability 5.
    static Assignment AssignmentForScreen();

    // Engine bits.
    std::uint32_t m_uCurrent;    // down this frame
    std::uint32_t m_uPrevious;   // down the frame before
    std::uint32_t m_uTriggered;  // current and not previous
    std::uint32_t m_uReleased;   // previous and not current
    std::uint32_t m_uHeld;       // previous and current: held from a button's second frame down
    std::uint32_t m_uEnableMask; // raw platform bits looked at; all ones after Clear
    ButtonMap m_ButtonMap;
};

}  // namespace ka
