/*
 * Shows the end-of-level tally. The constructor reads the scene manager's level result, lays out
 * the buttons, time text, tokens, collectable and highlight, and queues the whole count-up at
 * once: time, then tokens, then the collectable, followed by the hint prompts. Best time and most
 * tokens are written to the save record while these steps are queued, before the player sees them.
 * HandleInput and Activate share the one sequencer: box taps and the hint replace the steps with
 * id 1, while leaving empties it and queues a sound and the scene's end.
 */
#include "game/menus/TallyScreen.h"

#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenRecord.h"
#include "game/menus/ScreenSteps.h"
#include "game/shell/GameBadge.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSceneManager.h"
#include "game/shell/GameSoundManager.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/FontManager.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TextSurface.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMyMemorySoundSeqItem.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"
#include "platform/RazSystem.h"

namespace game {

namespace {

namespace Steps = screen;
typedef GameSaveGameData Data;
typedef GameSceneManager::LevelResult Result;

const ka::Fixed kButtonDepth(0);
const ka::Fixed kTextDepth(5);
const ka::Fixed kCollectableDepth(5);
const ka::Fixed kFlourishDepth(4);
const ka::Fixed kTokenDepth(5);
const ka::Fixed kHighlightDepth(6);
const std::int32_t kHighlightX = 240;
// The highlight has a fixed screen position, unlike the other pieces, which sit on the
// background's named points.
const std::int32_t kHighlightY = 136;
const std::uint32_t kFontSize = 12;
const std::uint32_t kTextRoom = 25;
const std::uint32_t kTallyCategory = 10;
const std::uint32_t kHintStepId = 1;  // hint prompts and box voice-overs
const std::uint32_t kCountValues = 28;  // a long time counts up in about this many values
const std::uint32_t kNoticedBestTime = 9999;  // below this a best time was set before
// Counts above this are clamped, and reaching it awards the achievement.
const std::uint32_t kMaxTokens = 5;
const kafw::ExitReason::eExitReason kExitContinue = kafw::ExitReason::eExitReason2;
const kafw::ExitReason::eExitReason kExitBack = kafw::ExitReason::eExitReason0;



// Lines a British player does not hear.
char const* const kPraiseNotBritish[] = {"GVNA114", "GVNA115", "GVNA117"};
// For non-British locales FillPraise joins these with kPraiseNotBritish, and then shuffles the
// set. Each owned collectable takes the next line from it.
char const* const kPraise[] = {"GVNA116", "GVNA118", "GVNA119", "GVNA120", "GVNA121",
                               "GVNA122", "GVNA123", "GVNA124", "GVNA125"};

// Bounds are inclusive. Returns false when there is no animation or the current sequence lacks the
// named rect, so a tap there is ignored.
bool InRect(ka::TileAnimation const* animation, char const* name, ka::Vector2 const& point)
{
    std::uint32_t const hash = ka::HashString(name);
    if (animation == nullptr || !animation->HasRect(hash, -1, ka::AnimInfo::kCurrentSequence)) {
        return false;
    }
    ka::Rectangle const rect = animation->GetRect(hash, -1, ka::AnimInfo::kCurrentSequence);
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

// Holds frame 0 of sequence and keeps the animation's current flips.
void Hold(ka::TileAnimation* animation, char const* sequence)
{
    animation->Hold(ka::HashString(sequence), 0, animation->GetHFlip(), animation->GetVFlip());
}

// Null when the sound manager is not the game's, so callers check before loading or unloading
// sounds.
GameSoundManager* GameSounds()
{
    return dynamic_cast<GameSoundManager*>(ka::SoundManager::sm_pInstance);
}

bool IsBritish()
{
    return RAZ::CSystem().GetLocale() == "en-gb";
}

}  // namespace

TallyScreen::TallyScreen()
    : kafw::Menu(nullptr, "M9_TallyScreen"),
      m_pContinueButton(nullptr),
      m_pBackButton(nullptr),
      m_pHintButton(nullptr),
      m_pFont(nullptr),
      m_pTimeText(nullptr),
      m_pFlourish(nullptr),
      m_pCollectable(nullptr),
      m_pHighlight(nullptr),
      m_pTokens(),
      m_TallyLoopSound(true),
      m_uLevelIndex(0),
      m_bHasCollectable(false)
{
    ka::TileAnimation* const background = m_pBackground.get();
    auto makeButton = [this, background](char const* data, char const* point) {
        return new kafw::Button(m_animDataMap.GetAnimData(data), m_animEngine,
                                Steps::PointOf(background, point, kButtonDepth));
    };
    m_pContinueButton = makeButton("M9_TallyContinueBtn", "ContinueButton");
    m_pBackButton = makeButton("BackButton", "BackButton");
    m_pHintButton = makeButton("HintButton", "HintButton");

    if (ka::FontManager::Get() != nullptr) {
        m_pFont = ka::FontManager::Get()->GetFont("REVaviz", kFontSize);
    }
    m_pTimeText = new ka::TextSurface();
    if (GameSounds() != nullptr) {
        GameSounds()->LoadGrimboltSFX();
    }

    std::int32_t id = kContinueId;
    // Ids count up from kContinueId in this order, so the kBackId and kHintId cases in Activate
    // must be kContinueId plus one and plus two. Every neighbour slot of a button names that
    // button itself.
    for (kafw::Button* button : {m_pContinueButton, m_pBackButton, m_pHintButton}) {
        button->m_iId = id++;
        button->Enable();
        AddButton(button, button, button, button, button, button, button);
    }

    m_TimeTextProperties.m_Color = ka::Vector3(ka::Fixed(0), ka::Fixed(0), ka::Fixed(0));
    m_TimeTextProperties.m_Alpha = ka::Fixed(1);
    m_TimeTextProperties.m_uHorizontalAlignment = ka::TextProperties::eAlignHCentre;
    m_TimeTextProperties.m_uVerticalAlignment = ka::TextProperties::eAlignVCentre;
    m_TimeTextProperties.m_bShadow = false;
    ka::ScreenManager const* const screen = ka::ScreenManager::Get();
    // Without a screen manager the surface is sized 0 by 0.
    m_pTimeText->Initialise(screen != nullptr ? screen->GetDeviceWidth() : 0,
                            screen != nullptr ? screen->GetDeviceHeight() : 0, kTextRoom);
    // The surface spans the screen from the origin; DrawTimeText places the text at the
    // background's "Time" point.
    m_pTimeText->SetPosition(ka::Vector3(ka::Fixed(0), ka::Fixed(0), kTextDepth));
    m_animEngine.AddAnimation(m_pTimeText);

    auto makeAnimation = [this](char const* data, ka::Vector3 const& position, bool visible) {
        ka::TileAnimation* const animation = new ka::TileAnimation(m_animDataMap.GetAnimData(data));
        animation->SetAnchor(ka::HashString("Origin"));
        animation->SetPosition(position);
        animation->SetVisible(visible);
        m_animEngine.AddAnimation(animation);
        return animation;
    };
    m_pCollectable =
        makeAnimation("A1_Collectibles", Steps::PointOf(background, "Collectable", kCollectableDepth), true);
    // Stays hidden until a QueueCollectable step shows it for an owned collectable.
    m_pFlourish =
        makeAnimation("M9_TallyFlourish", Steps::PointOf(background, "Collectable", kFlourishDepth), false);
    for (int k = 0; k < kTokens; ++k) {
        std::string const point = "Token" + std::to_string(k + 1);
        m_pTokens[k] = makeAnimation("M9_TallyToken", Steps::PointOf(background, point.c_str(), kTokenDepth), true);
        // Tokens idle here until their "Flourish" step plays.
        Hold(m_pTokens[k], "Idle");
    }
    m_pHighlight = makeAnimation(
        "M9_Highlight", ka::Vector3(ka::Fixed(kHighlightX), ka::Fixed(kHighlightY), kHighlightDepth), false);

    FillPraise();

    // Without a game scene manager the value-initialised result is used: level 0 with no time,
    // tokens or flags, so only a zero time is tallied.
    Result result = Result();
    if (Steps::Manager() != nullptr) {
        result = Steps::Manager()->m_LevelResult;
    }
    m_uLevelIndex = result.levelIndex;
    bool const scareCard = result.flags[Result::kHasScareCard] != 0;
    m_bHasCollectable = scareCard || result.flags[Result::kHasSouvenir] != 0;
    // Level 0 shows only the time: tokens and the collectable are hidden, and the background holds
    // "OnlyTime".
    if (m_uLevelIndex == 0) {
        for (ka::TileAnimation* token : m_pTokens) {
            token->SetVisible(false);
        }
        if (background != nullptr) {
            Hold(background, "OnlyTime");
        }
        m_pCollectable->SetVisible(false);
    } else if (!m_bHasCollectable) {
        if (background != nullptr) {
            Hold(background, "NoCollectable");
        }
        m_pCollectable->SetVisible(false);
    }

    // Halves round up; 64 bits so that the largest time does not wrap.
    std::uint32_t const seconds = static_cast<std::uint32_t>((std::uint64_t(result.timeMs) + 500) / 1000);
    // For example, 61499 ms tallies as 61 s and 61500 ms as 62 s.
    QueueTime(seconds);
    if (result.tokens > 0) {
        QueueTokens(result.tokens);
    }
    if (m_bHasCollectable) {
        QueueCollectable(scareCard, result.flags[Result::kCollectableOwned] != 0);
    }
    // Appended after all the tallies, so the highlight disappears only once the last one has
    // finished.
    m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pHighlight, false, 0));
    // The tally steps are still queued at this point, so PlayHint skips its hint sound.
    PlayHint();
}

