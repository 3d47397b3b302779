#include "game/stealth/Bed.h"

#include "game/stealth/LevelObjectConstants.h"

namespace game {

KA_DEFINE_TYPE_INFO(Bed, ka::Character);

Bed::Bed(ka::ContextPool& pool, ka::TileAnimData* data) : ka::Character(pool, data)
{
    SetRegistration(kOriginPoint);
}

Bed::~Bed() = default;

void Bed::Update(std::uint32_t) {}

void Bed::Highlight() {}

void Bed::PlayScare() {}

void Bed::PlayWeakScare() {}

}  // namespace game
