/*
 * Binds a canvas layer to a display layer of the platform. Initialize creates a display service
 * object and a handle in ARGB8888 or YUV420 format, registers the handle at the layer's position
 * and makes it fully opaque; ReleaseDisplay undoes all of this for Destroy, for the destructor and
 * for any second Initialize. Drawing goes through CanvasDraw into the software buffer mBuffer
 * inherited from CanvasLayer, turning each R, G, B source pixel into the B, G, R, A order of the
 * display word. Only a subclass that allocates that buffer gives the draws anything to write.
 */
#include "widget/Src/Canvas/QM/KvCanvasLayer.h"

#include "widget/Src/Base/ColorBlendTable.h"
#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Canvas/CanvasDraw.h"

#include "platform/DisplayMPI.h"

#include <cstdio>
#include <cstring>

namespace {

const Zendrak::Ostral::tDisplayScreen kAllScreens = static_cast<Zendrak::Ostral::tDisplayScreen>(-1);
const Zendrak::Ostral::tDisplayZOrder kRGBAZOrder = 1;
const Zendrak::Ostral::tDisplayZOrder kYUVZOrder = 2;
const std::uint8_t kOpaquePercent = 100;

// B, G, R, A destination; sums wrap at 256 as the device's bytes do.
void BlendBGRA(std::uint8_t* d, std::uint8_t const* s, std::uint32_t e)
{
    if (e == 0) {
        return;
    }
    if (e == 255) {
        // At full weight the source is copied with red and blue swapped into B, G, R order.
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = s[3];
        return;
    }
    // The colour and alpha shares are looked up in gColorBlendTable, indexed by a byte and a
    // weight, rather than computed. Source red feeds destination byte 2 and source blue feeds byte
    // 0.
    std::uint8_t const k = gColorBlendTable[d[3]][255u - e];
    d[0] = static_cast<std::uint8_t>(gColorBlendTable[d[0]][k] + gColorBlendTable[s[2]][e]);
    d[1] = static_cast<std::uint8_t>(gColorBlendTable[d[1]][k] + gColorBlendTable[s[1]][e]);
    d[2] = static_cast<std::uint8_t>(gColorBlendTable[d[2]][k] + gColorBlendTable[s[0]][e]);
    d[3] = static_cast<std::uint8_t>(k + e);
}

}  // namespace

void ClearYV12Buffer(std::uint8_t* buffer, unsigned pitch, unsigned width, unsigned height)
{
    // A width larger than the pitch returns with the buffer untouched, because pitch - width would
    // wrap to a huge fill length.
    if (buffer == nullptr || width > pitch) {
        return;
    }
    for (unsigned row = 0; row < height; ++row) {
        std::uint8_t* start = buffer + static_cast<std::size_t>(pitch) * row;
        std::memset(start, 0, width);
        std::memset(start + width, 128, pitch - width);
    }
}

KvCanvasLayer::KvCanvasLayer(EKvCanvasLayerType type) : mLayerType(type), mLayerHandle(nullptr), mDisplayMPI(nullptr)
{
}

KvCanvasLayer::~KvCanvasLayer()
{
    ReleaseDisplay();
}

void KvCanvasLayer::Initialize(int x, int y, int width, int height)
{
    PV_ASSERT(mLayerType == eKvCanvasLayer_RGBA || mLayerType == eKvCanvasLayer_YUV);
    // The old handle and service are released first, so initialising again does not leave a
    // registered handle behind.
    ReleaseDisplay();
    mDisplayMPI = new Zendrak::Ostral::CDisplayMPI();
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    // The display calls take 16-bit sizes and positions, so values outside those ranges wrap.
    std::uint16_t const w = static_cast<std::uint16_t>(width);
    std::uint16_t const h = static_cast<std::uint16_t>(height);
    if (mLayerType == eKvCanvasLayer_RGBA) {
        mLayerHandle = mDisplayMPI->CreateHandle(h, w, Zendrak::Ostral::kPixelFormatARGB8888, nullptr);
        mDisplayMPI->Register(mLayerHandle, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kRGBAZOrder,
                              kAllScreens);
        std::printf("[KvCanvasLayer][Initialize] Register RGBA layer layer.\n");
        mDisplayMPI->SetAlpha(mLayerHandle, kOpaquePercent, true);
    } else {
        mLayerHandle = mDisplayMPI->CreateHandle(h, w, Zendrak::Ostral::kPixelFormatYUV420, nullptr);
        std::printf("[KvCanvasLayer][Initialize] Register YUV layer.\n");
        mDisplayMPI->Register(mLayerHandle, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), kYUVZOrder,
                              kAllScreens);
        mDisplayMPI->SetAlpha(mLayerHandle, kOpaquePercent, true);
        // The YUV plane is cleared using the geometry the handle reports, not the requested width
        // and height.
        ClearYV12Buffer(mDisplayMPI->GetBuffer(mLayerHandle), mDisplayMPI->GetPitch(mLayerHandle),
                        mDisplayMPI->GetWidth(mLayerHandle), mDisplayMPI->GetHeight(mLayerHandle));
    }
}

