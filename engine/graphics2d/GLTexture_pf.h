// Platform half of GLTexture: nothing of its own.
#pragma once

#include "engine/core/NoCopy.h"

namespace ka {

class GLTexture_pf : public NoCopy {
public:
    ~GLTexture_pf() override = default;
};

}  // namespace ka
