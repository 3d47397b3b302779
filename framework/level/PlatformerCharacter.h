// The character class of the level kit. So far it carries what arenas ask of
// it: the arena-guard flag, which keeps an arena from being done while such a
// character is in it, settable from the level's "guard" attribute.
#pragma once

#include "engine/character/Character.h"

#include <cstdint>

namespace kafw {

class PlatformerCharacter : public ka::Character {
    KA_DECLARE_TYPE_INFO()

    static constexpr std::uint32_t kKeyGuard = 0x0f88b018u;  // "guard"

    // As ka::Character; not a guard.
    PlatformerCharacter(ka::ContextPool& pool, ka::TileAnimData* data);
    ~PlatformerCharacter() override;

    // "guard": the flag := value != 0; other keys go to the entity.
    bool HandleAction(std::uint32_t key, std::uint32_t value) override;
    virtual bool IsArenaGuard() const;
    virtual void SetArenaGuard(bool guard);

private:
    bool m_bArenaGuard;
};

}  // namespace kafw
