// Presents a software RGBA layer on its display handle: copied at alpha 1,
// cleared at 0, otherwise every pixel weighted by alpha; then swapped.
#pragma once

#include "widget/Src/Canvas/CanvasRender.h"

class KvCanvasRender : public CanvasRender {
public:
    // Needs a KvCanvasLayer of type RGBA whose handle is ARGB8888; others are ignored.
    void DrawLayer(CanvasLayer* layer, float alpha) override;
};
