/*
 * Turns a text script into frame-tagged touch and button events and feeds them to the device as
 * frames pass. Load reads the whole file and passes it to Parse, which strips # comments, skips
 * blank lines, parses each remaining line with ParseLine and records each bad line as a message
 * naming the file and line number. The events are then stably sorted by frame, and Apply walks
 * them with the m_uNext cursor, so each event is injected once. Apply expects frame numbers that
 * do not go down; a lower frame injects nothing.
 */
#include "host/InputScript.h"

#include "platform/control/PlatformControl.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// An unsigned number no greater than `limit`, in the given base; the whole
// token must be used.
bool ParseNumber(std::string const& token, int base, unsigned long long limit, unsigned long long& value)
{
    // Signs and a leading space are refused here because strtoull would accept them, and "-1"
    // would wrap around to the largest value.
    if (token.empty() || token[0] == '-' || token[0] == '+' || token[0] == ' ') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    value = std::strtoull(token.c_str(), &end, base);
    // end equal to the start means no digits, errno catches overflow, and *end must be the
    // terminator: "12ab" in base 10 stops at 'a' and fails, and "65536" fails the 0xFFFF limit.
    return errno == 0 && *end == '\0' && end != token.c_str() && value <= limit;
}

}  // namespace

// m_name stays "input" in messages when Parse is called without Load.
InputScript::InputScript() : m_name("input"), m_uNext(0) {}

bool InputScript::Load(std::string const& path)
{
    m_name = path;
    // Binary mode keeps any \r, which the blank test and the word reader both treat as whitespace.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        m_vMessages.push_back(path + ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Load succeeds even when every line is rejected; rejected lines only show up in Messages.
    Parse(text.str());
    return true;
}

void InputScript::Parse(std::string const& text)
{
    std::istringstream lines(text);
    std::string line;
    unsigned lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // A # anywhere ends the line, so "10 touch 100 4 6 # tap" still yields its event.
        std::string::size_type const comment = line.find('#');
        if (comment != std::string::npos) {
            line.erase(comment);
        }
        // Blank as the word reader sees it: every character isspace() skips.
        if (line.find_first_not_of(" \t\r\v\f") == std::string::npos) {
            continue;
        }
        // Value-initialised so the fields a kind does not use are zero.
        ScriptEvent event{};
        std::string problem;
        if (ParseLine(line, event, problem)) {
            m_vEvents.push_back(event);
        } else {
            m_vMessages.push_back(m_name + ":" + std::to_string(lineNumber) + ": " + problem + ", line skipped");
        }
    }
    // Events from an earlier Parse are kept and sorted with the new ones; stable order keeps file
    // order within a frame, so of two buttons lines on frame 5 the later one wins.
    std::stable_sort(m_vEvents.begin(), m_vEvents.end(),
                     [](ScriptEvent const& a, ScriptEvent const& b) { return a.frame < b.frame; });
    // Rewound so every event, old and new, is applied again from the first frame.
    m_uNext = 0;
}

bool InputScript::ParseLine(std::string const& line, ScriptEvent& event, std::string& problem) const
{
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) {
        tokens.push_back(token);
    }
    if (tokens.empty()) {
        problem = "no frame number";
        return false;
    }
    unsigned long long value = 0;
    // The frame is decimal and fits 32 bits: "4294967296" is refused.
    if (!ParseNumber(tokens[0], 10, 0xFFFFFFFFull, value)) {
        problem = "'" + tokens[0] + "' is not a frame number";
        return false;
    }
    event.frame = static_cast<std::uint32_t>(value);
    // A line holding only a frame number gets an empty verb, reported at the end.
    std::string const verb = tokens.size() > 1 ? tokens[1] : std::string();
    if (verb == "touch") {
        // Exactly frame, verb and three numbers, as in "12 touch 100 40 60".
        if (tokens.size() != 5) {
            problem = "touch takes PEN X Y";
            return false;
        }
        std::uint16_t fields[3];
        for (int i = 0; i < 3; ++i) {
            if (!ParseNumber(tokens[2 + i], 10, 0xFFFF, value)) {
                problem = "'" + tokens[2 + i] + "' is not a number from 0 to 65535";
                return false;
            }
            fields[i] = static_cast<std::uint16_t>(value);
        }
        event.kind = ScriptEvent::kTouch;
        event.pen = fields[0];
        event.x = fields[1];
        event.y = fields[2];
        return true;
    }
    if (verb == "buttons") {
        if (tokens.size() != 3) {
            problem = "buttons takes one MASK";
            return false;
        }
        std::string mask = tokens[2];
        // The 0x prefix is dropped only when digits follow it, so "3 buttons 0x410" parses as
        // 0x410, while a bare "0x" fails the hex parse at the 'x'.
        if (mask.size() > 2 && mask[0] == '0' && (mask[1] == 'x' || mask[1] == 'X')) {
            mask.erase(0, 2);
        }
        if (!ParseNumber(mask, 16, 0xFFFFFFFFull, value)) {
            problem = "'" + tokens[2] + "' is not a hexadecimal button mask";
            return false;
        }
        event.kind = ScriptEvent::kButtons;
        event.buttons = static_cast<std::uint32_t>(value);
        return true;
    }
    problem = verb.empty() ? "an event is missing after the frame number" : "unknown event '" + verb + "'";
    return false;
}

void InputScript::Apply(std::uint32_t frame)
{
    // Events for frames already passed are all applied at the first call that reaches them, in
    // sorted order.
    while (m_uNext < m_vEvents.size() && m_vEvents[m_uNext].frame <= frame) {
        ScriptEvent const& event = m_vEvents[m_uNext++];
        if (event.kind == ScriptEvent::kTouch) {
            PlatformControl::InjectTouch(event.pen, event.x, event.y);
        } else {
            // The whole mask is replaced, so a later buttons event releases any bit it leaves out.
            PlatformControl::SetButtons(event.buttons);
        }
    }
}

}  // namespace host
