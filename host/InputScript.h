// A scripted input file for headless runs: touch samples and button masks,
// each tagged with the frame before whose Update it reaches the device.
// Malformed lines are reported with their line number and skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct ScriptEvent {
    enum Kind { kTouch, kButtons };
    std::uint32_t frame;
    Kind kind;
    std::uint16_t pen;      // touch: 0 = lifted
    std::uint16_t x;        // touch: screen pixels
    std::uint16_t y;
    std::uint32_t buttons;  // buttons: the mask held from this frame on
};

class InputScript {
public:
    InputScript();

    // Reads the script file; false (with a message) only when it cannot be read.
    bool Load(std::string const& path);
    // Reads script text; bad lines become messages.
    void Parse(std::string const& text);

    // Injects the events of `frame`, and of earlier frames not yet applied,
    // into the device in frame order, file order within a frame.
    void Apply(std::uint32_t frame);

    std::vector<ScriptEvent> const& Events() const { return m_vEvents; }
    // Problems found, one line each ("input.txt:3: ...").
    std::vector<std::string> const& Messages() const { return m_vMessages; }

private:
    bool ParseLine(std::string const& line, ScriptEvent& event, std::string& problem) const;

    std::string m_name;  // shown in messages
    std::vector<ScriptEvent> m_vEvents;  // sorted by frame, file order within a frame
    std::vector<std::string> m_vMessages;
    std::size_t m_uNext;  // first event not yet applied
};

}  // namespace host
