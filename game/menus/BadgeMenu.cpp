/*
 * Shows the badge book: twenty badges spread over pages of kSlotsPerPage slots, a tally of earned
 * badges, and buttons to go back or turn the page. The constructor builds m_Badges from
 * kBadgeNames and the dialogue entries, makes the slot and tally animations at the background's
 * layout points, then draws the tally and first page. ShowPage marks each badge it draws as earned
 * in m_Badges, and a tap on a slot reads that mark to choose the earned or unearned voice-over.
 * Earned state comes from the BadgeManager instance, or from the "Award All Badges" setting, which
 * counts every badge as earned.
 */
#include "game/menus/BadgeMenu.h"

#include "game/menus/FrontEndHelpers.h"
#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenRecord.h"
#include "game/menus/ScreenSteps.h"
#include "game/shell/GameSaveGameData.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/BadgeManager.h"
#include "framework/app/Button.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/PlayerInput.h"

namespace game {

namespace {

using screen::PlayByName;
using screen::PointOf;

typedef ka::FixedPoint<long, 16u> Fixed;

using screen::kBackSound;
using screen::kButtonB;
using screen::kButtonHint;
using screen::kButtonHome;
using screen::kClickSound;
using screen::kDeadClickSound;
using screen::kHomeSound;
using screen::kSelectSound;

// Buttons that answer with nothing but a click.
const std::uint32_t kClickingButtons = screen::kPadAndShoulders | screen::kButtonA;

const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kBadgeVoiceCategory = 7;
// Several categories share a value: badge voice and click are both 7, fanfare and star both 10.
const std::uint32_t kClickCategory = 7;
const std::uint32_t kFanfareCategory = 10;
const std::uint32_t kStarCategory = 10;
const std::uint32_t kKeyCategory = 11;
const std::uint32_t kPriority = 100;
const std::uint32_t kStepId = 0;
// The tally frame is capped: any count above 19, or the award-all setting, holds frame 20.
const std::uint32_t kTallyMax = 20;
// Earning badge 19, the last in kBadgeNames, shows the star background as if every badge were
// awarded.
const std::uint8_t kLastBadge = 19;
const std::uint8_t kPageCount = 4;

const Fixed kButtonDepth(10);
const Fixed kSlotDepth(20);

char const kAwardAll[] = "Award All Badges";
char const kStarSound[] = "h_OROM_BadgeSfx_6";
char const kFanfareSound[] = "SFX_FanfareBadges";

// The order matches the dialogue entries from kFirstEarned and kFirstUnearned and the frame index
// each slot holds for its badge.
char const* const kBadgeNames[BadgeMenu::kNumBadges] = {
    "Rookie",      "InTheDark",    "Sneaky",    "TheVanisher", "TheUnseen", "TrulyScary", "ScreamChamp",
    "Puzzler",     "Detective",    "Fiddler",   "Monsterizer", "Experimenter", "FangsALot", "StarterCard",
    "GuessWhat",   "PowerUser",    "FullDeck",  "Keepsake",    "Collector", "Badger"};

bool AllAwarded()
{
    return screen::SettingOn(kAwardAll);
}

bool BadgeEarned(std::uint8_t badge)
{
    kafw::BadgeManager const* const manager = kafw::BadgeManager::sm_pInstance;
    // Each check guards the next: no manager, no badge array or an index at or past m_numBadges
    // counts as not earned.
    return manager != nullptr && manager->m_pBadges != nullptr && badge < manager->m_numBadges &&
           manager->m_pBadges[badge].awarded;
}

std::uint32_t EarnedCount()
{
    kafw::BadgeManager const* const manager = kafw::BadgeManager::sm_pInstance;
    // No manager counts as nothing earned.
    return manager != nullptr ? manager->m_numAwarded : 0u;
}

}  // namespace

// m_bShownEarned stays false until ShowPage draws the badge as achieved.
BadgeData::BadgeData(std::string name, std::string earnedVO, std::string unearnedVO)
    : m_Name(std::move(name)),
      m_EarnedVO(std::move(earnedVO)),
      m_UnearnedVO(std::move(unearnedVO)),
      m_bShownEarned(false)
{
}

BadgeMenu::BadgeMenu(char const*, char const*)
    : kafw::Menu(nullptr, "M3_Background"),
      m_pBackButton(nullptr),
      m_pBackAnimData(nullptr),
      m_pSlotAnims{},
      m_pSlotAnimData(nullptr),
      m_pTallyAnim(nullptr),
      m_pTallyAnimData(nullptr),
      m_pPageTurnButton(nullptr),
      m_pPageTurnAnimData(nullptr),
      m_uPage(1),
      m_uPageCount(kPageCount)
{
    bool const larger = screen::IsWideScreen();
    ka::TileAnimation* const background = m_pBackground.get();
    // The star sound and all-badges line are queued here, before any intro; the background holds
    // the wide or normal star sequence, otherwise the first idle frame.
    if (AllAwarded() || BadgeEarned(kLastBadge)) {
        m_sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(kStarSound, kStarCategory, kStepId, false, kPriority));
        m_sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(m_Dialogue.m_Entries[M3Dialogue::kAllBadges].c_str(),
                                                                   kVoiceCategory, kStepId, false, kPriority));
        background->Hold(ka::HashString(larger ? "WithStar_Tov" : "WithStar"), 0, background->GetHFlip(),
                         background->GetVFlip());
    } else {
        screen::HoldFirstFrame(background, larger ? "Idle_Tov" : "Idle");
    }

    m_Badges.reserve(kNumBadges);
    for (std::uint8_t i = 0; i < kNumBadges; ++i) {
        m_Badges.emplace_back(kBadgeNames[i], m_Dialogue.m_Entries[M3Dialogue::kFirstEarned + i],
                              m_Dialogue.m_Entries[M3Dialogue::kFirstUnearned + i]);
    }

    m_pBackAnimData = new ka::TileAnimData("BackButton", false, false);
    m_pBackButton = new kafw::Button(m_pBackAnimData, m_animEngine, PointOf(background, "BackButton", kButtonDepth));
    m_pBackButton->m_iId = kBackButtonId;

    m_pSlotAnimData = new ka::TileAnimData("M3_Badge", false, false);
    // Slot s uses layout point Badge<s+1>, so slot 0 sits at Badge1; one animation data object
    // serves every slot.
    for (std::uint8_t s = 0; s < kSlotsPerPage; ++s) {
        std::string const point = "Badge" + std::to_string(s + 1);
        m_pSlotAnims[s] = new ka::TileAnimation(m_pSlotAnimData);
        m_pSlotAnims[s]->SetAnchor(ka::HashString("Origin"));
        m_pSlotAnims[s]->SetPosition(PointOf(background, point.c_str(), kSlotDepth));
        m_animEngine.AddAnimation(m_pSlotAnims[s]);
    }
    m_pTallyAnimData = new ka::TileAnimData("M3_BadgeTally", false, false);
    m_pTallyAnim = new ka::TileAnimation(m_pTallyAnimData);
    m_pTallyAnim->SetAnchor(ka::HashString("Origin"));
    m_pTallyAnim->SetPosition(PointOf(background, "Tally", kSlotDepth));
    m_animEngine.AddAnimation(m_pTallyAnim);

    m_pPageTurnAnimData = new ka::TileAnimData("M3_PageTurn", false, false);
    m_pPageTurnButton =
        new kafw::Button(m_pPageTurnAnimData, m_animEngine, PointOf(background, "PageTurn", kButtonDepth));
    m_pPageTurnButton->m_iId = kPageTurnButtonId;

    kafw::Button* const back = m_pBackButton;
    kafw::Button* const turn = m_pPageTurnButton;
    back->Enable();
    turn->Enable();
    AddButton(back, back, back, back, back, back, back);
    AddButton(turn, turn, turn, turn, turn, turn, turn);

    // Both need the tally and slot animations made above.
    ShowTally();
    ShowPage();

    // The intro is queued once for the save: the record byte gates it and is cleared straight
    // after, and it plays after any star line.
    if (screen::RecordFlag(GameSaveGameData::kBadgeMenuIntro)) {
        m_sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(m_Dialogue.m_Entries[M3Dialogue::kIntro].c_str(),
                                                                   kVoiceCategory, kStepId, false, kPriority));
        screen::SetRecordByte(GameSaveGameData::kBadgeMenuIntro, 0);
    }
}

