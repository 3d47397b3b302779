// What the level objects of a stealth level ask of their scene: its light
// map, the scale from world to light-map pixels, the light textures and the
// fear meter's scare items. A scene offers them for its context pool from
// its construction to its destruction; objects reach them through their pool.
#pragma once

#include "engine/core/Vector2.h"

#include <cstdint>

namespace ka {
class ContextPool;
class TextureFile;
}  // namespace ka

namespace game {

class LightBuffer;

class StealthSceneServices {
public:
    // The services offered for pool, else null.
    static StealthSceneServices* Of(ka::ContextPool const& pool);

    virtual LightBuffer* GetLightBuffer() = 0;
    // Light-map size divided by world size, per axis (16.16).
    virtual ka::Vector2 GetLightScale() const = 0;
    // 0 glow, 1 train glow, 2 alarm; null for any other index.
    virtual ka::TextureFile* GetLightTexture(std::uint32_t index) = 0;
    // A scare item was used: the fear meter rises by amount.
    virtual void ScareItemActivated(std::int32_t amount) = 0;

    StealthSceneServices(StealthSceneServices const&) = delete;
    StealthSceneServices& operator=(StealthSceneServices const&) = delete;

protected:
    // Offers the services to the objects of pool (which outlives this).
    explicit StealthSceneServices(ka::ContextPool const& pool);
    ~StealthSceneServices();

private:
    ka::ContextPool const* m_pPool;
    // The scenes offering services, newest first; level objects look theirs
    // up every frame, and there is rarely more than one.
    StealthSceneServices* m_pNext;
    static StealthSceneServices* s_pFirst;
};

}  // namespace game
