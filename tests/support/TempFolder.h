// A new temporary folder for a test's files.
#pragma once

#include <string>

namespace testsupport {

// A new folder $TMPDIR/<prefix>.XXXXXX (/tmp without TMPDIR); empty when
// none could be made. The caller removes it (RemoveTree).
std::string MakeTempFolder(std::string const& prefix);

}  // namespace testsupport
