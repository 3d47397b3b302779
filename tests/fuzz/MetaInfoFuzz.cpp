// Meta info: a package's meta.inf read, every field asked for, then a tag
// set, which rewrites the file, and the file read again.
#include "platform/MetaInfo.h"
#include "tests/fuzz/FuzzDevice.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    std::string const path = fuzz::Put("Downloads/Pack/meta.inf", data, size);
    std::string const folder = path.substr(0, path.rfind('/'));
    RAZ::CMetaInfo meta(folder);
    meta.GetPackageId();
    meta.GetShortName();
    meta.GetPartNumber();
    meta.GetPackageVersion();
    meta.GetDeviceType();
    meta.GetPackageType();
    meta.GetProductId();
    meta.GetTagString("RuzaviType");
    if (meta.IsValid() && meta.SetTagString("Fuzzed", "1")) {
        RAZ::CMetaInfo const again(folder);
        again.GetTagString("Fuzzed");
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    return fuzz::TextSeeds({
        "# a package\r\nPackageId = ZDK-PKG-0001-0000-000004-EN\r\nShortName=Ducks\r\nProductId=42\r\n",
        "PackageVersion=2.4.10\nDeviceType=Tablet\nPackageType=Audio\nRuzaviType=Song\n",
        "ShortName=Ducks\rDeviceType=Tablet\r",
        "PartNumber=152-11111\n\n   \nOptionalUpload = 1 \n",
    });
}
