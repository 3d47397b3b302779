/*
 * Takes the target's size once, at construction, from the screen's virtual width and height; a
 * null screen gives 0 x 0.
 */
#include "engine/graphics2d/RenderTarget_pf.h"

#include "engine/graphics2d/Screen.h"

namespace ka {

RenderTarget_pf::RenderTarget_pf(Screen const* screen)
    : m_uWidth(screen != nullptr ? screen->GetVirtualWidth() : 0u),
      m_uHeight(screen != nullptr ? screen->GetVirtualHeight() : 0u)
{
}

RenderTarget_pf::~RenderTarget_pf() = default;

}  // namespace ka
