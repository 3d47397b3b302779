// A layer for an OpenGL surface: it takes the display handle of the shell's
// GL configuration when the GL path is on, and has no size and no buffer, so
// every draw into it clips to nothing.
#pragma once

#include "widget/Src/Canvas/QM/KvCanvasLayer.h"

class KvCanvasOglLayer : public KvCanvasLayer {
public:
    KvCanvasOglLayer() : KvCanvasLayer(eKvCanvasLayer_Ogl) {}
    ~KvCanvasOglLayer() override;

    void Initialize(int x, int y, int width, int height) override;
    void Destroy() override;
    void Clear() override {}

private:
    void Forget();
};
