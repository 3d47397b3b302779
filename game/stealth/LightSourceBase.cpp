/*
 * Links a scene object to one light in the scene's light buffer. A light action looks up a texture
 * by index and adds a light. A position is scaled into light-map pixels and invalidates the light
 * only when it changes. Switching on or off invalidates it so that the next buffer Update repaints
 * its cells. The position and switch methods do nothing without a light or scene services.
 */
#include "game/stealth/LightSourceBase.h"

#include "engine/core/AutomationPrintf.h"
#include "game/stealth/Light.h"
#include "game/stealth/LightBuffer.h"
#include "game/stealth/StealthSceneServices.h"

namespace game {

LightSourceBase::LightSourceBase(ka::ContextPool& pool) : m_rContextPool(pool), m_pLight(nullptr) {}

LightSourceBase::~LightSourceBase() = default;

bool LightSourceBase::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key != kKeyLight) {
        return false;
    }
    StealthSceneServices* const scene = StealthSceneServices::Of(m_rContextPool);
    LightBuffer* const buffer = scene != nullptr ? scene->GetLightBuffer() : nullptr;
    if (buffer == nullptr) {
        ka::AutomationPrintf("LightSourceBase: the scene has no light map; light %u left out\n", value);
        return true;
    }
    // A light without a texture could never be painted or repainted: an index
    // without one (or a texture the scene could not load) adds no light, and
    // the object keeps the light it had.
    ka::TextureFile* const texture = scene->GetLightTexture(value);
    if (texture == nullptr) {
        ka::AutomationPrintf("LightSourceBase: light texture %u does not exist; no light added\n", value);
        return true;
    }
    // Added without a texture and then given one, so SetTexture computes the anchor and both
    // bounds and marks the light dirty.
    m_pLight = buffer->AddLight(nullptr);
    m_pLight->SetTexture(texture);
    return true;
}

void LightSourceBase::SetLightPosition(ka::Vector3 const& position)
{
    StealthSceneServices* const scene = StealthSceneServices::Of(m_rContextPool);
    if (m_pLight == nullptr || scene == nullptr) {
        return;
    }
    ka::Vector2 const scale = scene->GetLightScale();
    // For example, scale (0.5, 0.5) maps position (100, 40) to (50, 20).
    ka::Vector2 const mapped(position.x * scale.x, position.y * scale.y);
    // An unchanged position leaves the light clean, so a standing object causes no repaint.
    if (mapped != m_pLight->m_Position) {
        m_pLight->m_Position = mapped;
        m_pLight->Invalidate();
    }
}

ka::Vector3 LightSourceBase::GetLightPosition() const
{
    StealthSceneServices* const scene = StealthSceneServices::Of(m_rContextPool);
    if (m_pLight == nullptr || scene == nullptr) {
        return ka::Vector3();
    }
    ka::Vector2 const scale = scene->GetLightScale();
    typedef ka::FixedPoint<long, 16u> Fixed;
    // The scaling is reversed; a zero scale gives 0 instead of dividing by it.
    Fixed const x = scale.x != Fixed(0) ? m_pLight->m_Position.x / scale.x : Fixed(0);
    Fixed const y = scale.y != Fixed(0) ? m_pLight->m_Position.y / scale.y : Fixed(0);
    return ka::Vector3(x, y, Fixed(0));
}

void LightSourceBase::TurnOn()
{
    if (m_pLight != nullptr) {
        // Invalidate marks the light dirty, so Update repaints its cells. RenderRect skips
        // disabled lights, so when the light is switched off those cells come back with only the
        // clear colour.
        m_pLight->Invalidate();
        m_pLight->m_bEnabled = true;
    }
}

void LightSourceBase::TurnOff()
{
    if (m_pLight != nullptr) {
        m_pLight->Invalidate();
        m_pLight->m_bEnabled = false;
    }
}

bool LightSourceBase::IsOn() const
{
    return m_pLight != nullptr && m_pLight->m_bEnabled;
}

}  // namespace game
