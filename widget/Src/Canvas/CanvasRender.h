// Presents canvas layers on the display; this base presents nothing.
#pragma once

class CanvasLayer;

class CanvasRender {
public:
    virtual ~CanvasRender() = default;
    virtual void PreDraw() {}
    virtual void DrawLayer(CanvasLayer*, float) {}
    virtual void PostDraw() {}
};
