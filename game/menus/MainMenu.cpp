/*
 * Runs the main menu: three buttons are placed at the background's named points and linked for
 * directional moves. Open clears the save-record switch of every mod whose package is missing
 * before it reads the music and skin mods from those same flags. PlayInstructions queues the
 * walk-through and the badge announcement on the menu's sequencer. HandleInput turns key presses
 * and taps into sounds, selection or a tap hint, and hands whatever is left to the base Menu.
 * Activate queues the chosen button's voice-over and the end of the scene. The destructor empties
 * the sequencer before it deletes the buttons, because queued items hold button pointers.
 */
#include "game/menus/MainMenu.h"

#include "game/menus/ScreenRecord.h"
#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenSteps.h"
#include "game/shell/GameSaveGame.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/WaitSeqItem.h"

#include <cstdio>

namespace game {

namespace {

// Trigger bits tested in HandleInput: B and the hint key only click, up/down select, and the
// sideways bits are swallowed.
const std::uint32_t kB = 0x20;
const std::uint32_t kHint = 0x200;
const std::uint32_t kUpDown = 0x1 | 0x2;
const std::uint32_t kSideways = 0x4 | 0x8 | 0x40 | 0x80;
// Sound categories passed to the sound helpers for clicks and for the badge fanfare.
const std::uint32_t kEffectCategory = 8;
const std::uint32_t kFanfareCategory = 10;
// The pause after each walk-through line before the next button is selected.
const std::uint32_t kWalkThroughPauseMs = 250;
// Open checks this many mods against the download manager; each key is the 1-based index in six
// digits, so mod 0 is "000001".
const int kNumMods = 6;
// Indexes into the switch flags, so mod 2 is index 1 and mod 3 is index 2.
const int kSkinMod = 1;   // mod 2
const int kMusicMod = 2;  // mod 3

char const kFanfareSound[] = "h_OROM_AchievementNtfctnSfx_6";

// Reads the same record byte, kModSwitchedOn + mod, that Open clears for missing packages.
bool ModOn(int mod)
{
    return screen::RecordFlag(GameSaveGameData::kModSwitchedOn + mod);
}

}  // namespace

// The two name arguments are ignored; m_bNewMods is only stored.
MainMenu::MainMenu(bool firstVisit, bool newBadges, bool newMods, char const*, char const*)
    : kafw::Menu(nullptr, "M1_Background"),
      m_pStoryButton(nullptr),
      m_pModsButton(nullptr),
      m_pBadgeButton(nullptr),
      m_bFirstVisit(firstVisit),
      m_bNewBadges(newBadges),
      m_bNewMods(newMods),
      m_bTapHintGiven(false)
{
    // One row per button: the member to fill, the layout point on the background, the animation
    // data and the id that Activate switches on.
    struct Layout {
        kafw::Button** button;
        char const* point;
        char const* data;
        ButtonId id;
    };
    Layout const layout[] = {
        {&m_pStoryButton, "Story", "M1_StoryButton", eStoryButton},
        {&m_pModsButton, "MicroMod", "M1_MicroModButton", eModsButton},
        {&m_pBadgeButton, "Badge", "M1_BadgeButton", eBadgeButton},
    };
    // Each button is placed at its background point, enabled and tagged with its id.
    for (Layout const& entry : layout) {
        *entry.button = new kafw::Button(m_animDataMap.GetAnimData(entry.data), m_animEngine,
                                         screen::LayoutPoint(*m_pBackground, entry.point));
        (*entry.button)->Enable();
        (*entry.button)->m_iId = entry.id;
    }
    // Slot 0 steps Story, mods, badges; the others the opposite way.
    kafw::Button* const story = m_pStoryButton;
    kafw::Button* const badges = m_pBadgeButton;
    kafw::Button* const mods = m_pModsButton;
    AddButton(story, mods, badges, badges, badges, badges, badges);
    AddButton(badges, story, mods, mods, mods, mods, mods);
    AddButton(mods, badges, story, story, story, story, story);
}

// The sequencer is emptied first: the queued Prompt item carries m_pBadgeButton, so the buttons
// must not be deleted while items that use them remain.
MainMenu::~MainMenu()
{
    m_sequencer.Empty();
    delete m_pStoryButton;
    delete m_pModsButton;
    delete m_pBadgeButton;
}

void MainMenu::Open()
{
    // The base window opens first, so m_pBackground exists before the skin hold below.
    kafw::Menu::Open();
    GameSaveGameData* const record = screen::Record();
    ka::DownloadManager const* const downloads = ka::DownloadManager::Get();
    // A null record skips the loop. A null download manager counts every package as missing, so
    // all six switches are cleared.
    for (int mod = 0; mod < kNumMods && record != nullptr; ++mod) {
        char key[8];
        // For example, mod 2 builds the key "000003"; eight bytes hold the six digits and the
        // terminator.
        std::snprintf(key, sizeof key, "%06d", mod + 1);
        if (downloads == nullptr || !downloads->IsDownloaded(key)) {
            record->SetU8(GameSaveGameData::kModSwitchedOn + mod, 0);
        }
    }
    // The instructions are queued before the music starts; the sequencer plays them over the
    // following frames.
    PlayInstructions();
    if (ka::SoundManager::sm_pInstance != nullptr) {
        // ModOn is read after the clearing loop, so a mod whose package is gone cannot choose the
        // track.
        ka::SoundManager::sm_pInstance->PlayBackgroundMusic(ModOn(kMusicMod) ? "MUS_Gorvath_ModMenu"
                                                                                : "MUS_Gorvath_MenuMX",
                                                            false);
    }
    // The skin mod holds the background on its "Skin0" sequence and keeps the current flips.
    if (ModOn(kSkinMod)) {
        m_pBackground->Hold(ka::HashString("Skin0"), 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());
    }
}

void MainMenu::PlayInstructions()
{
    kafw::Menu& menu = *this;
    if (m_bFirstVisit) {
        bool locked = false;
        // Input is locked only when the save game shows this scene's count as zero; a missing save
        // game leaves input open.
        if (GameSaveGame::s_pSaveGame != nullptr && GameSaveGame::s_pSaveGame->GetData_SceneCount(kSceneId) == 0) {
            // locked records that this call did the locking, so the matching unlock is queued only
            // in that case.
            LockInput();
            locked = true;
        }
        // The walk-through visits Story, badges and mods in turn: select, voice-over, then a 250
        // ms pause, before it deselects at the end.
        screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_Instructions);
        screen::QueueSelect(m_sequencer, menu, m_pStoryButton);
        screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_StoryInfo);
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kWalkThroughPauseMs, 0));
        screen::QueueSelect(m_sequencer, menu, m_pBadgeButton);
        screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_BadgeInfo);
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kWalkThroughPauseMs, 0));
        screen::QueueSelect(m_sequencer, menu, m_pModsButton);
        screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_ModsInfo);
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kWalkThroughPauseMs, 0));
        screen::QueueDeselect(m_sequencer, menu);
        if (locked) {
            screen::QueueUnlock(m_sequencer, menu);
        }
    }
    if (m_bNewBadges) {
        // The unlock is queued first so the child can act during the announcement, whether or not
        // the walk-through locked input.
        screen::QueueUnlock(m_sequencer, menu);
        screen::QueueSelect(m_sequencer, menu, m_pBadgeButton);
        screen::QueueStreamed(m_sequencer, kFanfareSound, kFanfareCategory, false);
        // Prompts the badge button through Menu::Prompt as a sequenced item with step id 0, after
        // the fanfare.
        m_sequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<kafw::Button*>(
            &kafw::ClassFuncWithParam<kafw::Menu, kafw::Button*, &kafw::Menu::Prompt>, &menu, m_pBadgeButton, 0));
    }
}

