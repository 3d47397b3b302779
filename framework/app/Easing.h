// The easing curves of the tweener (Penner's equations) in single precision.
// t is the time since the start, b the start value, c the change, d the
// duration, t and d in the same unit. The curves hold no state: one shared
// object per curve serves every tweener.
#pragma once

namespace kafw {

class Easing {
public:
    virtual float easeIn(float t, float b, float c, float d) = 0;
    virtual float easeOut(float t, float b, float c, float d) = 0;
    virtual float easeInOut(float t, float b, float c, float d) = 0;

protected:
    ~Easing() = default;
};

#define KAFW_EASING_CLASS(Name)                                    \
    class Name : public Easing {                                   \
    public:                                                        \
        float easeIn(float t, float b, float c, float d) override; \
        float easeOut(float t, float b, float c, float d) override; \
        float easeInOut(float t, float b, float c, float d) override; \
    }

class Linear : public Easing {
public:
    float easeNone(float t, float b, float c, float d);
    float easeIn(float t, float b, float c, float d) override;
    float easeOut(float t, float b, float c, float d) override;
    float easeInOut(float t, float b, float c, float d) override;
};

KAFW_EASING_CLASS(Sine);
KAFW_EASING_CLASS(Quint);
KAFW_EASING_CLASS(Quart);
KAFW_EASING_CLASS(Quad);
KAFW_EASING_CLASS(Expo);
KAFW_EASING_CLASS(Elastic);
KAFW_EASING_CLASS(Cubic);
KAFW_EASING_CLASS(Circ);
KAFW_EASING_CLASS(Bounce);
KAFW_EASING_CLASS(Back);

#undef KAFW_EASING_CLASS

extern Linear fLinear;
extern Sine fSine;
extern Quint fQuint;
extern Quart fQuart;
extern Quad fQuad;
extern Expo fExpo;
extern Elastic fElastic;
extern Cubic fCubic;
extern Circ fCirc;
extern Bounce fBounce;
extern Back fBack;

// Easing index of tweens: 0 Linear, 1 Sine, 2 Quint, 3 Quart, 4 Quad, 5 Expo,
// 6 Elastic, 7 Cubic, 8 Circ, 9 Bounce, 10 Back.
enum { kEasingCount = 11 };

// Ease modes.
enum { kEaseIn = 0, kEaseOut = 1, kEaseInOut = 2 };

}  // namespace kafw
