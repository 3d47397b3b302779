/*
 * Keeps a stack of borrowed controller pointers for each player, with a default controller owned
 * by the service at the bottom. Update polls the buttons, OR-ing in a state written through
 * SetControllerState for one poll only. It then hands touch samples to screen 0 and updates only
 * each stack's top with the shared state. Pushing clears the outgoing top so that no button stays
 * held in it. Popping and removing never take a stack's last entry, so GetController is non-null
 * for every valid player.
 */
#include "engine/core/Input.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace ka {

Input* Input::s_pInput = nullptr;

void Input::Create(std::uint8_t players)
{
    // Frees any previous service and its default controllers before the new one replaces it.
    Destroy();
    s_pInput = new Input(players);
}

void Input::Destroy()
{
    delete s_pInput;
    s_pInput = nullptr;
}

Input::Input(std::uint8_t players) : m_ControllerState(), m_uPlayerCount(players), m_bStateWritten(false)
{
    // Takes the buttons and hands pending touch samples over before any controller exists.
    ProcessInput();
    m_DefaultControllers.reserve(players);
    m_ControllerStacks.resize(players);
    for (std::uint8_t player = 0; player < players; ++player) {
        m_DefaultControllers.emplace_back(new Controller());
        m_DefaultControllers.back()->Clear();
        // Pushed onto an empty list, the default is the bottom entry, which pop and remove never
        // take.
        m_ControllerStacks[player].push_front(m_DefaultControllers.back().get());
    }
    ProcessInput();
}

Input::~Input() = default;

void Input::Update(std::uint32_t)
{
    ProcessInput();
    for (std::list<Controller*>& stack : m_ControllerStacks) {
        if (!stack.empty()) {
            stack.front()->Update(m_ControllerState);
        }
    }
}

void Input::ProcessInput()
{
    ProcessButtonQueue();
    ProcessTouchQueue();
}

void Input::ProcessButtonQueue()
{
    // A written state survives one poll: written 0x4 with platform 0x1 gives 0x5, and the next
    // frame gives just 0x1.
    std::uint32_t const written = m_bStateWritten ? m_ControllerState.m_uButtons : 0u;
    m_bStateWritten = false;
    m_ControllerState.m_uButtons = ReadButtons() | written;
}

void Input::SetControllerState(ControllerState const& state)
{
    m_ControllerState = state;
    m_bStateWritten = true;
}

std::list<Controller*>* Input::GetStack(std::uint8_t player)
{
    KA_ASSERT(player < m_uPlayerCount);
    // Still returns null for an out-of-range player when assertions are compiled out.
    return player < m_uPlayerCount ? &m_ControllerStacks[player] : nullptr;
}

Controller* Input::GetController(std::uint8_t player)
{
    std::list<Controller*>* const stack = GetStack(player);
    return stack != nullptr && !stack->empty() ? stack->front() : nullptr;
}

void Input::PushController(std::uint8_t player, Controller* controller)
{
    std::list<Controller*>* const stack = GetStack(player);
    KA_ASSERT(controller != nullptr);
    if (stack == nullptr || controller == nullptr) {
        return;
    }
    if (!stack->empty()) {
        stack->front()->Clear();
    }
    stack->push_front(controller);
}

void Input::PopController(std::uint8_t player)
{
    std::list<Controller*>* const stack = GetStack(player);
    if (stack == nullptr) {
        return;
    }
    // A player without a controller would leave every reader of GetController with null.
    KA_ASSERT(stack->size() > 1);
    if (stack->size() > 1) {
        stack->pop_front();
    }
}

void Input::RemoveController(std::uint8_t player, Controller* controller)
{
    std::list<Controller*>* const stack = GetStack(player);
    if (stack == nullptr) {
        return;
    }
    // Only the first match goes; if the controller was pushed twice, its other entries stay.
    std::list<Controller*>::iterator const found = std::find(stack->begin(), stack->end(), controller);
    if (found == stack->end()) {
        return;
    }
    KA_ASSERT(stack->size() > 1);
    if (stack->size() > 1) {
        stack->erase(found);
    }
}

void Input::CloseApp()
{
    FireEvent(0, 0);
}

}  // namespace ka
