/*
 * Implements the shared base of the board items: it builds the tile and highlight animations from
 * the pool's animation data, owns and deletes them, keeps the property bitmask, and runs flashes
 * as queued steps. The constructor creates both animations and hides the highlight. SetPosition
 * and UpdateItem keep the highlight at the tile's x and y, at depth 2. Flash queues three on/off
 * blinks and then a step that clears m_bFlashing. UpdateItem runs both sequencers each frame and
 * starts a new flash when the item flashes indefinitely and the last flash has finished.
 */
#include "game/minigames/A3MonsterTileInfo.h"

#include "engine/core/ContextPool.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/ClassFunc.h"
#include "framework/app/ClassFuncSeqItemWithParam.h"
#include "framework/app/WaitSeqItem.h"

namespace game {

namespace {

typedef ka::TileAnimation::Fixed Fixed;

const Fixed kHighlightDepth(2);
const int kBlinks = 3;

}  // namespace

// When the engine is null this does nothing and leaves the animation undeleted, so the destructor
// deletes it in that case.
void SafeDeleteAnim(ka::AnimationEngine* engine, ka::TileAnimation* anim)
{
    if (engine == nullptr || anim == nullptr) {
        return;
    }
    engine->RemoveAnimation(anim);
    delete anim;
}

A3MonsterTileInfo::A3MonsterTileInfo(std::uint32_t id, ka::ContextPool* pool, std::string const& animName,
                                     std::string const& highlightName)
    : m_iId(id),
      m_pContextPool(pool),
      m_pTileAnim(nullptr),
      m_pHighlightAnim(nullptr),
      m_iProperties(0),
      m_bFlashing(false),
      m_bFlashIndefinitely(false)
{
    if (!animName.empty()) {
        m_pTileAnim = MakeAnimation(animName);
    }
    if (!highlightName.empty()) {
        m_pHighlightAnim = MakeAnimation(highlightName);
        if (m_pHighlightAnim != nullptr) {
            // Holds frame 0 of "Highlight" and keeps the current flips, then hides it, so every
            // new item starts unhighlighted.
            m_pHighlightAnim->Hold(ka::HashString("Highlight"), 0, m_pHighlightAnim->GetHFlip(),
                                   m_pHighlightAnim->GetVFlip());
            Highlight(false);
        }
    }
}

A3MonsterTileInfo::~A3MonsterTileInfo()
{
    // The engine is null when there is no pool, which is also the case in which MakeAnimation made
    // nothing.
    ka::AnimationEngine* const engine = m_pContextPool != nullptr ? m_pContextPool->GetAnimationEngine() : nullptr;
    SafeDeleteAnim(engine, m_pHighlightAnim);
    SafeDeleteAnim(engine, m_pTileAnim);
    if (engine == nullptr) {
        // Never listed anywhere: only ours to delete.
        delete m_pHighlightAnim;
        delete m_pTileAnim;
    }
    // Queued steps hold this item as their target, so neither sequencer keeps them past the item.
    m_FlashSequencer.Empty();
    m_Sequencer.Empty();
}

ka::TileAnimation* A3MonsterTileInfo::MakeAnimation(std::string const& name)
{
    ka::AnimDataMap* const map = m_pContextPool != nullptr ? m_pContextPool->GetAnimDataMap() : nullptr;
    if (map == nullptr) {
        return nullptr;
    }
    ka::TileAnimation* const anim = map->GetAnimData(name)->CreateCellAnimation();
    // Anchored on the data's "Origin" point, so positions set later refer to that point.
    anim->SetAnchor(ka::HashString("Origin"));
    anim->SetAnchorEnabled(true);
    // The animation is added only when the pool has an engine; otherwise no engine lists it, which
    // is the case the destructor deletes directly.
    if (ka::AnimationEngine* const engine = m_pContextPool->GetAnimationEngine()) {
        engine->AddAnimation(anim);
    }
    return anim;
}

void A3MonsterTileInfo::Highlight(bool on)
{
    if (m_pHighlightAnim != nullptr) {
        m_pHighlightAnim->SetVisible(on);
    }
}

void A3MonsterTileInfo::Flash()
{
    // Without this guard, a second call would append another full set of blink steps behind the
    // running ones.
    if (IsFlashing()) {
        return;
    }
    m_bFlashing = true;
    typedef kafw::ClassFuncSeqItemWithParam<bool> Call;
    Call::Thunk const highlight = &kafw::ClassFuncWithParam<A3MonsterTileInfo, bool, &A3MonsterTileInfo::Highlight>;
    // Each blink is four steps (show, wait 100 ms, hide, wait 100 ms), so three blinks give 12
    // steps, about 600 ms.
    for (int i = 0; i < kBlinks; ++i) {
        m_FlashSequencer.AppendItem(new Call(highlight, this, true, kFlashCallId));
        m_FlashSequencer.AppendItem(new kafw::WaitSeqItem(kFlashBlinkMs, kFlashWaitId));
        m_FlashSequencer.AppendItem(new Call(highlight, this, false, kFlashCallId));
        m_FlashSequencer.AppendItem(new kafw::WaitSeqItem(kFlashBlinkMs, kFlashWaitId));
    }
    // IsFlashing turns false only after every blink step has run, and that is the signal
    // UpdateItem uses to start the next indefinite flash.
    m_FlashSequencer.AppendItem(new Call(
        &kafw::ClassFuncWithParam<A3MonsterTileInfo, bool, &A3MonsterTileInfo::SetFlashing>, this, false,
        kFlashCallId));
}

void A3MonsterTileInfo::FlashIndefinitely(bool on)
{
    m_bFlashIndefinitely = on;
}

void A3MonsterTileInfo::StopFlashing()
{
    // The queued steps go first, so no pending Highlight(true) can run afterwards; the highlight
    // is hidden last because the flash may have been cut off between on and off.
    ClearFlashSequencer();
    FlashIndefinitely(false);
    m_bFlashing = false;
    Highlight(false);
}

void A3MonsterTileInfo::AddProperty(MonsterProperty::MonsterProperties property)
{
    // ORs in the property's bit, so adding the same property again changes nothing.
    m_iProperties |= MonsterProperty::Bit(property);
}

bool A3MonsterTileInfo::HasProperty(MonsterProperty::MonsterProperties property) const
{
    std::uint32_t const bit = MonsterProperty::Bit(property);
    // A property whose bit is 0 is never reported as present.
    return bit != 0u && (m_iProperties & bit) != 0u;
}

void A3MonsterTileInfo::SetPosition(ka::Vector3 const& pos)
{
    if (m_pTileAnim != nullptr) {
        m_pTileAnim->SetPosition(pos);
    }
    if (m_pHighlightAnim != nullptr) {
        m_pHighlightAnim->SetPosition(pos);
        // Only the highlight gets a fixed depth; the tile keeps the depth given in pos.
        m_pHighlightAnim->SetDepth(kHighlightDepth);
    }
}

void A3MonsterTileInfo::UpdateItem(std::uint32_t ms)
{
    m_Sequencer.Update(ms);
    m_FlashSequencer.Update(ms);
    // Runs after the sequencers, so a step that moved the tile this frame already shows in the
    // highlight; only x and y are copied, and the depth stays at 2.
    if (m_pHighlightAnim != nullptr && m_pTileAnim != nullptr) {
        ka::Vector3 const at = m_pTileAnim->GetPosition();
        m_pHighlightAnim->SetPosition(at.x, at.y, kHighlightDepth);
    }
    // An indefinite flash is a new three-blink flash, started on the first frame after the
    // previous one has cleared m_bFlashing.
    if (m_bFlashIndefinitely && !m_bFlashing) {
        Flash();
    }
}

}  // namespace game