TallyScreen::~TallyScreen()
{
    // Stopped before the sequencer is emptied, because emptying drops the queued step that would
    // stop it.
    m_TallyLoopSound.Stop();
    if (m_pFont != nullptr && ka::FontManager::Get() != nullptr) {
        ka::FontManager::Get()->ReleaseFont(m_pFont);
    }
    // Emptied before the buttons and animations its steps point at are deleted.
    m_sequencer.Empty();
    if (GameSounds() != nullptr) {
        // Pairs with the load in the constructor.
        GameSounds()->UnloadGrimboltSFX();
    }
    delete m_pContinueButton;
    delete m_pBackButton;
    delete m_pHintButton;
    // Removed from the engine before deletion, so the engine holds no pointer to it.
    m_animEngine.RemoveAnimation(m_pTimeText);
    delete m_pTimeText;
    for (ka::TileAnimation* animation : {m_pFlourish, m_pCollectable, m_pHighlight}) {
        m_animEngine.RemoveAnimation(animation);
        delete animation;
    }
    for (ka::TileAnimation* token : m_pTokens) {
        m_animEngine.RemoveAnimation(token);
        delete token;
    }
}

void TallyScreen::FillPraise()
{
    if (!IsBritish()) {
        // Non-British locales get three more lines, twelve in all; British players draw from nine.
        for (char const* id : kPraiseNotBritish) {
            m_PraiseVoiceOvers.Add(id);
        }
    }
    for (char const* id : kPraise) {
        m_PraiseVoiceOvers.Add(id);
    }
    m_PraiseVoiceOvers.Shuffle();
}

