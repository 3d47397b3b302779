// The creature maker's answers to the child's input, and the tool buttons
// they act on.
#include "game/creaturemaker/A4Scene.h"

#include "framework/app/Button.h"

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

}  // namespace

kafw::Button* A4Scene::CreateButtonFromInfo(A4ButtonInfo const* info)
{
    if (info == nullptr) {
        return nullptr;
    }
    ka::Vector3 const at = BackgroundPoint(info->name);
    kafw::Button* const button =
        new kafw::Button(m_animDataMap.GetAnimData(info->animation), m_animEngine, ka::Vector3(at.x, at.y, Fixed(2)));
    button->m_iId = info->id;
    button->Enable();
    button->SetState("Active");
    if ((info->id == A4Data::eCamera && !HasCamera()) || (info->id == A4Data::eClear && !m_bTookPicture)) {
        button->SetVisible(false);
    }
    return button;
}

}  // namespace game
