// Platform JSON file: a document loaded, the widget's keys read, then saved
// and loaded again.
#include "platform/JSonFile.h"
#include "tests/fuzz/FuzzDevice.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    std::string const path = fuzz::Put("LocalData/params.json", data, size);
    RAZ::CJSonFile file;
    if (file.Load(path)) {
        RAZ::Value const& root = file.GetRoot();
        // Each present key is read both as an int and as a string, whatever its JSON type.
        for (char const* key : {"viewmode", "positionX", "limittime", "folderpath", "audiofilename"}) {
            if (root.isMember(key)) {
                root[key].asInt();
                root[key].asString();
            }
        }
        // The save overwrites the input file, and a fresh reader then loads the saved text; the
        // result of that load is not checked.
        if (file.Save(path)) {
            RAZ::CJSonFile again;
            again.Load(path);
        }
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    return fuzz::TextSeeds({
        "{\"folderpath\": \"/x/Audio/\", \"basename\": \"Recording.wav\", \"audiofilename\": "
        "\"/x/Audio/Recording.wav\", \"limittime\": 5, \"usedopengl\": true}",
        "{\"viewmode\": 1, \"positionX\": -20, \"positionY\": 1e3, \"list\": [1, {\"a\": null}]}",
        "{\"nested\": {\"deeper\": {\"text\": \"\\u00e9\\n\"}}}",
    });
}
