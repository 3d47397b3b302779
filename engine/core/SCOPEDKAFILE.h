// Scope guard of one stdio stream: closes it through FileSystem::FileClose
// when the guard goes, so readers that leave early never leak a file.
#pragma once

#include "engine/core/NoCopy.h"

#include <cstdio>

namespace ka {

class SCOPEDKAFILE : public NoCopy {
public:
    // file may be null (a failed FileOpen); nothing is closed then.
    explicit SCOPEDKAFILE(FILE* file);
    ~SCOPEDKAFILE() override;

    FILE* Get() const { return m_pFile; }

private:
    FILE* m_pFile;
};

}  // namespace ka
