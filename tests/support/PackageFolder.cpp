/*
 * Builds a package folder on disk for tests: the folder itself, an optional meta.inf holding
 * PackageId and ShortName lines, and an optional Files subfolder, stopping at the first failure.
 */
#include "tests/support/PackageFolder.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/FileTree.h"

namespace testsupport {

bool WritePackageFolder(std::string const& folder, std::string const& packageId, std::string const& shortName,
                        bool withFiles)
{
    if (!MakeFolders(folder)) {
        return false;
    }
    // An empty packageId skips meta.inf, leaving a folder without one.
    if (!packageId.empty() &&
        !WriteTextFile(folder + "/meta.inf", "PackageId=" + packageId + "\nShortName=" + shortName + "\n")) {
        return false;
    }
    return !withFiles || MakeFolders(folder + "/Files");
}

}  // namespace testsupport
