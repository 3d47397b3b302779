/*
 * Each group keeps the memory sounds it has loaded, keyed by name. A static id-to-group map is
 * joined by each group on construction and left on destruction. Load first checks the group's own
 * map, then builds a file name and looks it up in the PathRegistry instance's audio paths. It
 * creates the sound only if that file exists. FindSound searches every registered group in id
 * order.
 */
#include "engine/sound/SoundGroup.h"

#include "engine/core/FileSystem.h"
#include "engine/core/PathRegistry.h"
#include "engine/sound/MemorySound.h"

namespace ka {

SoundGroup::GroupMap SoundGroup::sm_groups;

std::string AppendSuffix(std::string name)
{
    return name + ".wav";
}

SoundGroup::SoundGroup(std::uint32_t id, std::string const& resourcePath) : m_uId(id), m_strResourcePath(resourcePath)
{
    // A second group with the same id replaces the first one's entry; the first then leaves the
    // map untouched when destroyed.
    sm_groups[id] = this;
}

SoundGroup::~SoundGroup()
{
    Unload();
    GroupMap::iterator const found = sm_groups.find(m_uId);
    if (found != sm_groups.end() && found->second == this) {
        sm_groups.erase(found);
    }
}

MemorySound* SoundGroup::GetSound(std::string const& name)
{
    auto const found = m_Sounds.find(name);
    return found == m_Sounds.end() ? nullptr : found->second;
}

MemorySound* SoundGroup::Load(std::string const& name)
{
    if (MemorySound* const held = GetSound(name)) {
        return held;
    }
    PathRegistry const* const registry = PathRegistry::sm_pInstance;
    if (registry == nullptr) {
        return nullptr;
    }
    std::string file = AppendSuffix(name);
    // The memory extension is added unless it already occurs anywhere in the name; e.g. "hit"
    // becomes "hit.wav" followed by that extension.
    if (file.find(registry->m_strMemoryExtension) == std::string::npos) {
        file += registry->m_strMemoryExtension;
    }
    std::string path;
    if (!registry->FindFile(registry->m_AudioPaths, file, path) || !FileSystem::FileExists(path.c_str())) {
        return nullptr;
    }
    MemorySound* const sound = new MemorySound(AppendSuffix(name), true);
    // Kept under the bare name, while the sound itself carries the ".wav" name.
    m_Sounds[name] = sound;
    return sound;
}

void SoundGroup::Unload()
{
    std::map<std::string, MemorySound*> sounds;
    // Swapping first leaves m_Sounds empty while the sounds are deleted, so any lookup made during
    // deletion finds nothing.
    sounds.swap(m_Sounds);
    for (auto& entry : sounds) {
        delete entry.second;
    }
}

bool SoundGroup::Contains(std::string const& name) const
{
    return m_Sounds.count(name) != 0;
}

SoundGroup* SoundGroup::GetGroup(std::uint32_t id)
{
    GroupMap::const_iterator const found = sm_groups.find(id);
    return found == sm_groups.end() ? nullptr : found->second;
}

MemorySound* SoundGroup::FindSound(std::string const& name)
{
    // std::map iterates in ascending id order, so the lowest id holding the name wins.
    for (auto const& entry : sm_groups) {
        if (MemorySound* const sound = entry.second->GetSound(name)) {
            return sound;
        }
    }
    return nullptr;
}

MemorySound* SoundGroup::FindSound(char const* name)
{
    // A null name gives null rather than building a string from it.
    return name == nullptr ? nullptr : FindSound(std::string(name));
}

}  // namespace ka
