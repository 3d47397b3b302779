/*
 * Runs the frat room: a shelf of souvenirs, a gift box holding found souvenirs not yet placed, and
 * an album button that opens a scare-card pop-up with arrows. The constructor reads the save
 * record, or the unlock-all setting, into the owned card numbers and splits souvenirs between the
 * shelf and the gift list. Open queues greetings and news, the sparkle timer keeps prompting the
 * album button, and HandleInput switches on m_bPopUpOpen between room taps and album taps. Unpack
 * and the pop-up's back button lock input and queue an UnlockInput step last, so input returns
 * only after their steps have run.
 */
#include "game/menus/FratRoom.h"

#include "game/menus/DeleteAnimation.h"
#include "game/menus/FrontEndHelpers.h"
#include "game/menus/ScreenQueue.h"
#include "game/menus/ScreenRecord.h"
#include "game/menus/ScreenSteps.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameTables.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "framework/app/Button.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItem.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayMemorySoundSeqItem.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/SetButtonStateSeqItem.h"
#include "framework/app/WaitSeqItem.h"

#include <algorithm>

namespace game {

namespace {

using screen::HoldFirstFrame;
using screen::PlayByName;
using screen::PointOf;
using screen::RecordFlag;

typedef ka::FixedPoint<long, 16u> Fixed;
typedef GameSaveGameData Record;

using screen::kBackSound;
using screen::kButtonB;
using screen::kButtonHint;
using screen::kButtonHome;
using screen::kClickSound;
using screen::kHomeSound;
using screen::kSelectSound;

const std::uint32_t kVoiceCategory = 1;
const std::uint32_t kGiftCategory = 6;
const std::uint32_t kKeyCategory = 8;
const std::uint32_t kEffectCategory = 10;
const std::uint32_t kVolume = 100;
const std::uint32_t kPriority = 100;
const std::uint32_t kStepId = 0;
const std::uint32_t kCardVoiceStepId = 5;

const std::int32_t kNumCards = 12;
const std::uint32_t kNumFoundSouvenirs = 12;
// The trophy takes index 12, right after the found souvenirs 0 to 11.
const std::uint32_t kTrophy = 12;
const std::size_t kFullShelf = 12;
// Scenes 13 to 36 inclusive, 24 in all, must be completed for the trophy.
const int kFirstLevelScene = 13;
const int kLastLevelScene = 36;

const std::uint32_t kNewCardPromptMs = 750;
const std::uint32_t kTimerPromptMs = 650;
const std::uint32_t kAlbumCloseMs = 250;
const Fixed kTimerPeriod(6.5);

const Fixed kAlbumButtonDepth(500);
const Fixed kPopUpDepth(100);
const Fixed kSouvenirDepth(200);

char const kUnlockAll[] = "Unlock All Unlockables";
char const kNextCardSound[] = "SFX_NextCard";
char const kPresentSound[] = "SFX_PresentOpen";
char const kCelebrationSound[] = "SFX_Celebration";
char const kGiftBoxVoice[] = "GVNA355";
char const kMoreGiftsVoice[] = "GVNA356";

// Souvenirs 9 and 11 are large and get the large sparkle.
char const* SparkleSequence(std::uint32_t index)
{
    return index == 9 || index == 11 ? "IdleLg" : "Idle";
}

// Card 3 gives the sequence name "Card3".
std::string CardSequence(std::int32_t card)
{
    return "Card" + std::to_string(card);
}

// Reads only the record flags, never the unlock-all setting: true only when all 12 found flags are
// set.
bool AllCardsInRecord()
{
    for (std::int32_t card = 1; card <= kNumCards; ++card) {
        if (!RecordFlag(Record::kScareCardFound + card - 1)) {
            return false;
        }
    }
    return true;
}

bool AllLevelsCompleted()
{
    // With no save game loaded no level counts as completed.
    GameSaveGame const* const save = GameSaveGame::s_pSaveGame;
    if (save == nullptr) {
        return false;
    }
    for (int id = kFirstLevelScene; id <= kLastLevelScene; ++id) {
        if (!save->GetData_SceneCompleted(id)) {
            return false;
        }
    }
    return true;
}

}  // namespace

FratRoom::FratRoom()
    : kafw::Menu(nullptr, "M6_Background"),
      m_pScareCardButton(nullptr),
      m_pBackButton(nullptr),
      m_pLeftArrow(nullptr),
      m_pRightArrow(nullptr),
      m_pPopUp(nullptr),
      m_pPopUpBack(nullptr),
      m_pScareCards(nullptr),
      m_pGiftBox(nullptr),
      m_pSparkle(nullptr),
      m_iCardPage(0),
      m_bPopUpOpen(false),
      m_SparkleTimer(kTimerPeriod, true, &ka::TimerCallback<FratRoom, &FratRoom::OnSparkleTimer>, this, 1, true),
      m_bLeaving(false)
{
    ka::TileAnimation* const background = m_pBackground.get();
    // Wide screens hold the first frame of Idle_Tov, others of Idle.
    HoldFirstFrame(background, screen::IsWideScreen() ? "Idle_Tov" : "Idle");

    ka::Vector3 albumPoint = PointOf(background, "ScareCard", Fixed(0));
    m_pScareCardButton = new kafw::Button(m_animDataMap.GetAnimData("M6_ScareCardButton"), m_animEngine, albumPoint);
    // The point is taken at depth 0, then the button is raised to depth 500.
    m_pScareCardButton->SetDepth(kAlbumButtonDepth);
    m_pScareCardButton->m_iId = kAlbumButtonId;
    m_pScareCardButton->Enable();

    // Every part of the pop-up starts hidden; OpenScareCardPopup shows them and
    // CloseScareCardPopup hides them again.
    m_pPopUp = MakeAnimation("M6_PopUp", "Origin", 100, false);
    m_pLeftArrow = MakeAnimation("M6_LeftArrowButton", "LeftArrow", 0, false);
    HoldFirstFrame(m_pLeftArrow, "Active");
    m_pRightArrow = MakeAnimation("M6_RightArrowButton", "RightArrow", 0, false);
    HoldFirstFrame(m_pRightArrow, "Active");
    m_pPopUpBack = screen::NewAnchoredAnimation(m_animDataMap, "M6_PopUpBackButton");
    // Positioned from the pop-up's own Back point, so m_pPopUp has to exist before this line.
    m_pPopUpBack->SetPosition(PointOf(m_pPopUp, "Back", Fixed(0)));
    m_pPopUpBack->SetVisible(false);
    m_animEngine.AddAnimation(m_pPopUpBack);
    m_pScareCards = MakeAnimation("A1_ScareCards", "Origin", 0, false);
    // Holds Card1 until ShowCard picks the first owned card.
    HoldFirstFrame(m_pScareCards, "Card1");
    m_pSparkle = screen::NewAnchoredAnimation(m_animDataMap, "M6_Sparkle");
    m_pSparkle->SetVisible(false);
    HoldFirstFrame(m_pSparkle, "Idle");
    m_animEngine.AddAnimation(m_pSparkle);

    m_pBackButton = new kafw::Button(m_animDataMap.GetAnimData("BackButton"), m_animEngine,
                                     PointOf(background, "Back", Fixed(0)));
    m_pBackButton->m_iId = kBackButtonId;
    m_pBackButton->Enable();

    kafw::Button* const album = m_pScareCardButton;
    // Every neighbour passed for both buttons is the album button.
    AddButton(album, album, album, album, album, album, album);
    AddButton(m_pBackButton, album, album, album, album, album, album);

    // Room for the 12 found souvenirs plus the trophy.
    m_Shelf.reserve(kNumFoundSouvenirs + 1);
    bool const unlockAll = screen::SettingOn(kUnlockAll);
    // Owned cards hold card numbers, not indices, in ascending order; with unlock-all they are 1
    // to 12.
    for (std::int32_t card = 1; card <= kNumCards; ++card) {
        if (unlockAll || RecordFlag(Record::kScareCardFound + card - 1)) {
            m_OwnedCards.push_back(card);
        }
    }
    for (std::uint32_t i = 0; i < kNumFoundSouvenirs; ++i) {
        if (unlockAll || RecordFlag(Record::kSouvenirFound + i)) {
            // The placed flag decides shelf or gift box, so a found but unplaced souvenir waits in
            // the box until unpacked.
            makeSouvenir(i, RecordFlag(Record::kSouvenirPlaced + i));
        }
    }
    if (unlockAll || AllLevelsCompleted()) {
        // The trophy goes straight onto the shelf.
        makeSouvenir(kTrophy, true);
    }

    // The gift box exists only while a gift is waiting; otherwise m_pGiftBox stays null, which
    // HandleInput checks and DeleteAnimation ignores.
    if (!m_GiftSouvenirs.empty()) {
        m_pGiftBox = new ka::TileAnimation(m_animDataMap.GetAnimData("M6_GiftBox"));
        m_pGiftBox->SetAnchorEnabled(true);
        m_pGiftBox->SetAnchor(ka::HashString("Origin"));
        m_pGiftBox->SetPosition(PointOf(background, "GiftBox", Fixed(0)));
        HoldFirstFrame(m_pGiftBox, "Highlight");
        m_animEngine.AddAnimation(m_pGiftBox);
    }
    if (!m_OwnedCards.empty()) {
        ShowCard();
    }
}

FratRoom::~FratRoom()
{
    // Queued steps point at the animations and buttons.
    m_sequencer.Empty();
    ka::AnimationEngine* const engine = &m_animEngine;
    DeleteAnimation(engine, m_pGiftBox);
    DeleteAnimation(engine, m_pPopUp);
    DeleteAnimation(engine, m_pPopUpBack);
    DeleteAnimation(engine, m_pScareCards);
    DeleteAnimation(engine, m_pSparkle);
    DeleteAnimation(engine, m_pLeftArrow);
    DeleteAnimation(engine, m_pRightArrow);
    delete m_pScareCardButton;
    delete m_pBackButton;
    DeleteSouvenirs(m_Shelf);
    DeleteSouvenirs(m_GiftSouvenirs);
}

void FratRoom::DeleteSouvenirs(std::vector<Souvenir*>& souvenirs)
{
    for (Souvenir* const souvenir : souvenirs) {
        DeleteAnimation(&m_animEngine, souvenir->m_pAnim);
        delete souvenir;
    }
    // Clearing leaves no pointers to deleted souvenirs in the vector.
    souvenirs.clear();
}

ka::TileAnimation* FratRoom::MakeAnimation(char const* data, char const* point, std::int32_t depth, bool visible)
{
    ka::TileAnimation* const animation = screen::NewAnchoredAnimation(m_animDataMap, data);
    // The depth argument becomes the z of the background's layout point.
    animation->SetPosition(PointOf(m_pBackground.get(), point, Fixed(depth)));
    animation->SetVisible(visible);
    m_animEngine.AddAnimation(animation);
    return animation;
}

FratRoom::Souvenir* FratRoom::makeSouvenir(std::uint32_t index, bool onShelf)
{
    Souvenir* const souvenir = new Souvenir;
    souvenir->m_uIndex = index;
    // The name is also the background point where the souvenir stands, and the voice-over is
    // dialogue entry kFirstSouvenir plus the index.
    souvenir->m_Name = SouvenirNames[index];
    souvenir->m_VoiceOver = m_Dialogue.m_Entries[M6Dialogue::kFirstSouvenir + index];
    souvenir->m_pAnim = screen::NewAnchoredAnimation(m_animDataMap, "Souvenirs");
    souvenir->m_pAnim->SetPosition(PointOf(m_pBackground.get(), souvenir->m_Name.c_str(), kSouvenirDepth));
    // Every souvenir shares one animation and holds frame index of Idle: souvenir 4 shows frame 4.
    souvenir->m_pAnim->Hold(ka::HashString("Idle"), static_cast<std::int32_t>(index), false, false);
    m_animEngine.AddAnimation(souvenir->m_pAnim);
    if (onShelf) {
        m_Shelf.push_back(souvenir);
    } else {
        // Gifts stay hidden until Unpack reveals them.
        souvenir->m_pAnim->SetVisible(false);
        m_GiftSouvenirs.push_back(souvenir);
    }
    return souvenir;
}

void FratRoom::Update(std::uint32_t ms)
{
    kafw::Menu::Update(ms);
    // The sparkle timer runs on the same elapsed time as the menu.
    m_SparkleTimer.Update(ms);
}

void FratRoom::Open()
{
    // Function-local static: dialogue entries 0 and 1 play only on the first opening after program
    // start.
    static bool s_bThisPowerOn = false;

    kafw::Menu::Open();
    if (GameSaveGame::s_pSaveGame != nullptr) {
        GameSaveGame::s_pSaveGame->GetData_AllSouvenirsCollected();
    }
    bool const giftWaiting = !m_GiftSouvenirs.empty();
    bool const newCard = RecordFlag(Record::kFratRoomNews);
    bool const albumComplete = AllCardsInRecord();

    if (!s_bThisPowerOn) {
        s_bThisPowerOn = true;
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[0], kVoiceCategory, kStepId, false, kVolume));
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[1], kVoiceCategory, kStepId, false, kVolume));
    }
    if (giftWaiting) {
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[2], kVoiceCategory, kStepId, false, kVolume));
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(kGiftBoxVoice, kVoiceCategory, kStepId, false, kVolume));
    }
    if (newCard) {
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[3], kVoiceCategory, kStepId, false, kVolume));
        m_sequencer.AppendItem(new kafw::SetButtonStateSeqItem(m_pScareCardButton, "Prompt", kStepId));
        m_sequencer.AppendItem(new kafw::WaitSeqItem(kNewCardPromptMs, kStepId));
        m_sequencer.AppendItem(new kafw::SetButtonStateSeqItem(m_pScareCardButton, "Active", kStepId));
        // The news byte is cleared as soon as the steps are queued, not when they play.
        screen::SetRecordByte(Record::kFratRoomNews, 0);
    }
    // Checked on every opening, so the completed-album line and celebration repeat on each visit
    // once all 12 flags are set.
    if (albumComplete) {
        m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[5], kVoiceCategory, kStepId, false, kVolume));
        m_sequencer.AppendItem(
            new kafw::PlayMemorySoundSeqItem(kCelebrationSound, kEffectCategory, kStepId, false, kPriority));
    }
}

