/*
 * Runs the mods menu: six MicroMod tiles are placed at the background's Mod1 to Mod6 points, and a
 * back button is the menu's only navigable button. A mod counts as downloaded when the download
 * manager reports its package key, or when the unlock-all setting is on. If no mod is downloaded,
 * the no-mods line is queued at construction. HandleInput gives Home and B the back action and A
 * and hint a click; a tap tries tile switches first, then tile pictures, then the back button.
 * SayMod queues a tile's voice line and, for a switch, a blinking demonstration under step id 0,
 * followed by two steps under id 1 that restore the switch art.
 */
#include "game/menus/MicroModMenu.h"

#include "game/menus/FrontEndHelpers.h"
#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenSteps.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/WaitSeqItem.h"

#include <string>

namespace game {

namespace {

using screen::kBackSound;
using screen::kButtonA;
using screen::kButtonB;
using screen::kButtonHint;
using screen::kButtonHome;
using screen::kClickSound;
using screen::kHomeSound;
using screen::PlayByName;

typedef ka::FixedPoint<long, 16u> Fixed;

const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kClickCategory = 8;
const std::uint32_t kKeyCategory = 11;
const std::uint32_t kVolume = 100;
const std::uint32_t kPriority = 100;
// Steps a new action cancels, and the two that put a switch back afterwards.
const std::uint32_t kStepId = 0;
// This id is kept apart from kStepId so Activate and SayMod cancel the demonstration without
// dropping the restore. Only a switch touch cancels both, because the restore would show the state
// read when it was queued.
const std::uint32_t kRestoreStepId = 1;

// Each symbol blinks 4 times, lit 250 ms and unlit 250 ms, so a check or a cross blinks for 2 s.
const std::uint32_t kBlinks = 4;
const std::uint32_t kBlinkMs = 250;
// Tiles sit at depth 10, so their switches land at 9.
const Fixed kTileDepth(10);

char const kUnlockAll[] = "Unlock All Unlockables";
char const* const kPackageKeys[MicroMod::kNumMods] = {"000001", "000002", "000003", "000004", "000005", "000006"};

// A null download manager or a missing package falls back to the unlock-all setting.
bool ModDownloaded(std::uint32_t index)
{
    ka::DownloadManager const* const downloads = ka::DownloadManager::Get();
    if (downloads != nullptr && downloads->IsDownloaded(kPackageKeys[index])) {
        return true;
    }
    return screen::SettingOn(kUnlockAll);
}

// Voice entries per mod: mods 1 to 3 have their own, the rest share mod 1's.
int VoiceOffset(std::uint32_t index)
{
    return index <= 2 ? static_cast<int>(index) : 0;
}

// Every item carries kStepId so one TerminateItemID stops the whole blink. Each blink ends unlit,
// which is why SayMod restores the art afterwards.
void QueueBlinks(kafw::Sequencer& sequencer, ka::TileAnimation* animation, char const* lit, char const* unlit)
{
    for (std::uint32_t i = 0; i < kBlinks; ++i) {
        sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(animation, ka::HashString(lit), 0, kStepId));
        sequencer.AppendItem(new kafw::WaitSeqItem(kBlinkMs, kStepId));
        sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(animation, ka::HashString(unlit), 0, kStepId));
        sequencer.AppendItem(new kafw::WaitSeqItem(kBlinkMs, kStepId));
    }
}

}  // namespace

// Only indexes 1 and 2 (mods 2 and 3) get a switch.
const bool MicroModMenu::kModToggleable[MicroMod::kNumMods] = {false, true, true, false, false, false};

MicroModMenu::MicroModMenu(char const*)
    : kafw::Menu(nullptr, "M4_Background"), m_pBackButton(nullptr), m_pMods{}
{
    ka::TileAnimation* const background = m_pBackground.get();
    // The wide-screen layout uses its own background frame, and the tile points below are read
    // from the frame held here.
    screen::HoldFirstFrame(background, screen::IsWideScreen() ? "Idle_Tov" : "Idle");

    bool anyDownloaded = false;
    for (std::uint32_t i = 0; i < MicroMod::kNumMods; ++i) {
        bool const downloaded = ModDownloaded(i);
        anyDownloaded = anyDownloaded || downloaded;
        // Each tile builds its art in the menu's engine and data map, which outlive the tiles
        // because the destructor deletes the tiles.
        m_pMods[i] = new MicroMod(m_animEngine, m_animDataMap, i, downloaded, kModToggleable[i]);
        std::string const point = "Mod" + std::to_string(i + 1);
        m_pMods[i]->SetPosition(screen::PointOf(background, point.c_str(), kTileDepth));
    }
    // The no-mods line is queued at construction, so it plays as soon as the sequencer runs.
    if (!anyDownloaded) {
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[M4Dialogue::kNoMods], kVoiceCategory,
                                                          kStepId, false, kVolume));
    }

    m_pBackButton = new kafw::Button(m_animDataMap.GetAnimData("BackButton"), m_animEngine,
                                     screen::PointOf(background, "BackButton", Fixed(0)));
    m_pBackButton->Enable();
    m_pBackButton->m_iId = kBackButtonId;
    kafw::Button* const back = m_pBackButton;
    // The back button fills every neighbour slot, so any directional move lands on it.
    AddButton(back, back, back, back, back, back, back);
}

