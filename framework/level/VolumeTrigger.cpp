/*
 * Stores scene and arena as given, in pool 0, with flags false, signed words -1 and unsigned words
 * 0; update, actions, contacts and scripts all do nothing here.
 */
#include "framework/level/VolumeTrigger.h"

namespace kafw {

KA_DEFINE_TYPE_INFO(VolumeTrigger, Volume);

VolumeTrigger::VolumeTrigger(ka::ContextPool& pool, WorldScene* scene, Arena* arena)
    : Volume(pool, 0u),
      m_pWorldScene(scene),
      m_pArena(arena),
      m_bFlags{false, false, false, false, false},
      m_iWords{-1, -1, -1},
      m_uWords{0u, 0u, 0u, 0u, 0u, 0u}
{
}

VolumeTrigger::~VolumeTrigger() = default;

void VolumeTrigger::Update(std::uint32_t) {}

bool VolumeTrigger::HandleAction(std::uint32_t, std::uint32_t)
{
    return false;
}

void VolumeTrigger::OnCollision(ka::CollisionInfo const&) {}

void VolumeTrigger::ParseScript(std::string const&) {}

}  // namespace kafw