BadgeMenu::~BadgeMenu()
{
    // Queued steps hold sounds only, but go before the screen's parts all the same.
    m_sequencer.Empty();
    // Every animation is removed from the engine before it is deleted.
    m_animEngine.RemoveAnimation(m_pTallyAnim);
    for (ka::TileAnimation* const slot : m_pSlotAnims) {
        m_animEngine.RemoveAnimation(slot);
    }
    delete m_pPageTurnButton;
    delete m_pPageTurnAnimData;
    delete m_pTallyAnim;
    delete m_pTallyAnimData;
    for (ka::TileAnimation* const slot : m_pSlotAnims) {
        delete slot;
    }
    delete m_pSlotAnimData;
    delete m_pBackButton;
    delete m_pBackAnimData;
}

void BadgeMenu::Open()
{
    // Calls ka::Window::Open directly, not kafw::Menu::Open.
    ka::Window::Open();
}

void BadgeMenu::Resume()
{
    // The selection is cleared before the base menu resumes.
    Deselect();
    kafw::Menu::Resume();
}

std::uint8_t BadgeMenu::BadgeOfSlot(std::uint8_t slot) const
{
    // Pages count from 1: page 1 slot 0 is badge 0, and each later page starts kSlotsPerPage
    // badges further on.
    return static_cast<std::uint8_t>((m_uPage - 1) * kSlotsPerPage + slot);
}

