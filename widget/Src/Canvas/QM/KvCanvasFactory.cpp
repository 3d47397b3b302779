/*
 * Builds the platform's layers and render on the heap. Each layer is initialised with its
 * rectangle before it is returned, and the caller owns every object and must delete it.
 */
#include "widget/Src/Canvas/QM/KvCanvasFactory.h"

#include "widget/Src/Canvas/QM/KvCanvasOglLayer.h"
#include "widget/Src/Canvas/QM/KvCanvasRGBALayer.h"
#include "widget/Src/Canvas/QM/KvCanvasRender.h"
#include "widget/Src/Canvas/QM/KvCanvasYUVLayer.h"

namespace {

template <class Layer>
CanvasLayer* MakeLayer(int x, int y, int w, int h)
{
    // Initialize is virtual, so each layer type's own set-up runs here.
    CanvasLayer* const layer = new Layer();
    layer->Initialize(x, y, w, h);
    return layer;
}

}  // namespace

CanvasLayer* KvCanvasFactory::CreateRGBALayer(int x, int y, int w, int h)
{
    return MakeLayer<KvCanvasRGBALayer>(x, y, w, h);
}

CanvasLayer* KvCanvasFactory::CreateYUVLayer(int x, int y, int w, int h)
{
    return MakeLayer<KvCanvasYUVLayer>(x, y, w, h);
}

CanvasRender* KvCanvasFactory::CreateRender()
{
    return new KvCanvasRender();
}

CanvasLayer* KvCanvasFactory::CreateOglLayer(int x, int y, int w, int h)
{
    return MakeLayer<KvCanvasOglLayer>(x, y, w, h);
}
