// Writes downloaded-package folders for tests: the folder, its "meta.inf" in
// the stand-in's key=value format, and optionally a "Files" folder.
#pragma once

#include <string>

namespace testsupport {

// folder/meta.inf with PackageId and ShortName, and folder/Files when
// withFiles; true when all was written. An empty packageId writes no meta.inf.
bool WritePackageFolder(std::string const& folder, std::string const& packageId, std::string const& shortName,
                        bool withFiles);

}  // namespace testsupport