std::uint32_t TallyScreen::CountStep(std::uint32_t seconds)
{
    // Whole numbers throughout: a 16.16 quotient wraps from 32768 seconds.
    std::uint32_t const step = seconds / kCountValues;
    // Below 28 seconds the quotient is 0, so the count rises by one second at a time. For example,
    // 100 seconds gives a step of 3.
    return step > 0 ? step : 1;
}

std::string TallyScreen::TimeText(std::uint32_t seconds)
{
    std::uint32_t const minutes = seconds / 60;
    std::uint32_t const rest = seconds % 60;
    // Minutes are left out below one minute: 45 gives ":45", and 125 gives "2:05".
    std::string text = minutes != 0 ? std::to_string(minutes) : std::string();
    text += rest < 10 ? ":0" : ":";
    text += std::to_string(rest);
    return text;
}

GameSaveGameData* TallyScreen::LevelRecord(std::size_t table, std::size_t& offset) const
{
    // The record keeps 28 levels; any other index has no entry.
    if (m_uLevelIndex >= static_cast<std::uint32_t>(Data::kLevelIds)) {
        return nullptr;
    }
    // Each level takes four bytes per table, so level 3 reads at table + 12. When null is
    // returned, offset is left as it was.
    offset = table + 4 * m_uLevelIndex;
    return Steps::Record();
}

