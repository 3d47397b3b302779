/*
 * Adds a zero-filled software buffer and platform text to a registered RGBA display layer.
 * InitFont must come after Initialize, because the font surface takes the handle's size, pitch and
 * format, together with this layer's buffer.
 */
#include "widget/Src/Canvas/QM/KvCanvasRGBALayer.h"

#include "platform/DisplayMPI.h"
#include "platform/SystemData.h"

#include <cstdio>

namespace {

const char kFontName[] = "VIVared.ari";
const std::uint32_t kFontSize = 18;
const std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

}  // namespace

KvCanvasRGBALayer::KvCanvasRGBALayer()
    : KvCanvasLayer(eKvCanvasLayer_RGBA), mFontHandle(0), mFontSurf{0, 0, 0, nullptr, 0}, mFontMPI(nullptr)
{
}

KvCanvasRGBALayer::~KvCanvasRGBALayer()
{
    ReleaseFont();
}

void KvCanvasRGBALayer::Initialize(int x, int y, int width, int height)
{
    KvCanvasLayer::Initialize(x, y, width, height);
    // The base class registers the handle. The buffer is then sized from the stored width and
    // height and zero-filled.
    AllocateBuffer(true);
}

void KvCanvasRGBALayer::InitFont()
{
    ReleaseFont();
    Glib::ustring const path = CSystemData::Instance()->FindFont(kFontName);
    mFontMPI = new Zendrak::Ostral::CFontMPI();
    mFontHandle = mFontMPI->LoadFont(path, kFontSize);
    // If the font fails to load, or the layer was never initialised, the font is left released, so
    // DrawString does nothing.
    if (mFontHandle == 0 || mDisplayMPI == nullptr) {
        std::printf("[KvCanvasRGBALayer][InitFont] No font %s: text is not drawn.\n", kFontName);
        ReleaseFont();
        return;
    }
    mFontMPI->SelectFont(mFontHandle);
    mFontMPI->SetFontColor(kOpaqueWhite);
    mFontSurf.width = mDisplayMPI->GetWidth(mLayerHandle);
    mFontSurf.height = mDisplayMPI->GetHeight(mLayerHandle);
    mFontSurf.pitch = static_cast<int>(mDisplayMPI->GetPitch(mLayerHandle));
    mFontSurf.format = mDisplayMPI->GetPixelFormat(mLayerHandle);
    // Text is drawn into the software buffer, which the render presents later, not straight into
    // the display's buffer.
    mFontSurf.buffer = mBuffer;
}

void KvCanvasRGBALayer::DrawString(int x, int y, std::string const& text, int)
{
    if (mFontMPI == nullptr) {
        return;
    }
    // The string is kept as a member so that the pointer handed to the font service has a
    // Glib::ustring behind it.
    mText = text;
    mFontMPI->DrawString(&mText, x, y, &mFontSurf);
}

void KvCanvasRGBALayer::ReleaseFont()
{
    if (mFontMPI != nullptr) {
        if (mFontHandle != 0) {
            mFontMPI->UnloadFont(mFontHandle);
        }
        mFontHandle = 0;
        delete mFontMPI;
        mFontMPI = nullptr;
    }
    mFontSurf = Zendrak::Ostral::tFontSurf{0, 0, 0, nullptr, 0};
}

void KvCanvasRGBALayer::Destroy()
{
    // The display is released first, then the software buffer, then the font.
    KvCanvasLayer::Destroy();
    CanvasLayer::Destroy();
    ReleaseFont();
}
