/*
 * Builds the campus hub: five buttons placed at named points of the background, two hidden news
 * stars and, on wide screens, a hint icon. Open fills the sequencer with the instructions, the
 * stars' voice-overs and a last step that marks the intro complete. HandleInput maps keys and the
 * first touch to Back, Hint or a button tap. Activate queues the chosen destination's voice-over
 * and the scene end, while Back ends the scene at once. Two run-wide flags, reset by
 * ResetRunFlags, decide when the instructions replay and when hints turn random.
 */
#include "game/menus/Campus.h"

#include "game/menus/DeleteAnimation.h"
#include "game/menus/ScreenRecord.h"
#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenSteps.h"
#include "game/shell/GameSaveGame.h"

#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/SceneManager.h"
#include "platform/PlatformCaps.h"

namespace game {

namespace {

// Bit masks tested against PlayerInput::TriggeredButtons; kPad and kShoulders each combine several
// bits, so any one of them matches.
const std::uint32_t kHome = 0x100;
const std::uint32_t kB = 0x20;
const std::uint32_t kHint = 0x200;
const std::uint32_t kPad = 0x1 | 0x2 | 0x4 | 0x8;
const std::uint32_t kShoulders = 0x40 | 0x80;
const std::uint32_t kLeaveCategory = 11;
const std::uint32_t kEffectCategory = 8;
const std::uint32_t kChoiceCategory = 6;
// Platform capability that makes the constructor hold the background on its MVG sequence.
const int kLayoutCapability = 4;
// The count given to GetRandomU32 when a later hint picks its destination.
const std::uint32_t kNumHintDestinations = 4;

// Once per run: the instructions played (when the intro was skipped), and
// the first hint still to come.
bool s_bOnce = false;
// Cleared by the first Hint of a run so that later hints are random; ResetRunFlags sets it back.
bool s_bFirstHint = true;

// Writes 0 at the given offset of the save record; with no record loaded nothing is written, so
// the news flag stays set.
void ClearRecordByte(std::size_t offset)
{
    GameSaveGameData* const record = screen::Record();
    if (record != nullptr) {
        record->SetU8(offset, 0);
    }
}

// Each star starts hidden and anchored at its Origin point, and is added to the menu's engine so
// it is drawn once ShowStar makes it visible; the destructor removes and deletes it.
ka::TileAnimation* MakeStar(ka::AnimDataMap& map, ka::AnimationEngine& engine)
{
    ka::TileAnimation* const star = new ka::TileAnimation(map.GetAnimData("M7_Star"));
    star->SetVisible(false);
    star->SetAnchor(ka::HashString("Origin"));
    engine.AddAnimation(star);
    return star;
}

// Places the star at the background's named layout point, then shows it.
void ShowStar(ka::TileAnimation& star, ka::TileAnimation const& background, char const* point)
{
    star.SetPosition(screen::LayoutPoint(background, point));
    star.SetVisible(true);
}

}  // namespace

// Without this between test cases, a second case would skip the instructions when the intro is
// skipped and would get a random first hint.
void Campus::ResetRunFlags()
{
    s_bOnce = false;
    s_bFirstHint = true;
}

Campus::Campus()
    : kafw::Menu(nullptr, "M7_Background"),
      m_pFratHouseButton(nullptr),
      m_pMiniGamesButton(nullptr),
      m_pMonsterMakerButton(nullptr),
      m_pGrimboltButton(nullptr),
      m_pBackButton(nullptr),
      m_pHintIcon(nullptr),
      m_pFratHouseStar(nullptr),
      m_pMonsterMakerStar(nullptr),
      m_bIntroCompleted(false),
      m_bLeaving(false)
{
    // On platforms with this capability the background holds frame 0 of its MVG sequence, keeping
    // its current flips.
    if (Zendrak::Ostral::HasPlatformCapability(kLayoutCapability)) {
        m_pBackground->Hold(ka::HashString("MVG"), 0, m_pBackground->GetHFlip(), m_pBackground->GetVFlip());
    }
    struct Layout {
        kafw::Button** button;
        char const* data;
        char const* point;
        bool raised;  // depth 1.0, else the point's 0
        ButtonId id;
    };
    Layout const layout[] = {
        {&m_pFratHouseButton, "M7_FratHouseButton", "FratHouse", true, eFratHouseButton},
        {&m_pMiniGamesButton, "M7_MiniGamesButton", "MiniGames", true, eMiniGamesButton},
        {&m_pMonsterMakerButton, "M7_MonsterMakerButton", "MonsterMaker", true, eMonsterMakerButton},
        {&m_pGrimboltButton, "M7_GrimboltButton", "Grimbolt", true, eGrimboltButton},
        {&m_pBackButton, "BackButton", "BackButton", false, eBackButton},
    };
    // Every button gets its anim data, layout point, optional depth, id and enabled state the same
    // way; the links are added only after the loop because they need all five pointers.
    for (Layout const& entry : layout) {
        kafw::Button* const button = new kafw::Button(m_animDataMap.GetAnimData(entry.data), m_animEngine,
                                                      screen::LayoutPoint(*m_pBackground, entry.point));
        if (entry.raised) {
            button->SetDepth(ka::Fixed(1));
        }
        button->Enable();
        button->m_iId = entry.id;
        *entry.button = button;
    }
    // The campus answers the pad and shoulders itself: these links never move the selection.
    kafw::Button* const frat = m_pFratHouseButton;
    kafw::Button* const maker = m_pMonsterMakerButton;
    kafw::Button* const grimbolt = m_pGrimboltButton;
    AddButton(frat, grimbolt, grimbolt, maker, maker, maker, maker);
    AddButton(m_pMiniGamesButton, grimbolt, grimbolt, maker, maker, maker, maker);
    AddButton(maker, frat, frat, grimbolt, frat, frat, frat);
    AddButton(grimbolt, frat, frat, maker, maker, maker, maker);
    AddButton(m_pBackButton, frat, frat, maker, maker, maker, maker);

    // Only wide screens get a hint icon; elsewhere m_pHintIcon stays null, and both Hint and the
    // touch handler check for that.
    if (screen::IsWideScreen()) {
        m_pHintIcon = screen::MakeHintIcon(m_animDataMap, m_animEngine);
    }
    m_pFratHouseStar = MakeStar(m_animDataMap, m_animEngine);
    m_pMonsterMakerStar = MakeStar(m_animDataMap, m_animEngine);
}

Campus::~Campus()
{
    // The queue is emptied first, since its steps can hold this menu and its objects.
    m_sequencer.Empty();
    delete m_pFratHouseButton;
    delete m_pMiniGamesButton;
    delete m_pMonsterMakerButton;
    delete m_pGrimboltButton;
    delete m_pBackButton;
    // DeleteAnimation ignores null, which covers the missing hint icon on narrow screens.
    for (ka::TileAnimation* animation : {m_pHintIcon, m_pFratHouseStar, m_pMonsterMakerStar}) {
        DeleteAnimation(&m_animEngine, animation);
    }
}

void Campus::Update(std::uint32_t ms)
{
    kafw::Menu::Update(ms);
}

void Campus::Open()
{
    kafw::Menu::Open();
    // Instructions play on every opening while the intro-skipped flag is clear; once it is set
    // they play only on the first opening of the run. Either way s_bOnce becomes true.
    if (!screen::RecordFlag(GameSaveGameData::kIntroSkipped) || !s_bOnce) {
        s_bOnce = true;
        PlayInstructions();
    }
    // The frat house star also shows whenever the unlock-all setting is on; the creature maker
    // star needs its news flag. Activate clears each flag when its destination is chosen.
    if (screen::RecordFlag(GameSaveGameData::kFratHouseNews) || screen::SettingOn("Unlock All Unlockables")) {
        screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_Lines[M7Dialogue::eFratHouseStar1]);
        screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_Lines[M7Dialogue::eFratHouseStar2]);
        ShowStar(*m_pFratHouseStar, *m_pBackground, "StarFratHouse");
    }
    if (screen::RecordFlag(GameSaveGameData::kCreatureMakerNews)) {
        screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_Lines[M7Dialogue::eMonsterMakerStar1]);
        screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_Lines[M7Dialogue::eMonsterMakerStar2]);
        ShowStar(*m_pMonsterMakerStar, *m_pBackground, "StarMonsterMaker");
    }
    // Appended last, so m_bIntroCompleted becomes true only when the queue reaches it, after every
    // voice-over queued above.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<Campus, &Campus::IntroCompleted>, this, 0));
}

