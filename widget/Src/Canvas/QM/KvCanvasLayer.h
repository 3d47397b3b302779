// A canvas layer bound to a software display layer of the platform: its
// drawing operations store B, G, R, A (the display's ARGB8888 word), and it
// owns its display service and handle between Initialize and Destroy.
#pragma once

#include "widget/Src/Canvas/CanvasLayer.h"

#include "platform/PlatformTypes.h"

#include <cstdint>

namespace Zendrak {
namespace Ostral {
class CDisplayMPI;
}
}  // namespace Zendrak

enum EKvCanvasLayerType {
    eKvCanvasLayer_RGBA = 1,
    eKvCanvasLayer_YUV = 2,
    eKvCanvasLayer_Ogl = 3,
};

class KvCanvasLayer : public CanvasLayer {
public:
    explicit KvCanvasLayer(EKvCanvasLayerType type);
    ~KvCanvasLayer() override;

    // RGBA and YUV layers: makes and registers the display handle (no software
    // buffer; the RGBA layer adds its own).
    void Initialize(int x, int y, int width, int height) override;
    void InitFont() override {}
    void Destroy() override;
    // Stores the flag, then moves and shows or hides the display layer.
    void SetVisible(int visible) override;
    void Draw_Image_RGBA8888(int x, int y, int w, int h, std::uint8_t const* data, int srcWidth, int srcHeight,
                             float alpha, int orientation) override;
    void Draw_Image_RGBA8888(int x, int y, int srcX, int srcY, int w, int h, std::uint8_t const* data,
                             int srcWidth, int srcHeight, float alpha, int orientation) override;
    void Draw_Image_RGB888(int x, int y, std::uint8_t const* data, int width, int height,
                           int orientation) override;
    void Draw_Image_RGB888(int x, int y, int srcX, int srcY, int w, int h, std::uint8_t const* data,
                           int srcWidth, int srcHeight, int orientation) override;

    EKvCanvasLayerType GetLayerType() const { return mLayerType; }
    Zendrak::Ostral::tDisplayHandle GetLayerHandle() const { return mLayerHandle; }

protected:
    void ReleaseDisplay();

    EKvCanvasLayerType mLayerType;
    Zendrak::Ostral::tDisplayHandle mLayerHandle;
    Zendrak::Ostral::CDisplayMPI* mDisplayMPI;  // owned
};

// Clears a YV12 plane: in each row the first width bytes (luma) become 0 and
// the rest of the pitch (chroma) 128.
void ClearYV12Buffer(std::uint8_t* buffer, unsigned pitch, unsigned width, unsigned height);