void FratRoom::OnSparkleTimer(std::uint32_t)
{
    // With no owned cards the album cannot open, so it is not prompted.
    if (m_OwnedCards.empty()) {
        return;
    }
    typedef kafw::ClassFuncSeqItemWithParam<kafw::Button*> PromptStep;
    PromptStep::Thunk const prompt = &kafw::ClassFuncWithParam<kafw::Menu, kafw::Button*, &kafw::Menu::Prompt>;
    kafw::Menu* const menu = this;
    // Prompt, wait 650 ms, prompt again; the steps are appended behind whatever is already queued.
    m_sequencer.AppendItem(new PromptStep(prompt, menu, m_pScareCardButton, kStepId));
    m_sequencer.AppendItem(new kafw::WaitSeqItem(kTimerPromptMs, kStepId));
    m_sequencer.AppendItem(new PromptStep(prompt, menu, m_pScareCardButton, kStepId));
}

bool FratRoom::HandleInput()
{
    if (IsInputLocked()) {
        return false;
    }
    std::uint32_t const triggered = kafw::PlayerInput::TriggeredButtons();
    // The sound prefers B over hint over home. The queue is emptied and the sound queued before
    // the base menu handles the key.
    if ((triggered & (kButtonB | kButtonHint)) != 0u || (triggered & kButtonHome) != 0u) {
        char const* sound = kHomeSound;
        if ((triggered & kButtonB) != 0u) {
            sound = kBackSound;
        } else if ((triggered & kButtonHint) != 0u) {
            sound = kClickSound;
        }
        m_sequencer.Empty();
        m_sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(sound, kKeyCategory, kStepId, true, kPriority));
        return kafw::Menu::HandleInput();
    }

    ka::Screen::MultiTouchState const* const touch = kafw::PlayerInput::FirstTouch(GetScreen());
    if (touch != nullptr && touch->m_bPressed) {
        ka::Vector2 const point = touch->m_pressPosition;
        if (!m_bPopUpOpen) {
            // Room taps are tried in order: back button, visible gift box, album button, shelf
            // souvenirs, else a click.
            if (m_pBackButton->HitTest(point, true, true)) {
                m_sequencer.Empty();
                PlayByName(kBackSound, kEffectCategory);
                m_pBackButton->SetState("Trigger");
                Back();
                return true;
            }
            if (m_pGiftBox != nullptr && m_pGiftBox->IsVisible() && m_pGiftBox->HitTest(point)) {
                Unpack();
                return true;
            }
            if (m_pScareCardButton->HitTest(point, true, true)) {
                OpenScareCardPopup();
                return true;
            }
            for (Souvenir* const souvenir : m_Shelf) {
                if (souvenir->m_pAnim->HitTest(point)) {
                    // A souvenir's voice-over is queued only when the queue is idle, so repeated
                    // taps do not pile up.
                    if (m_sequencer.IsEmpty()) {
                        PlayByName(kSelectSound, kEffectCategory);
                        m_sequencer.AppendItem(new kafw::PlayStreamingSoundSeqItem(
                            souvenir->m_VoiceOver.c_str(), kVoiceCategory, kStepId, false, kPriority));
                    }
                    return true;
                }
            }
            PlayByName(kClickSound, kKeyCategory);
            return true;
        }

        if (m_pPopUpBack->HitTest(point)) {
            if (ka::SoundManager::sm_pInstance != nullptr) {
                // Stops the card voice, locks input, then closes the pop-up 250 ms later and
                // finally unlocks input through the queue.
                ka::SoundManager::sm_pInstance->Stop(kVoiceCategory);
            }
            LockInput();
            m_sequencer.Empty();
            m_sequencer.AppendItem(
                new kafw::HoldAnimSequenceSeqItem(m_pPopUpBack, ka::HashString("Select"), 0, kStepId));
            m_sequencer.AppendItem(new kafw::WaitSeqItem(kAlbumCloseMs, kStepId));
            m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(
                &kafw::ClassFunc<FratRoom, &FratRoom::CloseScareCardPopup>, this, kStepId));
            m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(
                &kafw::ClassFunc<kafw::Menu, &kafw::Menu::UnlockInput>, static_cast<kafw::Menu*>(this), kStepId));
            PlayByName(kSelectSound, kKeyCategory);
            return true;
        }
        if (m_pLeftArrow->HitTest(point)) {
            TurnCard(m_pLeftArrow, -1);
        } else if (m_pRightArrow->HitTest(point)) {
            TurnCard(m_pRightArrow, 1);
        }
        // Runs on every press in the pop-up, whether or not an arrow was hit.
        ShowCard();
        return true;
    }
    // On release both arrows go back to Active after a Trigger.
    if (touch != nullptr && touch->IsTouchReleased()) {
        m_pLeftArrow->Play(ka::HashString("Active"), 0);
        m_pRightArrow->Play(ka::HashString("Active"), 0);
    }
    return kafw::Menu::HandleInput();
}

