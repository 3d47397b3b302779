// Milestones: the device's list read from any file, then a name added and the
// list read again.
#include "platform/Milestones.h"
#include "tests/fuzz/FuzzDevice.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    fuzz::Put("Milestones.txt", data, size);
    CMilestones& list = *CMilestones::Instance();
    std::size_t const before = list.Get().size();
    if (list.Add("Fuzzed") && list.Get().size() <= before) {
        __builtin_trap();  // an added name must come back
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    return fuzz::TextSeeds({
        "",
        "Reader\nCounter\n",
        "Reader\r\n\r\nlast unended",
        std::string("nul\0inside\n\n\n", 13),
    });
}
