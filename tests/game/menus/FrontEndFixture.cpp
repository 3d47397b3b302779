/*
 * Fixture support for menu screens. SetUp registers two unlock settings, creates a badge manager
 * with twenty unearned badges, and installs a ReasonManager whose journal records how scenes end.
 * The writers put animation and sound files under the title path for a menu to load. Attach binds
 * a menu, and then Step, Press, Tap, TouchDown and Release drive it one 50 ms frame at a time.
 * Script prints a sequencer's queued items as text, Plays counts audio log entries and Reasons
 * reads the journal. Attach must come before any input helper, because Step uses m_pMenu.
 */
#include "tests/game/menus/FrontEndFixture.h"

#include "game/shell/GameSaveGame.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/Menu.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/ScreenTransition.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/SetButtonStateSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/FileTree.h"

#include <gtest/gtest.h>

namespace menutest {

namespace {

// Every written animation uses this one layer.
const std::uint32_t kLayer = ka::HashString("Body");
const std::uint8_t kFormat = 1;
// Length of each streamed sound written by WriteSounds.
const std::uint32_t kSoundMs = 300;

// Names a hold or a play step may carry, to print them back.
char const* const kSequenceNames[] = {
    "Idle", "IdleLg", "Idle_Tov", "Active", "Select", "Trigger", "Prompt", "Highlight", "SouvenirCollect",
    "LitY", "UnlitY", "LitX", "UnlitX", "Card1", "Card3", "Card7", "Card12"};

// Hashes each known name in turn and returns the first match. Unknown hashes come back as numbers.
std::string SequenceName(std::uint32_t hash)
{
    for (char const* name : kSequenceNames) {
        if (ka::HashString(name) == hash) {
            return name;
        }
    }
    return std::to_string(hash);
}

// For example, category 1, id 0 and waiting gives " c1 id0 wait".
std::string Tail(std::uint32_t category, std::uint32_t id, bool dontWait)
{
    return " c" + std::to_string(category) + " id" + std::to_string(id) + (dontWait ? " nowait" : " wait");
}

// Each point is repeated on every frame, so a point holds still for the whole sequence.
testsupport::AnimSequence PointSequence(char const* name, int frames, std::vector<NamedPoint> const& points)
{
    testsupport::AnimSequence sequence;
    sequence.nameHash = ka::HashString(name);
    sequence.layerBlockCount = 0;
    sequence.frames.resize(static_cast<std::size_t>(frames));
    for (NamedPoint const& point : points) {
        sequence.points.push_back(
            {ka::HashString(point.name), std::vector<testsupport::AnimPoint>(frames, {point.x, point.y})});
    }
    return sequence;
}

}  // namespace

void FrontEndFixture::SetUp()
{
    GameSceneManagerTest::SetUp();
    ka::Settings::s_pSettings->RegisterBool("Unlock All Unlockables", false, "1.Global");
    ka::Settings::s_pSettings->RegisterBool("Award All Badges", false, "1.Global");
    kafw::BadgeManager::Create();
    for (std::uint32_t i = 0; i < 20; ++i) {
        // The third field is the awarded flag that EarnBadge sets. All twenty start unearned.
        m_Badges[i] = {i, 100 + i, false};
    }
    kafw::BadgeManager::sm_pInstance->SetBadges(m_Badges, 20);
    // A manager that journals the reasons the screens end their scene with.
    kafw::SceneManager::sm_pInstance = nullptr;
    delete m_pManager;
    m_pManager = new shelltest::ReasonManager(m_journal);
    kafw::SceneManager::sm_pInstance = m_pManager;
    // Sounds made during setup don't count in a test's Plays.
    PlatformControl::ClearAudioLog();
}

void FrontEndFixture::TearDown()
{
    // Badges go before the base fixture tears down the rest.
    kafw::BadgeManager::Destroy();
    GameSceneManagerTest::TearDown();
}

// Writes the same points under each sequence name, which is how one layout serves several states.
void FrontEndFixture::WriteLayout(std::string const& name, std::vector<char const*> const& sequences,
                                  std::vector<NamedPoint> const& points, testsupport::AnimRect const* hotspot) const
{
    std::vector<std::pair<char const*, std::vector<NamedPoint>>> layouts;
    for (char const* sequence : sequences) {
        layouts.push_back({sequence, points});
    }
    WriteLayouts(name, layouts, hotspot);
}

void FrontEndFixture::WriteLayouts(std::string const& name,
                                   std::vector<std::pair<char const*, std::vector<NamedPoint>>> const& sequences,
                                   testsupport::AnimRect const* hotspot) const
{
    testsupport::AnimDescription description;
    description.storageMode = 2;
    description.layers = {{kLayer, 0}};
    for (auto const& layout : sequences) {
        // Layout sequences get a single frame.
        testsupport::AnimSequence sequence = PointSequence(layout.first, 1, layout.second);
        // The optional hotspot is stored as Hotspot0 on every sequence.
        if (hotspot != nullptr) {
            sequence.rects.push_back({ka::HashString("Hotspot0"), {*hotspot}});
        }
        description.sequences.push_back(sequence);
    }
    std::string const folder = m_device.TitlePath() + "/AnimData";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    ASSERT_TRUE(testsupport::WriteAnimFiles(folder, name, description)) << name;
}

// Each tile animation is a grid of size / 8 tiles per side, so 16 gives a 2 x 2 grid of 8 x 8
// tiles of one solid colour. Hotspot0 and the bounds rect cover the whole size x size square on
// every frame, so any touch inside it hits.
void FrontEndFixture::WriteTiles(std::string const& name, std::vector<std::pair<char const*, int>> const& sequences,
                                 std::int16_t size, std::vector<NamedPoint> const& extra) const
{
    testsupport::AnimDescription description;
    description.format = kFormat;
    description.layers = {{kLayer, 0}};
    int const tiles = size / 8;
    for (auto const& entry : sequences) {
        std::vector<NamedPoint> points = extra;
        // Origin is appended after the caller's extra points.
        points.push_back({"Origin", 0, 0});
        testsupport::AnimSequence sequence = PointSequence(entry.first, entry.second, points);
        sequence.layerBlockCount = -1;
        for (testsupport::AnimFrame& frame : sequence.frames) {
            frame = testsupport::AnimGridFrame(kLayer, tiles, tiles, 8, 8,
                                               testsupport::AnimSolidTexels(kFormat, size, size, 200, 100, 50, 255));
        }
        testsupport::AnimRect const whole{0, 0, size, size};
        sequence.rects.push_back({ka::HashString("Hotspot0"), std::vector<testsupport::AnimRect>(entry.second, whole)});
        sequence.rects.push_back({ka::AnimInfo::kBoundsRect, std::vector<testsupport::AnimRect>(entry.second, whole)});
        description.sequences.push_back(sequence);
    }
    std::string const folder = m_device.TitlePath() + "/AnimData";
    ASSERT_TRUE(testsupport::MakeFolders(folder));
    ASSERT_TRUE(testsupport::WriteAnimFiles(folder, name, description)) << name;
}

// Six states, indexes 0 to 5 in this order. Prompt is the only one with two frames.
void FrontEndFixture::WriteButton(std::string const& name, std::int16_t size) const
{
    WriteTiles(name, {{"Inactive", 1}, {"Active", 1}, {"Prompt", 2}, {"Trigger", 1}, {"Select", 1}, {"Activate", 1}},
               size);
}

// Streamed sounds are written as .ogg files and memory sounds as .wav files, both under SFX.
void FrontEndFixture::WriteSounds(std::vector<std::string> const& streamed, std::vector<std::string> const& memory) const
{
    for (std::string const& name : streamed) {
        WriteOgg("SFX/" + name + ".ogg", kSoundMs);
    }
    for (std::string const& name : memory) {
        WriteWave("SFX/" + name + ".wav", 4000);
    }
}

// Rebuilds the screen manager at 480 x 272 and points the screen transition at the new one. Call
// it before Attach, which binds the menu to whatever screen manager exists then.
void FrontEndFixture::UseWideScreen()
{
    ka::ScreenManager::Destroy();
    PlatformControl::SetScreenSize(480, 272);
    ka::ScreenManager::Create();
    ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized());
    ka::ScreenManager::Get()->SetActiveScreen(0);
    kafw::ScreenTransition::Get()->SetScreen(ka::ScreenManager::Get());
}

