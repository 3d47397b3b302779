/*
 * Makes a uniquely named folder with mkdtemp under TMPDIR, or under /tmp.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <vector>

namespace testsupport {

std::string MakeTempFolder(std::string const& prefix)
{
    char const* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. For example, prefix "kadevice" gives /tmp/kadevice.XXXXXX.
    std::string const pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + prefix + ".XXXXXX";
    // mkdtemp rewrites the six Xs in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return ::mkdtemp(buffer.data()) != nullptr ? std::string(buffer.data()) : std::string();
}

}  // namespace testsupport
