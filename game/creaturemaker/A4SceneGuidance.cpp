// The creature maker's spoken guidance: the sound popup with its
// introduction, the hints and the how-to-play walkthrough.
#include "game/creaturemaker/A4Scene.h"

namespace game {

void A4Scene::ShowSoundPopup() {}

void A4Scene::HideSoundPopup() {}

void A4Scene::SoundPopupIntro() {}

void A4Scene::PressedHint() {}

void A4Scene::HowToPlay() {}

}  // namespace game
