// One numbered category of the sound manager: the sounds playing in it
// (oldest first), how many may play at once, its priority and its rules.
// While a sound is listed the category listens to it, and every listed
// sound leaves at its stopped, failed-start or finished event; a copy the
// category made for a play (owned) is deleted when it leaves.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/sound/Sound.h"

#include <cstdint>
#include <list>

namespace ka {

class SoundManager;
class SoundRule;

struct SoundData {
    Sound* m_pSound;
    bool m_bOwned;
};

class SoundCategoryData : public EventListener<Sound> {
public:
    typedef std::list<SoundData> SoundList;
    typedef std::list<SoundRule*> RuleList;

    SoundCategoryData(SoundManager* manager, std::uint32_t id, std::uint32_t slotLimit);
    virtual ~SoundCategoryData();
    SoundCategoryData(SoundCategoryData const&) = delete;
    SoundCategoryData& operator=(SoundCategoryData const&) = delete;

    // Ends (2, 3, 4): post-play rules, the manager's count, then Remove.
    void OnEventOccurred(Sound* sound, EventData const* data) override;

    // Lists the sound and listens to it.
    void Add(SoundData const& data);
    // Unlists the sound, stops listening and deletes it when owned; a sound
    // not listed is reported and nothing changes.
    void Remove(Sound* sound);
    SoundList::iterator FindSound(Sound* sound);
    // Stops a listed sound; one that sends no stopped event (no longer
    // playing) is removed here, so it leaves the list either way.
    void StopSound(Sound* sound);

    std::uint32_t GetId() const { return m_uId; }
    std::uint32_t GetSlotLimit() const { return m_uSlotLimit; }
    std::uint32_t GetPriority() const { return m_uPriority; }
    void SetPriority(std::uint32_t priority) { m_uPriority = priority; }
    SoundList& GetSounds() { return m_Sounds; }
    SoundList const& GetSounds() const { return m_Sounds; }
    RuleList& GetRules() { return m_Rules; }
    bool IsFull() const { return m_Sounds.size() >= m_uSlotLimit; }

private:
    SoundManager* m_pManager;
    std::uint32_t m_uId;
    std::uint32_t m_uSlotLimit;
    SoundList m_Sounds;
    RuleList m_Rules;
    std::uint32_t m_uPriority;
};

}  // namespace ka
