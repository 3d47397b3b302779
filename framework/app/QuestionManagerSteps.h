// The question manager's own steps: a state change, and plays of a sound that
// belongs to the caller (the question manager or its activity). A waiting
// sound step lasts while its sound plays and stops it when removed.
#pragma once

#include "framework/app/PlayMyMemorySoundSeqItem.h"
#include "framework/app/QuestionManager.h"
#include "framework/app/SequencerItem.h"

#include <string>

namespace kafw {

// Calls SetState on the manager when it starts, and finishes at once.
class ChangeStateSeqItem : public SequencerItem {
public:
    ChangeStateSeqItem(QuestionManager* manager, QuestionManager::eState state, std::uint32_t id)
        : SequencerItem(id), m_pQuestionManager(manager), m_state(state)
    {
    }

    void Initialize() override;

    QuestionManager* m_pQuestionManager;
    QuestionManager::eState m_state;
};

// Loads the named file into the sound when it starts.
class PlayMyStreamingSoundSeqItem : public SequencerItem {
public:
    PlayMyStreamingSoundSeqItem(ka::StreamingSound* sound, std::uint32_t category, std::string const& name,
                                bool dontWait)
        : m_pSound(sound), m_category(category), m_name(name), m_bDontWait(dontWait)
    {
    }

    void Initialize() override;
    bool Update(std::uint32_t ms) override;
    void Terminate() override;

    ka::StreamingSound* m_pSound;
    std::uint32_t m_category;
    std::string m_name;
    bool m_bDontWait;
};

}  // namespace kafw
