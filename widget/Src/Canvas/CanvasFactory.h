// Makes canvas layers (initialised) and the render; the caller owns them.
#pragma once

class CanvasLayer;
class CanvasRender;

class CanvasFactory {
public:
    virtual ~CanvasFactory() = default;
    virtual CanvasLayer* CreateRGBALayer(int x, int y, int w, int h) = 0;
    virtual CanvasLayer* CreateYUVLayer(int x, int y, int w, int h) = 0;
    virtual CanvasRender* CreateRender() = 0;
    virtual CanvasLayer* CreateOglLayer(int x, int y, int w, int h) = 0;
};
