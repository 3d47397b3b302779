// Mix-in that gives a level object one light in its scene's light map: the
// light attribute adds it, the object's moves move it, and TurnOn/TurnOff
// switch it. The light buffer owns the light. Without the light attribute,
// with one whose texture index has no texture, or in a scene without a light
// map, the object has no light and every operation here does nothing (IsOn
// is false).
#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {
class ContextPool;
}

namespace game {

class Light;

class LightSourceBase {
public:
    static constexpr std::uint32_t kKeyLight = 0x0fdcae5du;  // value: light texture index

    explicit LightSourceBase(ka::ContextPool& pool);
    // The light stays in the light map.
    virtual ~LightSourceBase();

    // The light attribute adds a light (each one a further light, the newest
    // kept) when its texture exists; any other key is left to the caller (false).
    virtual bool HandleAction(std::uint32_t key, std::uint32_t value);
    // The light goes to the light-map position of world position p (z
    // ignored), invalidated only when that changes.
    virtual void SetLightPosition(ka::Vector3 const& position);
    // The light's world position, z 0.
    virtual ka::Vector3 GetLightPosition() const;
    virtual void TurnOn();
    virtual void TurnOff();
    virtual bool IsOn() const;

    Light* GetLight() const { return m_pLight; }

protected:
    ka::ContextPool& m_rContextPool;
    Light* m_pLight;  // not owned; null until the light attribute
};

}  // namespace game
