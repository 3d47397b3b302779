// What the front-end screens share: the wide-screen test, layout points of a
// background, sounds played at once, and the steps they queue most (voice-
// overs, select and deselect, the scene's end, the hint icon's press).
#pragma once

#include "framework/app/ExitReason.h"

#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

namespace ka {
class AnimDataMap;
class AnimationEngine;
class TileAnimation;
}  // namespace ka

namespace kafw {
class Button;
class Menu;
class Sequencer;
}  // namespace kafw

namespace game {
namespace screen {

// Sound categories of the game's sound manager as the screens use them.
const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kVolume = 100;
const std::uint32_t kPriority = 100;
const std::uint32_t kSceneEndStepId = 666;

// The screen manager's screen is wider than 320 pixels (false without one).
bool IsWideScreen();

// The named point of the background's current frame and sequence, depth 0.
ka::Vector3 LayoutPoint(ka::TileAnimation const& background, char const* name);

// A Bool setting is on (false without the settings or the setting).
bool SettingOn(char const* name);

// Plays a streamed sound of name in category at once, as a copy the sound
// manager owns; nothing without a sound manager.
void PlayNow(char const* name, std::uint32_t category);

// A voice-over in category 1, volume 100, step id 0, lasting until it ends.
void QueueVoiceOver(kafw::Sequencer& sequencer, std::string const& id);
// A sound by name in category, volume 100, step id 0, not waited for.
void QueueEffect(kafw::Sequencer& sequencer, char const* name, std::uint32_t category);
// The step's own streamed sound of name in category, priority 100, step id
// 0; dontWait: the category plays a copy and the step finishes at once.
void QueueStreamed(kafw::Sequencer& sequencer, char const* name, std::uint32_t category, bool dontWait);
// Steps calling menu.Select(button) and menu.Deselect().
void QueueSelect(kafw::Sequencer& sequencer, kafw::Menu& menu, kafw::Button* button);
void QueueDeselect(kafw::Sequencer& sequencer, kafw::Menu& menu);
// A step calling menu.UnlockInput().
void QueueUnlock(kafw::Sequencer& sequencer, kafw::Menu& menu);
// A step ending the scene with reason (step id 666).
void QueueSceneEnd(kafw::Sequencer& sequencer, kafw::ExitReason::eExitReason reason);
// The hint icon's press: frame 0 of "HintPressed", 100 ms, frame 0 of "Hint".
void QueueHintPress(kafw::Sequencer& sequencer, ka::TileAnimation* icon);

// A tap that found button: an enabled one is selected, else menu.Invalid;
// when it is then the selection it is triggered and activated.
void TapButton(kafw::Menu& menu, kafw::Button* button);

// The wide screen's hint icon: a cell animation of "A2_HUD" anchored on its
// "Origin" at (423, 45), holding frame 0 of "Hint", in engine. Owned by the caller.
ka::TileAnimation* MakeHintIcon(ka::AnimDataMap& map, ka::AnimationEngine& engine);

}  // namespace screen
}  // namespace game
