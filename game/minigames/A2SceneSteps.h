// The steps the memory match queues on its sequencers, by the words the board
// is written in: play, start, hold, wait, show, fade, effect sound, voice
// line and call. Each appends one step that the sequencer then owns.
#pragma once

#include "framework/app/Sequencer.h"

#include <boost/function.hpp>

#include <cstdint>

namespace ka {
class TileAnimation;
}

namespace game {
namespace a2steps {

// Plays the sequence from frame 0 and waits for its end.
void Play(kafw::Sequencer& steps, ka::TileAnimation* anim, char const* sequence);
// Plays the sequence from frame 0 and goes on at once.
void Start(kafw::Sequencer& steps, ka::TileAnimation* anim, char const* sequence);
// Holds the sequence at the frame, not flipped.
void Hold(kafw::Sequencer& steps, ka::TileAnimation* anim, char const* sequence, std::int32_t frame);
// Waits until the animation has ended.
void WaitOn(kafw::Sequencer& steps, ka::TileAnimation* anim);
void Wait(kafw::Sequencer& steps, std::uint32_t ms);
void Visible(kafw::Sequencer& steps, ka::TileAnimation* anim, bool visible);
// Linear alpha fade (1.0 opaque; values outside 0 to 1 go to the animation as they are).
void Fade(kafw::Sequencer& steps, ka::TileAnimation* anim, float from, float to, std::uint32_t ms);
// A fade from the animation's alpha now to -1.0.
void FadeOut(kafw::Sequencer& steps, ka::TileAnimation* anim, std::uint32_t ms);
// A memory effect in category 10, not waited for.
void Effect(kafw::Sequencer& steps, char const* name);
// A streamed voice line in category 1, waited for.
void Voice(kafw::Sequencer& steps, char const* name);
void Call(kafw::Sequencer& steps, boost::function<void()> const& function);

}  // namespace a2steps
}  // namespace game
