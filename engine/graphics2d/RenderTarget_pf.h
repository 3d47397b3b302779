// The part of a render target that knows its size and the area drawn since
// painting began.
#pragma once

#include "engine/core/Rectangle.h"

#include <cstdint>

namespace ka {

class Screen;

class RenderTarget_pf {
public:
    // Empty dirty area; the size is the whole pixels of the screen's virtual
    // rectangle (0 x 0 without a screen).
    explicit RenderTarget_pf(Screen const* screen);
    virtual ~RenderTarget_pf();
    RenderTarget_pf(RenderTarget_pf const&) = delete;
    RenderTarget_pf& operator=(RenderTarget_pf const&) = delete;

    Rectangle const& GetDirtyRectangle() const { return m_DirtyRect; }
    std::uint32_t GetWidth() const { return m_uWidth; }
    std::uint32_t GetHeight() const { return m_uHeight; }

protected:
    Rectangle m_DirtyRect;  // virtual pixels, y down; all 0 when empty
    std::uint32_t m_uWidth;
    std::uint32_t m_uHeight;
};

}  // namespace ka
