/*
 * Builds cut-scene steps on the heap and passes each one to the given sequencer through
 * AppendItem, so the order of the calls is the order the steps run. Every step carries kStepId.
 * CompleteOnce sends the scene's end report. It is guarded by a flag that the caller keeps for
 * each scene, so a second request to finish sends no second report.
 */
#include "framework/app/CutSceneScript.h"

#include "engine/core/AutomationPrintf.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/SceneManager.h"
#include "framework/app/Sequencer.h"
#include "framework/app/WaitSeqItem.h"

namespace kafw {
namespace CutSceneScript {

namespace {

const std::uint32_t kStepId = 0;
const std::uint32_t kSoundLevel = 100;  // the sound steps' volume or priority

}  // namespace

void AppendAnim(Sequencer& sequencer, ka::TileAnimation* anim, std::uint32_t seqHash, bool dontWait)
{
    sequencer.AppendItem(new PlayAnimSequenceSeqItem(anim, seqHash, 0, dontWait, kStepId));
}

void AppendWait(Sequencer& sequencer, std::int32_t ms)
{
    // Clamps before the unsigned cast, because -5 would otherwise wrap to 4294967291 ms; -5
    // becomes 0 and 250 stays 250.
    sequencer.AppendItem(new WaitSeqItem(ms > 0 ? static_cast<std::uint32_t>(ms) : 0u, kStepId));
}

void AppendSound(Sequencer& sequencer, std::string const& name, bool dontWait, std::uint32_t category)
{
    // The plain sound step takes the std::string itself, while the streaming and memory steps
    // below take name.c_str(), and the argument order differs from the anim step's.
    sequencer.AppendItem(new PlaySoundSeqItem(name, category, kStepId, dontWait, kSoundLevel));
}

void AppendStreamingSound(Sequencer& sequencer, std::string const& name, bool dontWait, std::uint32_t category)
{
    sequencer.AppendItem(new PlayStreamingSoundSeqItem(name.c_str(), category, kStepId, dontWait, kSoundLevel));
}

void AppendMemorySound(Sequencer& sequencer, std::string const& name, bool dontWait, std::uint32_t category)
{
    sequencer.AppendItem(new PlayMemorySoundSeqItem(name.c_str(), category, kStepId, dontWait, kSoundLevel));
}

void AppendCall(Sequencer& sequencer, ClassFuncSeqItem::Thunk thunk, void* object)
{
    sequencer.AppendItem(new ClassFuncSeqItem(thunk, object, kStepId));
}

void CompleteOnce(bool& complete, char const* sceneName)
{
    if (complete) {
        return;
    }
    // The flag is set before the scene manager is checked. A missing manager is therefore logged
    // once and the scene still counts as complete, and a later call returns at the top without
    // trying again.
    complete = true;
    if (SceneManager::sm_pInstance == nullptr) {
        ka::AutomationPrintf("%s::Complete: no scene manager", sceneName);
        return;
    }
    SceneManager::sm_pInstance->DoneScene(ExitReason::eExitReason2);
}

}  // namespace CutSceneScript
}  // namespace kafw