// Drawing once here matters: without a drawn frame, touches made before the first Step would hit
// nothing.
void FrontEndFixture::Attach(kafw::Menu& menu)
{
    m_pMenu = &menu;
    menu.SetScreen(ka::ScreenManager::Get());
    // Hit tests look at the tiles of the frame drawn last.
    menu.Draw();
}

// One frame: input, a 50 ms update, then a draw, so the next hit test sees this frame's tiles.
// Returns whether the menu used the input.
bool FrontEndFixture::Step()
{
    return Frame([this] {
        bool const used = m_pMenu->HandleInput();
        m_pMenu->Update(50);
        m_pMenu->Draw();
        return used;
    });
}

// One frame with the buttons held, then one with none, so each call is a complete press. Only the
// first frame's answer is returned.
bool FrontEndFixture::Press(std::uint32_t buttons)
{
    PlatformControl::SetButtons(buttons);
    bool const used = Step();
    PlatformControl::SetButtons(0);
    Step();
    return used;
}

bool FrontEndFixture::Tap(std::int16_t x, std::int16_t y)
{
    bool const used = TouchDown(x, y);
    Release();
    return used;
}

// Keeps the point so Release lifts at the same place.
bool FrontEndFixture::TouchDown(std::int16_t x, std::int16_t y)
{
    m_TouchX = static_cast<std::uint16_t>(x);
    m_TouchY = static_cast<std::uint16_t>(y);
    PlatformControl::InjectTouch(100, m_TouchX, m_TouchY);
    return Step();
}

