// What a save game does with files it could not read before it begins a new
// save over them: keeps copies of them beside them and says so in one plain
// line. Not for a player who simply has no save yet.
#pragma once

#include <string>
#include <vector>

namespace ka {
class BackupFile;
}

namespace kafw {

class DamagedSave {
public:
    // After a failed Read of file: when it found the save or its ".bak" there
    // but unusable, copies them (BackupFile::KeepDamagedFiles) and prints the
    // line; true then. A first start (neither file there) does nothing.
    static bool KeepAndReport(ka::BackupFile const& file);

    // "Save game NAME cannot be read, nor its backup; a new save game was
    // begun" and, for the copies made, where they are kept; names without
    // their folder, as the player's folder holds them all.
    static std::string Line(std::string const& savePath, std::vector<std::string> const& keptPaths);
};

}  // namespace kafw
