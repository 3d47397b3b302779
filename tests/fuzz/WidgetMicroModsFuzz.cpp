// The micro-download readers: the archive data file of package states, and a
// package's "MicroModsConfig.xml" read by each kind that has one.
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/BinaryWriter.h"
#include "widget/Src/MediaCenter/MdlStateFile.h"
#include "widget/Src/MediaCenter/MicroMods.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    // Splits the input in two: the first part is parsed as the state file straight from memory,
    // and the second is written to disk as the config that the readers below load.
    fuzz::Parts const parts = fuzz::Split(data, size);
    std::vector<MdlStateFile::Record> records;
    // The parse result and the records are not checked; only the parse itself runs on the input.
    MdlStateFile::Parse(parts.first.data(), parts.first.size(), records);
    std::string const config = fuzz::Put("Downloads/fuzz/MicroModsConfig.xml", parts.second);
    // Keeps everything up to and including the last '/', so the folder ends in a separator:
    // ".../Downloads/fuzz/MicroModsConfig.xml" gives ".../Downloads/fuzz/". With no '/', rfind's
    // npos plus 1 wraps to 0 and the folder would be empty.
    std::string const folder = config.substr(0, config.rfind('/') + 1);
    // All three kinds are pointed at the same folder, so the one config file is read by each
    // kind's loader in turn.
    MicroModPlonkit plonkit;
    plonkit.SetMicroModPath(folder);
    plonkit.LoadMicroModFromFile();
    MicroModTamsel tamsel;
    tamsel.SetMicroModPath(folder);
    tamsel.LoadMicroModFromFile();
    MicroModYarrib yarrib;
    yarrib.SetMicroModPath(folder);
    yarrib.LoadMicroModFromFile();
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::BinaryWriter states;
    // The leading 2 is followed by two entries, each a length, that many characters and a signed
    // value: (4, "abcd", 0) and (2, "ab", 5).
    states.U32(2).U32(4).Text("abcd").S32(0).U32(2).Text("ab").S32(5);
    auto text = [](std::string const& xml) { return fuzz::Bytes(xml.begin(), xml.end()); };
    // The config seeds hold a number with trailing letters, a negative number and a non-numeric
    // element. The third seed's state part is one 32-bit value with nothing after it.
    return {
        fuzz::Join(states.Data(), text("<MicroMods><BrushNumber> 12abc</BrushNumber><StampNumber>3</StampNumber>"
                                       "<FrameNumber>-1</FrameNumber></MicroMods>")),
        fuzz::Join(states.Data(), text("<MissionList><M><MissionName>A</MissionName><ElementNumber>2</ElementNumber>"
                                       "</M><M><ElementNumber>x</ElementNumber></M></MissionList>")),
        fuzz::Join(fuzz::Bytes{1, 0, 0, 0}, text("<StoryList><S><StoryName>B</StoryName><PageNumber>4</PageNumber>"
                                                 "</S></StoryList>")),
    };
}
