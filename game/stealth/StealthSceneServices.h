// What the level objects of a stealth level ask of their scene: its light
// map, the scale from world to light-map pixels, the light textures and the
// fear meter's scare items. The stealth level scene implements it; objects
// reach it through their context pool's scene. Of is defined beside that
// scene, so this interface needs nothing of it.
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
    // The scene of pool when it offers these services (it is the stealth
    // level scene, by its type record), else null.
    static StealthSceneServices* Of(ka::ContextPool const& pool);

    virtual LightBuffer* GetLightBuffer() = 0;
    // Light-map size divided by world size, per axis (16.16).
    virtual ka::Vector2 GetLightScale() const = 0;
    // 0 glow, 1 train glow, 2 alarm; null for any other index.
    virtual ka::TextureFile* GetLightTexture(std::uint32_t index) = 0;
    // A scare item was used: the fear meter rises by amount.
    virtual void ScareItemActivated(std::int32_t amount) = 0;

protected:
    StealthSceneServices() = default;
    ~StealthSceneServices() = default;
};

}  // namespace game