void FratRoom::TurnCard(ka::TileAnimation* arrow, std::int32_t step)
{
    arrow->Play(ka::HashString("Trigger"), 0);
    std::int32_t const count = static_cast<std::int32_t>(m_OwnedCards.size());
    m_iCardPage += step;
    // Wraps both ways: with 3 cards, page 0 minus 1 becomes 2, and page 2 plus 1 becomes 0.
    if (m_iCardPage < 0) {
        m_iCardPage = count - 1;
    } else if (m_iCardPage >= count) {
        m_iCardPage = 0;
    }
    PlayByName(kNextCardSound, kEffectCategory);
    // Ends any queued or playing card voice, tagged with kCardVoiceStepId, before queuing the new
    // card's voice.
    m_sequencer.TerminateItemID(kCardVoiceStepId, true);
    QueueCardVoice();
}

void FratRoom::ShowCard()
{
    if (m_OwnedCards.empty()) {
        return;
    }
    // m_iCardPage must index m_OwnedCards; TurnCard keeps it in range.
    m_pScareCards->Hold(ka::HashString(CardSequence(m_OwnedCards[m_iCardPage]).c_str()), 0, false, false);
}

void FratRoom::QueueCardVoice()
{
    // Card 7 speaks entry kCardBase plus 7. The step is tagged so TurnCard can end it; callers
    // reach this only with at least one owned card.
    std::string const& voice = m_Dialogue.m_Entries[M6Dialogue::kCardBase + m_OwnedCards[m_iCardPage]];
    m_sequencer.AppendItem(
        new kafw::PlayStreamingSoundSeqItem(voice.c_str(), kVoiceCategory, kCardVoiceStepId, false, kPriority));
}

