/*
 * Thin wrappers that each build one sequencer item and append it to the given sequencer, so scene
 * code can script animation, timing, sound and callbacks as a flat list of calls. Every item gets
 * step id 0, so no step queued here can be picked out by id later, and the steps sit in the
 * sequencer in call order.
 */
#include "game/minigames/A2SceneSteps.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/FunctionSeqItem.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/TweenTileAnimAlphaSeqItem.h"
#include "framework/app/WaitOnAnimSeqItem.h"
#include "framework/app/WaitSeqItem.h"

namespace game {
namespace a2steps {

namespace {

// Category and priority passed to every sound step below; A3Data.h declares the same three values
// again under a3.
const std::uint32_t kEffectCategory = 10;
const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kPriority = 100;

}  // namespace

void Play(kafw::Sequencer& steps, ka::TileAnimation* anim, char const* sequence)
{
    // The false fourth argument is the only difference from Start, which passes true; both begin
    // at frame 0.
    steps.AppendItem(new kafw::PlayAnimSequenceSeqItem(anim, ka::HashString(sequence), 0, false, 0));
}

void Start(kafw::Sequencer& steps, ka::TileAnimation* anim, char const* sequence)
{
    steps.AppendItem(new kafw::PlayAnimSequenceSeqItem(anim, ka::HashString(sequence), 0, true, 0));
}

void Hold(kafw::Sequencer& steps, ka::TileAnimation* anim, char const* sequence, std::int32_t frame)
{
    steps.AppendItem(new kafw::HoldAnimSequenceSeqItem(anim, ka::HashString(sequence), frame, 0));
}

void WaitOn(kafw::Sequencer& steps, ka::TileAnimation* anim)
{
    steps.AppendItem(new kafw::WaitOnAnimSeqItem(anim, 0));
}

void Wait(kafw::Sequencer& steps, std::uint32_t ms)
{
    steps.AppendItem(new kafw::WaitSeqItem(ms, 0));
}

void Visible(kafw::Sequencer& steps, ka::TileAnimation* anim, bool visible)
{
    steps.AppendItem(new kafw::SetTileAnimVisibleSeqItem(anim, visible, 0));
}

void Fade(kafw::Sequencer& steps, ka::TileAnimation* anim, float from, float to, std::uint32_t ms)
{
    // The animation is taken by reference here, so anim must be non-null.
    steps.AppendItem(new kafw::TweenTileAnimAlphaSeqItem(*anim, from, to, ms, 0, 0));
}

void FadeOut(kafw::Sequencer& steps, ka::TileAnimation* anim, std::uint32_t ms)
{
    // The start alpha is read when the step is queued, not when it runs, so an earlier queued fade
    // on the same animation does not change it.
    Fade(steps, anim, anim->GetAlpha().ToFloat(), -1.0f, ms);
}

void Effect(kafw::Sequencer& steps, char const* name)
{
    // Effect passes true and plays from memory, while Voice below passes false and streams; both
    // use kPriority.
    steps.AppendItem(new kafw::PlayMemorySoundSeqItem(name, kEffectCategory, 0, true, kPriority));
}

void Voice(kafw::Sequencer& steps, char const* name)
{
    steps.AppendItem(new kafw::PlayStreamingSoundSeqItem(name, kVoiceCategory, 0, false, kPriority));
}

void Call(kafw::Sequencer& steps, boost::function<void()> const& function)
{
    steps.AppendItem(new kafw::FunctionSeqItem(function, 0));
}

}  // namespace a2steps
}  // namespace game
