// The script steps and the end report both kinds of cut-scene share (the
// animated one and the video one): each operation appends one step with id
// 0 to the scene's sequencer; the steps run in the order appended.
#pragma once

#include "framework/app/ClassFuncSeqItem.h"

#include <cstdint>
#include <string>

namespace ka {
class TileAnimation;
}

namespace kafw {

class Sequencer;

namespace CutSceneScript {

// dontWait: the step finishes at once and the animation or sound goes on by
// itself; else it lasts until the animation ends or the sound stops.
// category: the sound manager's category.
void AppendAnim(Sequencer& sequencer, ka::TileAnimation* anim, std::uint32_t seqHash, bool dontWait);
// A negative wait is none.
void AppendWait(Sequencer& sequencer, std::int32_t ms);
// A sound group's sound, or else a streamed file of that name; volume 100.
void AppendSound(Sequencer& sequencer, std::string const& name, bool dontWait, std::uint32_t category);
// The step's own streamed or in-memory sound; priority 100.
void AppendStreamingSound(Sequencer& sequencer, std::string const& name, bool dontWait, std::uint32_t category);
void AppendMemorySound(Sequencer& sequencer, std::string const& name, bool dontWait, std::uint32_t category);
// A step that calls thunk with object.
void AppendCall(Sequencer& sequencer, ClassFuncSeqItem::Thunk thunk, void* object);

// The first call for a scene (complete still false) sets complete and
// reports exit reason 2 to the scene manager; later calls do nothing.
void CompleteOnce(bool& complete, char const* sceneName);

}  // namespace CutSceneScript
}  // namespace kafw