void FrontEndFixture::Release()
{
    // Lifts the touch and runs one more frame so the menu sees the release.
    PlatformControl::InjectTouch(0, m_TouchX, m_TouchY);
    Step();
}

// Stops as soon as the queue is empty, or after frames frames if it never empties.
void FrontEndFixture::RunSteps(kafw::Sequencer& sequencer, int frames)
{
    for (int i = 0; i < frames && !sequencer.IsEmpty(); ++i) {
        Step();
    }
}

// Checks each way out (B, home, back button) on a fresh menu from make. Each must play its sound
// once, end the scene with reason 5, lock input, and ignore a further B. keysAnswer is what Press
// must return for the keys. The tap must always be used.
void FrontEndFixture::CheckLeaving(std::function<kafw::Menu&()> const& make, std::int16_t x, std::int16_t y,
                                   bool keysAnswer)
{
    struct Case {
        char const* what;
        std::uint32_t bit;  // 0: the back button
        char const* sound;
    };
    for (Case const& c : {Case{"B", kB, "h_OROM_BackSfx_6"}, Case{"home", kHome, "h_OROM_HomeSfx_6"},
                          Case{"back button", 0, "h_OROM_BackSfx_6"}}) {
        SCOPED_TRACE(c.what);
        // Journal and audio log are cleared per case so counts start at zero.
        m_journal.entries.clear();
        PlatformControl::ClearAudioLog();
        kafw::Menu& menu = make();
        if (c.bit != 0) {
            EXPECT_EQ(keysAnswer, Press(c.bit));
        } else {
            EXPECT_TRUE(Tap(x, y));
        }
        EXPECT_EQ(1u, Plays(c.sound));
        EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
        EXPECT_TRUE(menu.IsInputLocked());
        Press(kB);
        EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
    }
}

