// A video plane: a KvCanvasLayer whose picture lives in its display handle's
// YV12 buffer. It has no software buffer, so image draws reach nothing.
#pragma once

#include "widget/Src/Canvas/QM/KvCanvasLayer.h"

class KvCanvasYUVLayer : public KvCanvasLayer {
public:
    KvCanvasYUVLayer() : KvCanvasLayer(eKvCanvasLayer_YUV) {}

    void Clear() override {}
};
