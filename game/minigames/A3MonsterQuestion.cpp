/*
 * A question tile of the deduction board: it binds to the first property it accepts, finds that
 * property's voice lines in the scene's dialogue and queues question and answer lines on its
 * sequencers. Each Update runs the fade sequencer, then the response sequencer, then UpdateItem.
 * Normal answers queue on m_Sequencer behind the question read, redundant answers go on
 * m_ResponseSequencer, and IsSequencerEmpty checks both. Every fade ends by setting alpha to
 * exactly 1 or 0.
 */
#include "game/minigames/A3MonsterQuestion.h"

#include "game/minigames/A3MonsterCard.h"
#include "game/minigames/A3Scene.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/FunctionSeqItem.h"
#include "framework/app/HoldAnimSequenceSeqItem.h"
#include "framework/app/TweenAnimToPositionSeqItem.h"
#include "framework/app/TweenTileAnimAlphaSeqItem.h"

namespace game {

namespace {

typedef ka::TileAnimation::Fixed Fixed;

// Clamps negative durations to 0 so they do not wrap to huge unsigned values, e.g. -5 gives 0.
std::uint32_t Milliseconds(int ms)
{
    return ms > 0 ? static_cast<std::uint32_t>(ms) : 0u;
}

}  // namespace

A3MonsterQuestion::A3MonsterQuestion(std::uint32_t id, ka::ContextPool* pool, std::string const& animName,
                                     std::string const& highlightName)
    : A3MonsterTileInfo(id, pool, animName, highlightName),
      m_bHasProperty(false),
      m_pQuestionSet(nullptr),
      m_iCardsWithProperty(0),
      m_iCardsWithoutProperty(0),
      m_bQueuedForRemoval(false),
      m_bRemoved(false),
      m_bRedundant(false)
{
    // Question tiles use the small highlight, held on frame 0 with its current flips.
    if (m_pHighlightAnim != nullptr) {
        m_pHighlightAnim->Hold(ka::HashString("HighlightSmall"), 0, m_pHighlightAnim->GetHFlip(),
                               m_pHighlightAnim->GetVFlip());
    }
}

A3MonsterQuestion::~A3MonsterQuestion()
{
    m_ResponseSequencer.Empty();
    m_FadeSequencer.Empty();
}

void A3MonsterQuestion::Update(std::uint32_t ms)
{
    m_FadeSequencer.Update(ms);
    m_ResponseSequencer.Update(ms);
    UpdateItem(ms);
}

void A3MonsterQuestion::AddProperty(MonsterProperty::MonsterProperties property)
{
    // Only the first property the base class actually accepts binds; a property it ignores leaves
    // the tile unbound, so a later call may still bind.
    if (m_bHasProperty) {
        return;
    }
    A3MonsterTileInfo::AddProperty(property);
    if (!HasProperty(property)) {
        return;
    }
    m_bHasProperty = true;
    A3Scene const* const scene = m_pContextPool != nullptr ? m_pContextPool->GetScene<A3Scene>() : nullptr;
    // Points into the scene's dialogue, so it is valid only while that scene lives; without a pool
    // or scene it stays null and every voice method does nothing.
    m_pQuestionSet = scene != nullptr ? &scene->m_Dialogue.m_QuestionSets[property] : nullptr;
}

bool A3MonsterQuestion::IsSequencerEmpty() const
{
    return m_ResponseSequencer.IsEmpty() && m_Sequencer.IsEmpty();
}

bool A3MonsterQuestion::CompareProperties(A3MonsterCard const* card) const
{
    // True when the card shares any property bit with this question, e.g. masks 0b0110 and 0b0100
    // give true; a null card gives false.
    return card != nullptr && (card->GetProperties() & m_iProperties) != 0u;
}

void A3MonsterQuestion::ResetAfterHTP()
{
    // Only the two counts are reset; the bound property, question set and flags stay.
    m_iCardsWithProperty = 0;
    m_iCardsWithoutProperty = 0;
}

void A3MonsterQuestion::Asked()
{
    if (m_pTileAnim != nullptr) {
        // Frame m_iId of "Questions_Grey" is queued on m_Sequencer, so it follows any lines still
        // pending there.
        m_Sequencer.AppendItem(new kafw::HoldAnimSequenceSeqItem(
            m_pTileAnim, ka::HashString("Questions_Grey"), static_cast<std::int32_t>(m_iId), 0));
    }
}

void A3MonsterQuestion::FadeIn(int durationMs)
{
    Fade(0.0f, 1.0f, durationMs);
}

void A3MonsterQuestion::FadeOut(int durationMs)
{
    Fade(1.0f, 0.0f, durationMs);
}

void A3MonsterQuestion::Fade(float from, float to, int durationMs)
{
    if (m_pTileAnim == nullptr) {
        return;
    }
    m_FadeSequencer.AppendItem(new kafw::TweenTileAnimAlphaSeqItem(*m_pTileAnim, from, to, Milliseconds(durationMs), 0, 0));
    // After the tween, alpha is set to exactly 1 or 0 by whether the target exceeds 0.5, e.g. a
    // fade to 0.3 ends at 0.
    m_FadeSequencer.AppendItem(new kafw::ClassFuncSeqItemWithParam<bool>(
        &kafw::ClassFuncWithParam<A3MonsterQuestion, bool, &A3MonsterQuestion::SetOpaque>, this, to > 0.5f, 0));
}

void A3MonsterQuestion::SetOpaque(bool on)
{
    if (m_pTileAnim != nullptr) {
        m_pTileAnim->SetAlpha(Fixed(on ? 1 : 0));
    }
}

void A3MonsterQuestion::TweenToPosition(ka::Vector3 const& target, int durationMs)
{
    ka::TileAnimation* const tile = m_pTileAnim;
    if (tile == nullptr) {
        return;
    }
    ka::Vector3 const from = tile->GetPosition();
    ka::Vector2 const to(target.x, target.y);
    m_Sequencer.AppendItem(new kafw::TweenAnimToPositionSeqItem(tile, from.x, from.y, to, Milliseconds(durationMs)));
    // After the tween, snaps to the exact target, keeping the z read when this step runs; the
    // lambda holds the raw animation pointer.
    m_Sequencer.AppendItem(new kafw::FunctionSeqItem(
        [tile, to]() { tile->SetPosition(to.x, to.y, tile->GetPosition().z); }, 0));
}

void A3MonsterQuestion::Voice(kafw::Sequencer& sequencer, std::string const& id)
{
    // Empty ids queue nothing, which is how absent redundant lines are skipped.
    if (!id.empty()) {
        sequencer.AppendItem(a3::VoiceStep(id));
    }
}

void A3MonsterQuestion::ReadQuestion()
{
    // Empties m_Sequencer first, dropping anything still queued there, including a pending Asked
    // or tween step.
    m_Sequencer.Empty();
    if (m_pQuestionSet != nullptr) {
        Voice(m_Sequencer, m_pQuestionSet->m_sQuestion);
    }
}

void A3MonsterQuestion::YesResponse()
{
    if (m_pQuestionSet != nullptr) {
        Voice(m_Sequencer, m_pQuestionSet->m_sYes);
        Voice(m_Sequencer, m_pQuestionSet->m_sYesFollowUp);
    }
}

void A3MonsterQuestion::NoResponse()
{
    if (m_pQuestionSet != nullptr) {
        Voice(m_Sequencer, m_pQuestionSet->m_sNo);
        Voice(m_Sequencer, m_pQuestionSet->m_sNoFollowUp);
    }
}

void A3MonsterQuestion::YesRedundantResponse()
{
    if (m_pQuestionSet != nullptr) {
        // Redundant answers go on m_ResponseSequencer, so they do not wait behind m_Sequencer's
        // steps.
        Voice(m_ResponseSequencer, m_pQuestionSet->m_sYes);
        Voice(m_ResponseSequencer, m_pQuestionSet->m_sYesRedundant);
    }
}

void A3MonsterQuestion::NoRedundantResponse()
{
    if (m_pQuestionSet != nullptr) {
        Voice(m_ResponseSequencer, m_pQuestionSet->m_sNo);
        // The no case also replays the follow-up before the redundant line, which the yes case
        // does not.
        Voice(m_ResponseSequencer, m_pQuestionSet->m_sNoFollowUp);
        Voice(m_ResponseSequencer, m_pQuestionSet->m_sNoRedundant);
    }
}

}  // namespace game
