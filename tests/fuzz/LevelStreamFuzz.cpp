// Level streams: a level file read chunk by chunk, each chunk's body read
// the way element readers do (numbers, a word, the rest of a line).
#include "engine/core/LevelLoader.h"
#include "tests/fuzz/FuzzDevice.h"

#include <sstream>
#include <string>

namespace {

class Reader {
public:
    void OnChunk(ka::LevelLoader*, std::uint32_t id, std::istringstream& stream)
    {
        std::int32_t number = 0;
        std::string word;
        switch (id % 3) {
        case 0:
            stream >> number >> number;
            break;
        case 1:
            stream >> word;
            break;
        default:
            std::getline(stream, word);
            break;
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    std::string const path = fuzz::Put("Title/Levels/Fuzz.fun", data, size);
    Reader reader;
    ka::LevelLoader loader(&reader, &ka::LevelLoaderCallback<Reader, &Reader::OnChunk>);
    loader.Load(path);
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    return fuzz::TextSeeds({
        "12 7 34 9\n",
        "3 1 2\n4 name\n5 the rest of a line\n-1 5 3042847670 6\n",
        std::string("12 7\0 34 9\n", 11),
    });
}
