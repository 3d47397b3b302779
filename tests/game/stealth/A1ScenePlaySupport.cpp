/*
 * Helpers for stealth scene play tests. They turn a scene's sequencer into readable step strings
 * and write the animation files the scene loads. Describe names each sequencer item by its type
 * and, for class calls, by which member function it calls, using the tables of sequence names and
 * named calls. Steps applies Describe over a sequencer in order, and can keep only the steps with
 * a given prefix. WithRect and Tappable build bench animations with touch rectangles and tiled
 * frames, which WriteTappableAnimations writes with voiced pop-ups; RearmTutorials resets the
 * scene's static first-tutorial table.
 */
#include "tests/game/stealth/A1ScenePlaySupport.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/FunctionSeqItem.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "game/shell/GameSceneManager.h"
#include "game/stealth/A1Scene.h"
#include "game/stealth/Bed.h"
#include "game/stealth/DuckMusicSeqItem.h"
#include "game/stealth/Player.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/StealthBenchFiles.h"

#include <sstream>

namespace playtest {

namespace {

typedef game::A1Scene Scene;

// These are the names whose hashes SequenceName can turn back into text; any other sequence prints
// as its hash in hex.
char const* const kSequenceNames[] = {
    "Show", "MoveLine", "Tap", "Up", "Down", "ShowPennant", "HidePennant", "ShowSpitball", "HideSpitball",
    "ShowBelt", "HideBelt", "ShowSouvenir", "HideSouvenir", "ShowCoin", "HideCoin", "GVPL046", "GVBR041",
    "Idle", "Congratulations",
};

// The calls of ending scripts and the minigame door, by their thunks.
struct NamedCall {
    kafw::ClassFuncSeqItem::Thunk func;
    char const* name;
};
// Thunks are compared by address with an item's m_func. An unlisted thunk is reported by CallName
// as "unlock".
NamedCall const kNamedCalls[] = {
    {&kafw::ClassFunc<Scene, &Scene::RemoveHighlights>, "clear"},
    {&kafw::ClassFunc<Scene, &Scene::LevelComplete>, "complete"},
    {&kafw::ClassFunc<Scene, &Scene::LevelFailed>, "failed"},
    {&kafw::ClassFunc<game::Bed, &game::Bed::PlayScare>, "scare"},
    {&kafw::ClassFunc<game::Bed, &game::Bed::PlayWeakScare>, "weakscare"},
    {&kafw::ClassFunc<game::GameSceneManager, &game::GameSceneManager::OpenPopupScene>, "popup"},
};

char const* CallName(kafw::ClassFuncSeqItem::Thunk func)
{
    for (NamedCall const& call : kNamedCalls) {
        if (call.func == func) {
            return call.name;
        }
    }
    // Any thunk missing from kNamedCalls ends up here, so a newly scripted call also prints as
    // unlock.
    return "unlock";
}

std::string SequenceName(std::uint32_t hash)
{
    for (char const* name : kSequenceNames) {
        if (ka::HashString(name) == hash) {
            return name;
        }
    }
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
}

std::string Describe(kafw::SequencerItem* item)
{
    std::ostringstream out;
    // The casts are tried in this order and the first match wins, so each item gets exactly one
    // description, and an item matching none prints as call. Every description ends with " #" and
    // the item id; for example, a wait of 500 with id 3 reads "wait 500 #3".
    if (auto* sound = dynamic_cast<kafw::PlaySoundSeqItem*>(item)) {
        out << "say " << sound->m_name << " c" << sound->m_category << (sound->m_bDontWait ? " nowait" : "");
    } else if (auto* wait = dynamic_cast<kafw::WaitSeqItem*>(item)) {
        out << "wait " << wait->m_duration;
    } else if (auto* visible = dynamic_cast<kafw::SetTileAnimVisibleSeqItem*>(item)) {
        out << (visible->m_bVisible ? "show" : "hide");
    } else if (auto* anim = dynamic_cast<kafw::PlayAnimSequenceSeqItem*>(item)) {
        out << "anim " << SequenceName(anim->m_sequence) << " f" << anim->m_startFrame
            << (anim->m_bDontWait ? " nowait" : "");
    } else if (auto* duck = dynamic_cast<game::DuckMusicSeqItem*>(item)) {
        out << "duck " << duck->m_bDuck;
    } else if (auto* flag = dynamic_cast<kafw::ClassFuncSeqItemWithParam<bool>*>(item)) {
        // Bool calls are told apart by their thunk. Any bool call other than resume, pause or
        // clamp is printed as skippable, whatever it calls.
        if (flag->m_func == &kafw::ClassFuncWithParam<Scene, bool, &Scene::ResumeGameplay>) {
            out << "resume";
        } else if (flag->m_func == &kafw::ClassFuncWithParam<Scene, bool, &Scene::PauseGameplay>) {
            out << "pause";
        } else if (flag->m_func == &kafw::ClassFuncWithParam<ka::Camera, bool, &ka::Camera::UseClampExtents>) {
            out << "clamp";
        } else {
            out << "skippable";
        }
        out << " " << flag->m_param;
    } else if (auto* at = dynamic_cast<kafw::ClassFuncSeqItemWithParam<ka::Vector2>*>(item)) {
        // The coordinates print through ToInt, so the text shows whole pixels only.
        out << "highlight " << at->m_param.x.ToInt() << "," << at->m_param.y.ToInt();
    } else if (auto* music = dynamic_cast<kafw::ClassFuncSeqItemWithParam<std::string>*>(item)) {
        out << "music " << music->m_param;
    } else if (auto* hold = dynamic_cast<kafw::HoldAnimSequenceSeqItem*>(item)) {
        out << "hold " << SequenceName(hold->m_uSequence) << " f" << hold->m_iFrame;
    } else if (auto* roar = dynamic_cast<kafw::ClassFuncSeqItemWithParam<std::uint32_t>*>(item)) {
        // Uint32 calls other than Player::Roar print as call followed by their parameter.
        out << (roar->m_func == &kafw::ClassFuncWithParam<game::Player, std::uint32_t, &game::Player::Roar> ? "roar "
                                                                                                         : "call ")
            << roar->m_param;
    } else if (auto* shake = dynamic_cast<kafw::ClassFuncSeqItemWithParam<std::int32_t>*>(item)) {
        out << "shake " << shake->m_param;
    } else if (auto* call = dynamic_cast<kafw::ClassFuncSeqItem*>(item)) {
        // Only items that matched none of the parameterised casts above reach this test and
        // CallName.
        out << CallName(call->m_func);
    } else {
        out << "call";
    }
    out << " #" << item->GetID();
    return out.str();
}

testsupport::AnimDescription WithRect(char const* rect)
{
    // Starts from the bench animation holding every bench sequence, then gives each sequence a
    // rect with the given name. The rect spans kHalfWidth on either side of the anchor and kHeight
    // above it.
    testsupport::AnimDescription description = stealthbench::BenchAnimation(stealthbench::BenchSequenceNames());
    for (testsupport::AnimSequence& sequence : description.sequences) {
        animfolder::AddRect(sequence, rect,
                            {-stealthbench::kHalfWidth, -stealthbench::kHeight, stealthbench::kHalfWidth, 0});
    }
    return description;
}

}  // namespace

// Makes every sequence hit-testable. Each frame gets a 16 by 16 bounds rect above the anchor and
// is drawn as one Body layer with four tile origins 8 apart, a 2 by 2 grid over that box.
testsupport::AnimDescription Tappable(testsupport::AnimDescription description)
{
    std::uint32_t const body = ka::HashString("Body");
    for (testsupport::AnimSequence& sequence : description.sequences) {
        sequence.rects.push_back({ka::AnimInfo::kBoundsRect,
                                  std::vector<testsupport::AnimRect>(sequence.frames.size(), {-8, -16, 8, 0})});
        for (testsupport::AnimFrame& frame : sequence.frames) {
            frame.layers = {{body, {{-8, -16, 0, 0}, {0, -16, 0, 0}, {-8, -8, 0, 0}, {0, -8, 0, 0}}}};
        }
        sequence.layerBlockCount = -1;
    }
    return description;
}

std::vector<std::string> Steps(kafw::Sequencer& sequencer)
{
    std::vector<std::string> steps;
    // Walks from Begin to End, so steps come out in the order the sequencer holds them.
    for (auto at = sequencer.Begin(); at != sequencer.End(); ++at) {
        steps.push_back(Describe(*at));
    }
    return steps;
}

std::vector<std::string> Steps(kafw::Sequencer& sequencer, std::string const& prefix)
{
    std::vector<std::string> steps;
    for (std::string const& step : Steps(sequencer)) {
        // Keeps a step only if it starts with prefix. For example, "say" keeps "say X c2 #4" but
        // drops "wait 500 #5", and an empty prefix keeps every step.
        if (step.compare(0, prefix.size(), prefix) == 0) {
            steps.push_back(step);
        }
    }
    return steps;
}

bool WriteTappableAnimations(std::string const& titlePath, std::uint32_t voiceHash)
{
    std::string const folder = titlePath + "/AnimData";
    bool written = testsupport::WriteAnimFiles(folder, "A1_Light", WithRect("Touch"));
    // The write comes before "&& written", so each file is written even after an earlier one
    // failed. The result is false if any write failed.
    written = testsupport::WriteAnimFiles(folder, "A1_Gong", WithRect("Touch")) && written;

    written = testsupport::WriteAnimFiles(folder, "A1_Judge", Tappable(WithRect("Touch"))) && written;

    testsupport::AnimDescription popup = stealthbench::BenchAnimation(stealthbench::BenchSequenceNames());
    for (testsupport::AnimSequence& sequence : popup.sequences) {
        // Only the Up sequence gets the voice callback, with voiceHash on its first frame and 0 on
        // every other frame.
        if (sequence.nameHash == ka::HashString("Up")) {
            std::vector<std::uint32_t> values(sequence.frames.size(), 0u);
            values[0] = voiceHash;
            sequence.callbacks.push_back({kPopupVoiceKey, values});
        }
    }
    // Both pop-ups are written from the same description, so they carry the same voice callback.
    for (char const* name : {"A1_PopUp_Brumm", "A1_PopUp_Pello"}) {
        written = testsupport::WriteAnimFiles(folder, name, popup) && written;
    }
    return written;
}

void RearmTutorials()
{
    for (auto& entry : game::A1Scene::s_FirstTutorialPerPowerMap) {
        // Each flag is set from its paired number: below 20 it is re-armed, and at 20 or more it
        // is left off. So an entry holding 13 becomes true, and one holding 25 becomes false.
        entry.second.first = entry.second.second < 20u;
    }
    // Ids looked up outside the table were added as spent; they stay so.
}

}  // namespace playtest
