// Plays the game's sounds in numbered categories. Each category has a slot
// limit, a priority (50 at start, higher is more important) and rules; on
// top, global limits cap the memory sounds (5) and streamed sounds (3)
// playing at once. A full category or class may make room by stopping a
// sound of lower or equal priority (or a quieter one); rules can refuse a
// sound, stop others, and duck or restore music around it. The manager also
// plays the registered background music (not owned) and stops, pauses and
// resumes whole categories. A title derives its own manager, which makes the
// categories and installs the rules. Main loop only.
#pragma once

#include "engine/sound/SoundClass.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ka {

class Sound;
class SoundCategoryData;
class SoundRule;
class StreamingSound;

class SoundManager {
public:
    typedef std::map<std::uint32_t, SoundCategoryData*> CategoryMap;

    static SoundManager* sm_pInstance;  // null when none exists

    // Makes the manager unless one exists, with count categories of the given
    // ids and slot limits.
    static void Create(std::uint32_t count, std::uint32_t const* ids, std::uint32_t const* slotLimits);
    static void Destroy();

    // Stops everything, deletes the rules still attached (each once) and the
    // categories.
    virtual ~SoundManager();
    SoundManager(SoundManager const&) = delete;
    SoundManager& operator=(SoundManager const&) = delete;

    // Categories at priority 50, in this order in the priority vector.
    void Initialise(std::uint32_t count, std::uint32_t const* ids, std::uint32_t const* slotLimits);

    // Plays sound in category, or a copy the category owns (copy). False when
    // refused (the sound untouched) or when it did not start.
    bool Play(Sound* sound, std::uint32_t category, bool copy);
    // A group's sound of that name, itself; else an owned streamed copy.
    bool Play(std::string const& name, std::uint32_t category, std::uint32_t volume);
    // A copy of a group's sound; false (printed) when no group holds it.
    bool PlayFromGroup(std::string const& name, std::uint32_t category, std::uint32_t volume);
    bool PlayFromGroup(char const* name, std::uint32_t category, std::uint32_t volume);

    SoundCategoryData* GetCategory(std::uint32_t id) const;
    // The oldest sound listed in the category, or null.
    Sound* GetSound(std::uint32_t id) const;
    void Stop(std::uint32_t id);
    void StopAll();
    // Pauses nest per sound.
    void Pause(std::uint32_t id);
    void Resume(std::uint32_t id);
    bool IsPlaying(std::uint32_t id) const;
    // Re-sorts the priority vector, lowest first; equal priorities keep
    // their order.
    void SetCategoryPriority(std::uint32_t id, std::uint32_t priority);

    // A rule joins its category's list (every category's for kAny). Rules
    // left attached are deleted with the manager; remove those owned elsewhere.
    void AddRule(SoundRule* rule);
    void RemoveRule(SoundRule* rule);

    void SetBackgroundMusic(StreamingSound* music) { m_pBackgroundMusic = music; }
    StreamingSound* GetBackgroundMusic() const { return m_pBackgroundMusic; }
    // Plays name as the music at "Background Music Level", undocked: a
    // playing music of that name goes on (restart: from the start); "" stops it.
    void PlayBackgroundMusic(std::string const& name, bool restart);
    void StopBackgroundMusic();

    // Ducking ramps of every listed sound and the music; recounts the plays.
    void Update(std::uint32_t deltaMs);

    // 0 means no limit.
    std::uint32_t GetGlobalLimit(SoundClass::eSoundClasses cls) const { return m_uGlobalLimit[cls]; }
    void SetGlobalLimit(SoundClass::eSoundClasses cls, std::uint32_t limit) { m_uGlobalLimit[cls] = limit; }
    std::uint32_t GetPlayingCount(SoundClass::eSoundClasses cls) const { return m_uPlayingCount[cls]; }

    // For the categories: a listed sound of class cls ended.
    void OnSoundEnded(SoundClass::eSoundClasses cls);
    // Rule dispatch of kinds 0 (returns whether a rule refused the sound), 2 and 3.
    bool ExecutePreSlotCheckRules(Sound* sound, SoundCategoryData* category);
    void ExecutePrePlayRules(Sound* sound, SoundCategoryData* category);
    void ExecutePostPlayRules(Sound* sound, SoundCategoryData* category);

protected:
    SoundManager();

private:
    bool ExecuteRules(std::uint32_t kind, Sound* sound, SoundCategoryData* category);
    bool MakeRoomInCategory(Sound* sound, SoundCategoryData* category);
    bool MakeRoomInClass(Sound* sound, SoundCategoryData* category);

    CategoryMap m_Categories;
    StreamingSound* m_pBackgroundMusic;
    std::uint32_t m_uGlobalLimit[2];
    std::uint32_t m_uPlayingCount[2];
    std::vector<SoundCategoryData*> m_CategoriesByPriority;
};

}  // namespace ka
