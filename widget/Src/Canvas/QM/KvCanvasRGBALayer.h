// The widget's software RGBA layer: a KvCanvasLayer with its own cleared
// buffer of B, G, R, A pixels, and platform text once InitFont has succeeded.
#pragma once

#include "widget/Src/Canvas/QM/KvCanvasLayer.h"

#include "platform/FontMPI.h"

#include <glibmm/ustring.h>

#include <cstdint>

class KvCanvasRGBALayer : public KvCanvasLayer {
public:
    KvCanvasRGBALayer();
    ~KvCanvasRGBALayer() override;

    void Initialize(int x, int y, int width, int height) override;
    // Loads "VIVared.ari" at 18 pixels, opaque white, drawing into this layer's buffer.
    void InitFont() override;
    void Destroy() override;
    // Without a font, nothing; the orientation is not used.
    void DrawString(int x, int y, std::string const& text, int orientation) override;

private:
    void ReleaseFont();

    std::uint32_t mFontHandle;  // 0 when no font is loaded
    Zendrak::Ostral::tFontSurf mFontSurf;
    Zendrak::Ostral::CFontMPI* mFontMPI;  // owned
    Glib::ustring mText;                  // the last string drawn
};
