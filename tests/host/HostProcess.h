// Test helper: runs the host program as its own process, as a user would.
#pragma once

#include <string>
#include <vector>

namespace hosttest {

// Runs KA_HOST_PATH with the arguments, its standard error going to
// errorsPath; the exit status (-1 when it could not start or did not exit),
// and the standard error's text in errors.
int RunHost(std::vector<std::string> arguments, std::string const& errorsPath, std::string& errors);

}  // namespace hosttest