void Campus::PlayInstructions()
{
    struct Description {
        kafw::Button* button;
        M7Dialogue::Entry line;
    };
    Description const descriptions[] = {
        {m_pGrimboltButton, M7Dialogue::eGrimboltInfo},
        {m_pMonsterMakerButton, M7Dialogue::eMonsterMakerInfo},
        {m_pMiniGamesButton, M7Dialogue::eMiniGamesInfo},
        {m_pFratHouseButton, M7Dialogue::eFratHouseInfo},
    };
    // Order: the intro line, then Grimbolt, creature maker, activities and frat house, each button
    // selected while its line plays, then the selection is cleared.
    screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_Lines[M7Dialogue::eIntro]);
    for (Description const& description : descriptions) {
        screen::QueueSelect(m_sequencer, *this, description.button);
        screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_Lines[description.line]);
    }
    screen::QueueDeselect(m_sequencer, *this);
}

void Campus::Hint()
{
    // Emptying first makes a hint replace whatever was still queued, including the opening
    // instructions.
    m_sequencer.Empty();
    if (screen::IsWideScreen() && m_pHintIcon != nullptr) {
        screen::QueueHintPress(m_sequencer, m_pHintIcon);
    }
    screen::QueueVoiceOver(m_sequencer, screen::kHintSound);
    std::uint32_t destination = 0;
    // The first hint of a run always describes Grimbolt; later ones draw a random destination, and
    // any value other than 1, 2 or 3 also falls to Grimbolt.
    if (s_bFirstHint) {
        s_bFirstHint = false;
    } else {
        destination = ka::GameHost::GetRandomU32(kNumHintDestinations);
    }
    kafw::Button* button = m_pGrimboltButton;
    M7Dialogue::Entry line = M7Dialogue::eGrimboltInfo;
    switch (destination) {
    case 1:
        button = m_pMonsterMakerButton;
        line = M7Dialogue::eMonsterMakerInfo;
        break;
    case 2:
        button = m_pMiniGamesButton;
        line = M7Dialogue::eMiniGamesInfo;
        break;
    case 3:
        button = m_pFratHouseButton;
        line = M7Dialogue::eFratHouseInfo;
        break;
    default:
        break;
    }
    screen::QueueSelect(m_sequencer, *this, button);
    screen::QueueVoiceOver(m_sequencer, m_Dialogue.m_Lines[line]);
    screen::QueueDeselect(m_sequencer, *this);
}

