// The device's system facts for an application: the current player, whether
// debug features (cheats) are switched on, and the locale code.
#pragma once

#include "platform/PlatformTypes.h"

#include <glibmm/ustring.h>

namespace RAZ {

class CSystem {
public:
    CSystem();
    ~CSystem();

    tPlayerID GetCurrentPlayerID() const;
    bool AreCheatsEnabled() const;
    // Lower-case language-region code, e.g. "en-us", "en-gb".
    Glib::ustring GetLocale() const;
};

}  // namespace RAZ
