// The device's application manager on Linux: loads a deliverable library and
// drives it frame by frame (see HostUsage for the options).
#include "host/HostOptions.h"
#include "host/HostRun.h"

#include <cstdio>

int main(int argc, char** argv)
{
    host::HostOptions options;
    std::string error;
    if (!host::ParseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "host: %s\n(host --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(host::HostUsage().c_str(), stdout);
        return 0;
    }
    return host::HostRun(options).Run();
}
