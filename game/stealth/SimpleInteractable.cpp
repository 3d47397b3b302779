#include "game/stealth/SimpleInteractable.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

namespace {

struct ToyKind {
    std::uint32_t type;
    char const* animation;
};

ToyKind const kToyKinds[] = {
    {0x0d0f5e25u, "A1_RubberDucky"}, {0xe892c632u, "A1_StuffedToy"}, {0x0059756fu, "A1_TV"},
    {0x0e01c194u, "A1_Radio"},       {0x0e09672bu, "A1_Robot"},      {0x0d40ea0eu, "A1_Globe"},
};

}  // namespace

KA_DEFINE_TYPE_INFO(SimpleInteractable, InteractableBase);

SimpleInteractable::SimpleInteractable(ka::ContextPool& pool, ka::TileAnimData* data)
    : InteractableBase(pool, data), m_uType(0u)
{
    m_bAlertsEnemies = true;
    SetRegistration(kOriginPoint);
}

SimpleInteractable::~SimpleInteractable() = default;

bool SimpleInteractable::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key != kKeyType) {
        return InteractableBase::HandleAction(key, value);
    }
    m_uType = value;
    m_iFearValue = *AnimationOfType(value) != '\0' ? 2 : 0;
    return true;
}

char const* SimpleInteractable::AnimationOfType(std::uint32_t type)
{
    for (ToyKind const& kind : kToyKinds) {
        if (kind.type == type) {
            return kind.animation;
        }
    }
    return "";
}

}  // namespace game
