// The widget's configuration and archive readers: one input read as a ".par"
// tree, as an XML tree and as a WAF archive whose named entries are read out.
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/WafWriter.h"
#include "widget/Src/ConfigSystem/ConfigFile.h"
#include "widget/Src/External/waf/wafexp.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    {
        ConfigFile config;
        config.load(fuzz::Put("Title/fuzz.par", data, size).c_str());
        config.load(fuzz::Put("Title/fuzz.xml", data, size).c_str());
    }
    waf_archive* const archive = waf_archive_open(fuzz::Put("Title/fuzz.waf", data, size).c_str(), 0);
    if (archive != nullptr) {
        for (char const* name : {"a", "res/CamCfg.xml"}) {
            if (waf_file* const file = waf_open(archive, name)) {
                std::uint8_t buffer[4096];
                while (waf_read(file, buffer, sizeof buffer) > 0) {
                }
                waf_close(file);
            }
        }
        waf_archive_close(archive);
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::WafWriter waf;
    waf.Entry("a", testsupport::PatternBytes(70000)).Entry("res/CamCfg.xml", {'<', 'a', '/', '>'});
    fuzz::Seeds seeds = fuzz::TextSeeds({"<Archive><childNode name=\"x\"/></Archive>"});
    seeds.push_back(waf.Build());
    return seeds;
}
