/*
 * Runs stored copies of tweens on a clock that sums Update's deltas, and notifies listeners.
 * addTween captures start values into the caller's param and stores a copy. Each Update steps
 * every stored tween by the time since the previous Update: it writes eased values, handles the
 * delay and repeats, and removes each tween that completes. Tweens are found again with
 * TweensEqual, which compares curve and values only. The clock resets to 0 whenever the last tween
 * is removed.
 */
#include "framework/app/Tweener.h"

#include <algorithm>
#include <cstdio>

namespace kafw {

Tweener* Tweener::tm_pInstance = nullptr;

namespace {

// A negative propertyCount drives nothing. A count beyond the vector's size is capped to that
// size.
std::size_t DrivenCount(TweenerParam const& tween)
{
    if (tween.propertyCount <= 0) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(tween.propertyCount), tween.properties.size());
}

}  // namespace

bool TweensEqual(TweenerParam const& stored, TweenerParam const& other)
{
    if (stored.duration != other.duration || stored.easing != other.easing || stored.easeMode != other.easeMode) {
        return false;
    }
    std::size_t const count = DrivenCount(stored);
    // Only stored's driven count is compared, so extra properties in other are ignored.
    if (other.properties.size() < count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (stored.properties[i].startValue != other.properties[i].startValue ||
            stored.properties[i].endValue != other.properties[i].endValue) {
            return false;
        }
    }
    return true;
}

Tweener::Tweener()
    : functionIndex(0),
      easings{&fLinear, &fSine, &fQuint, &fQuart, &fQuad, &fExpo, &fElastic, &fCubic, &fCirc, &fBounce, &fBack},
      lastClock(0),
      tweenCursor(tweens.end()),
      listenerCursor(listeners.end()),
      tweenCount(0),
      clock(0)
{
}

void Tweener::Create()
{
    // A second Create keeps the existing instance.
    if (tm_pInstance == nullptr) {
        tm_pInstance = new Tweener();
    }
}

void Tweener::Destroy()
{
    // Listeners and tweens go with the instance; GetPtr returns null until the next Create.
    delete tm_pInstance;
    tm_pInstance = nullptr;
}

void Tweener::addTween(TweenerParam& param)
{
    // The caller's param is updated as well, so it keeps comparing equal to the stored copy.
    param.runTime = 0.0f;
    if (param.delay > 0.0f) {
        param.delayOver = false;
    }
    std::size_t const count = DrivenCount(param);
    for (std::size_t i = 0; i < count; ++i) {
        TweenerProperty& property = param.properties[i];
        if (property.target != nullptr) {
            property.startValue = *property.target;
        }
    }
    tweens.push_back(param);
    tweenCount = static_cast<std::int32_t>(tweens.size());
}

void Tweener::removeTween(TweenerParam* param)
{
    if (param == nullptr) {
        return;
    }
    for (std::list<TweenerParam>::iterator it = tweens.begin(); it != tweens.end(); ++it) {
        if (TweensEqual(*it, *param)) {
            // The cursor is moved off the erased node so it never refers to freed memory.
            if (tweenCursor == it) {
                tweenCursor = tweens.end();
            }
            tweens.erase(it);
            tweenCount = static_cast<std::int32_t>(tweens.size());
            return;
        }
    }
}

void Tweener::addListener(TweenerListener* listener) { listeners.push_back(listener); }

void Tweener::removeListener(TweenerListener* listener)
{
    for (listenerCursor = listeners.begin(); listenerCursor != listeners.end(); ++listenerCursor) {
        if (*listenerCursor == listener) {
            std::fputs("\n-Listener removed", stdout);
            listeners.erase(listenerCursor);
            // Only the first matching entry is removed.
            listenerCursor = listeners.begin();
            return;
        }
    }
}

void Tweener::dispatchEvent(TweenerParam* param, short event)
{
    // The member cursor is reused, so a nested dispatch or removeListener moves it.
    for (listenerCursor = listeners.begin(); listenerCursor != listeners.end(); ++listenerCursor) {
        TweenerListener* listener = *listenerCursor;
        switch (event) {
        case kEventStart:
            listener->onStart(*param);
            break;
        case kEventStep:
            listener->onStep(*param);
            break;
        case kEventComplete:
            listener->onComplete(*param);
            break;
        default:
            std::fputs("Event not found!!", stdout);
            break;
        }
    }
}

float Tweener::runEquation(int easing, int easeMode, float t, float b, float c, float d)
{
    Easing* curve = easings[easing];
    // Any mode other than out or in-out is eased in.
    switch (easeMode) {
    case kEaseOut:
        return curve->easeOut(t, b, c, d);
    case kEaseInOut:
        return curve->easeInOut(t, b, c, d);
    default:
        return curve->easeIn(t, b, c, d);
    }
}

