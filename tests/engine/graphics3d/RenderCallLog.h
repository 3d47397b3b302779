// A recording layer for the GL calls of the 3D render functions: the test
// executable defines these GL entry points itself, records each call (while
// recording) and forwards it to the real library, so drawing still happens.
// Each glDrawArrays also keeps a copy of the vertices GL was pointed at.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace g3test {

// One call: its name and its arguments as integers (pointers as addresses,
// matrices and colour vectors as their values).
struct GLCall {
    std::string name;
    std::vector<std::int64_t> args;
    bool operator==(GLCall const& other) const { return name == other.name && args == other.args; }
};
void PrintTo(GLCall const& call, std::ostream* out);

// The vertices a glDrawArrays read, per enabled array (GL_FIXED values raw).
struct DrawCall {
    int count = 0;
    std::vector<std::int32_t> positions;  // 3 per vertex
    std::vector<std::int32_t> normals;    // 3 per vertex, when the normal array is on
    std::vector<std::int32_t> texCoords;  // 2 per vertex, when on
    std::vector<std::uint8_t> colours;    // 4 per vertex, when on
};

struct RenderCallLog {
    bool recording = false;
    std::vector<GLCall> calls;
    std::vector<DrawCall> draws;
};

RenderCallLog& CallLog();
// Empties the log and records from now on.
void StartRecording();
void StopRecording();
// The names of the recorded calls, in order.
std::vector<std::string> CallNames();
// The vertex counts of the recorded glDrawArrays calls.
std::vector<int> DrawCounts();

std::int64_t Address(void const* pointer);

}  // namespace g3test
