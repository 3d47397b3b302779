// The small moves the front-end screens repeat: sounds played at once or
// queued on a menu's sequencer, queued button looks, the debug settings they
// read, the save record and the game's scene manager (each null when absent).
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {
class TileAnimation;
}

namespace kafw {
class Button;
class Sequencer;
}  // namespace kafw

namespace game {

struct GameSaveGameData;
class GameSceneManager;

namespace ScreenSteps {

const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kEffectCategory = 8;
const std::uint32_t kVolume = 100;
const std::uint32_t kDoneStepId = 666;  // scene endings and music ducking

// Controller bits of player 0 that went down this frame.
const std::uint32_t kButtonA = 0x10;
const std::uint32_t kButtonB = 0x20;
const std::uint32_t kButtonHome = 0x100;
const std::uint32_t kButtonHint = 0x200;
const std::uint32_t kPadAndShoulders = 0x1 | 0x2 | 0x4 | 0x8 | 0x40 | 0x80;

// The shared interface sounds.
extern char const kSelectSound[];
extern char const kBackSound[];
extern char const kHomeSound[];
extern char const kClickSound[];
extern char const kDeadClickSound[];
extern char const kHintSound[];
extern char const kPromptSound[];

// The named point of the animation's current frame at depth; (0, 0) without
// the animation.
ka::Vector3 PointOf(ka::TileAnimation const* animation, char const* name, ka::FixedPoint<long, 16u> depth);

// Plays a sound by name at volume 100, fire and forget.
void PlayNow(char const* name, std::uint32_t category);
// A voice-over step in category 1 that lasts until the line ends.
void QueueVoiceOver(kafw::Sequencer& sequencer, char const* name, std::uint32_t stepId = 0);
// An effect step that goes on at once (or, with wait, lasts while it plays).
void QueueEffect(kafw::Sequencer& sequencer, char const* name, std::uint32_t category, bool wait = false,
                 std::uint32_t stepId = 0);
// A step that sets the button's state; state must be a literal.
void QueueSetState(kafw::Sequencer& sequencer, kafw::Button* button, char const* state, std::uint32_t stepId = 0);
void QueueWait(kafw::Sequencer& sequencer, std::uint32_t ms, std::uint32_t stepId = 0);
// Ends the scene with reason (step id 666).
void QueueDoneScene(kafw::Sequencer& sequencer, std::uint32_t reason);

// A registered Bool setting that is on; false without settings or the name.
bool SettingOn(char const* name);
GameSaveGameData* Record();
// The record's byte is non-zero; false without a save game.
bool RecordFlag(std::uint32_t offset);
GameSceneManager* Manager();

}  // namespace ScreenSteps
}  // namespace game
