// Who holds a world scene's game lock. Values other than these two are the
// concrete scenes' own.
#pragma once

#include <cstdint>

namespace kafw {
namespace LockHolder {

enum eLockHolder : std::uint32_t {
    eLockHolderNone = 0,    // nobody holds the lock
    eLockHolderUpdate = 2,  // the holder that the scene's Update asks for
};

}  // namespace LockHolder
}  // namespace kafw
