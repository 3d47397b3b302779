#include "tests/host/HostProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace hosttest {

int RunHost(std::vector<std::string> arguments, std::string const& errorsPath, std::string& errors)
{
    arguments.insert(arguments.begin(), KA_HOST_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(&argument[0]);
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    int const spawned = posix_spawn(&child, KA_HOST_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    errors.clear();
    if (spawned != 0) {
        errors = std::string("cannot start ") + KA_HOST_PATH;
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream file(errorsPath);
    std::ostringstream text;
    text << file.rdbuf();
    errors = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace hosttest