void BadgeMenu::ShowTally()
{
    std::uint32_t count = EarnedCount();
    // count > kTallyMax - 1 means 20 or more earned.
    if (AllAwarded() || count > kTallyMax - 1) {
        count = kTallyMax;
    }
    m_pTallyAnim->Hold(ka::HashString("Tally"), static_cast<std::int32_t>(count), false, false);
}

void BadgeMenu::ShowPage()
{
    bool const allAwarded = AllAwarded();
    for (std::uint8_t s = 0; s < kSlotsPerPage; ++s) {
        std::uint8_t const badge = BadgeOfSlot(s);
        ka::TileAnimation* const slot = m_pSlotAnims[s];
        // Slots past the last badge on the final page are hidden and keep whatever frame they
        // held.
        slot->SetVisible(badge < kNumBadges);
        if (badge >= kNumBadges) {
            continue;
        }
        // The frame index is the badge number, so each slot shows its own badge in the Achieved or
        // Unachieved sequence.
        if (!allAwarded && !BadgeEarned(badge)) {
            slot->Hold(ka::HashString("Unachieved"), badge, false, false);
        } else {
            slot->Hold(ka::HashString("Achieved"), badge, false, false);
            // The mark is never cleared, so it stays for the menu's life.
            m_Badges[badge].m_bShownEarned = true;
        }
    }
}

void BadgeMenu::Say(std::string const& voiceOver)
{
    // Emptying first cuts any line still queued, the constructor's star and intro lines included.
    m_sequencer.Empty();
    m_sequencer.AppendItem(
        new kafw::PlayStreamingSoundSeqItem(voiceOver.c_str(), kBadgeVoiceCategory, kStepId, false, kPriority));
}

void BadgeMenu::SayEarnedBadge(std::uint8_t slot)
{
    std::uint8_t const badge = BadgeOfSlot(slot);
    // A hidden slot past the last badge says nothing.
    if (badge < kNumBadges) {
        Say(m_Badges[badge].m_EarnedVO);
    }
}

