// Moves floats from a start value to an end value along an easing curve, on a
// clock of its own (the sum of the deltas passed to Update), and tells
// listeners when a tween starts, steps and completes.
#pragma once

#include "framework/app/Easing.h"

#include <cstdint>
#include <list>
#include <vector>

namespace kafw {

// One value a tween writes. The target must outlive the tween.
struct TweenerProperty {
    float* target;
    float endValue;
    float startValue;  // captured from the target by addTween
};

// One tween; the tweener stores a copy. Whoever builds one sets every field.
class TweenerParam {
public:
    virtual ~TweenerParam() = default;

    std::vector<TweenerProperty> properties;
    float duration = 0.0f;  // one run, ms (or updates, see countMilliseconds)
    std::uint16_t easing = 0;
    std::uint16_t easeMode = 0;
    float delay = 0.0f;  // before the first run, same unit as duration
    float runTime = 0.0f;
    std::int32_t propertyCount = 0;  // entries of properties that are driven
    bool countMilliseconds = true;   // false: runTime advances by 1 per update
    bool started = false;
    bool delayOver = true;
    bool swapOnRepeat = false;
    std::int32_t repeatsLeft = -1;
    std::int32_t extraRepeatsLeft = -1;
    void (*completeCallback)() = nullptr;
    void (*stepCallback)() = nullptr;
};

// Equal duration, easing and mode and equal start and end values of each of
// stored's driven properties; targets, run state and callbacks do not count.
// An other with fewer properties is not equal.
bool TweensEqual(TweenerParam const& stored, TweenerParam const& other);

class TweenerListener {
public:
    virtual ~TweenerListener() = default;
    virtual void onStart(TweenerParam&) {}
    virtual void onStep(TweenerParam&) {}
    virtual void onComplete(TweenerParam&) {}
};

class Tweener {
public:
    enum Event : short { kEventStart = 0, kEventStep = 1, kEventComplete = 2 };

    Tweener();
    Tweener(Tweener const&) = delete;
    Tweener& operator=(Tweener const&) = delete;

    // The process-wide tweener.
    static void Create();
    static void Destroy();
    static Tweener* GetPtr() { return tm_pInstance; }
    static Tweener* Get() { return tm_pInstance; }

    // Resets the caller's run time (and delay flag when it has a delay),
    // captures the start values into it, then stores a copy.
    void addTween(TweenerParam& param);
    // Removes the first stored tween equal to param, if any.
    void removeTween(TweenerParam* param);
    void addListener(TweenerListener* listener);
    void removeListener(TweenerListener* listener);
    void Update(long ms);
    void dispatchEvent(TweenerParam* param, short event);
    // easing 0 to 10, easeMode 0 to 2.
    float runEquation(int easing, int easeMode, float t, float b, float c, float d);
    // Ignores indices outside 0 to 10. Stepping uses each tween's own easing.
    void setFunction(short index);

    std::uint16_t functionIndex;
    Easing* easings[kEasingCount];
    std::int32_t lastClock;  // 0 while idle
    std::list<TweenerParam> tweens;
    std::list<TweenerParam>::iterator tweenCursor;
    std::list<TweenerListener*> listeners;
    std::list<TweenerListener*>::iterator listenerCursor;
    std::int32_t tweenCount;
    std::int32_t clock;

    static Tweener* tm_pInstance;

private:
    // Steps one tween; false when it has completed (and was removed).
    bool Step(TweenerParam& tween, std::int32_t elapsed);
    void EndRun(TweenerParam& tween);
};

}  // namespace kafw
