/*
 * Prepares the level menus for tests: the scene manager is swapped for a MenuTestManager that
 * records scene ends in the journal, the two debug settings the screens read are registered, and
 * the level select, tally and play-again animations are written to the title's AnimData folder. A
 * test holds one screen in m_pScreen and drives it with ScreenFrame and Tap for input and Tick for
 * 50-ms updates, with RunQueue ticking until its sequencer empties. QueueText turns the queued
 * items into short text lines. Played lists the sound names logged since the last ClearPlays.
 * Save-record bytes and words are read and written directly on the shared save game.
 */
#include "tests/game/menus/LevelMenusFixture.h"

#include "game/menus/LevelSelect.h"
#include "game/menus/TallyScreen.h"
#include "game/shell/DoneSceneSeqItem.h"
#include "game/shell/DuckMusicSeqItem.h"
#include "game/shell/GameSaveGame.h"

#include "engine/core/HashString.h"
#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/WindowManager.h"
#include "engine/sound/Sound.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMyMemorySoundSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "framework/app/WaitSeqItem.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"

#include <gtest/gtest.h>

namespace menustest {

// Level buttons form a grid of four columns by two rows. Button p sits at (kLevelX[p % 4],
// kLevelY[p / 4]); for example, p = 5 gives (100, 100).
const std::uint16_t Layout::kLevelX[4] = {40, 100, 160, 220};
const std::uint16_t Layout::kLevelY[2] = {40, 100};

namespace {

typedef std::vector<std::pair<char const*, testsupport::AnimPoint>> Points;
typedef std::vector<std::pair<char const*, testsupport::AnimRect>> Rects;

// Every point is repeated on each of the frames, keyed by its name's hash. Rects go through
// AddRect. By default a sequence has one frame.
testsupport::AnimSequence Sequence(char const* name, Points const& points, Rects const& rects = Rects(),
                                   int frames = 1)
{
    testsupport::AnimSequence sequence = animfolder::Sequence(name, frames);
    for (auto const& point : points) {
        sequence.points.push_back(
            {ka::HashString(point.first), std::vector<testsupport::AnimPoint>(frames, point.second)});
    }
    for (auto const& rect : rects) {
        animfolder::AddRect(sequence, rect.first, rect.second);
    }
    return sequence;
}

void Write(std::string const& folder, char const* name, std::vector<testsupport::AnimSequence> const& sequences)
{
    // A failed ASSERT returns only from this helper; the message names the file.
    ASSERT_TRUE(testsupport::WriteAnimFiles(folder, name, animfolder::Description(sequences))) << name;
}

// A button: the looks the screens set, each two frames long, hot spot and
// bounds area from the origin, with the level icons' points.
void WriteButton(std::string const& folder, char const* name, testsupport::AnimRect area = {0, 0, 40, 20})
{
    std::vector<testsupport::AnimSequence> looks;
    for (char const* look : {"Inactive", "Active", "Select", "Trigger", "Activate", "Prompt", "Flash"}) {
        // Seven looks, each two frames long, with the Gift and Trophy points the level icons
        // attach to.
        testsupport::AnimSequence sequence =
            Sequence(look, {{"Origin", {0, 0}}, {"Gift", {2, 2}}, {"Trophy", {30, 2}}}, {{"Hotspot0", area}}, 2);
        // The bounds rectangle has one entry per frame, so two frames take two copies of area.
        sequence.rects.push_back({ka::AnimInfo::kBoundsRect, {area, area}});
        looks.push_back(sequence);
    }
    Write(folder, name, looks);
}

// Plain animations: the named sequences, origin at (0, 0), two frames.
void WriteSequences(std::string const& folder, char const* name, std::vector<char const*> const& sequences)
{
    std::vector<testsupport::AnimSequence> list;
    for (char const* sequence : sequences) {
        list.push_back(Sequence(sequence, {{"Origin", {0, 0}}}, Rects(), 2));
    }
    Write(folder, name, list);
}

void WriteLevelSelect(std::string const& folder)
{
    Points page = {{"Back", {0, 210}}, {"Hint", {270, 210}}, {"PrevPage", {30, 160}}, {"NextPage", {280, 160}}};
    for (int p = 0; p < 8; ++p) {
        // Btn1 to Btn8 are placed on the grid in reading order: the first four on row 40, the next
        // four on row 100.
        static char const* const names[] = {"Btn1", "Btn2", "Btn3", "Btn4", "Btn5", "Btn6", "Btn7", "Btn8"};
        page.push_back({names[p], {static_cast<std::int16_t>(Layout::kLevelX[p % 4]),
                                   static_cast<std::int16_t>(Layout::kLevelY[p / 4])}});
    }
    // Idle is the first page with Back and Hint moved up to y 0. They are entries 0 and 1 of page
    // because they were listed first.
    Points idle = page;
    idle[0].second = {0, 0};
    idle[1].second = {270, 0};
    std::vector<testsupport::AnimSequence> background = {Sequence("Idle", idle)};
    // The other page sequences keep Back and Hint at the bottom.
    for (char const* name : {"Idle_Tovi", "Page2", "Page3", "Page2_Tovi", "Page3_Tovi"}) {
        background.push_back(Sequence(name, page));
    }
    Write(folder, "M8_Background", background);
    Write(folder, "M8_DifficultyBackground",
          {Sequence("Idle", {{"Origin", {240, 136}},
                             {"EasyButton", {60, 130}},
                             {"HardButton", {160, 130}},
                             {"Back", {60, 170}},
                             {"Hint", {160, 170}}})});
    // Writes one full button file for each level number from 1 to 24.
    for (int n = 1; n <= 24; ++n) {
        WriteButton(folder, ("M8_LevelBtn_" + std::to_string(n)).c_str());
    }
    for (char const* name : {"BackButton", "HintButton", "M8_DifficultyEasyBtn", "M8_DifficultyHardBtn"}) {
        WriteButton(folder, name);
    }
    // The area is the default's 40 x 20, but it runs from x -20 to 20, so it is centred on the
    // origin.
    WriteButton(folder, "M8_PageTurn", {-20, 0, 20, 20});  // the same mirrored
    WriteSequences(folder, "M8_LevelIcons", {"Gift", "Trophy"});
}

void WriteTally(std::string const& folder)
{
    Points const points = {{"ContinueButton", {270, 210}}, {"BackButton", {0, 210}}, {"HintButton", {270, 0}},
                           {"Time", {120, 30}},           {"Collectable", {200, 150}}, {"Token1", {100, 90}},
                           {"Token2", {120, 90}},         {"Token3", {140, 90}},       {"Token4", {160, 90}},
                           {"Token5", {180, 90}}};
    Rects const rects = {{"TimeBox", {100, 20, 140, 40}},
                         {"CoinBox", {100, 80, 140, 100}},
                         {"CollectableBox", {100, 140, 140, 160}}};
    std::vector<testsupport::AnimSequence> background;
    // All three tally backgrounds share the same points and boxes.
    for (char const* name : {"Idle", "OnlyTime", "NoCollectable"}) {
        background.push_back(Sequence(name, points, rects));
    }
    Write(folder, "M9_TallyScreen", background);
    WriteButton(folder, "M9_TallyContinueBtn");
    WriteSequences(folder, "A1_Collectibles", {"ScareCardLocked", "SouvenirLocked", "ScareCard", "Souvenir"});
    WriteSequences(folder, "M9_TallyFlourish", {"Flourish"});
    WriteSequences(folder, "M9_TallyToken", {"Idle", "Flourish"});
    WriteSequences(folder, "M9_Highlight", {"Time", "Token", "Collectable"});
}

void WritePlayAgain(std::string const& folder)
{
    Write(folder, "M5_Background", {Sequence("Idle", {{"YesButton", {60, 100}}, {"NoButton", {180, 100}}})});
    // "YesButton" and "NoButton" are the exit prompt's, written by the base fixture.
}

// The only names SequenceName can recover from a hash.
char const* const kSequenceNames[] = {"Time",     "Token",    "Collectable", "Flourish", "ScareCard",
                                      "Souvenir", "Idle",     "Gift",        "Trophy"};

// Compares the hash against each known name in turn. An unknown hash comes back as its decimal
// number.
std::string SequenceName(std::uint32_t hash)
{
    for (char const* name : kSequenceNames) {
        if (ka::HashString(name) == hash) {
            return name;
        }
    }
    return std::to_string(hash);
}

std::string StepText(kafw::SequencerItem* item)
{
    if (auto const* sound = dynamic_cast<kafw::PlaySoundSeqItem*>(item)) {
        // A waiting sound in category 1 prints as "vo name". Any other sound prints as, for
        // example, "sfx X c2 wait", where " wait" is added only when it waits.
        if (sound->m_category == 1 && !sound->m_bDontWait) {
            return "vo " + sound->m_name;
        }
        return "sfx " + sound->m_name + " c" + std::to_string(sound->m_category) + (sound->m_bDontWait ? "" : " wait");
    }
    if (auto const* wait = dynamic_cast<kafw::WaitSeqItem*>(item)) {
        return "wait " + std::to_string(wait->m_duration);
    }
    if (auto const* duck = dynamic_cast<game::DuckMusicSeqItem*>(item)) {
        return duck->m_bDuck ? "duck on" : "duck off";
    }
    if (auto const* done = dynamic_cast<game::DoneSceneSeqItem*>(item)) {
        return "done " + std::to_string(done->m_Reason);
    }
    if (auto const* state = dynamic_cast<kafw::ClassFuncSeqItemWithParam<char const*>*>(item)) {
        // A call with a text parameter is printed as a button state: the object's id, then the
        // text, as in "state 3=Active".
        return "state " + std::to_string(static_cast<kafw::Button*>(state->m_pObject)->m_iId) + "=" + state->m_param;
    }
    if (auto const* time = dynamic_cast<kafw::ClassFuncSeqItemWithParam<std::uint32_t>*>(item)) {
        return "time " + std::to_string(time->m_param);
    }
    if (auto const* call = dynamic_cast<kafw::ClassFuncSeqItem*>(item)) {
        // The stored function pointer is compared with the known ClassFunc instantiations; any
        // other call prints as "call".
        if (call->m_func == &kafw::ClassFunc<kafw::Menu, &kafw::Menu::UnlockInput>) {
            return "unlock";
        }
        if (call->m_func == &kafw::ClassFunc<kafw::Menu, &kafw::Menu::Deselect>) {
            return "deselect";
        }
        if (call->m_func == &kafw::ClassFunc<kafw::Button, &kafw::Button::Enable>) {
            return "enable " + std::to_string(static_cast<kafw::Button*>(call->m_pObject)->m_iId);
        }
        if (call->m_func == &kafw::ClassFunc<ka::Sound, &ka::Sound::Stop>) {
            return "stop";
        }
        return "call";
    }
    if (auto const* hold = dynamic_cast<kafw::HoldAnimSequenceSeqItem*>(item)) {
        return "hold " + SequenceName(hold->m_uSequence);
    }
    if (auto const* visible = dynamic_cast<kafw::SetTileAnimVisibleSeqItem*>(item)) {
        return visible->m_bVisible ? "show" : "hide";
    }
    if (auto const* play = dynamic_cast<kafw::PlayAnimSequenceSeqItem*>(item)) {
        return "play " + SequenceName(play->m_sequence) + (play->m_bDontWait ? "" : " wait");
    }
    if (auto const* loop = dynamic_cast<kafw::PlayMyMemorySoundSeqItem*>(item)) {
        return "loop c" + std::to_string(loop->m_category);
    }
    // "?" marks an item that none of the casts above matches.
    return "?";
}

}  // namespace

std::vector<std::string> QueueText(kafw::Sequencer& queue)
{
    std::vector<std::string> lines;
    for (kafw::Sequencer::Position it = queue.Begin(); it != queue.End(); ++it) {
        std::string line = StepText(*it);
        // The id is appended only when it is non-zero, e.g. "wait 500 #3".
        if ((*it)->GetID() != 0) {
            line += " #" + std::to_string((*it)->GetID());
        }
        lines.push_back(line);
    }
    return lines;
}

void LevelMenusTest::SetUp()
{
    GameSceneManagerTest::SetUp();
    // The screens' scene ends are only recorded.
    delete m_pManager;
    m_pMenuManager = new MenuTestManager(m_journal);
    m_pManager = m_pMenuManager;
    kafw::SceneManager::sm_pInstance = m_pManager;

    // Both settings are registered off before any screen reads them.
    ka::Settings::s_pSettings->RegisterBool("Unlock All Levels", false, "1.Global");
    ka::Settings::s_pSettings->RegisterBool("Award All Badges", false, "1.Global");
    std::string const folder = m_device.TitlePath() + "/AnimData";
    WriteLevelSelect(folder);
    WriteTally(folder);
    WritePlayAgain(folder);
    game::LevelSelect::s_iPage = -1;
    // Sets the start index so Played begins empty.
    ClearPlays();
}

void LevelMenusTest::TearDown()
{
    // The screen is closed while the manager still exists; the base teardown comes last.
    Drop();
    game::LevelSelect::s_iPage = -1;
    PlatformControl::SetCapability(4, false);
    GameSceneManagerTest::TearDown();
}

ka::Screen* LevelMenusTest::ScreenZero()
{
    return ka::ScreenManager::Get();
}

void LevelMenusTest::Drop()
{
    // Does nothing when no screen is held, so calling it again after a test has dropped the screen
    // is harmless.
    if (m_pScreen) {
        m_pScreen->Close();
        m_pScreen.reset();
    }
}

bool LevelMenusTest::ScreenFrame(kafw::Menu* screen, std::uint32_t buttons)
{
    // The buttons stay set after this frame until the next call changes them.
    PlatformControl::SetButtons(buttons);
    return Frame([screen] { return screen->HandleInput(); });
}

bool LevelMenusTest::Tap(kafw::Menu* screen, std::uint16_t x, std::uint16_t y)
{
    PlatformControl::SetButtons(0);
    // The touch goes down in one frame and comes up in a second; only the first frame's answer is
    // returned.
    PlatformControl::InjectTouch(100, x, y);
    bool const used = Frame([screen] { return screen->HandleInput(); });
    PlatformControl::InjectTouch(0, x, y);
    Frame([screen] { return screen->HandleInput(); });
    return used;
}

void LevelMenusTest::Tick(int frames)
{
    for (int i = 0; i < frames; ++i) {
        Frame();
        // Every frame advances the held screen by 50 ms, if one is held.
        if (m_pScreen != nullptr) {
            m_pScreen->Update(50);
        }
    }
}

bool LevelMenusTest::RunQueue(kafw::Sequencer& queue, int frames)
{
    // Stops as soon as the queue empties. The result says whether it emptied within frames; with
    // frames 0, it only checks the queue.
    for (int i = 0; i < frames && !queue.IsEmpty(); ++i) {
        Tick(1);
    }
    return queue.IsEmpty();
}

void LevelMenusTest::WriteSounds(std::vector<std::string> const& names) const
{
    for (std::string const& name : names) {
        // Names beginning "GVNA" go to Dialogue/ and all others to SFX/, always as .ogg; for
        // example, "GVNA106" becomes "Dialogue/GVNA106.ogg".
        bool const voice = name.compare(0, 4, "GVNA") == 0;
        WriteOgg((voice ? "Dialogue/" : "SFX/") + name + ".ogg", 100);
    }
}

void LevelMenusTest::ClearPlays()
{
    PlatformControl::ClearAudioLog();
    // The log size after clearing becomes the index Played starts reading from.
    m_uPlaysSeen = PlatformControl::GetAudioLog().size();
}

std::vector<std::string> LevelMenusTest::Played() const
{
    std::vector<std::string> names;
    std::vector<PlatformControl::AudioPlay> const log = PlatformControl::GetAudioLog();
    for (std::size_t i = m_uPlaysSeen; i < log.size(); ++i) {
        // Strips the folder and everything from the first dot on, so "SFX/h_OROM_BackSfx_6.ogg"
        // becomes "h_OROM_BackSfx_6". With no '/', npos + 1 wraps to 0 and the whole name is kept.
        std::string name = log[i].file.substr(log[i].file.find_last_of('/') + 1);
        names.push_back(name.substr(0, name.find('.')));
    }
    return names;
}

void LevelMenusTest::SetByte(std::uint32_t offset, std::uint8_t value)
{
    // Offsets are byte positions in the shared save record; each helper below reads or writes it
    // directly.
    game::GameSaveGame::s_pSaveGame->Record().SetU8(offset, value);
}

std::uint8_t LevelMenusTest::Byte(std::uint32_t offset)
{
    return game::GameSaveGame::s_pSaveGame->Record().U8(offset);
}

std::uint32_t LevelMenusTest::Word(std::uint32_t offset)
{
    return game::GameSaveGame::s_pSaveGame->Record().U32(offset);
}

void LevelMenusTest::SetWord(std::uint32_t offset, std::uint32_t value)
{
    game::GameSaveGame::s_pSaveGame->Record().SetU32(offset, value);
}

void LevelMenusTest::SetSetting(char const* name, bool on)
{
    ka::Settings::s_pSettings->SetBoolValue(name, on);
}

}  // namespace menustest