void Tweener::setFunction(short index)
{
    if (index >= 0 && index < kEasingCount) {
        functionIndex = static_cast<std::uint16_t>(index);
    }
}

void Tweener::Update(long ms)
{
    // The sum is taken unsigned so it wraps instead of overflowing a signed value.
    clock = static_cast<std::int32_t>(static_cast<std::uint32_t>(clock) + static_cast<std::uint32_t>(ms));
    // The first Update after idle only sets the base, so its elapsed is 0 whatever ms is. For
    // example, Update(16) then Update(16) steps tweens by 0 and then 16.
    if (lastClock == 0) {
        lastClock = clock;
    }
    // Every tween in this pass gets the same elapsed.
    std::int32_t const elapsed = clock - lastClock;
    tweenCount = static_cast<std::int32_t>(tweens.size());
    tweenCursor = tweens.begin();
    while (tweenCursor != tweens.end()) {
        // A completed tween is removed; the pass goes on with the one after it.
        std::list<TweenerParam>::iterator const next = std::next(tweenCursor);
        if (Step(*tweenCursor, elapsed)) {
            tweenCursor = next;
            continue;
        }
        tweens.erase(tweenCursor);
        tweenCount = static_cast<std::int32_t>(tweens.size());
        tweenCursor = next;
        if (tweens.empty()) {
            // An empty list returns to idle, so the next added tween starts with an elapsed of 0.
            clock = 0;
            lastClock = 0;
        }
    }
    // Skipped after going idle, so lastClock stays 0.
    if (lastClock != 0) {
        lastClock = clock;
    }
}

bool Tweener::Step(TweenerParam& tween, std::int32_t elapsed)
{
    // The start and step events and the step callback come before time advances, even during the
    // delay.
    if (!tween.started) {
        dispatchEvent(&tween, kEventStart);
        tween.started = true;
    }
    dispatchEvent(&tween, kEventStep);
    if (tween.stepCallback != nullptr) {
        tween.stepCallback();
    }
    // With countMilliseconds off, each Update counts as 1, whatever the elapsed.
    tween.runTime += tween.countMilliseconds ? static_cast<float>(elapsed) : 1.0f;

    if (!tween.delayOver) {
        // The update that ends the delay writes nothing and restarts runTime from 0.
        if (tween.runTime > tween.delay) {
            tween.delayOver = true;
            tween.runTime = 0.0f;
        }
        return true;
    }

    // Whole times only; the end value itself is never written.
    float const t = static_cast<float>(static_cast<long>(tween.runTime));
    float const d = static_cast<float>(static_cast<long>(tween.duration));
    std::size_t const count = DrivenCount(tween);
    // For example, a duration of 300 with steps of 100 writes at t 0, 100 and 200, and the update
    // with t 300 goes on to repeat or complete.
    if (t < d && count > 0) {
        for (std::size_t i = 0; i < count; ++i) {
            TweenerProperty const& property = tween.properties[i];
            if (property.target != nullptr) {
                *property.target = runEquation(tween.easing, tween.easeMode, t, property.startValue,
                                               property.endValue - property.startValue, d);
            }
        }
        return true;
    }

    // With repeatsLeft 1, the first end of a run decrements it to 0 and runs again. The second end
    // decrements it to -1 and completes, which gives two runs.
    if (tween.repeatsLeft >= 0 || tween.extraRepeatsLeft >= 0) {
        EndRun(tween);
        if (tween.repeatsLeft >= 0) {
            return true;
        }
    }

    dispatchEvent(&tween, kEventComplete);
    if (tween.completeCallback != nullptr) {
        tween.completeCallback();
        // The callbacks on the stored copy are cleared so they run once.
        tween.completeCallback = nullptr;
        tween.stepCallback = nullptr;
    }
    return false;
}

// Back to the (possibly exchanged) start value for the next run.
void Tweener::EndRun(TweenerParam& tween)
{
    // started is cleared, so the next run sends onStart again.
    tween.runTime = 0.0f;
    tween.started = false;
    std::size_t const count = DrivenCount(tween);
    for (std::size_t i = 0; i < count; ++i) {
        TweenerProperty& property = tween.properties[i];
        if (tween.swapOnRepeat) {
            std::swap(property.startValue, property.endValue);
        }
        if (property.target != nullptr) {
            *property.target = property.startValue;
        }
    }
    // extraRepeatsLeft is spent first while it exceeds repeatsLeft. With only extraRepeatsLeft
    // set, the targets return to the start and the tween then completes.
    if (tween.extraRepeatsLeft > tween.repeatsLeft) {
        --tween.extraRepeatsLeft;
    } else {
        --tween.repeatsLeft;
    }
}

}  // namespace kafw
