// The creature maker's face canvas: the photo drawn on the creature, and the
// picture of the whole creature for the gallery.
#include "game/creaturemaker/A4Scene.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

const std::int64_t kPixelsPerSecond = 100;

}  // namespace

void A4Scene::DrawMonsterToCanvas() {}

void A4Scene::SlideCanvasUp(Fixed amount)
{
    m_vFacePosition.y -= Fixed::FromRaw(static_cast<Fixed::RawType>(amount.GetRaw() * kPixelsPerSecond));
}

}  // namespace game
