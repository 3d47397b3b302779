#include "framework/level/PlatformerCharacter.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(PlatformerCharacter, ka::Character);

PlatformerCharacter::PlatformerCharacter(ka::ContextPool& pool, ka::TileAnimData* data)
    : ka::Character(pool, data), m_bArenaGuard(false)
{
}

PlatformerCharacter::~PlatformerCharacter() = default;

bool PlatformerCharacter::HandleAction(std::uint32_t key, std::uint32_t value)
{
    if (key == kKeyGuard) {
        SetArenaGuard(value != 0u);
        return true;
    }
    return ka::Entity::HandleAction(key, value);
}

bool PlatformerCharacter::IsArenaGuard() const
{
    return m_bArenaGuard;
}

void PlatformerCharacter::SetArenaGuard(bool guard)
{
    m_bArenaGuard = guard;
}

}  // namespace kafw
