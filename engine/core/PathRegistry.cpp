/*
 * Keeps one registry of resource search folders. Construction reads the current player's local
 * data folder and fills each resource kind's folder list with folders under the title's package
 * folder. FindFile then resolves a name against one of those lists. Create must run before
 * sm_pInstance is used. Destroy deletes the registry and nulls the pointer, so a later Create
 * builds a fresh one.
 */
#include "engine/core/PathRegistry.h"

#include "engine/core/FileSystem.h"

#include "platform/RazSystem.h"
#include "platform/SystemData.h"

namespace ka {

PathRegistry* PathRegistry::sm_pInstance = nullptr;

void PathRegistry::Create()
{
    if (sm_pInstance == nullptr) {
        // A second Create keeps the existing registry, so folders added to its lists since then
        // remain.
        sm_pInstance = new PathRegistry();
    }
}

void PathRegistry::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

PathRegistry::PathRegistry() : m_strStreamExtension(".ogg"), m_strMemoryExtension(".wav")
{
    tPlayerID const player = RAZ::CSystem().GetCurrentPlayerID();
    CSystemData* const system = CSystemData::Instance();
    m_strLocalDataPath = system->GetLocalDataPath(player, system->GetCurrentGamePackageID()).raw();

    std::string const app = GetAppPath();
    m_WorldPaths.push_back(app + "/Worlds");
    m_ModelPaths.push_back(app + "/Models");
    m_AnimDataPaths.push_back(app + "/AnimData");
    m_VideoPaths.push_back(app + "/Video");
    // Five audio folders, in this order; FindFile tries /Audio/Memory first and /Audio last.
    for (char const* folder : {"/Audio", "/Audio/Music", "/Audio/SFX", "/Audio/Dialogue", "/Audio/Memory"}) {
        m_AudioPaths.push_back(app + folder);
    }
    m_TexturePaths.push_back(app + "/Textures");
    m_ScriptPaths.push_back(app + "/Scripts");
    m_FontPaths.push_back(app + "/Fonts");
    m_LevelPaths.push_back(app + "/Levels");
    m_DataPaths.push_back(app + "/Data");
}

bool PathRegistry::FindFile(PathList const& paths, std::string const& name, std::string& result) const
{
    // result is overwritten while name is still needed; a caller passing one
    // string for both must not lose the name.
    std::string const wanted = name;
    if (FileSystem::FileExists(wanted.c_str())) {
        result = wanted;
        return true;
    }
    // Walks backwards, so folders appended later win over the package folders added at
    // construction.
    for (PathList::const_reverse_iterator folder = paths.rbegin(); folder != paths.rend(); ++folder) {
        result = *folder + "/" + wanted;
        if (FileSystem::FileExists(result.c_str())) {
            return true;
        }
    }
    // Cleared so that a failed search never leaves the last tried candidate in result.
    result.clear();
    return false;
}

std::string PathRegistry::GetAppPath() const
{
    return CSystemData::Instance()->GetCurrentTitlePath().raw();
}

std::string PathRegistry::GetDownloadPath() const
{
    return CSystemData::Instance()->GetDownloadsPath().raw();
}

}  // namespace ka
