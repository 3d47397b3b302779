/*
 * Copies a Kv RGBA layer's software buffer into its display handle's buffer and swaps the handle
 * so the result shows. A display service object is made for each call.
 */
#include "widget/Src/Canvas/QM/KvCanvasRender.h"

#include "widget/Src/Base/ColorBlendTable.h"
#include "widget/Src/Canvas/QM/KvCanvasLayer.h"

#include "platform/DisplayMPI.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

void KvCanvasRender::DrawLayer(CanvasLayer* layer, float alpha)
{
    KvCanvasLayer* const kvLayer = dynamic_cast<KvCanvasLayer*>(layer);
    // Non-Kv layers and YUV or GL layers are skipped.
    if (kvLayer == nullptr || kvLayer->GetLayerType() != eKvCanvasLayer_RGBA) {
        return;
    }
    Zendrak::Ostral::CDisplayMPI display;
    Zendrak::Ostral::tDisplayHandle const handle = kvLayer->GetLayerHandle();
    std::uint8_t* const target = display.GetBuffer(handle);
    std::uint8_t const* const source = kvLayer->GetBuffer();
    if (display.GetPixelFormat(handle) != Zendrak::Ostral::kPixelFormatARGB8888 || target == nullptr ||
        source == nullptr) {
        std::printf("[KvCanvasRender][DrawLayer] The layer has no ARGB8888 display buffer.\n");
        return;
    }
    // The layer is presented at the handle's size; a layer of another size is
    // cut to the smaller of the two rather than read past.
    std::size_t const handleBytes = static_cast<std::size_t>(display.GetWidth(handle)) * 4u * display.GetHeight(handle);
    std::size_t const layerBytes = static_cast<std::size_t>(kvLayer->GetWidth()) * 4u * kvLayer->GetHeight();
    std::size_t const bytes = handleBytes < layerBytes ? handleBytes : layerBytes;
    // An alpha within FLT_EPSILON of 1 is copied straight across. An alpha of exactly 0 clears the
    // whole handle, not just the part that would have been copied.
    if (std::fabs(alpha - 1.0f) <= FLT_EPSILON) {
        std::memcpy(target, source, bytes);
    } else if (alpha == 0.0f) {
        std::memset(target, 0, handleBytes);
    } else {
        for (std::size_t i = 0; i < bytes; i += 4) {
            float const a = source[i + 3] * alpha;
            // The weight is the pixel's alpha times alpha, clamped to 0 .. 255 and truncated, so
            // alpha 0.5 on an opaque pixel gives 127.
            std::uint8_t const weight = a <= 0.0f ? 0 : (a >= 255.0f ? 255 : static_cast<std::uint8_t>(a));
            // Each colour byte is looked up with that weight in gColorBlendTable, and the weight
            // becomes the alpha.
            target[i] = gColorBlendTable[source[i]][weight];
            target[i + 1] = gColorBlendTable[source[i + 1]][weight];
            target[i + 2] = gColorBlendTable[source[i + 2]][weight];
            target[i + 3] = weight;
        }
    }
    display.SwapBuffers(handle, false);
}