void FratRoom::Unpack()
{
    LockInput();
    // Takes the last gift in the list, so souvenirs come out from the highest found index down.
    Souvenir* const souvenir = m_GiftSouvenirs.back();
    m_GiftSouvenirs.pop_back();
    m_Shelf.push_back(souvenir);
    // The placed byte is written at once, so the next visit builds this souvenir on the shelf.
    screen::SetRecordByte(Record::kSouvenirPlaced + souvenir->m_uIndex, 1);
    ka::Vector3 position = souvenir->m_pAnim->GetPosition();
    // The sparkle uses the souvenir's x and y at depth 0.
    position.z = Fixed(0);
    m_pSparkle->SetPosition(position);

    typedef kafw::ClassFuncSeqItemWithParam<bool> VisibleStep;
    VisibleStep::Thunk const setVisible = &kafw::ClassFuncWithParam<ka::Animation, bool, &ka::Animation::SetVisible>;
    ka::Animation* const souvenirAnim = souvenir->m_pAnim;
    ka::Animation* const sparkle = m_pSparkle;
    ka::Animation* const giftBox = m_pGiftBox;
    m_sequencer.AppendItem(new kafw::PlayMemorySoundSeqItem(kPresentSound, kEffectCategory, kStepId, true, kPriority));
    m_sequencer.AppendItem(
        new kafw::PlayAnimSequenceSeqItem(m_pGiftBox, ka::HashString("SouvenirCollect"), 0, false, kStepId));
    m_sequencer.AppendItem(new VisibleStep(setVisible, souvenirAnim, true, kStepId));
    m_sequencer.AppendItem(new VisibleStep(setVisible, sparkle, true, kStepId));
    m_sequencer.AppendItem(new kafw::PlayAnimSequenceSeqItem(
        m_pSparkle, ka::HashString(SparkleSequence(souvenir->m_uIndex)), 0, false, kStepId));
    m_sequencer.AppendItem(new VisibleStep(setVisible, sparkle, false, kStepId));
    // After the last gift the box hides, and a shelf of exactly 12 adds entry 4 and the
    // celebration; otherwise the more-gifts voice plays and the box highlights again.
    if (m_GiftSouvenirs.empty()) {
        m_sequencer.AppendItem(new VisibleStep(setVisible, giftBox, false, kStepId));
        if (m_Shelf.size() == kFullShelf) {
            m_sequencer.AppendItem(
                new kafw::PlaySoundSeqItem(m_Dialogue.m_Entries[4], kVoiceCategory, kStepId, false, kVolume));
            m_sequencer.AppendItem(
                new kafw::PlayMemorySoundSeqItem(kCelebrationSound, kEffectCategory, kStepId, false, kPriority));
        }
    } else {
        m_sequencer.AppendItem(
            new kafw::PlayStreamingSoundSeqItem(kMoreGiftsVoice, kVoiceCategory, kStepId, true, kPriority));
        m_sequencer.AppendItem(
            new kafw::PlayAnimSequenceSeqItem(m_pGiftBox, ka::HashString("Highlight"), 0, false, kStepId));
    }
    // Input unlocks only after every step above has run.
    m_sequencer.AppendItem(new kafw::ClassFuncSeqItem(&kafw::ClassFunc<kafw::Menu, &kafw::Menu::UnlockInput>,
                                                      static_cast<kafw::Menu*>(this), kStepId));
    PlayByName(kSelectSound, kGiftCategory);
}