// Walks the queue without running it and prints one line per item, for example "wait 750 id0". The
// function items with a bool or Button* parameter are tested before plain ClassFuncSeqItem, so
// they print as show/hide or prompt. Anything unmatched prints "?".
std::vector<std::string> FrontEndFixture::Script(kafw::Sequencer& sequencer)
{
    std::vector<std::string> script;
    for (kafw::Sequencer::Position it = sequencer.Begin(); it != sequencer.End(); ++it) {
        kafw::SequencerItem* const item = *it;
        std::uint32_t const id = item->GetID();
        if (auto const* play = dynamic_cast<kafw::PlaySoundSeqItem*>(item)) {
            script.push_back("play " + play->m_name + Tail(play->m_category, id, play->m_bDontWait));
        } else if (auto const* stream = dynamic_cast<kafw::PlayStreamingSoundSeqItem*>(item)) {
            script.push_back("stream " + stream->m_sound.GetName() + Tail(stream->m_category, id, stream->m_bDontWait));
        } else if (auto const* memory = dynamic_cast<kafw::PlayMemorySoundSeqItem*>(item)) {
            script.push_back("memory " + memory->m_sound.GetName() + Tail(memory->m_category, id, memory->m_bDontWait));
        } else if (auto const* wait = dynamic_cast<kafw::WaitSeqItem*>(item)) {
            script.push_back("wait " + std::to_string(wait->m_duration) + " id" + std::to_string(id));
        } else if (auto const* state = dynamic_cast<kafw::SetButtonStateSeqItem*>(item)) {
            script.push_back(std::string("state ") + state->m_szState);
        } else if (auto const* hold = dynamic_cast<kafw::HoldAnimSequenceSeqItem*>(item)) {
            script.push_back("hold " + SequenceName(hold->m_uSequence) + " id" + std::to_string(id));
        } else if (auto const* anim = dynamic_cast<kafw::PlayAnimSequenceSeqItem*>(item)) {
            script.push_back("anim " + SequenceName(anim->m_sequence) + (anim->m_bDontWait ? " nowait" : " wait"));
        } else if (auto const* show = dynamic_cast<kafw::ClassFuncSeqItemWithParam<bool>*>(item)) {
            script.push_back(show->m_param ? "show" : "hide");
        } else if (dynamic_cast<kafw::ClassFuncSeqItemWithParam<kafw::Button*>*>(item) != nullptr) {
            script.push_back("prompt");
        } else if (dynamic_cast<kafw::ClassFuncSeqItem*>(item) != nullptr) {
            script.push_back("call");
        } else {
            script.push_back("?");
        }
    }
    return script;
}

std::size_t FrontEndFixture::Plays(std::string const& name)
{
    std::size_t count = 0;
    for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
        // Matching "/name." keeps a name from matching a longer one: "/GVNA13." does not match
        // ".../GVNA132.ogg".
        if (play.file.find("/" + name + ".") != std::string::npos) {
            ++count;
        }
    }
    return count;
}

// True only if a sound of that name in the category is playing now. A missing category gives
// false.
bool FrontEndFixture::PlaysIn(std::uint32_t category, std::string const& name)
{
    ka::SoundCategoryData* const data = ka::SoundManager::sm_pInstance->GetCategory(category);
    if (data == nullptr) {
        return false;
    }
    for (ka::SoundData const& entry : data->GetSounds()) {
        if (entry.m_pSound->GetName() == name && entry.m_pSound->IsPlaying()) {
            return true;
        }
    }
    return false;
}

void FrontEndFixture::SetSetting(char const* name, bool on)
{
    ka::Settings::s_pSettings->SetBoolValue(name, on);
}

void FrontEndFixture::SetRecord(std::size_t offset, std::uint8_t value)
{
    game::GameSaveGame::s_pSaveGame->Record().SetU8(offset, value);
}

std::uint8_t FrontEndFixture::Record(std::size_t offset) const
{
    return game::GameSaveGame::s_pSaveGame->Record().U8(offset);
}

// Takes the number after " done " in each journal entry, so an entry ending "done 5" yields 5.
// Entries without it are skipped.
std::vector<std::uint32_t> FrontEndFixture::Reasons() const
{
    std::vector<std::uint32_t> reasons;
    for (std::string const& entry : m_journal.entries) {
        std::string::size_type const at = entry.find(" done ");
        if (at != std::string::npos) {
            reasons.push_back(static_cast<std::uint32_t>(std::stoul(entry.substr(at + 6))));
        }
    }
    return reasons;
}

// Awarding twice counts once: m_numAwarded only rises when the flag changes.
void FrontEndFixture::EarnBadge(std::uint32_t badge)
{
    if (!m_Badges[badge].awarded) {
        m_Badges[badge].awarded = true;
        ++kafw::BadgeManager::sm_pInstance->m_numAwarded;
    }
}

}  // namespace menutest
