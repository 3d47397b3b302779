// A window for tests: it writes "<name>.Update <ms>", "<name>.Input" and
// "<name>.Draw" into a shared log, takes input when told to, runs an action
// during its update, and draws itself as a solid rectangle of its colour over
// its position and size at its depth.
#pragma once

#include "engine/graphics2d/Window.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gltest {

class RecordingWindow : public ka::Window {
public:
    RecordingWindow(std::string const& name, std::vector<std::string>* log);

    void Update(std::uint32_t ms) override;
    void Draw() override;
    bool HandleInput() override;

    void SetState(std::uint32_t state) { m_uState = state; }
    void SetColour(std::uint8_t r, std::uint8_t g, std::uint8_t b);

    bool m_bTakesInput = false;
    std::function<void()> m_OnUpdate;  // run inside Update, after logging
    std::function<void()> m_OnInput;   // run inside HandleInput, after logging

private:
    std::string m_strName;
    std::vector<std::string>* m_pLog;
    std::uint8_t m_colour[3] = {255, 255, 255};
};

}  // namespace gltest