void FratRoom::OpenScareCardPopup()
{
    if (m_OwnedCards.empty()) {
        return;
    }
    // Queued prompts and the effect and voice categories are cut before the album opens.
    m_sequencer.Empty();
    if (ka::SoundManager::sm_pInstance != nullptr) {
        ka::SoundManager::sm_pInstance->Stop(kEffectCategory);
        ka::SoundManager::sm_pInstance->Stop(kVoiceCategory);
    }
    PlayByName(kSelectSound, kEffectCategory);
    HoldFirstFrame(m_pPopUpBack, "Active");
    for (ka::TileAnimation* const part : {m_pLeftArrow, m_pRightArrow, m_pPopUp, m_pPopUpBack, m_pScareCards}) {
        part->SetVisible(true);
    }
    m_bPopUpOpen = true;
    // m_iCardPage is kept between openings, so the album reopens on the last card shown.
    QueueCardVoice();
}

void FratRoom::CloseScareCardPopup()
{
    // Does not stop sounds; the pop-up back path stops the voice itself.
    for (ka::TileAnimation* const part : {m_pLeftArrow, m_pRightArrow, m_pPopUp, m_pPopUpBack, m_pScareCards}) {
        part->SetVisible(false);
    }
    m_bPopUpOpen = false;
}

void FratRoom::Back()
{
    // While the album is open, Back only closes it.
    if (m_bPopUpOpen) {
        CloseScareCardPopup();
        return;
    }
    // m_bLeaving makes sure the base Back runs only once.
    if (m_bLeaving) {
        return;
    }
    m_bLeaving = true;
    kafw::Menu::Back();
}

void FratRoom::Activate()
{
    kafw::Menu::Activate();
    // Whatever was queued is dropped for the select sound.
    m_sequencer.Empty();
    m_sequencer.AppendItem(new kafw::PlaySoundSeqItem(kSelectSound, kKeyCategory, kStepId, true, kVolume));
}

}  // namespace game
