// Test helper: runs the host program as its own process, as a user would.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hosttest {

// Runs KA_HOST_PATH with the arguments, its standard error going to
// errorsPath (and its standard output to outputPath unless that is empty);
// the exit status (-1 when it could not start or did not exit), and the
// standard error's text in errors.
int RunHost(std::vector<std::string> arguments, std::string const& errorsPath, std::string& errors,
            std::string const& outputPath = std::string());

// The same, sending the host the signal once text shows in its standard
// error (or after 30 s); the exit status as RunHost gives it.
int RunHostUntil(std::vector<std::string> arguments, std::string const& errorsPath, std::string const& text,
                 int signal, std::string& errors);

// A file's bytes; empty when it cannot be read.
std::string ReadText(std::string const& path);
// The text's lines, without their newlines.
std::vector<std::string> Lines(std::string const& text);

// The heap allocations the host counted in each --measure window, by the
// window's first frame, from its debug output.
std::map<std::uint32_t, std::uint64_t> MeasuredAllocations(std::string const& debugOutput);

}  // namespace hosttest
