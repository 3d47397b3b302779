// One scripted step of a Sequencer. The sequencer sets the active flag and
// calls Initialize when the step comes first, then Update every frame (from
// that same frame) while it returns true, then Terminate; a step whose
// Initialize clears the flag is done at once (no Update, no Terminate).
// A step never deletes or unlinks itself.
#pragma once

#include <cstdint>

namespace kafw {

class SequencerItem {
public:
    explicit SequencerItem(std::uint32_t id = 0) : m_bActive(false), m_uId(id) {}
    // An active step gets the base Terminate (a derived one is gone by then).
    virtual ~SequencerItem();
    SequencerItem(SequencerItem const&) = delete;
    SequencerItem& operator=(SequencerItem const&) = delete;

    virtual void Initialize() {}
    // True while the step is still running.
    virtual bool Update(std::uint32_t) { return false; }
    // Sets the id to 0.
    virtual void Terminate() { m_uId = 0; }
    virtual std::uint32_t GetID() const { return m_uId; }

    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }

protected:
    bool m_bActive;
    std::uint32_t m_uId;
};

}  // namespace kafw
