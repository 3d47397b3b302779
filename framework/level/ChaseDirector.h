// A director that adds nothing to the base: it leaves its camera alone.
#pragma once

#include "framework/level/Director.h"

namespace kafw {

class ChaseDirector : public Director {
public:
    ~ChaseDirector() override;
};

}  // namespace kafw
