#include "game/stealth/LightInteractable.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(LightInteractable, InteractableBase);

LightInteractable::LightInteractable(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), LightSourceBase(pool)
{
    m_iFearValue = 2;
    SetRegistration(kOriginPoint);
}

LightInteractable::~LightInteractable() = default;

bool LightInteractable::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (LightSourceBase::HandleAction(key, value)) {
        return true;
    }
    return InteractableBase::HandleAction(key, value);
}

void LightInteractable::SetPosition(ka::Vector3 const& position)
{
    InteractableBase::SetPosition(position);
    SetLightPosition(position);
}

}  // namespace game
