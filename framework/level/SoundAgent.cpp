/*
 * Turns level actions into calls on one named sound. The name key looks the name up in the scene's
 * strings and then the loaded sound; pan, priority, volume and loop change the sound whenever one
 * is set; play, stop, pause and resume act only while the agent is enabled and has a sound.
 * Disabling stops the sound.
 */
#include "framework/level/SoundAgent.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/level/ScrollerScene.h"
#include "framework/level/WorldScene.h"

namespace kafw {

// Four key constants are checked against HashString at build time, so a change to either side
// fails compilation; the other keys are not checked.
static_assert(SoundAgent::kKeyLoop == ka::HashString("loop") && SoundAgent::kKeyPlay == ka::HashString("play") &&
                  SoundAgent::kKeyPause == ka::HashString("pause") &&
                  SoundAgent::kKeyResume == ka::HashString("resume"),
              "sound agent keys");

SoundAgent::SoundAgent(ka::ContextPool& pool) : ka::Agent(pool), m_Name(), m_pSound(nullptr) {}

SoundAgent::~SoundAgent() = default;

void SoundAgent::Update(std::uint32_t) {}

bool SoundAgent::HandleAction(std::uint32_t key, std::uint32_t value)
{
    // Taken before the switch; the name key returns without using it.
    bool const command = IsEnabled() && m_pSound != nullptr;
    switch (key) {
    case kKeyName:
        SetSoundByStringId(value);
        return true;
    case kKeyPan:
        if (m_pSound != nullptr) {
            // The value is read as signed, so 0xFFFFFFFF becomes a pan of -1.
            m_pSound->SetPan(static_cast<std::int32_t>(value));
        }
        return true;
    case kKeyPriority:
        if (m_pSound != nullptr) {
            m_pSound->SetPriority(value);
        }
        return true;
    case kKeyVolume:
        if (m_pSound != nullptr) {
            m_pSound->SetVolume(value);
        }
        return true;
    case kKeyLoop:
        if (m_pSound != nullptr) {
            m_pSound->SetLoop(value != 0u);
        }
        return true;
    case kKeyPlay:
        // Playing also needs a sound manager instance; without one the key is still answered true.
        if (command && ka::SoundManager::sm_pInstance != nullptr) {
            ka::SoundManager::sm_pInstance->Play(m_pSound, kCategory, false);
        }
        return true;
    case kKeyStop:
        if (command) {
            m_pSound->Stop();
        }
        return true;
    case kKeyPause:
        if (command) {
            m_pSound->Pause();
        }
        return true;
    case kKeyResume:
        if (command) {
            m_pSound->Resume();
        }
        return true;
    default:
        return ka::Agent::HandleAction(key, value);
    }
}

void SoundAgent::DisableImpl()
{
    if (m_pSound != nullptr) {
        m_pSound->Stop();
    }
}

void SoundAgent::SetSoundByStringId(std::uint32_t id)
{
    // Both level scenes keep the level's strings; any other scene has none.
    if (ScrollerScene* const scroller = m_Pool.GetScene<ScrollerScene>()) {
        m_Name = scroller->GetStringTable().GetString(id);
    } else if (WorldScene* const world = m_Pool.GetScene<WorldScene>()) {
        m_Name = world->GetStringById(id);
    } else {
        ka::AutomationPrintf("SoundAgent: no level scene to name string %u; the agent has no sound\n", id);
        m_Name.clear();
    }
    // An empty name drops the sound without searching.
    m_pSound = m_Name.empty() ? nullptr : ka::SoundGroup::FindSound(m_Name);
}

}  // namespace kafw
