// A trigger volume that names one of the level's paths by key; a subclass
// finds the path and acts on collisions.
#pragma once

#include "framework/level/Volume.h"

#include <cstdint>

namespace ka {
class Path;
}

namespace kafw {

class PathTrigger : public Volume {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kKeyPath = 0x143d743fu;

    // No path, key 0xFFFFFFFF, type 0; in no collision pool.
    explicit PathTrigger(ka::ContextPool& pool);
    ~PathTrigger() override;

    // The path key; other keys go to the volume.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    // No effect here.
    void OnCollision(ka::CollisionInfo const& info) override;
    virtual std::uint32_t GetPathType() const;
    virtual ka::Path* GetPath();

    std::uint32_t GetPathKey() const { return m_uPathKey; }

protected:
    ka::Path* m_pPath;  // set by a subclass; not owned
    std::uint32_t m_uPathKey;
    std::uint32_t m_uPathType;
};

}  // namespace kafw
