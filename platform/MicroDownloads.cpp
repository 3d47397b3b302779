/*
 * Gives the current player's downloaded package folders, copied from the shared platform state
 * under its mutex and turned into paths after the lock is released.
 */
#include "platform/MicroDownloads.h"

#include "platform/internal/PathText.h"
#include "platform/internal/PlatformState.h"

#include <string>

namespace RAZ {

CMicroDownloads::CMicroDownloads() = default;
CMicroDownloads::~CMicroDownloads() = default;

std::vector<Glib::ustring> CMicroDownloads::get(tPlayerID player) const
{
    std::vector<std::string> folders;
    std::string root;
    {
        std::lock_guard<std::mutex> lock(PlatformState::Mutex());
        PlatformState::Device const& device = PlatformState::Get();
        // A request for any player other than the current one gets an empty list.
        if (static_cast<tPlayerID>(device.player) != player) {
            return std::vector<Glib::ustring>();
        }
        folders = device.downloads;
        root = device.root;
    }
    std::vector<Glib::ustring> result;
    for (std::string const& folder : folders) {
        // An empty entry counts as not relative and is passed through unchanged; a relative entry
        // such as "pkg1" is joined below the Downloads folder of the root.
        bool const relative = !folder.empty() && folder[0] != '/';
        result.push_back(relative ? PathText::Join(root + "/Downloads", folder) : folder);
    }
    return result;
}

}  // namespace RAZ
