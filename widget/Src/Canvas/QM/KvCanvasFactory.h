// The platform's canvas factory: Kv layers, initialised, and a KvCanvasRender.
#pragma once

#include "widget/Src/Canvas/CanvasFactory.h"

class KvCanvasFactory : public CanvasFactory {
public:
    CanvasLayer* CreateRGBALayer(int x, int y, int w, int h) override;
    CanvasLayer* CreateYUVLayer(int x, int y, int w, int h) override;
    CanvasRender* CreateRender() override;
    CanvasLayer* CreateOglLayer(int x, int y, int w, int h) override;
};
