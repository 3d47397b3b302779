// A named set of memory sounds loaded ahead of play, owned by the group and
// found by name (without ".wav") across every registered group. Groups
// register themselves by id in a process-wide registry that owns none.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ka {

class MemorySound;

// name followed by ".wav".
std::string AppendSuffix(std::string name);

class SoundGroup {
public:
    typedef std::map<std::uint32_t, SoundGroup*> GroupMap;

    // A group made with the id of a registered one takes over its entry.
    SoundGroup(std::uint32_t id, std::string const& resourcePath);
    // Unloads, then leaves the registry (if the entry is still its own).
    virtual ~SoundGroup();
    SoundGroup(SoundGroup const&) = delete;
    SoundGroup& operator=(SoundGroup const&) = delete;

    virtual MemorySound* GetSound(std::string const& name);
    // Loads "<name>.wav" from the audio folders as a bound memory sound named
    // "<name>.wav", kept under name. Null when the file is missing. A name
    // already held returns the held sound.
    virtual MemorySound* Load(std::string const& name);
    // Deletes every sound (playing ones stop).
    virtual void Unload();
    virtual bool Contains(std::string const& name) const;
    virtual void SetResourcePath(std::string const& path) { m_strResourcePath = path; }

    std::uint32_t GetId() const { return m_uId; }
    std::string const& GetResourcePath() const { return m_strResourcePath; }

    static SoundGroup* GetGroup(std::uint32_t id);
    // The sound of that name in the lowest-id group holding it, or null.
    static MemorySound* FindSound(std::string const& name);
    static MemorySound* FindSound(char const* name);

private:
    static GroupMap sm_groups;

    std::uint32_t m_uId;
    std::map<std::string, MemorySound*> m_Sounds;
    std::string m_strResourcePath;
};

}  // namespace ka
