/*
 * Shows queued badge and level-up notices as a window with its own animation engine holding a card
 * and two captions. Each notice is a run of sequencer items: show the caption, play a jingle,
 * optionally hold a badge frame, play the card's "Badge" sequence, then hide the caption.
 * m_uCardsWaiting counts queued notices whose card has not started yet. A notice is over only when
 * that count is zero and the card has ended. Update advances the sequencer, then the engine, and
 * then pins both captions to the card's "BadgeText" point.
 */
#include "game/shell/GameRewardPopUp.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/Graphics2DUtils.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/FrameworkSoundType.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/PlayAnimSequenceSeqItem.h"
#include "framework/app/PlayStreamingSoundSeqItem.h"
#include "framework/app/SetTileAnimVisibleSeqItem.h"

#include <GLES/gl.h>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// The hashes are computed once, during static initialization.
const std::uint32_t kBadgeSequence = ka::HashString("Badge");
const std::uint32_t kAchievedSequence = ka::HashString("Achieved");
const std::uint32_t kOrigin = ka::HashString("Origin");
const std::uint32_t kBadgeText = ka::HashString("BadgeText");
const std::uint32_t kJinglePriority = 50;

// Plays the card's "Badge" sequence and tells the pop-up when it starts. A
// card without that sequence (its file missing) ends at once, as every
// waiting animation step does, instead of holding up every later notice.
class CardSeqItem : public kafw::PlayAnimSequenceSeqItem {
public:
    CardSeqItem(GameRewardPopUp* popUp, ka::TileAnimation* card)
        : PlayAnimSequenceSeqItem(card, kBadgeSequence, 0, false, 0), m_pPopUp(popUp)
    {
    }
    void Initialize() override
    {
        PlayAnimSequenceSeqItem::Initialize();
        // Counted after the base start, so the pop-up's waiting count drops only once the card
        // sequence has actually begun.
        m_pPopUp->OnCardStarted();
    }

private:
    GameRewardPopUp* m_pPopUp;
};

ka::TileAnimation* MakeAnimation(ka::TileAnimData* data, ka::AnimationEngine& engine)
{
    ka::TileAnimation* const anim = new ka::TileAnimation(data);
    engine.AddAnimation(anim);
    return anim;
}

}  // namespace

GameRewardPopUp::GameRewardPopUp()
    : m_pCardData(new ka::TileAnimData("RewardPopUp", false, false)),
      m_pCard(MakeAnimation(m_pCardData, m_Engine)),
      m_pBadgeCaptionData(new ka::TileAnimData("RewardPopUpText", false, false)),
      m_pBadgeCaption(MakeAnimation(m_pBadgeCaptionData, m_Engine)),
      m_pLevelCaptionData(new ka::TileAnimData("LevelUpText", false, false)),
      m_pLevelCaption(MakeAnimation(m_pLevelCaptionData, m_Engine)),
      m_bShowing(false),
      m_uCardsWaiting(0)
{
    // Without a screen manager, no screen is set.
    if (ka::ScreenManager::Get() != nullptr) {
        SetScreen(ka::ScreenManager::Get());
    }
    // Holding frame 0 of "Badge" sets the current sequence that the point lookup below reads from.
    m_pCard->Hold(kBadgeSequence, 0, false, false);
    m_pCard->SetAnchor(kOrigin);
    m_pCard->SetPosition(Fixed(0), Fixed(0));
    m_pCard->SetDepth(Fixed(1));

    ka::Vector3 const text = m_pCard->GetPoint(kBadgeText, -1, ka::AnimInfo::kCurrentSequence);
    for (ka::TileAnimation* caption : {m_pBadgeCaption, m_pLevelCaption}) {
        caption->Hold(kAchievedSequence, 0, false, false);
        caption->SetAnchor(kOrigin);
        caption->SetPosition(text.x, text.y);
        caption->SetDepth(Fixed(0));
        caption->SetVisible(false);
    }
    // Starts with an empty queue, so the pop-up shows nothing until a notice is queued.
    m_Sequencer.Empty();
}

GameRewardPopUp::~GameRewardPopUp()
{
    // Queued items hold raw pointers to the card and captions, so they go before the animations
    // are deleted.
    m_Sequencer.Empty();
    for (ka::TileAnimation* anim : {m_pCard, m_pBadgeCaption, m_pLevelCaption}) {
        m_Engine.RemoveAnimation(anim);
        delete anim;
    }
    delete m_pCardData;
    delete m_pBadgeCaptionData;
    delete m_pLevelCaptionData;
}

void GameRewardPopUp::QueueNotice(ka::TileAnimation* caption, char const* jingle, std::int32_t badge)
{
    m_Sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(caption, true, 0));
    m_Sequencer.AppendItem(
        new kafw::PlayStreamingSoundSeqItem(jingle, kafw::FrameworkSoundType::Ambient, 0, true, kJinglePriority));
    // A negative badge, as used for level-up, keeps the caption as it is; otherwise the caption is
    // held at position `badge` of its "Achieved" sequence.
    if (badge >= 0) {
        m_Sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(caption, kAchievedSequence, badge, 0));
    }
    m_Sequencer.AppendItem(new CardSeqItem(this, m_pCard));
    m_Sequencer.AppendItem(new kafw::SetTileAnimVisibleSeqItem(caption, false, 0));
    // Counted at queue time, so a notice stays showing until its own card starts and ends, even
    // while earlier notices are still playing.
    ++m_uCardsWaiting;
    m_bShowing = true;
}

void GameRewardPopUp::ShowBadge(std::uint8_t badge)
{
    QueueNotice(m_pBadgeCaption, "h_OROM_BadgeSfx_6", badge);
}

void GameRewardPopUp::ShowLevelUp()
{
    QueueNotice(m_pLevelCaption, "h_OROM_Level_Up_6", -1);
}

void GameRewardPopUp::OnCardStarted()
{
    // Guards the unsigned count against dropping below zero.
    if (m_uCardsWaiting > 0) {
        --m_uCardsWaiting;
    }
}

bool GameRewardPopUp::IsCardDone() const
{
    // A card without the "Badge" sequence counts as ended, so a missing file never blocks the
    // pop-up.
    return m_uCardsWaiting == 0 && (m_pCard->IsAnimEnded() || !m_pCard->HasSequence(kBadgeSequence));
}

bool GameRewardPopUp::IsNotificationShowing() const
{
    return m_bShowing && !IsCardDone();
}

void GameRewardPopUp::Update(std::uint32_t ms)
{
    m_Sequencer.Update(ms);
    m_Engine.Update(ms);
    // The card's animation can move its text point, so the captions are re-placed after every
    // engine update.
    ka::Vector3 const text = m_pCard->GetPoint(kBadgeText, -1, ka::AnimInfo::kCurrentSequence);
    for (ka::TileAnimation* caption : {m_pBadgeCaption, m_pLevelCaption}) {
        caption->SetPosition(text.x, text.y);
        caption->SetDepth(Fixed(0));
    }
    if (IsCardDone()) {
        // Clears the showing flag once the last card has finished.
        m_bShowing = false;
    }
}

void GameRewardPopUp::Draw()
{
    ka::ApplyOrthographicProjection(static_cast<ka::Window const*>(this), Fixed(0), Fixed(-1000));
    glMatrixMode(GL_MODELVIEW);
    // The engine draws from an identity modelview, and the push and pop keep that from changing
    // the matrix used by other drawing.
    glPushMatrix();
    glLoadIdentity();
    m_Engine.Draw();
    glPopMatrix();
}

}  // namespace game
