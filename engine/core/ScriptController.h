// A controller whose buttons code can press (a script or a demonstration),
// instead of the real buttons or, with pass-through, as well as them. The
// scripted buttons keep masks of their own, which the getters add in.
#pragma once

#include "engine/core/Controller.h"

namespace ka {

class ScriptController : public Controller {
public:
    // passThrough: the real buttons count too.
    explicit ScriptController(bool passThrough);
    ~ScriptController() override;

    // Scripted state and masks 0; the controller's own part only with pass-through.
    void Clear() override;
    // With pass-through: the real and scripted words merged, turned by the
    // screen; state is left as it came. Without: the scripted buttons alone,
    // unturned; the real ones are ignored.
    void Update(ControllerState& state) override;
    // (own mask AND mask) OR the scripted mask, which mask does not limit.
    std::uint32_t GetTriggeredButtons(std::uint32_t mask) const override;
    std::uint32_t GetHeldButtons(std::uint32_t mask) const override;
    std::uint32_t GetReleasedButtons(std::uint32_t mask) const override;

    // Presses (or lets go of) the raw platform bits rawBits.
    void SetButtonPressed(std::uint32_t rawBits, bool pressed);
    // Takes both words as the scripted state, then updates on it.
    void SetState(ControllerState const& state);
    // The scripted masks from raw, unturned; the enable mask does not apply.
    void UpdateScriptButtons(std::uint32_t raw);

    bool IsPassThrough() const { return m_bPassThrough; }

private:
    ControllerState m_ScriptedState;  // raw bits pressed by code
    bool m_bPassThrough;
    // Engine bits of the scripted buttons alone.
    std::uint32_t m_uScriptCurrent;
    std::uint32_t m_uScriptPrevious;
    std::uint32_t m_uScriptTriggered;
    std::uint32_t m_uScriptReleased;
    std::uint32_t m_uScriptHeld;
};

}  // namespace ka
