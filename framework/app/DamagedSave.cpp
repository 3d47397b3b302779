/*
 * Reports a save game that could not be read. KeepAndReport looks at the backup file's two damage
 * flags, has the file keep the damaged copies, and prints one line that Line builds from the save
 * path and the kept paths.
 */
#include "framework/app/DamagedSave.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/BackupFile.h"

namespace kafw {

namespace {

std::string NameOf(std::string const& path)
{
    // Only '/' is taken as a folder separator: "a/b/save.dat" gives "save.dat", and a path with no
    // slash is returned whole.
    std::string::size_type const slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool DamagedSave::KeepAndReport(ka::BackupFile const& file)
{
    if (!file.WasMainDamaged() && !file.WasBackupDamaged()) {
        return false;
    }
    // KeepDamagedFiles runs only once a damage flag is seen, and the list of paths it returns goes
    // straight into the printed line.
    ka::AutomationPrintf("%s", Line(file.GetPath(), file.KeepDamagedFiles()).c_str());
    return true;
}

std::string DamagedSave::Line(std::string const& savePath, std::vector<std::string> const& keptPaths)
{
    std::string line = "Save game " + NameOf(savePath) + " cannot be read, nor its backup; a new save game was begun";
    // An empty list adds nothing after "was begun".
    if (keptPaths.size() == 1) {
        line += "; the damaged file is kept beside it as " + NameOf(keptPaths[0]);
    } else if (!keptPaths.empty()) {
        line += "; the damaged files are kept beside it as " + NameOf(keptPaths[0]);
        // Example: kept paths "x/a.bak", "x/b" and "x/c" give "a.bak, b and c"; two paths give
        // "a.bak and b"; " and " always comes just before the last name.
        for (std::size_t i = 1; i < keptPaths.size(); ++i) {
            line += (i + 1 == keptPaths.size() ? " and " : ", ") + NameOf(keptPaths[i]);
        }
    }
    return line;
}

}  // namespace kafw
