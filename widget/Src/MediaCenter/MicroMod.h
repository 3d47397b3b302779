// A descriptor of one downloaded micro-download package: its kind, package
// identifier and stored state. The kinds derive from it.
#pragma once

#include <cstdint>
#include <string>

enum EMicroModType {
    eMMT_None = 0,
    eMMT_Snorrel = 1,
    eMMT_Application = 2,
    eMMT_Flibbo = 3,
    eMMT_Quenlow = 4,
    eMMT_Tamsel = 5,
    eMMT_Yarrib = 6,
    eMMT_Plonkit = 7,
};

class MicroMod {
public:
    explicit MicroMod(EMicroModType type = eMMT_None, std::string const& packageId = std::string())
        : mType(type), mPackageId(packageId), mState(0)
    {
    }
    virtual ~MicroMod();

    EMicroModType mType;
    std::string mPackageId;
    std::int32_t mState;  // kept per package in the archive data file
};
