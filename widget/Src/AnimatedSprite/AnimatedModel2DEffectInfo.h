// Parameter records of the sprite model effects.
#pragma once

#include "widget/Src/AnimatedSprite/TRealColorRGBA.h"

// The sprite tinted by a colour moving from `from` to `to`.
struct AnimatedModel2DBlendEffectInfo {
    TRealColorRGBA from;
    TRealColorRGBA to;
    float period;  // seconds of one sweep
    float duration;  // seconds until the effect ends
    int mode;  // 0 linear, 1 repeat, 2 ping-pong
};

// A glow of tinted copies drawn around the sprite with additive texturing.
struct AnimatedModel2DEadgeEffectInfo {
    TRealColorRGBA colour;
    float size;  // pixels to the outermost ring; also the number of rings
    float spare;
    float alphaFactor;
    float turnSpeed;  // radians added per drawn frame
    float pulsePeriod;  // seconds; 0 or less: no pulsing
};

// Fading ghosts of the sprite at the places it occupied lately.
struct AnimatedModel2DTrailEffectInfo {
    TRealColorRGBA first;
    TRealColorRGBA second;
    float step;  // seconds between ghosts
    float stepFactor;
    float stepAddend;
    float span;  // seconds of history shown
};
