/*
 * Implements the question manager's own steps: a state change made when the step starts, and a
 * play of the caller's streamed sound that loads, plays, then waits and stops through the
 * OwnSoundSteps helpers.
 */
#include "framework/app/QuestionManagerSteps.h"

#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/app/OwnSoundSteps.h"

namespace kafw {

namespace {

// The manager plays the caller's own sound object (no copy).
void PlayOwnSound(ka::Sound* sound, std::uint32_t category)
{
    // Without a sound manager nothing is played.
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Play(sound, category, false);
    }
}

}  // namespace

void ChangeStateSeqItem::Initialize() { m_pQuestionManager->SetState(m_state); }

void PlayMyStreamingSoundSeqItem::Initialize()
{
    // The named file is loaded each time the step starts, before the play is asked for.
    m_pSound->Load(m_name);
    PlayOwnSound(m_pSound, m_category);
}

bool PlayMyStreamingSoundSeqItem::Update(std::uint32_t) { return OwnSoundSteps::Running(*m_pSound, m_bDontWait); }

void PlayMyStreamingSoundSeqItem::Terminate()
{
    OwnSoundSteps::Stop(*m_pSound, m_bDontWait);
    // The base Terminate runs only after the sound has been handled.
    SequencerItem::Terminate();
}

}  // namespace kafw
