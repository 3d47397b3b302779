/*
 * Turns one frame's raw platform button mask into engine bits. UpdateButtons masks the raw bits
 * and picks a slot assignment from screen 0's orientation; MapButtons then ORs in the map's mask
 * for each pressed button's slot. Face and pause buttons keep fixed slots, while the direction pad
 * and shoulders move with the assignment. Each update shifts current to previous and derives
 * triggered, released and held from the two, so the first update after Clear reports every pressed
 * button as triggered.
 */
#include "engine/core/Controller.h"

#include "engine/core/InputScreen.h"
#include "platform/PlatformCaps.h"

namespace ka {

namespace {

// The capability that names orientation 1, not 0, as the one whose buttons are unturned.
Zendrak::Ostral::tPlatformCaps const kTurnedButtonsCapability = 5;

// Direction pad and shoulders: raw bit, and its map slot in each assignment
// (normal, half turn, quarter A, quarter B).
struct TurnedButton {
    std::uint32_t raw;
    std::uint8_t slots[4];
};

// For example, raw 0x4 under kAssignQuarterA (index 2) goes to slot 7, whose map mask is ORed in.
// The shoulders swap only under the half turn.
TurnedButton const kTurnedButtons[] = {
    {0x4, {4, 5, 7, 6}},
    {0x8, {5, 4, 6, 7}},
    {0x1, {6, 7, 4, 5}},
    {0x2, {7, 6, 5, 4}},
    {0x80, {8, 9, 8, 8}},
    {0x40, {9, 8, 9, 9}},
};

// Buttons that keep their slot whatever the orientation.
struct FixedButton {
    std::uint32_t raw;
    std::uint8_t slot;
};

FixedButton const kFaceButtons[] = {{0x10, 0}, {0x20, 1}, {0x200, 2}, {0x100, 3}};
FixedButton const kPauseButtons[] = {{0x400, 10}, {0x800, 11}};

}  // namespace

Controller::Controller()
{
    Clear();
    SetButtonMap(ButtonMapNormal);
}

Controller::~Controller() = default;

void Controller::Clear()
{
    m_uEnableMask = 0xFFFFFFFFu;
    m_uCurrent = 0;
    m_uPrevious = 0;
    m_uTriggered = 0;
    m_uReleased = 0;
    m_uHeld = 0;
}

void Controller::Update(ControllerState& state)
{
    UpdateButtons(state.m_uButtons, true);
}

void Controller::SetButtonMap(ButtonMap map)
{
    m_ButtonMap = map;
    Clear();
}

void Controller::SetButtonState(std::uint64_t state)
{
    // Each mask is restored from its own 16-bit field, so only the low 16 engine bits of each
    // survive a save and restore.
    m_uCurrent = static_cast<std::uint32_t>((state >> 48) & 0xFFFFu);
    m_uPrevious = static_cast<std::uint32_t>((state >> 32) & 0xFFFFu);
    m_uTriggered = static_cast<std::uint32_t>((state >> 16) & 0xFFFFu);
    m_uReleased = static_cast<std::uint32_t>(state & 0xFFFFu);
    // Held is not stored in the packed value, so it is rebuilt from the other two masks.
    m_uHeld = m_uPrevious & m_uCurrent;
}

std::uint64_t Controller::GetButtonState() const
{
    return (static_cast<std::uint64_t>(m_uCurrent & 0xFFFFu) << 48)
           | (static_cast<std::uint64_t>(m_uPrevious & 0xFFFFu) << 32)
           | (static_cast<std::uint64_t>(m_uTriggered & 0xFFFFu) << 16) | (m_uReleased & 0xFFFFu);
}

std::uint32_t Controller::GetTriggeredButtons(std::uint32_t mask) const
{
    return m_uTriggered & mask;
}

std::uint32_t Controller::GetHeldButtons(std::uint32_t mask) const
{
    return m_uHeld & mask;
}

std::uint32_t Controller::GetReleasedButtons(std::uint32_t mask) const
{
    return m_uReleased & mask;
}

void Controller::UpdateButtons(std::uint32_t raw, bool turn)
{
    // Without turn the normal assignment is used rather than kAssignNone, so the pad and shoulders
    // still map.
    Assignment const assignment = turn ? AssignmentForScreen() : kAssignNormal;
    m_uPrevious = m_uCurrent;
    // Raw bits outside the enable mask are dropped before mapping.
    m_uCurrent = MapButtons(raw & m_uEnableMask, assignment);
    // Example: previous 0b011 and current 0b110 give triggered 0b100, released 0b001 and held
    // 0b010.
    m_uTriggered = m_uCurrent & ~m_uPrevious;
    m_uReleased = m_uPrevious & ~m_uCurrent;
    m_uHeld = m_uPrevious & m_uCurrent;
}

std::uint32_t Controller::MapButtons(std::uint32_t raw, Assignment assignment) const
{
    std::uint32_t bits = 0;
    for (FixedButton const& button : kFaceButtons) {
        if ((raw & button.raw) != 0) {
            bits |= m_ButtonMap.m_uMasks[button.slot];
        }
    }
    // kAssignNone, chosen for an orientation of 4 or more, ignores the pad and shoulders; face and
    // pause buttons still map.
    if (assignment != kAssignNone) {
        for (TurnedButton const& button : kTurnedButtons) {
            if ((raw & button.raw) != 0) {
                bits |= m_ButtonMap.m_uMasks[button.slots[assignment]];
            }
        }
    }
    for (FixedButton const& button : kPauseButtons) {
        if ((raw & button.raw) != 0) {
            bits |= m_ButtonMap.m_uMasks[button.slot];
        }
    }
    return bits;
}

Controller::Assignment Controller::AssignmentForScreen()
{
    // Rows: orientation 0 to 3; the capability asked afresh on every update.
    static Assignment const kWithCapability[] = {kAssignQuarterA, kAssignNormal, kAssignHalfTurn, kAssignQuarterB};
    static Assignment const kWithoutCapability[] = {kAssignNormal, kAssignQuarterB, kAssignQuarterA, kAssignHalfTurn};
    std::uint32_t const orientation = InputScreen::GetScreen0Orientation();
    // Both tables have four rows, so a larger orientation must not index them.
    if (orientation >= 4) {
        return kAssignNone;
    }
    bool const capability = Zendrak::Ostral::HasPlatformCapability(kTurnedButtonsCapability);
    return capability ? kWithCapability[orientation] : kWithoutCapability[orientation];
}

}  // namespace ka
