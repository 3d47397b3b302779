// Where resources are looked for: one folder list per resource kind, filled
// from the title's package folder at start-up and extended by downloaded
// packages, plus the player's local data folder and the sound extensions.
#pragma once

#include <string>
#include <vector>

namespace ka {

// Singleton. Lists only grow while it lives; the last folder of a list is
// searched first. Main thread only.
class PathRegistry {
public:
    typedef std::vector<std::string> PathList;

    static PathRegistry* sm_pInstance;  // null before Create and after Destroy

    // Makes the registry unless one exists.
    static void Create();
    // Deletes the registry, if any.
    static void Destroy();

    PathRegistry(PathRegistry const&) = delete;
    PathRegistry& operator=(PathRegistry const&) = delete;

    // name itself when it exists (a full path, or relative to the working
    // folder), else folder + "/" + name for the first existing candidate from
    // the last folder of paths back. False with result empty when nothing exists.
    // Anything stat finds counts, folders included.
    bool FindFile(PathList const& paths, std::string const& name, std::string& result) const;

    // The title's package folder, without a trailing separator.
    std::string GetAppPath() const;
    // The platform's downloads folder.
    std::string GetDownloadPath() const;

    // The current player's data folder for this title as the platform gives it
    // (fixed at construction; here it ends in a separator).
    std::string m_strLocalDataPath;
    std::string m_strStreamExtension;  // ".ogg", for streamed sounds
    std::string m_strMemoryExtension;  // ".wav", for sounds held in memory

    // Folders without a trailing separator, in the order they were added.
    PathList m_WorldPaths;
    PathList m_ModelPaths;
    PathList m_AnimDataPaths;
    PathList m_VideoPaths;
    PathList m_AudioPaths;
    PathList m_TexturePaths;
    PathList m_ScriptPaths;
    PathList m_FontPaths;
    PathList m_DataPaths;
    PathList m_LevelPaths;

private:
    PathRegistry();
    ~PathRegistry() = default;
};

}  // namespace ka
