// A numbered position in an arena where something appears (the player's
// start); found with Arena::GetSpawnPos. No behaviour after creation.
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace kafw {

class SpawnPoint : public ka::Entity {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kKeySpawnId = 0x760076c6u;

    // Spawn id 0, at the origin.
    explicit SpawnPoint(ka::ContextPool& pool);
    ~SpawnPoint() override;

    void Update(std::uint32_t deltaMs) override;
    // Takes the spawn id; every other key goes to the entity.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    void SetPosition(ka::Vector3 const& position) override;
    ka::Vector3 GetPosition() const override;

    std::uint32_t GetSpawnId() const { return m_uSpawnId; }

private:
    std::uint32_t m_uSpawnId;
    ka::Vector3 m_Position;
};

}  // namespace kafw
