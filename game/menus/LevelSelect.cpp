/*
 * Builds the level-select menu: pages of level buttons with gift and trophy icons, page-turn, back
 * and hint buttons, and a difficulty popup. The constructor creates the buttons first, then links
 * them for navigation, then shows the starting page, which is the static page kept from the last
 * visit or, on first entry, the newest level's page. A tap on an enabled level opens the popup,
 * which queues its voice-overs on the sequencer. Choosing a difficulty stores it in the scene
 * manager, selects the level and ends the scene. Lock and completion flags are read from the save
 * record each time a page is shown.
 */
#include "game/menus/LevelSelect.h"

#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenRecord.h"
#include "game/menus/ScreenSteps.h"
#include "game/shell/DuckMusicSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/PlayerInput.h"
#include "platform/PlatformCaps.h"

#include <string>

namespace game {

namespace {

namespace Steps = screen;
typedef GameSaveGameData Data;

const ka::Fixed kBackgroundDepth(20);
const ka::Fixed kButtonDepth(15);
const ka::Fixed kIconDepth(10);
const ka::Fixed kPanelDepth(5);
const ka::Fixed kPopupButtonDepth(4);
const std::int32_t kPanelX = 240;
const std::int32_t kPanelY = 136;
const std::uint32_t kKeepStepId = 99;  // survives the removal of id-0 steps
// Exit reasons passed to QueueSceneEnd, one for backing out of the menu and one for a chosen level
// and difficulty.
const kafw::ExitReason::eExitReason kExitBack = kafw::ExitReason::eExitReason5;
const kafw::ExitReason::eExitReason kExitChosen = kafw::ExitReason::eExitReason2;
// Level index k is scene 13 + k, which is how the collectable lookups find a level; for example,
// index 7 is scene 20.
const std::uint32_t kFirstLevelScene = 13;
// This capability is queried once in CreateButtons, and the result picks the row of kPageSequences
// that is used.
const std::int32_t kWideCapability = 4;


// Names of settings that, when on, enable every level with Hard offered, and make the last-level
// badge count as held.
char const kUnlockAllLevels[] = "Unlock All Levels";
char const kAwardAllBadges[] = "Award All Badges";

const int kLastLevelBadge = 6;  // awarded when level 24 is cleared

// Page backgrounds with and without capability 4.
char const* const kPageSequences[2][LevelSelect::kPages] = {{"Idle_Tovi", "Page2_Tovi", "Page3_Tovi"},
                                                            {"Idle", "Page2", "Page3"}};

// Levels whose collectable is picked up in a later part: the part's scene.
struct CollectableFallback {
    // Scene id of the level whose own collectable entry is checked first.
    std::uint32_t level;
    // Scene id of the later part whose entry decides when the level's own entry does not.
    std::uint32_t part;
};
// Example: if level scene 13 (index 0) has no found collectable of its own, the found flag of
// scene 37's collectable is used instead.
const CollectableFallback kCollectableFallbacks[] = {{13, 37}, {20, 39}, {28, 40}};

// Each of these three helpers reads one record flag at a fixed base plus the zero-based level
// index.
bool LevelUnlocked(int index)
{
    return Steps::RecordFlag(Data::kLevelUnlocked + index);
}

bool EasyCleared(int index)
{
    return Steps::RecordFlag(Data::kLevelCompletedNormal + index);
}

bool HardCleared(int index)
{
    return Steps::RecordFlag(Data::kLevelCompletedHard + index);
}

// The page a level index lies on as the newest level: that of the level
// before the lowest locked one.
std::int32_t NewestLevelPage(std::int32_t lowestLocked)
{
    // Example: a lowestLocked of 17 gives page 2, 9 gives page 1, and 8 gives page 0.
    if (lowestLocked > 16) {
        return 2;
    }
    return lowestLocked > 8 ? 1 : 0;
}

}  // namespace

// -1 means no page has been chosen yet. Because the page is static, it lasts from one visit of the
// menu to the next.
std::int32_t LevelSelect::s_iPage = -1;

LevelSelect::LevelSelect()
    : kafw::Menu(nullptr, "M8_Background"),
      m_pLevelButtons(),
      m_pGiftIcons(),
      m_pTrophyIcons(),
      m_pBackButton(nullptr),
      m_pHintButton(nullptr),
      m_pNextPageButton(nullptr),
      m_pPrevPageButton(nullptr),
      m_pDifficultyBackground(nullptr),
      m_pEasyButton(nullptr),
      m_pHardButton(nullptr),
      m_pPopupBackButton(nullptr),
      m_pPopupHintButton(nullptr),
      m_pChosenLevel(nullptr),
      m_uInvalidCount(0),
      m_uHoldCount(0),
      m_bCapability4(false),
      m_bPopupShown(false),
      m_bDifficultyChosen(false)
{
    // LinkButtons needs every button that CreateButtons makes, so the order matters. ShowPage then
    // wraps s_iPage into range and enables the shown page's unlocked levels.
    CreateButtons();
    LinkButtons();
    if (s_iPage == -1) {
        OpenFirstPage();
    }
    ShowPage(s_iPage);
}

LevelSelect::~LevelSelect()
{
    // Queued steps point at the buttons.
    m_sequencer.Empty();
    // The icons and the popup panel were added to the menu's engine by hand, so they are removed
    // from it before deletion. The buttons are only deleted.
    for (int j = 0; j < kLevelsPerPage; ++j) {
        m_animEngine.RemoveAnimation(m_pGiftIcons[j]);
        m_animEngine.RemoveAnimation(m_pTrophyIcons[j]);
        delete m_pGiftIcons[j];
        delete m_pTrophyIcons[j];
    }
    m_animEngine.RemoveAnimation(m_pDifficultyBackground);
    delete m_pDifficultyBackground;
    for (kafw::Button* button : m_pLevelButtons) {
        delete button;
    }
    delete m_pBackButton;
    delete m_pHintButton;
    delete m_pNextPageButton;
    delete m_pPrevPageButton;
    delete m_pEasyButton;
    delete m_pHardButton;
    delete m_pPopupBackButton;
    delete m_pPopupHintButton;
}

void LevelSelect::CreateButtons()
{
    ka::TileAnimation* const background = m_pBackground.get();
    // Every button is built from the menu's animation data and engine, at a named point of some
    // animation and at the given depth.
    auto makeButton = [this](char const* data, ka::Vector3 const& position) {
        return new kafw::Button(m_animDataMap.GetAnimData(data), m_animEngine, position);
    };
    m_pBackButton = makeButton("BackButton", Steps::PointOf(background, "Back", kButtonDepth));
    m_pHintButton = makeButton("HintButton", Steps::PointOf(background, "Hint", kButtonDepth));
    m_pNextPageButton = makeButton("M8_PageTurn", Steps::PointOf(background, "NextPage", kButtonDepth));
    m_pPrevPageButton = makeButton("M8_PageTurn", Steps::PointOf(background, "PrevPage", kButtonDepth));
    // Both page-turn buttons use the same animation data, and the previous-page button is
    // mirrored.
    m_pPrevPageButton->GetAnimation()->SetHFlip(true);

    m_bCapability4 = Zendrak::Ostral::HasPlatformCapability(kWideCapability);
    if (background != nullptr) {
        // Holds frame 0 of the first page sequence of the chosen row and keeps the background's
        // current flips.
        background->Hold(ka::HashString(kPageSequences[m_bCapability4 ? 1 : 0][0]), 0, background->GetHFlip(),
                         background->GetVFlip());
        background->SetDepth(kBackgroundDepth);
    }
    // The arrows keep the places of "Idle".
    m_pBackButton->SetPosition(Steps::PointOf(background, "Back", kButtonDepth));
    m_pHintButton->SetPosition(Steps::PointOf(background, "Hint", kButtonDepth));

    for (int k = 0; k < kLevels; ++k) {
        // Data names count levels from 1 across all pages, while point names start again on each
        // page, so every page's level buttons stand in the same places.
        std::string const data = "M8_LevelBtn_" + std::to_string(k + 1);
        std::string const point = "Btn" + std::to_string(k % kLevelsPerPage + 1);
        m_pLevelButtons[k] = makeButton(data.c_str(), Steps::PointOf(background, point.c_str(), kButtonDepth));
        // Level button ids are the 1-based level numbers that Activate and Invalid check against
        // the range 1 to kLevels.
        m_pLevelButtons[k]->m_iId = k + 1;
    }
    ka::TileAnimData* const icons = m_animDataMap.GetAnimData("M8_LevelIcons");
    auto makeIcon = [this, icons](char const* sequence, ka::TileAnimation const* levelButton) {
        ka::TileAnimation* const icon = new ka::TileAnimation(icons);
        icon->Hold(ka::HashString(sequence), 0, icon->GetHFlip(), icon->GetVFlip());
        icon->SetAnchor(ka::HashString("Origin"));
        // Each icon stands at the point on the level button's animation that has the same name as
        // its sequence, "Gift" or "Trophy".
        icon->SetPosition(Steps::PointOf(levelButton, sequence, kIconDepth));
        icon->SetVisible(false);
        m_animEngine.AddAnimation(icon);
        return icon;
    };
    // Only one page of icons exists, placed on the first page's buttons. ShowPage reuses them for
    // whichever page is shown, which works because every page's buttons share the same points.
    for (int j = 0; j < kLevelsPerPage; ++j) {
        ka::TileAnimation const* const levelButton = m_pLevelButtons[j]->GetAnimation();
        m_pGiftIcons[j] = makeIcon("Gift", levelButton);
        m_pTrophyIcons[j] = makeIcon("Trophy", levelButton);
    }

    m_pNextPageButton->m_iId = kNextPageId;
    m_pPrevPageButton->m_iId = kPrevPageId;
    m_pBackButton->m_iId = kBackId;
    m_pHintButton->m_iId = kHintId;
    // The navigation buttons are enabled once here, while level buttons are enabled page by page
    // in ShowPage.
    for (kafw::Button* button : {m_pNextPageButton, m_pPrevPageButton, m_pBackButton, m_pHintButton}) {
        button->Enable();
        button->SetDepth(kButtonDepth);
    }

    // The popup panel sits at a fixed screen point in front of the buttons rather than at a
    // background point, and it stays hidden until a level is chosen.
    m_pDifficultyBackground = new ka::TileAnimation(m_animDataMap.GetAnimData("M8_DifficultyBackground"));
    m_pDifficultyBackground->SetAnchor(ka::HashString("Origin"));
    m_pDifficultyBackground->SetPosition(ka::Vector3(ka::Fixed(kPanelX), ka::Fixed(kPanelY), kPanelDepth));
    m_pDifficultyBackground->SetVisible(false);
    m_animEngine.AddAnimation(m_pDifficultyBackground);

    struct PopupButton {
        kafw::Button** button;
        char const* data;
        char const* point;
        std::int32_t id;
    };
    // The popup buttons stand on the panel's own points and start hidden. The popup hint button
    // shares the page hint button's id, so both reach the same case in Activate.
    PopupButton const popup[] = {{&m_pEasyButton, "M8_DifficultyEasyBtn", "EasyButton", kEasyId},
                                 {&m_pHardButton, "M8_DifficultyHardBtn", "HardButton", kHardId},
                                 {&m_pPopupBackButton, "BackButton", "Back", kPopupBackId},
                                 {&m_pPopupHintButton, "HintButton", "Hint", kHintId}};
    for (PopupButton const& entry : popup) {
        kafw::Button* const button =
            makeButton(entry.data, Steps::PointOf(m_pDifficultyBackground, entry.point, kPopupButtonDepth));
        button->m_iId = entry.id;
        button->Enable();
        button->SetVisible(false);
        *entry.button = button;
    }
}

void LevelSelect::LinkButtons()
{
    for (int page = 0; page < kPages; ++page) {
        kafw::Button* const* const buttons = &m_pLevelButtons[page * kLevelsPerPage];
        for (int j = 0; j < kLevelsPerPage; ++j) {
            // Two chains (odd and even positions) up and down, pairs across,
            // and all eight in turn on the shoulders.
            kafw::Button* const chainBack = buttons[(j + kLevelsPerPage - 2) % kLevelsPerPage];
            kafw::Button* const chainOn = buttons[(j + 2) % kLevelsPerPage];
            kafw::Button* const partner = buttons[j ^ 1];
            kafw::Button* const previous = buttons[(j + kLevelsPerPage - 1) % kLevelsPerPage];
            kafw::Button* const next = buttons[(j + 1) % kLevelsPerPage];
            // Example with eight per page, j 3: chainBack is 1, chainOn 5, partner 2, previous 2
            // and next 4, all wrapping within the same page.
            AddButton(buttons[j], chainBack, chainOn, partner, partner, previous, next);
        }
    }
    for (kafw::Button* button : {m_pBackButton, m_pHintButton}) {
        // Back and Hint lead only to the previous-page button, and otherwise to themselves.
        AddButton(button, m_pPrevPageButton, m_pPrevPageButton, button, button, button, button);
    }
    kafw::Button* const nextPage = m_pNextPageButton;
    kafw::Button* const prevPage = m_pPrevPageButton;
    // The two page-turn buttons, and below them Easy and Hard, lead only to each other.
    AddButton(nextPage, prevPage, prevPage, prevPage, prevPage, prevPage, prevPage);
    AddButton(prevPage, nextPage, nextPage, nextPage, nextPage, nextPage, nextPage);
    kafw::Button* const easy = m_pEasyButton;
    kafw::Button* const hard = m_pHardButton;
    AddButton(easy, hard, hard, hard, hard, hard, hard);
    AddButton(hard, easy, easy, easy, easy, easy, easy);
    for (kafw::Button* button : {m_pPopupBackButton, m_pPopupHintButton}) {
        // The popup's back and hint buttons lead nowhere but to themselves.
        AddButton(button, button, button, button, button, button, button);
    }
}

// Returns false only when every level is unlocked; it then sets index to 0 and leaves page
// unchanged. Otherwise index is the level before the lowest locked one, or 0 when the first level
// is locked. Example: with levels 0 to 4 unlocked, f stops at 5, so index is 4 and page is 0.
bool LevelSelect::FindNewestLevel(std::int32_t& index, std::int32_t& page) const
{
    for (std::int32_t f = 0; f < kLevels; ++f) {
        if (!LevelUnlocked(f)) {
            page = NewestLevelPage(f);
            index = f == 0 ? 0 : f - 1;
            return true;
        }
    }
    index = 0;
    return false;
}

void LevelSelect::OpenFirstPage()
{
    // Starts from the newest level's page. When every level is unlocked and the last-level badge
    // is not held, the last level on the last page is prompted instead. With the badge held, page
    // 0 is shown and nothing is queued.
    s_iPage = 0;
    std::int32_t target = 0;
    std::int32_t page = 0;
    if (FindNewestLevel(target, page)) {
        s_iPage = page;
    }
    GameSaveGame const* const save = GameSaveGame::s_pSaveGame;
    bool const lastBadge =
        Steps::SettingOn(kAwardAllBadges) || (save != nullptr && save->GetData_Badge(kLastLevelBadge));
    if (LevelUnlocked(kLevels - 1) && !lastBadge) {
        target = kLevels - 1;
        s_iPage = kPages - 1;
    }
    if (lastBadge) {
        s_iPage = 0;
        return;
    }
    // The prompt begins after a 500 ms wait.
    Steps::QueueWait(m_sequencer, 500);
    QueueNewestLevelPrompt(m_pLevelButtons[target], 0);
}

void LevelSelect::QueueNewestLevelPrompt(kafw::Button* target, std::uint32_t activeStepId)
{
    // Queues these steps in order: the Prompt state, music ducked, the newest-level line, music
    // restored, a 700 ms wait, then Active. Only the final Active step carries activeStepId.
    Steps::QueueSetState(m_sequencer, target, "Prompt");
    m_sequencer.AppendItem(new DuckMusicSeqItem(true, Steps::kSceneEndStepId));
    Steps::QueueVoiceOver(m_sequencer, m_Dialogue.newestLevel.c_str());
    m_sequencer.AppendItem(new DuckMusicSeqItem(false, Steps::kSceneEndStepId));
    Steps::QueueWait(m_sequencer, 700);
    Steps::QueueSetState(m_sequencer, target, "Active", activeStepId);
}

void LevelSelect::ShowPage(std::int32_t page)
{
    // Wraps the page into range, so -1 becomes kPages - 1 and kPages becomes 0.
    s_iPage = page < 0 ? page + kPages : page % kPages;
    // Every level button is hidden and disabled first, so only buttons on the shown page can be
    // hit.
    for (kafw::Button* button : m_pLevelButtons) {
        button->SetVisible(false);
        button->Disable();
    }
    bool const unlockAll = Steps::SettingOn(kUnlockAllLevels);
    for (int j = 0; j < kLevelsPerPage; ++j) {
        int const k = kLevelsPerPage * s_iPage + j;
        // A locked level shows its locked look and answers a tap with Invalid.
        m_pLevelButtons[k]->SetVisible(true);
        if (LevelUnlocked(k) || unlockAll) {
            m_pLevelButtons[k]->Enable();
        }
        // Icon slot j belongs to level k of the current page, whose scene id is 13 + k.
        m_pGiftIcons[j]->SetVisible(IsCollectableFound(kFirstLevelScene + static_cast<std::uint32_t>(k)));
        m_pTrophyIcons[j]->SetVisible(HardCleared(k));
    }
    if (m_pBackground) {
        m_pBackground->Play(ka::HashString(kPageSequences[m_bCapability4 ? 1 : 0][s_iPage]), 0);
    }
}

bool LevelSelect::IsCollectableFound(std::uint32_t sceneId) const
{
    // An entry counts as found only when its index is below kCollectables and its type is
    // ScareCard or Souvenir with the matching found flag set.
    auto found = [](std::uint32_t id) {
        auto const entry = GameSceneManager::s_LevelCollectableIdMap.find(id);
        if (entry == GameSceneManager::s_LevelCollectableIdMap.end() ||
            entry->second.index >= static_cast<std::uint32_t>(Data::kCollectables)) {
            return false;
        }
        if (entry->second.type == ka::HashString("ScareCard")) {
            return Steps::RecordFlag(Data::kScareCardFound + entry->second.index);
        }
        if (entry->second.type == ka::HashString("Souvenir")) {
            return Steps::RecordFlag(Data::kSouvenirFound + entry->second.index);
        }
        return false;
    };
    if (found(sceneId)) {
        return true;
    }
    // If the scene's own entry is not found, the first fallback listed for the scene decides.
    for (CollectableFallback const& fallback : kCollectableFallbacks) {
        if (fallback.level == sceneId) {
            return found(fallback.part);
        }
    }
    return false;
}

void LevelSelect::ShowDifficultySelect(bool show)
{
    m_bPopupShown = show;
    m_pDifficultyBackground->SetVisible(show);
    for (kafw::Button* button : {m_pEasyButton, m_pHardButton, m_pPopupBackButton, m_pPopupHintButton}) {
        button->SetVisible(show);
    }
    m_pNextPageButton->SetVisible(!show);
    m_pPrevPageButton->SetVisible(!show);
    // Hiding the popup ends the queued id-0 steps, enables Back and Hint again, and redraws the
    // page, which brings back the level buttons and icons that OpenPopup hid.
    if (!show) {
        m_sequencer.TerminateItemID(0, true);
        m_pBackButton->Enable();
        m_pHintButton->Enable();
        ShowPage(s_iPage);
        return;
    }
    OpenPopup();
}

void LevelSelect::OpenPopup()
{
    m_pBackButton->Disable();
    m_pHintButton->Disable();
    for (kafw::Button* button : m_pLevelButtons) {
        button->SetVisible(false);
    }
    for (int j = 0; j < kLevelsPerPage; ++j) {
        m_pGiftIcons[j]->SetVisible(false);
        m_pTrophyIcons[j]->SetVisible(false);
    }
    GameSaveGameData* const record = Steps::Record();
    // While the record's difficulty-select byte is non-zero, the byte is cleared and input stays
    // locked until the QueueUnlock at the end of the voice-overs.
    if (record != nullptr && record->U8(Data::kDifficultySelect) != 0) {
        // The very first popup is heard out whole.
        record->SetU8(Data::kDifficultySelect, 0);
        LockInput();
    }

    // Hard starts disabled, and it is offered only when this level has been cleared on Easy or
    // every level is unlocked.
    m_pHardButton->Disable();
    int const k = m_pChosenLevel != nullptr ? m_pChosenLevel->m_iId - 1 : -1;
    bool const validLevel = k >= 0 && k < kLevels;
    bool const hard = validLevel && (EasyCleared(k) || Steps::SettingOn(kUnlockAllLevels));
    if (hard) {
        // While this level's prompt byte is non-zero, enabling Hard is queued behind an input lock
        // instead of happening at once.
        if (record != nullptr && record->U8(Data::kDifficultyPrompt + k) != 0) {
            // Hard comes with the popup's first step, after the input lock.
            record->SetU8(Data::kDifficultyPrompt + k, 1);
            LockInput();
            m_sequencer.AppendItem(
                new kafw::ClassFuncSeqItem(&kafw::ClassFunc<kafw::Button, &kafw::Button::Enable>, m_pHardButton, 0));
            Steps::QueueUnlock(m_sequencer, *this);
        } else {
            m_pHardButton->Enable();
        }
    }

    // The voice-over script plays the intro, then prompts each offered button and returns it to
    // Active, then unlocks input. The Hard lines play only when Hard is offered.
    Steps::QueueVoiceOver(m_sequencer, m_Dialogue.popupIntro.c_str());
    Steps::QueueSetState(m_sequencer, m_pEasyButton, "Prompt");
    Steps::QueueVoiceOver(m_sequencer, m_Dialogue.easyPrompt.c_str());
    Steps::QueueSetState(m_sequencer, m_pEasyButton, "Active");
    if (hard) {
        Steps::QueueSetState(m_sequencer, m_pHardButton, "Prompt");
        Steps::QueueVoiceOver(m_sequencer, m_Dialogue.hardPrompt.c_str());
        Steps::QueueSetState(m_sequencer, m_pHardButton, "Active");
    }
    Steps::QueueSetState(m_sequencer, m_pPopupBackButton, "Prompt");
    Steps::QueueVoiceOver(m_sequencer, m_Dialogue.popupBack.c_str());
    Steps::QueueSetState(m_sequencer, m_pPopupBackButton, "Active");
    Steps::QueueUnlock(m_sequencer, *this);
}

void LevelSelect::Activate()
{
    // Input is locked at once. The branches below then unlock directly, queue an unlock, or queue
    // the scene's end.
    kafw::Menu::Activate();
    LockInput();
    m_pEasyButton->SetState("Active");
    // Hard goes back to Active only if it was not left Inactive.
    if (std::string(m_pHardButton->GetState()) != "Inactive") {
        m_pHardButton->SetState("Active");
    }
    m_pPopupBackButton->SetState("Active");
    m_sequencer.TerminateItemID(0, true);

    std::int32_t const id = GetSelectedId();
    // Ids 1 to kLevels are the level buttons, and choosing one opens the popup for that level.
    if (id >= 1 && id <= kLevels) {
        Steps::QueueEffect(m_sequencer, Steps::kSelectSound, Steps::kEffectCategory);
        m_pChosenLevel = GetSelected();
        PlayButtonVO(m_pChosenLevel);
        UnlockInput();
        ShowDifficultySelect(true);
        return;
    }
    switch (id) {
    case kBackId:
        Steps::QueueEffect(m_sequencer, Steps::kBackSound, Steps::kEffectCategory);
        Steps::QueueSceneEnd(m_sequencer, kExitBack);
        break;
    case kHintId:
        PlayHint();
        UnlockInput();
        break;
    case kNextPageId:
    case kPrevPageId:
        Steps::QueueEffect(m_sequencer, Steps::kSelectSound, Steps::kEffectCategory);
        Steps::QueueWait(m_sequencer, 300);
        Steps::QueueUnlock(m_sequencer, *this);
        // Turning the page relies on ShowPage wrapping, so the next page after the last one is the
        // first.
        ShowPage(id == kNextPageId ? s_iPage + 1 : s_iPage - 1);
        break;
    case kEasyId:
    case kHardId: {
        bool const hard = id == kHardId;
        // Once this is set, HandleInput no longer handles taps on the popup back button ahead of
        // the input lock.
        m_bDifficultyChosen = true;
        Steps::QueueEffect(m_sequencer, Steps::kSelectSound, Steps::kEffectCategory);
        Steps::QueueVoiceOver(m_sequencer, (hard ? m_Dialogue.hardChosen : m_Dialogue.easyChosen).c_str());
        if (Steps::Manager() != nullptr) {
            // Hard is stored as difficulty 1 and Easy as 0.
            Steps::Manager()->m_Difficulty = hard ? 1 : 0;
        }
        // The scene manager reads the level from the selection.
        Select(m_pChosenLevel);
        (hard ? m_pHardButton : m_pEasyButton)->SetState("Select");
        Steps::QueueSceneEnd(m_sequencer, kExitChosen);
        break;
    }
    case kPopupBackId:
        ShowDifficultySelect(false);
        Steps::QueueEffect(m_sequencer, Steps::kBackSound, Steps::kEffectCategory);
        Steps::QueueUnlock(m_sequencer, *this);
        break;
    default:
        break;
    }
}

bool LevelSelect::HandleInput()
{
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
    bool const pressed = touch != nullptr && touch->m_bPressed;
    // A popup-back tap is checked before the input lock, so it works even during a locked first
    // run.
    if (!m_bDifficultyChosen && pressed && m_pPopupBackButton->IsVisible() &&
        m_pPopupBackButton->HitTest(touch->m_pressPosition, true, true)) {
        // The popup can always be closed, even while its first run locks input.
        Select(m_pPopupBackButton);
        Trigger();
        Activate();
        return true;
    }
    if (IsInputLocked()) {
        return false;
    }

    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    // Home leaves the menu, and B closes the popup if it is open or otherwise leaves. A and the
    // pad only give a click.
    if ((triggered & Steps::kButtonHome) != 0u) {
        Steps::PlayNow(Steps::kHomeSound, Steps::kEffectCategory);
        Back();
        return kafw::Menu::HandleInput();
    }
    if ((triggered & Steps::kButtonB) != 0u) {
        Steps::PlayNow(Steps::kBackSound, Steps::kEffectCategory);
        if (m_bPopupShown) {
            ShowDifficultySelect(false);
        } else {
            Back();
        }
        return true;
    }
    if ((triggered & Steps::kButtonA) != 0u) {
        Steps::PlayNow(Steps::kDeadClickSound, Steps::kEffectCategory);
        return true;
    }
    if ((triggered & Steps::kPadAndShoulders) != 0u) {
        Steps::PlayNow(Steps::kClickSound, Steps::kEffectCategory);
        return true;
    }
    if ((triggered & Steps::kButtonHint) != 0u) {
        PlayHint();
        return true;
    }

    if (pressed) {
        ka::Vector2 const point = touch->m_pressPosition;
        kafw::Button* button = nullptr;
        // The first enabled button under the touch is used. Only when none is hit does FindButton
        // choose, and a disabled result gets Invalid.
        for (ButtonMap::value_type const& entry : m_buttons) {
            if (entry.first->HitTest(point, true, true) && entry.first->IsEnabled()) {
                button = entry.first;
                break;
            }
        }
        if (button == nullptr) {
            button = FindButton(point);
        }
        if (button == nullptr) {
            Steps::PlayNow(Steps::kClickSound, Steps::kEffectCategory);
            return true;
        }
        if (button->IsEnabled()) {
            Select(button);
        } else {
            Invalid(button);
        }
        // An enabled button is selected and triggered on its first tap. A disabled button triggers
        // only if it is already the selected button.
        if (button == GetSelected()) {
            Trigger();
            Activate();
        }
        return true;
    }
    // The page-turn buttons return to Active once no touch is held down.
    if (touch == nullptr || !touch->m_bDown) {
        m_pNextPageButton->SetState("Active");
        m_pPrevPageButton->SetState("Active");
    }
    return kafw::Menu::HandleInput();
}

void LevelSelect::PlayHint()
{
    Steps::PlayNow(Steps::kHintSound, Steps::kEffectCategory);
    // Outside the popup, the id-0 steps are replaced with a newest-level prompt, whose last step
    // keeps kKeepStepId so the next TerminateItemID(0) spares it. Inside the popup, the button
    // states are reset and the intro plays again.
    if (!m_bPopupShown) {
        std::int32_t target = 0;
        std::int32_t page = s_iPage;
        if (FindNewestLevel(target, page)) {
            s_iPage = page;
        }
        m_sequencer.TerminateItemID(0, true);
        QueueNewestLevelPrompt(m_pLevelButtons[target], kKeepStepId);
        ShowPage(s_iPage);
        return;
    }
    m_pEasyButton->SetState("Active");
    int const k = m_pChosenLevel != nullptr ? m_pChosenLevel->m_iId - 1 : -1;
    if (k >= 0 && k < kLevels && EasyCleared(k)) {
        m_pHardButton->SetState("Active");
    }
    m_pPopupBackButton->SetState("Active");
    m_sequencer.TerminateItemID(0, true);
    Steps::QueueVoiceOver(m_sequencer, m_Dialogue.popupIntro.c_str());
}

void LevelSelect::Invalid(kafw::Button* button)
{
    Steps::PlayNow(Steps::kClickSound, Steps::kEffectCategory);
    // Taps on buttons other than levels give only the click.
    if (button == nullptr || button->m_iId < 1 || button->m_iId > kLevels) {
        return;
    }
    // The whole queue is emptied before the two locked-level lines. From the second such tap on,
    // every unlocked level button is also set to Prompt.
    m_sequencer.Empty();
    Steps::QueueVoiceOver(m_sequencer, m_Dialogue.lockedFirst.c_str());
    Steps::QueueVoiceOver(m_sequencer, m_Dialogue.lockedSecond.c_str());
    if (m_uInvalidCount > 0) {
        for (int k = 0; k < kLevels; ++k) {
            if (LevelUnlocked(k)) {
                m_pLevelButtons[k]->SetState("Prompt");
            }
        }
    }
    ++m_uInvalidCount;
}

void LevelSelect::PlayButtonVO(kafw::Button* button)
{
    if (button == nullptr) {
        return;
    }
    // Queues the chosen level's own line, looked up by its 1-based level number.
    Steps::QueueVoiceOver(m_sequencer, M8Dialogue::LevelLine(button->m_iId));
}

}  // namespace game
