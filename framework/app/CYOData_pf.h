// Platform half of the spelling word store: who the current player is.
#pragma once

#include <cstdint>

namespace kafw {

class CYOData_pf {
public:
    virtual ~CYOData_pf();

protected:
    // The platform's current player; -1 for none.
    static std::int32_t GetCurrentPlayerID();
};

}  // namespace kafw