MicroModMenu::~MicroModMenu()
{
    // The demonstration's steps point at the tiles' switches.
    m_sequencer.Empty();
    delete m_pBackButton;
    for (MicroMod* const mod : m_pMods) {
        delete mod;
    }
}

// A locked menu reports the input as used, so nothing else reacts while a back action is pending.
bool MicroModMenu::HandleInput()
{
    if (IsInputLocked()) {
        return true;
    }
    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    // Home and B both go back, each with its own key sound.
    if ((triggered & kButtonHome) != 0u) {
        screen::PlayNow(kHomeSound, kKeyCategory);
        Back();
        return true;
    }
    if ((triggered & kButtonB) != 0u) {
        screen::PlayNow(kBackSound, kKeyCategory);
        Back();
        return true;
    }
    // A is consumed here with a click, so the base handler never receives it in this menu.
    if ((triggered & kButtonA) != 0u) {
        PlayByName(kClickSound, kClickCategory);
        return true;
    }

    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
    // Switches are tested before tile pictures because each switch lies over its tile and is
    // nearer.
    if (touch != nullptr && touch->m_bPressed) {
        ka::Vector2 const point = touch->m_pressPosition;
        for (MicroMod* const mod : m_pMods) {
            if (mod->Touch(point)) {
                // A switch touch cancels the demonstration and its restore, so the art stays as
                // SetSwitch just set it.
                m_sequencer.TerminateItemID(kStepId, true);
                m_sequencer.TerminateItemID(kRestoreStepId, true);
                return true;
            }
        }
        for (MicroMod* const mod : m_pMods) {
            if (mod->m_pModAnim->HitTest(point)) {
                // A hit on a tile's picture, but not its switch, speaks that mod's line.
                SayMod(static_cast<std::uint8_t>(mod->m_uIndex), mod->m_bDownloaded);
                return true;
            }
        }
        // A tap on back selects, triggers and activates it in the same order the base menu would.
        if (m_pBackButton->HitTest(point, true, true)) {
            Select(m_pBackButton);
            Trigger();
            Activate();
            return true;
        }
        PlayByName(kClickSound, kClickCategory);
        return true;
    }
    // The hint key only clicks, and only on frames without a new tap.
    if ((triggered & kButtonHint) != 0u) {
        PlayByName(kClickSound, kClickCategory);
        return true;
    }
    // Only what is left, such as directions, reaches the base Menu.
    return kafw::Menu::HandleInput();
}

void MicroModMenu::Activate()
{
    kafw::Menu::Activate();
    LockInput();
    // Voice lines and blinks under kStepId are cut, but restore steps from an earlier
    // demonstration are left to run.
    m_sequencer.TerminateItemID(kStepId, true);
    if (m_pBackButton != nullptr && GetSelected() == m_pBackButton) {
        screen::PlayNow(kBackSound, kKeyCategory);
        Back();
    }
}

void MicroModMenu::SayMod(std::uint8_t index, bool downloaded)
{
    // Out-of-range indexes are ignored, so m_pMods is never read past its six entries.
    if (index >= MicroMod::kNumMods) {
        return;
    }
    // This cancels the previous tile's line or demonstration but leaves its restore steps, so the
    // earlier switch still gets its saved art back.
    m_sequencer.TerminateItemID(kStepId, true);
    int const offset = VoiceOffset(index);
    // A locked mod gets its locked line and then the shared tail; for example, index 1 plays entry
    // 3 and then entry 1.
    if (!downloaded) {
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[M4Dialogue::kLocked + offset],
                                                          kVoiceCategory, kStepId, false, kVolume));
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[M4Dialogue::kLockedTail],
                                                          kVoiceCategory, kStepId, false, kVolume));
        return;
    }
    // A downloaded mod plays entry 5 + offset; for example, mod 2 plays entry 6, which is the
    // locale-dependent one.
    m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[M4Dialogue::kDownloaded + offset],
                                                      kVoiceCategory, kStepId, false, kVolume));
    MicroMod const* const mod = m_pMods[index];
    // Tiles without switch art get only their line.
    if (mod == nullptr || mod->m_pCheckAnim == nullptr || mod->m_pCrossAnim == nullptr) {
        return;
    }
    // The demonstration blinks the check, plays the demonstration line, then blinks the cross.
    QueueBlinks(m_sequencer, mod->m_pCheckAnim, "LitY", "UnlitY");
    m_sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(
        m_Dialogue.m_Entries[M4Dialogue::kDemonstration].c_str(), kVoiceCategory, kStepId, false, kPriority));
    QueueBlinks(m_sequencer, mod->m_pCrossAnim, "LitX", "UnlitX");
    // The saved state is read now, when the items are queued; a later switch touch cancels these
    // restore steps before they can show the old state.
    bool const on = mod->IsSwitchedOnInRecord();
    m_sequencer.AppendItem(
        new kafw::HoldAnimSequenceSeqItem(mod->m_pCheckAnim, ka::HashString(on ? "LitY" : "UnlitY"), 0, kRestoreStepId));
    m_sequencer.AppendItem(
        new kafw::HoldAnimSequenceSeqItem(mod->m_pCrossAnim, ka::HashString(on ? "UnlitX" : "LitX"), 0, kRestoreStepId));
}

}  // namespace game