void TallyScreen::QueueTime(std::uint32_t seconds)
{
    Steps::QueueWait(m_sequencer, 250);
    m_sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(m_pHighlight, ka::HashString("Time"), 0, 0));
    m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pHighlight, true, 0));

    m_TallyLoopSound.Load("SFX_TallyUpLoop");
    m_TallyLoopSound.SetLoop(true);
    // Starts the looping tally sound. The step appended after the last count value stops it.
    m_sequencer.AppendItem(new kafw::PlayMyMemorySoundSeqItem(0, &m_TallyLoopSound, kTallyCategory, true));

    typedef kafw::ClassFuncSeqItemWithParam<std::uint32_t> DrawStep;
    DrawStep::Thunk const draw = &kafw::ClassFuncWithParam<TallyScreen, std::uint32_t, &TallyScreen::DrawTimeText>;
    if (seconds > 0) {
        std::uint32_t const step = CountStep(seconds);
        // With 100 seconds and a step of 3 this queues 34 values, 0 to 99. The exact total is
        // drawn after the loop stops, so the last value shown is always seconds; 0 seconds queues
        // only that final draw.
        for (std::uint32_t value = 0; value < seconds; value += step) {
            m_sequencer.AppendItem(new DrawStep(draw, this, value, 0));
        }
    }
    m_sequencer.AppendItem(
        new kafw::ClassFuncSeqItem(&kafw::ClassFunc<ka::Sound, &ka::Sound::Stop>, &m_TallyLoopSound, 0));
    m_sequencer.AppendItem(new DrawStep(draw, this, seconds, 0));
    Steps::QueueEffect(m_sequencer, "SFX_TallyComplete", kTallyCategory);
    Steps::QueueWait(m_sequencer, 1000);

    // The record is written while queuing, so it changes even if the player leaves before the
    // count finishes.
    std::size_t offset = 0;
    GameSaveGameData* const record = LevelRecord(Data::kBestTime, offset);
    if (record == nullptr) {
        return;
    }
    std::uint32_t const best = record->U32(offset);
    // Only a strictly lower time is stored. The voice-over follows only when the old best was
    // below 9999: an old 120 and a new 95 announce it, while an old 9999 stores silently.
    if (seconds < best) {
        record->SetU32(offset, seconds);
        if (best < kNoticedBestTime) {
            Steps::QueueVoiceOver(m_sequencer, "GVNA317");
        }
    }
}

void TallyScreen::QueueTokens(std::uint32_t tokens)
{
    Steps::QueueWait(m_sequencer, 250);
    m_sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(m_pHighlight, ka::HashString("Token"), 0, 0));
    // The achievement is awarded when the steps are queued. The count is then clamped, so no more
    // than five token animations play.
    if (tokens >= kMaxTokens) {
        if (Steps::Manager() != nullptr) {
            Steps::Manager()->AwardAchievement(GameBadge::eGameAchievement8);
        }
        tokens = kMaxTokens;
    }
    for (std::uint32_t k = 0; k < tokens; ++k) {
        // The speed is set now, before the token's step runs.
        m_pTokens[k]->SetPlaybackSpeed(ka::Fixed(1.4));
        Steps::QueueEffect(m_sequencer, "SFX_CoinNumber", kTallyCategory);
        m_sequencer.AppendItem(
            new kafw::PlayAnimSequenceSeqItem(m_pTokens[k], ka::HashString("Flourish"), 0, true, 0));
        Steps::QueueWait(m_sequencer, 300);
    }

    std::size_t offset = 0;
    GameSaveGameData* const record = LevelRecord(Data::kMostTokens, offset);
    if (record == nullptr) {
        return;
    }
    std::uint32_t const best = record->U32(offset);
    // A stored value above 5 is always replaced. Otherwise only a higher count is kept: a stored 3
    // with 4 new tokens becomes 4.
    if (best > kMaxTokens || best < tokens) {
        record->SetU32(offset, tokens);
    }
}

void TallyScreen::QueueCollectable(bool scareCard, bool owned)
{
    Steps::QueueWait(m_sequencer, 250);
    m_sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(m_pHighlight, ka::HashString("Collectable"), 0, 0));
    m_pCollectable->SetVisible(true);
    // The locked look shows at once, as the collectable's first look.
    Hold(m_pCollectable, scareCard ? "ScareCardLocked" : "SouvenirLocked");
    // A collectable not yet owned gets a buzzer and two voice-overs, with no reveal.
    if (!owned) {
        Steps::QueueEffect(m_sequencer, "SFX_XBuzzer", kTallyCategory, true, 0);
        Steps::QueueVoiceOver(m_sequencer, "GVNA326");
        Steps::QueueVoiceOver(m_sequencer, "GVNA327");
        return;
    }
    Steps::QueueEffect(m_sequencer, "SFX_CollectibleAppears", kTallyCategory);
    m_sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(m_pFlourish, true, 0));
    m_sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(m_pFlourish, ka::HashString("Flourish"), 0, true, 0));
    m_sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(
        m_pCollectable, ka::HashString(scareCard ? "ScareCard" : "Souvenir"), 0, false, 0));
    // The next line from the shuffled praise set.
    Steps::QueueVoiceOver(m_sequencer, m_PraiseVoiceOvers.GetNext().c_str());
    Steps::QueueVoiceOver(m_sequencer, scareCard ? "GVNA325" : "GVNA324");
}

void TallyScreen::DrawTimeText(std::uint32_t seconds)
{
    ka::Vector3 const point = Steps::PointOf(m_pBackground.get(), "Time", kTextDepth);
    m_pTimeText->Clear();
    m_pTimeText->DrawText(TimeText(seconds), m_pFont, point.x, point.y, m_TimeTextProperties);
}