void KvCanvasLayer::ReleaseDisplay()
{
    if (mDisplayMPI != nullptr && mLayerHandle != nullptr) {
        // The handle is unregistered from the screens before it is destroyed. Afterwards both
        // pointers are null, so a second call only deletes a null pointer.
        mDisplayMPI->UnRegister(mLayerHandle, kAllScreens);
        mDisplayMPI->DestroyHandle(mLayerHandle, true);
    }
    mLayerHandle = nullptr;
    delete mDisplayMPI;
    mDisplayMPI = nullptr;
}

void KvCanvasLayer::Destroy()
{
    ReleaseDisplay();
}

void KvCanvasLayer::SetVisible(int visible)
{
    CanvasLayer::SetVisible(visible);
    if (mDisplayMPI != nullptr) {
        // The whole window rectangle is sent again from the stored mX, mY and size, so a position
        // set by setPosition reaches the display here.
        mDisplayMPI->SetWindowPosition(mLayerHandle, static_cast<std::int16_t>(mX), static_cast<std::int16_t>(mY),
                                       static_cast<std::uint16_t>(mWidth), static_cast<std::uint16_t>(mHeight),
                                       static_cast<std::uint8_t>(visible) != 0);
    }
}

void KvCanvasLayer::Draw_Image_RGBA8888(int x, int y, int w, int h, std::uint8_t const* data, int srcWidth,
                                        int srcHeight, float alpha, int orientation)
{
    Draw_Image_RGBA8888(x, y, 0, 0, w, h, data, srcWidth, srcHeight, alpha, orientation);
}

// Clipped rows and columns are skipped here as in every other form, so a part
// of an image partly off the left or top edge is not drawn shifted.
void KvCanvasLayer::Draw_Image_RGBA8888(int x, int y, int srcX, int srcY, int w, int h, std::uint8_t const* data,
                                        int srcWidth, int srcHeight, float alpha, int orientation)
{
    if (data == nullptr) {
        return;
    }
    std::uint32_t const layerAlpha = CanvasDraw::LayerAlpha(alpha);
    CanvasDraw::ForEachPixel(CanvasDraw::MakeRequest(x, y, srcX, srcY, w, h, srcWidth, srcHeight, orientation), mBuffer, mWidth,
                             mHeight, [&](std::uint8_t* d, long index) {
                                 std::uint8_t const* s = data + index * 4;
                                 // The weighting matches CanvasLayer: the source's alpha times the
                                 // layer alpha, divided by 255, chooses the blend.
                                 BlendBGRA(d, s, s[3] * layerAlpha / 255u);
                             });
}

void KvCanvasLayer::Draw_Image_RGB888(int x, int y, std::uint8_t const* data, int width, int height, int orientation)
{
    Draw_Image_RGB888(x, y, 0, 0, width, height, data, width, height, orientation);
}

void KvCanvasLayer::Draw_Image_RGB888(int x, int y, int srcX, int srcY, int w, int h, std::uint8_t const* data,
                                      int srcWidth, int srcHeight, int orientation)
{
    if (data == nullptr) {
        return;
    }
    CanvasDraw::ForEachPixel(CanvasDraw::MakeRequest(x, y, srcX, srcY, w, h, srcWidth, srcHeight, orientation), mBuffer, mWidth,
                             mHeight, [&](std::uint8_t* d, long index) {
                                 std::uint8_t const* s = data + index * 3;
                                 // The channels are swapped into B, G, R order and the alpha is
                                 // made opaque.
                                 d[0] = s[2];
                                 d[1] = s[1];
                                 d[2] = s[0];
                                 d[3] = 255;
                             });
}
