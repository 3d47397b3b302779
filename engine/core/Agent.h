// Base of every game object a scene updates: level objects, triggers, arenas,
// the player, the enemies. It carries a name hash, an index, enabled,
// initialised and valid flags and a parent, takes level attributes through
// HandleAction and announces its destruction to its listeners (the containers
// that hold it, which then deinitialise and delete it).
#pragma once

#include "engine/core/EventSource.h"
#include "engine/core/NoCopy.h"
#include "engine/core/TypeInfo.h"

#include <cstdint>

namespace ka {

class ContextPool;

// Main thread only. Created enabled and not initialised; EnableImpl and
// DisableImpl run exactly when the agent becomes both initialised and
// enabled, or stops being so.
class Agent : public RTTIBase, public EventSource<Agent>, public NoCopy {
    KA_DECLARE_TYPE_INFO()

    // Level attribute keys the base classes take (HashString of the names).
    static constexpr std::uint32_t kKeyIndex = 0x0fa9159du;   // "index"
    static constexpr std::uint32_t kKeyEnable = 0xfb7573acu;  // "enable"
    static constexpr std::uint32_t kKeyId = 0x00597832u;      // "id"
    // The event type of the destruction announcement.
    static constexpr std::uint32_t kEventDestroyed = 0u;
    static constexpr std::uint32_t kNoIndex = 0xffffffffu;

    // Enabled, not initialised, valid; name 0, index and run 0xffffffff, no parent.
    explicit Agent(ContextPool& pool);
    // Leaves the enabled state (only the base's empty DisableImpl can run at
    // this point) and forgets its listeners without telling them.
    ~Agent() override;

    // Marks the agent initialised; EnableImpl runs if it is enabled.
    virtual void Init();
    // Clears initialised; DisableImpl runs if it is enabled.
    virtual void Deinit();
    virtual void Update(std::uint32_t deltaMs) = 0;
    // A change of the flag; EnableImpl or DisableImpl run only when initialised.
    virtual void Enable(bool on);
    virtual std::uint32_t GetName() const { return m_uName; }
    virtual std::uint32_t GetIndex() const { return m_uIndex; }
    virtual void SetIndex(std::uint32_t index) { m_uIndex = index; }
    virtual bool IsInitialised() const { return m_bInitialised; }
    virtual bool IsEnabled() const { return m_bEnabled; }
    // False once Destroy has run.
    virtual bool IsValid() const { return m_bValid; }
    virtual void PrepareForUnload();
    // Marks the agent invalid, tells its parent and announces the destruction
    // (event type 0, data 0) to its listeners; a second call does nothing. It
    // neither deinitialises nor deletes: a container that hears the event
    // does both, possibly before this returns, so the caller must not touch
    // the agent afterwards.
    virtual void Destroy();
    // Not owned.
    virtual void SetParent(Agent* parent) { m_pParent = parent; }
    virtual Agent* GetParent() const { return m_pParent; }
    // Called by a child's Destroy; empty in the base.
    virtual void OnChildDestroyed(Agent* child);
    // Applies one level attribute; true when the key was taken. Derived
    // classes take their own keys first and pass the rest to their base.
    virtual bool HandleAction(std::uint32_t key, std::uint32_t value);

    // The entity attribute "run"; 0xffffffff until set.
    std::uint32_t GetRun() const { return m_uRun; }
    ContextPool& GetContextPool() const { return m_Pool; }

protected:
    // Run on entering and leaving the initialised-and-enabled state; empty here.
    virtual void EnableImpl();
    virtual void DisableImpl();

    ContextPool& m_Pool;
    std::uint32_t m_uName;
    std::uint32_t m_uIndex;
    std::uint32_t m_uRun;  // set by Entity only
    bool m_bEnabled;
    bool m_bInitialised;
    bool m_bValid;
    Agent* m_pParent;
};

}  // namespace ka