void BadgeMenu::SayUnearnedBadge(std::uint8_t slot)
{
    std::uint8_t const badge = BadgeOfSlot(slot);
    if (badge < kNumBadges) {
        Say(m_Badges[badge].m_UnearnedVO);
    }
}

void BadgeMenu::Activate()
{
    kafw::Menu::Activate();
    kafw::Button* const selected = GetSelected();
    if (selected == nullptr) {
        return;
    }
    if (selected == m_pBackButton) {
        screen::PlayNow(kBackSound, kKeyCategory);
        kafw::Menu::Back();
    } else if (selected == m_pPageTurnButton) {
        m_pPageTurnButton->SetState("Trigger");
        // Pages cycle from 1 to m_uPageCount: page 4 turns back to 1.
        m_uPage = m_uPage == m_uPageCount ? 1 : static_cast<std::uint8_t>(m_uPage + 1);
        PlayByName(kSelectSound, kClickCategory);
        ShowPage();
    }
}

bool BadgeMenu::HandleInput()
{
    // Locked input is swallowed whole.
    if (IsInputLocked()) {
        return true;
    }
    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    // Home and B leave the menu but report the input as unhandled.
    if ((triggered & kButtonHome) != 0u) {
        PlayByName(kHomeSound, kKeyCategory);
        kafw::Menu::Back();
        return false;
    }
    if ((triggered & kButtonB) != 0u) {
        PlayByName(kBackSound, kKeyCategory);
        kafw::Menu::Back();
        return false;
    }

    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
    if (touch != nullptr && touch->m_bPressed) {
        ka::Vector2 const point = touch->m_pressPosition;
        // A touched button is selected and activated at once.
        if (kafw::Button* const button = FindButton(point)) {
            Select(button);
            Activate();
            return true;
        }
        ka::TileAnimation const* const background = m_pBackground.get();
        // The background's Hotspot0 in its current sequence; a touch inside it, edges included,
        // plays the fanfare when that sound is loaded.
        ka::Rectangle const hotspot =
            background->GetRect(ka::HashString("Hotspot0"), -1, ka::AnimInfo::kCurrentSequence);
        if (hotspot.left <= point.x && point.x <= hotspot.right && hotspot.top <= point.y &&
            point.y <= hotspot.bottom) {
            ka::MemorySound* const fanfare = ka::SoundGroup::FindSound(kFanfareSound);
            if (fanfare != nullptr && ka::SoundManager::sm_pInstance != nullptr) {
                ka::SoundManager::sm_pInstance->Play(fanfare, kFanfareCategory, false);
            }
            return true;
        }
        // A touch on no animation is consumed in silence; one on an animation that is not a badge
        // slot clicks.
        ka::Animation const* const hit = m_animEngine.FindAnimation(point, false);
        if (hit == nullptr) {
            return true;
        }
        for (std::uint8_t s = 0; s < kSlotsPerPage; ++s) {
            // The bound check skips hidden slots past the last badge.
            if (hit == m_pSlotAnims[s] && BadgeOfSlot(s) < kNumBadges) {
                if (m_Badges[BadgeOfSlot(s)].m_bShownEarned) {
                    SayEarnedBadge(s);
                } else {
                    SayUnearnedBadge(s);
                }
                return true;
            }
        }
        PlayByName(kClickSound, kKeyCategory);
        return true;
    }
    // Releasing a touch puts the page-turn button back to Active after its Trigger state.
    if (touch != nullptr && touch->IsTouchReleased()) {
        m_pPageTurnButton->SetState("Active");
        return false;
    }
    // With no new touch, A and the pad and shoulder buttons only click, and the hint button plays
    // the dead click.
    if ((triggered & kClickingButtons) != 0u) {
        PlayByName(kClickSound, kClickCategory);
        return true;
    }
    if ((triggered & kButtonHint) != 0u) {
        PlayByName(kDeadClickSound, kClickCategory);
        return true;
    }
    return false;
}

}  // namespace game
