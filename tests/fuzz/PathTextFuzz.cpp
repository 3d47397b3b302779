// Path text: a path read from its text form, then interpolated across and
// beyond its parameter range.
#include "engine/core/Path.h"
#include "tests/fuzz/FuzzDevice.h"

#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    // The whole input becomes a single text stream, and Initialise reads the path from it.
    std::istringstream in(std::string(reinterpret_cast<char const*>(data), size));
    ka::Path path;
    path.Initialise(in);
    // These raw fixed-point parameters run from negative through zero and small values up to the
    // largest int32, so Interpolate is driven at and past both ends of the path.
    for (std::int32_t raw : {-0x10000, 0, 1, 0x4000, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF}) {
        ka::Vector2 position;
        ka::Vector2 direction;
        ka::Path::Fixed value;
        ka::Path::Fixed arcLength;
        path.Interpolate(ka::Path::Fixed::FromRaw(raw), position, direction, value, arcLength);
    }
    // Trigger checking then runs once on the same path, with a fixed value of 1.
    path.CheckTiggers(ka::Path::Fixed(1));
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    return fuzz::TextSeeds({
        "3\n0 0 1 0 0 0\n10 0 0 1 0 10\n10 20 0 1 5 30\n0\n",
        "2 0 0 1 0 0 0 5 5 1 1 2 7\n2 3 100 -4 4294967295\n",
        "1 1 1 0 0 0 0 0\n",
        "4 0 0 0 0 0 0 1 0 0 0 0 0 2 0 0 0 0 0 3 0 0 0 0 0 0\n",
    });
}
