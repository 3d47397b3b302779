/*
 * Builds the two sequencer steps, alpha fade and move to position, on tweens that each step runs
 * on its own Tweener. The constructor fills a linear, non-repeating tween with no properties.
 * Initialize registers the step as its tweener's only listener, adds the driven floats and stores
 * the tween. Each Update advances that tweener, copies the floats onto the animation and reports
 * whether the step still runs; onStart and onComplete set the flags it reads.
 */
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/TweenAnimToPositionSeqItem.h"
#include "framework/app/TweenTileAnimAlphaSeqItem.h"

namespace kafw {

namespace {

// A linear tween in milliseconds without properties yet.
void PrepareLinearTween(TweenerParam& param, std::uint32_t time, std::uint32_t delay)
{
    // Easing 0 with kEaseIn. repeatsLeft and extraRepeatsLeft at -1 mean a single run followed by
    // completion.
    param.duration = static_cast<float>(time);
    param.easing = 0;
    param.easeMode = kEaseIn;
    param.delay = static_cast<float>(delay);
    param.runTime = 0.0f;
    param.propertyCount = 0;
    param.countMilliseconds = true;
    param.started = false;
    // addTween sets this flag to false again whenever the delay is positive.
    param.delayOver = (delay == 0);
    param.swapOnRepeat = false;
    param.repeatsLeft = -1;
    param.extraRepeatsLeft = -1;
    param.completeCallback = nullptr;
    param.stepCallback = nullptr;
}

void AddProperty(TweenerParam& param, float* target, float endValue)
{
    // The start value is read from the target now and read again by addTween, so the target must
    // hold the start before Initialize.
    param.properties.push_back(TweenerProperty{target, endValue, *target});
    param.propertyCount = static_cast<std::int32_t>(param.properties.size());
}

// Floats enter the engine cut toward zero.
ka::Fixed ToFixed(float value) { return ka::Fixed(value); }

}  // namespace

// ---- Alpha -------------------------------------------------------------------

TweenTileAnimAlphaSeqItem::TweenTileAnimAlphaSeqItem(ka::TileAnimation& anim, float fromAlpha, float toAlpha,
                                                     std::uint32_t time, std::uint32_t delay, std::uint32_t id)
    : SequencerItem(id),
      m_anim(anim),
      m_fromAlpha(fromAlpha),
      m_toAlpha(toAlpha),
      m_alpha(fromAlpha),
      m_bStarted(false),
      m_bCompleted(false)
{
    // Properties are added in Initialize, not here, so the tween starts from the values the target
    // holds at that time.
    PrepareLinearTween(m_param, time, delay);
}

void TweenTileAnimAlphaSeqItem::Initialize()
{
    // The listener is registered before addTween so that onStart and onComplete from the first
    // Update reach this step.
    m_tweener.addListener(this);
    m_alpha = m_fromAlpha;
    AddProperty(m_param, &m_alpha, m_toAlpha);
    m_tweener.setFunction(0);
    m_tweener.addTween(m_param);
    // The start alpha is shown at once, before the first Update.
    m_anim.SetAlpha(ToFixed(m_fromAlpha));
}

bool TweenTileAnimAlphaSeqItem::Update(std::uint32_t ms)
{
    // The tweener is advanced before the flags are read, so onStart and onComplete from this
    // update take effect in it. A fresh tweener's first Update always steps with elapsed 0.
    m_tweener.Update(static_cast<long>(ms));
    if (!m_bStarted) {
        return !m_bCompleted;
    }
    // In the update in which the tween completes, nothing is applied. For example, 1.0 to 0.0 over
    // 300 ms with 100 ms updates applies 1.0, about 0.67 and about 0.33, and finishes at t 300.
    if (m_bCompleted) {
        return false;
    }
    m_anim.SetAlpha(ToFixed(m_alpha));
    return true;
}

void TweenTileAnimAlphaSeqItem::onStart(TweenerParam& param)
{
    // m_param carries the start values that addTween wrote back, so it equals the tweener's stored
    // copy.
    if (TweensEqual(param, m_param)) {
        m_bStarted = true;
    }
}

void TweenTileAnimAlphaSeqItem::onComplete(TweenerParam&) { m_bCompleted = true; }

// ---- Position ----------------------------------------------------------------

TweenAnimToPositionSeqItem::TweenAnimToPositionSeqItem(ka::TileAnimation* anim, ka::Vector2 const& target,
                                                       std::uint32_t timeMs)
    : TweenAnimToPositionSeqItem(anim, anim->GetPosition().x, anim->GetPosition().y, target, timeMs)
{
}

// Delegated to by the other constructor, which reads the start from anim, so anim must be non-null
// there. The id is always 0.
TweenAnimToPositionSeqItem::TweenAnimToPositionSeqItem(ka::TileAnimation* anim, ka::Fixed startX, ka::Fixed startY,
                                                       ka::Vector2 const& target, std::uint32_t timeMs)
    : SequencerItem(0),
      m_x(startX.ToFloat()),
      m_y(startY.ToFloat()),
      m_pAnim(anim),
      m_time(timeMs),
      m_target(target),
      m_bCompleted(false)
{
    PrepareLinearTween(m_param, timeMs, 0);
}

void TweenAnimToPositionSeqItem::Initialize()
{
    m_tweener.addListener(this);
    // Each target is converted from fixed to float. The start is m_x and m_y as set at
    // construction.
    AddProperty(m_param, &m_x, m_target.x.ToFloat());
    AddProperty(m_param, &m_y, m_target.y.ToFloat());
    m_tweener.setFunction(0);
    m_tweener.addTween(m_param);
}

bool TweenAnimToPositionSeqItem::Update(std::uint32_t ms)
{
    // The flag is tested before stepping, so the update in which onComplete fires still sets the
    // position. For example, 0 to 90 over 300 ms with 100 ms updates sets 0, 30, 60 and 60 again,
    // and the next update finishes.
    if (m_bCompleted) {
        return false;
    }
    m_tweener.Update(static_cast<long>(ms));
    m_pAnim->SetPosition(ToFixed(m_x), ToFixed(m_y));
    return true;
}

void TweenAnimToPositionSeqItem::onComplete(TweenerParam&) { m_bCompleted = true; }

}  // namespace kafw
