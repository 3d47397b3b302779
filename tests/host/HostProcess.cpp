/*
 * Starts the host binary at KA_HOST_PATH as a child process and waits for it to finish, with its
 * standard error (and optionally its standard output) sent to files. RunHost runs the child to
 * completion. RunHostUntil instead polls the error file for a given text and then sends a signal.
 * Both hand back the exit status and the error file's text. MeasuredAllocations pulls the
 * per-window allocation counts out of that text, and ReadText and Lines are the small file and
 * text helpers they share.
 */
#include "tests/host/HostProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace hosttest {

std::string ReadText(std::string const& path)
{
    // A file that cannot be opened yields no characters, so the returned string is empty rather
    // than an error.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(std::string const& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline and keeps any '\r'. A last line without a newline is still kept,
    // and a trailing newline adds no empty line.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

namespace {

// Starts the host with its standard error going to errorsPath (and its
// standard output to outputPath unless empty); 0 when it could not start.
pid_t Spawn(std::vector<std::string> arguments, std::string const& errorsPath,
            std::string const& outputPath = std::string())
{
    // argv[0] is the host path itself, the usual convention for the program name.
    arguments.insert(arguments.begin(), KA_HOST_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // These pointers point into the strings of the local copy of arguments, which stays alive
        // until after posix_spawn has used them.
        argv.push_back(&argument[0]);
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opening with O_TRUNC empties the file on each run, so RunHostUntil's search cannot be
    // satisfied by text left over from an earlier run.
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!outputPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    pid_t child = 0;
    // posix_spawn returns an error number rather than -1, and child holds a process id only when
    // that number is 0.
    int const spawned = posix_spawn(&child, KA_HOST_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : 0;
}

int Wait(pid_t child, std::string const& errorsPath, std::string& errors)
{
    int status = 0;
    waitpid(child, &status, 0);
    errors = ReadText(errorsPath);
    // A child ended by a signal, rather than by exiting, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int RunHost(std::vector<std::string> arguments, std::string const& errorsPath, std::string& errors,
            std::string const& outputPath)
{
    errors.clear();
    pid_t const child = Spawn(std::move(arguments), errorsPath, outputPath);
    if (child == 0) {
        errors = std::string("cannot start ") + KA_HOST_PATH;
        return -1;
    }
    return Wait(child, errorsPath, errors);
}

int RunHostUntil(std::vector<std::string> arguments, std::string const& errorsPath, std::string const& text,
                 int signal, std::string& errors)
{
    errors.clear();
    pid_t const child = Spawn(std::move(arguments), errorsPath);
    if (child == 0) {
        errors = std::string("cannot start ") + KA_HOST_PATH;
        return -1;
    }
    // At most 30 s for the text to show; the signal goes either way.
    for (int tries = 0; tries < 300 && ReadText(errorsPath).find(text) == std::string::npos; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(child, signal);
    return Wait(child, errorsPath, errors);
}

std::map<std::uint32_t, std::uint64_t> MeasuredAllocations(std::string const& debugOutput)
{
    std::map<std::uint32_t, std::uint64_t> counts;
    std::istringstream lines(debugOutput);
    for (std::string line; std::getline(lines, line);) {
        unsigned first = 0;
        unsigned last = 0;
        unsigned long long allocations = 0;
        // Only lines matching the whole pattern fill all three fields, so any other debug line is
        // ignored. For example, "host: measured frames 280 to 379: 0 heap allocations" stores
        // counts[280] = 0, and a later window with the same first frame overwrites it.
        if (std::sscanf(line.c_str(), "host: measured frames %u to %u: %llu heap allocations", &first, &last,
                        &allocations) == 3) {
            counts[first] = allocations;
        }
    }
    return counts;
}

}  // namespace hosttest
