// The input service: once a frame it polls the platform's buttons into each
// player's active controller and hands the queued touch samples to screen 0.
// Each player has a stack of controllers whose top is the active one; the
// service also owns the accelerometer. Main thread, apart from the accelerometer.
#pragma once

#include "engine/core/Accelerometer.h"
#include "engine/core/Controller.h"
#include "engine/core/ControllerState.h"
#include "engine/core/EventSource.h"
#include "engine/core/Input_pf.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace ka {

class Input : public Input_pf, public EventSource<Input> {
public:
    static Input* s_pInput;  // null before Create and after Destroy

    // Replaces any existing service with one for players players.
    static void Create(std::uint8_t players);
    static void Destroy();

    virtual ~Input();

    // One frame: buttons, touch samples, then each player's top controller
    // (controllers lower in a stack are not updated). The argument is not used.
    void Update(std::uint32_t unused);
    // ProcessButtonQueue, then ProcessTouchQueue.
    void ProcessInput();
    // The controller state's buttons := the platform's buttons down now.
    void ProcessButtonQueue();

    // The top of player's stack; null (after an assertion) for a player out of range.
    Controller* GetController(std::uint8_t player);
    // Clears the current top, so no button stays down in it, and puts controller
    // on top uncleared. The caller keeps ownership.
    void PushController(std::uint8_t player, Controller* controller);
    // Takes the top off, neither deleting nor clearing it. The bottom entry stays.
    void PopController(std::uint8_t player);
    // Takes the first entry holding controller off, wherever it stands, unless
    // it is the stack's last.
    void RemoveController(std::uint8_t player, Controller* controller);
    // Sends event 0 with data 0 to the service's listeners.
    void CloseApp();

    std::uint8_t GetPlayerCount() const { return m_uPlayerCount; }
    // The raw buttons of this frame, shared by all players.
    ControllerState& GetControllerState() { return m_ControllerState; }
    // Writes the controller state for a source other than the platform's
    // buttons (a touch overlay such as the virtual gamepad): at the next
    // update its buttons are OR-ed with the polled ones, once.
    void SetControllerState(ControllerState const& state);
    Accelerometer& GetAccelerometer() { return m_Accelerometer; }

private:
    explicit Input(std::uint8_t players);

    // The player's stack, or null (after an assertion) for a player out of range.
    std::list<Controller*>* GetStack(std::uint8_t player);

    ControllerState m_ControllerState;
    std::uint8_t m_uPlayerCount;
    std::vector<std::unique_ptr<Controller>> m_DefaultControllers;  // one per player
    std::vector<std::list<Controller*>> m_ControllerStacks;  // front is the top
    Accelerometer m_Accelerometer;
    bool m_bStateWritten;  // SetControllerState since the last poll
};

}  // namespace ka
