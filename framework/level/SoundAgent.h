// A sound placed by a level: named and set up through level attributes, then
// played, stopped, paused and resumed by the level's actions.
#pragma once

#include "engine/core/Agent.h"

#include <cstdint>
#include <string>

namespace ka {
class Sound;
}

namespace kafw {

// The sound belongs to its sound group, which must outlive the agent. Keeps
// the type record of ka::Agent. Main thread only.
class SoundAgent : public ka::Agent {
public:
    static constexpr std::uint32_t kKeyName = 0x0f72c04cu;      // string id of the sound's name
    static constexpr std::uint32_t kKeyPan = 0x0b889c44u;
    static constexpr std::uint32_t kKeyPriority = 0x0b889e70u;
    static constexpr std::uint32_t kKeyVolume = 0x0b88b796u;
    static constexpr std::uint32_t kKeyLoop = 0x7c9a2f5fu;      // "loop"
    static constexpr std::uint32_t kKeyPlay = 0x7c9c525bu;      // "play"
    static constexpr std::uint32_t kKeyStop = 0x7c9e1b4bu;
    static constexpr std::uint32_t kKeyPause = 0x1020ea43u;     // "pause"
    static constexpr std::uint32_t kKeyResume = 0x192fd716u;    // "resume"
    // The sound manager's category of level sounds (Action).
    static constexpr std::uint32_t kCategory = 4u;

    // No name, no sound.
    explicit SoundAgent(ka::ContextPool& pool);
    ~SoundAgent() override;

    void Update(std::uint32_t deltaMs) override;
    // The nine sound keys (each answers true, with or without a sound); the
    // commands play, stop, pause and resume act only while enabled. Other
    // keys go to the agent.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;

    std::string const& GetSoundName() const { return m_Name; }
    ka::Sound* GetSound() const { return m_pSound; }

protected:
    // Stops the sound.
    void DisableImpl() override;

private:
    // The name from the scene's string table, and the loaded sound of that name.
    void SetSoundByStringId(std::uint32_t id);

    std::string m_Name;
    ka::Sound* m_pSound;  // not owned; null while unnamed or not found
};

}  // namespace kafw
