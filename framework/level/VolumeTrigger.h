// A trigger volume of a world scene: knows its scene and the arena it was
// made in and tells listeners of its own; subclasses give it behaviour.
#pragma once

#include "engine/core/EventSource.h"
#include "framework/level/Volume.h"

#include <cstdint>
#include <string>

namespace kafw {

class Arena;
class WorldScene;

class VolumeTrigger : public Volume, public ka::EventSource<VolumeTrigger> {
    KA_DECLARE_TYPE_INFO()

    // scene and arena are not owned; either may be null. In no collision pool.
    VolumeTrigger(ka::ContextPool& pool, WorldScene* scene, Arena* arena);
    ~VolumeTrigger() override;

    void Update(std::uint32_t deltaMs) override;
    // Takes no key, not even the volume's: false for every key.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    void OnCollision(ka::CollisionInfo const& info) override;
    // Nothing here.
    void ParseScript(std::string const& script);

    WorldScene* GetWorldScene() const { return m_pWorldScene; }
    Arena* GetArena() const { return m_pArena; }

protected:
    WorldScene* m_pWorldScene;
    Arena* m_pArena;
    // State for subclasses; nothing here reads it.
    bool m_bFlags[5];
    std::int32_t m_iWords[3];   // -1
    std::uint32_t m_uWords[6];  // 0
};

}  // namespace kafw