void Campus::IntroCompleted()
{
    m_bIntroCompleted = true;
}

bool Campus::HandleInput()
{
    // Returns false while input is locked or the scene is leaving, so not even the base menu sees
    // input during an exit.
    if (IsInputLocked() || m_bLeaving) {
        return false;
    }
    // Keys are tested in a fixed order and only the first match acts: home, B, hint, pad,
    // shoulders. With home and B pressed together, only the home path runs.
    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    if ((triggered & kHome) != 0u) {
        Select(m_pBackButton);
        screen::PlayNow(screen::kHomeSound, kLeaveCategory);
        Back();
        return true;
    }
    if ((triggered & kB) != 0u) {
        screen::PlayNow(screen::kBackSound, kLeaveCategory);
        Back();
        return true;
    }
    if ((triggered & kHint) != 0u) {
        Hint();
        return true;
    }
    // Pad presses are consumed without moving the selection.
    if ((triggered & kPad) != 0u) {
        return true;
    }
    if ((triggered & kShoulders) != 0u) {
        screen::QueueEffect(m_sequencer, screen::kClickSound, kEffectCategory);
        return true;
    }
    // Only a new press is handled here; no touch, or one not newly pressed, falls through to the
    // base menu.
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
    if (touch == nullptr || !touch->m_bPressed) {
        return kafw::Menu::HandleInput();
    }
    ka::Vector2 const point = touch->m_pressPosition;
    kafw::Button* const button = FindButton(point);
    // A miss on every button triggers the hint icon when it was hit, otherwise only a click sound.
    if (button == nullptr) {
        if (m_pHintIcon != nullptr && m_pHintIcon->HitTest(point)) {
            Hint();
        } else {
            screen::QueueEffect(m_sequencer, screen::kClickSound, kEffectCategory);
        }
        return true;
    }
    screen::TapButton(*this, button);
    return true;
}

void Campus::Activate()
{
    kafw::Menu::Activate();
    // Input stays locked for the rest of the scene; only the unknown-id path unlocks it again.
    LockInput();
    m_sequencer.Empty();
    std::string const* voiceOver = nullptr;
    switch (GetSelectedId()) {
    case eGrimboltButton:
        voiceOver = &m_Dialogue.m_Lines[M7Dialogue::eGrimboltChosen];
        break;
    case eFratHouseButton:
        // Choosing the frat house or creature maker clears its news byte, so that star stays
        // hidden on the next visit.
        ClearRecordByte(GameSaveGameData::kFratHouseNews);
        voiceOver = &m_Dialogue.m_Lines[M7Dialogue::eFratHouseChosen];
        break;
    case eMonsterMakerButton:
        ClearRecordByte(GameSaveGameData::kCreatureMakerNews);
        voiceOver = &m_Dialogue.m_Lines[M7Dialogue::eMonsterMakerChosen];
        break;
    case eMiniGamesButton:
        voiceOver = &m_Dialogue.m_Lines[M7Dialogue::eMiniGamesChosen];
        break;
    case eBackButton:
        break;
    // No known button is selected: input is unlocked and the scene carries on.
    default:
        UnlockInput();
        return;
    }
    m_bLeaving = true;
    // A null voice-over means the back button: it shows Trigger, plays the back sound and ends
    // with reason 5. Destinations play the select sound and their voice-over, then end with reason
    // 2.
    if (voiceOver == nullptr) {
        m_pBackButton->SetState("Trigger");
        m_sequencer.Empty();
        screen::QueueStreamed(m_sequencer, screen::kBackSound, kEffectCategory, true);
        screen::QueueSceneEnd(m_sequencer, kafw::ExitReason::eExitReason5);
        return;
    }
    screen::QueueEffect(m_sequencer, screen::kSelectSound, kChoiceCategory);
    screen::QueueVoiceOver(m_sequencer, *voiceOver);
    screen::QueueSceneEnd(m_sequencer, kafw::ExitReason::eExitReason2);
}

void Campus::Back()
{
    // Nothing is queued here: the scene manager, if one exists, is told at once.
    m_bLeaving = true;
    LockInput();
    Select(nullptr);
    if (kafw::SceneManager::sm_pInstance != nullptr) {
        kafw::SceneManager::sm_pInstance->DoneScene(kafw::ExitReason::eExitReason5);
    }
}

}  // namespace game