void TallyScreen::PlayHint()
{
    for (kafw::Button* button : {m_pContinueButton, m_pBackButton}) {
        std::string const state = button->GetState();
        button->SetState(state);
    }
    // Ends the hint steps and box voice-overs left by an earlier hint or tap, so repeated hints do
    // not stack.
    m_sequencer.TerminateItemID(kHintStepId, true);
    // The hint sound plays only when nothing else is queued, so it never sounds over the tally.
    if (m_sequencer.IsEmpty()) {
        Steps::QueueEffect(m_sequencer, Steps::kHintSound, Steps::kEffectCategory, false, kHintStepId);
    }
    Steps::QueueSetState(m_sequencer, m_pContinueButton, "Prompt", kHintStepId);
    Steps::QueueVoiceOver(m_sequencer, "GVNA328", kHintStepId);
    // The "Active" steps keep id 0, so ending the id-1 steps leaves them queued and each button
    // returns to "Active".
    Steps::QueueSetState(m_sequencer, m_pContinueButton, "Active", 0);
    Steps::QueueWait(m_sequencer, 250, kHintStepId);
    Steps::QueueSetState(m_sequencer, m_pBackButton, "Prompt", kHintStepId);
    Steps::QueueVoiceOver(m_sequencer, "GVNA329", kHintStepId);
    Steps::QueueSetState(m_sequencer, m_pBackButton, "Active", 0);
    m_sequencer.AppendItem(
        new kafw::ClassFuncSeqItem(&kafw::ClassFunc<kafw::Menu, &kafw::Menu::Deselect>, this, kHintStepId));
}

void TallyScreen::QueueBoxVoiceOver(char const* id)
{
    // Shares the hint's id, so a new tap cuts off the hint or the previous box voice-over.
    m_sequencer.TerminateItemID(kHintStepId, true);
    Steps::QueueVoiceOver(m_sequencer, id, kHintStepId);
}

bool TallyScreen::HandleInput()
{
    if (IsInputLocked()) {
        return false;
    }
    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
    if (touch != nullptr && touch->m_bPressed) {
        ka::Vector2 const point = touch->m_pressPosition;
        ka::TileAnimation const* const background = m_pBackground.get();
        if (InRect(background, "TimeBox", point)) {
            QueueBoxVoiceOver("GVNA316");
        } else if (InRect(background, "CoinBox", point) && m_uLevelIndex != 0) {
            QueueBoxVoiceOver("GVNA320A");
        } else if (InRect(background, "CollectableBox", point) && m_bHasCollectable) {
            QueueBoxVoiceOver("GVNA323");
        }
        // The box voice-over does not consume the touch, so the base menu still handles it and a
        // tapped button works.
        return kafw::Menu::HandleInput();
    }

    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    if ((triggered & Steps::kButtonHint) != 0u) {
        PlayHint();
        return kafw::Menu::HandleInput();
    }
    // Home and B both leave with reason 0 and differ only in their sound.
    if ((triggered & Steps::kButtonHome) != 0u) {
        Leave(Steps::kHomeSound, kExitBack);
        return true;
    }
    if ((triggered & Steps::kButtonB) != 0u) {
        Leave(Steps::kBackSound, kExitBack);
        return true;
    }
    // Pad and shoulder presses click and are consumed, so the base menu never moves the selection.
    if ((triggered & Steps::kPadAndShoulders) != 0u) {
        Steps::PlayNow(Steps::kClickSound, Steps::kEffectCategory);
        return true;
    }
    return kafw::Menu::HandleInput();
}

void TallyScreen::Leave(char const* effect, kafw::ExitReason::eExitReason reason)
{
    LockInput();
    // Stopped directly because the empty below drops the queued stop step.
    m_TallyLoopSound.Stop();
    m_sequencer.Empty();
    Steps::QueueEffect(m_sequencer, effect, Steps::kEffectCategory);
    Steps::QueueSceneEnd(m_sequencer, reason);
}

void TallyScreen::Activate()
{
    kafw::Menu::Activate();
    // The hint case unlocks input again because the screen stays open; the leaving cases stay
    // locked until the scene ends.
    LockInput();
    switch (GetSelectedId()) {
    case kContinueId: Leave(Steps::kSelectSound, kExitContinue); break;
    case kBackId: Leave(Steps::kSelectSound, kExitBack); break;
    case kHintId:
        PlayHint();
        UnlockInput();
        break;
    default: break;
    }
}

}  // namespace game