bool MainMenu::HandleInput()
{
    // A locked menu reports the input as unused, so the caller may still handle it.
    if (IsInputLocked()) {
        return false;
    }
    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
    // This branch does not return: the frame still reaches the release check and the base handler
    // after the click.
    if ((triggered & (kB | kHint)) != 0u) {
        m_sequencer.Empty();
        screen::QueueStreamed(m_sequencer, screen::kClickSound, kEffectCategory, true);
    } else if ((triggered & kUpDown) != 0u) {
        m_sequencer.Empty();
        screen::QueueStreamed(m_sequencer, screen::kSelectSound, kEffectCategory, true);
        // With nothing selected, the first up/down only selects Story and stops. Otherwise the
        // base handler moves the selection.
        if (GetSelected() == nullptr) {
            Select(m_pStoryButton);
            return true;
        }
    } else if ((triggered & kSideways) != 0u) {
        if (GetSelected() == nullptr) {
            Select(m_pStoryButton);
        }
        screen::PlayNow(screen::kClickSound, kEffectCategory);
        return true;
    } else if (touch != nullptr && touch->m_bPressed) {
        kafw::Button* const button = FindButton(touch->m_pressPosition);
        // A tap on no button plays the click, cancels any queued lines, and queues Story's
        // highlight with the tap hint voice-over.
        if (button == nullptr) {
            screen::PlayNow(screen::kClickSound, kEffectCategory);
            m_bTapHintGiven = true;
            m_sequencer.Empty();
            screen::QueueSelect(m_sequencer, *this, m_pStoryButton);
            screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_TapHint);
            screen::QueueDeselect(m_sequencer, *this);
            return true;
        }
        // A tap on a button goes to TapButton, which handles that button.
        screen::TapButton(*this, button);
        return true;
    }
    // Once a tap hint has been given, every later release is consumed before the base handler can
    // act on it.
    if (m_bTapHintGiven && touch != nullptr && touch->m_bReleased) {
        return true;
    }
    return kafw::Menu::HandleInput();
}

void MainMenu::Activate()
{
    // The base action runs first; input is then locked until the queued scene end.
    kafw::Menu::Activate();
    LockInput();
    std::string const* voiceOver = nullptr;
    switch (GetSelectedId()) {
    case eStoryButton:
        voiceOver = &m_Dialogue.m_StoryChosen;
        break;
    case eBadgeButton:
        voiceOver = &m_Dialogue.m_BadgesChosen;
        break;
    case eModsButton:
        voiceOver = &m_Dialogue.m_ModsChosen;
        break;
    // An unknown selection unlocks input and does nothing else.
    default:
        UnlockInput();
        return;
    }
    // Emptying the sequencer drops any walk-through or hint still queued, so the chosen line plays
    // at once after the select sound.
    m_sequencer.Empty();
    m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(screen::kSelectSound, kEffectCategory, 0, true, screen::kVolume));
    screen::QueueVoiceOver(m_sequencer, *voiceOver);
    // The scene ends only after the voice-over finishes, with exit reason 2 for every one of the
    // three buttons.
    screen::QueueSceneEnd(m_sequencer, kafw::ExitReason::eExitReason2);
}

// Left empty, so B never leaves this menu.
void MainMenu::Back() {}

}  // namespace game
