// The list of content packages the device has downloaded for a player, as set
// through PlatformControl::SetDownloadedPackages for the current player.
#pragma once

#include "platform/PlatformTypes.h"

#include <glibmm/ustring.h>

#include <vector>

namespace RAZ {

class CMicroDownloads {
public:
    CMicroDownloads();
    ~CMicroDownloads();

    // The player's package folders in platform order; empty for any other
    // player than the current one. A relative folder is taken below the
    // downloads folder.
    std::vector<Glib::ustring> get(tPlayerID player) const;
};

}  // namespace RAZ
