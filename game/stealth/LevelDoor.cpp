#include "game/stealth/LevelDoor.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(LevelDoor, ka::Character);

LevelDoor::LevelDoor(ka::ContextPool& pool, ka::TileAnimData* data) : ka::Character(pool, data), m_bHighlighted(false)
{
    SetRegistration(kOriginPoint);
}

LevelDoor::~LevelDoor() = default;

void LevelDoor::Update(std::uint32_t) {}

void LevelDoor::Highlight(bool on)
{
    m_bHighlighted = on;
}

}  // namespace game
