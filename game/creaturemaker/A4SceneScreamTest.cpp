// The creature maker's scream test: the creature in a dark bedroom creeps up
// on a sleeper and roars; and the roar the Play button cycles through.
#include "game/creaturemaker/A4Scene.h"

#include "engine/graphics2d/TileAnimation.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

const Fixed kBedDepth(10);

}  // namespace

void A4Scene::StartScreamTest() {}

void A4Scene::StopScreamTest() {}

void A4Scene::SetMonsterPositionToBed()
{
    for (partButton* part : m_partButtons) {
        if (part == nullptr || part->m_pAnim == nullptr) {
            continue;
        }
        ka::Vector3 const bed = BackgroundPoint((part->m_strName + "PartScream").c_str());
        part->m_pAnim->SetPosition(bed.x, bed.y, kBedDepth);
    }
}

void A4Scene::CycleDefaultRoars() {}

}  // namespace game
