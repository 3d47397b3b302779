// The host's input script: a script file read, and its events of the first
// frames injected into the device.
#include "host/InputScript.h"
#include "tests/fuzz/FuzzDevice.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    std::string const path = fuzz::Put("input.txt", data, size);
    host::InputScript script;
    if (script.Load(path)) {
        for (std::uint32_t frame = 0; frame < 8; ++frame) {
            script.Apply(frame);
        }
    }
    // Injected samples wait in the stand-in's queues: start each input afresh.
    fuzz::ResetDevice();
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    return fuzz::TextSeeds({
        "# a tap and the A button\n5 buttons 0x10   # held from frame 5\n2 touch 100 160 120\n\n\v\f \t\n"
        "3 touch 0 160 120\r\n5 buttons 0\n",
        "1 touch 100 10 20\n1 touch 0 11 21\n2 buttons 0x20\n",
        "0 buttons 4294967295\n7 touch 65535 65535 65535\n",
    });
}
