/*
 * Feeds code-pressed buttons into a controller. Raw bits gathered through SetButtonPressed or
 * SetState are turned into their own current, previous, triggered, released and held masks by
 * UpdateScriptButtons, and the getters OR these into the controller's masks. With pass-through,
 * Update also merges the scripted words into the real state for the base update and restores the
 * caller's state afterwards.
 */
#include "engine/core/ScriptController.h"

namespace ka {

ScriptController::ScriptController(bool passThrough)
    : m_ScriptedState(),
      m_bPassThrough(passThrough),
      m_uScriptCurrent(0),
      m_uScriptPrevious(0),
      m_uScriptTriggered(0),
      m_uScriptReleased(0),
      m_uScriptHeld(0)
{
}

ScriptController::~ScriptController() = default;

void ScriptController::Clear()
{
    // This resets the scripted words to a default-built state and zeroes every scripted mask.
    m_ScriptedState = ControllerState();
    m_uScriptCurrent = 0;
    m_uScriptPrevious = 0;
    m_uScriptTriggered = 0;
    m_uScriptReleased = 0;
    m_uScriptHeld = 0;
    // Without pass-through the base part is left as it is.
    if (m_bPassThrough) {
        Controller::Clear();
    }
}

void ScriptController::Update(ControllerState& state)
{
    if (!m_bPassThrough) {
        UpdateScriptButtons(m_ScriptedState.m_uButtons);
        UpdateButtons(m_ScriptedState.m_uButtons, false);
        return;
    }
    // The real state is copied first, so that the OR below changes the caller's words only while
    // the base update runs.
    ControllerState const real = state;
    state.m_uButtons |= m_ScriptedState.m_uButtons;
    state.m_uExtra |= m_ScriptedState.m_uExtra;
    UpdateScriptButtons(m_ScriptedState.m_uButtons);
    // The base update sees real and scripted bits together.
    Controller::Update(state);
    state = real;
}

std::uint32_t ScriptController::GetTriggeredButtons(std::uint32_t mask) const
{
    // The scripted mask is ORed in after the base applies mask, so a scripted press shows up even
    // outside mask.
    return Controller::GetTriggeredButtons(mask) | m_uScriptTriggered;
}

std::uint32_t ScriptController::GetHeldButtons(std::uint32_t mask) const
{
    return Controller::GetHeldButtons(mask) | m_uScriptHeld;
}

std::uint32_t ScriptController::GetReleasedButtons(std::uint32_t mask) const
{
    return Controller::GetReleasedButtons(mask) | m_uScriptReleased;
}

void ScriptController::SetButtonPressed(std::uint32_t rawBits, bool pressed)
{
    if (pressed) {
        m_ScriptedState.m_uButtons |= rawBits;
    } else {
        m_ScriptedState.m_uButtons &= ~rawBits;
    }
}

void ScriptController::SetState(ControllerState const& state)
{
    m_ScriptedState = state;
    UpdateScriptButtons(m_ScriptedState.m_uButtons);
    Update(m_ScriptedState);
}

void ScriptController::UpdateScriptButtons(std::uint32_t raw)
{
    m_uScriptPrevious = m_uScriptCurrent;
    m_uScriptCurrent = MapButtons(raw, kAssignNormal);
    // For example, previous 0110 and current 0011 give triggered 0001, released 0100 and held
    // 0010.
    m_uScriptTriggered = m_uScriptCurrent & ~m_uScriptPrevious;
    m_uScriptReleased = m_uScriptPrevious & ~m_uScriptCurrent;
    m_uScriptHeld = m_uScriptPrevious & m_uScriptCurrent;
}

}  // namespace ka
