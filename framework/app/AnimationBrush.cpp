/*
 * Stamps a tile animation along a stroke. The brush owns the loaded animation data and the
 * animation built on it. At each pixel the base brush walks, DrawBrush reads the enabled
 * parameters into the animation and draws the frame. It then adds the frame's cell to the brush's
 * dirty rect and sets the exit rect from it.
 */
#include "framework/app/AnimationBrush.h"

#include "engine/core/Vector3.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/AnimationStamp.h"

namespace kafw {

namespace {

using ka::Fixed;

}  // namespace

AnimationBrush::AnimationBrush() = default;

AnimationBrush::~AnimationBrush()
{
    ResetImpl();
}

void AnimationBrush::SetAnimFromFile(char const* name, std::uint32_t anchor, std::uint32_t sequence)
{
    if (name == nullptr) {
        return;
    }
    // The data is loaded into a local first, so a file that fails to load leaves the current
    // animation and data in place.
    std::unique_ptr<ka::TileAnimData> data(new ka::TileAnimData(name, false, false));
    if (!data->IsLoaded()) {
        return;
    }
    ResetImpl();
    m_pData = std::move(data);
    m_pAnimation.reset(new ka::TileAnimation(m_pData.get()));
    m_pAnimation->SetAnchor(anchor);
    // Holding frame 0 passes the animation's own flips back, so the flips stay as they were.
    m_pAnimation->Hold(sequence, 0, m_pAnimation->GetHFlip(), m_pAnimation->GetVFlip());
}

void AnimationBrush::ResetImpl()
{
    // The animation goes first, as it was made on the data.
    m_pAnimation.reset();
    m_pData.reset();
}

void AnimationBrush::BeginBrushingImpl()
{
    // Cleared so the previous stroke's last exit rect cannot suppress stamps of the new stroke.
    m_ExitRect = ka::Rectangle();
}

void AnimationBrush::DrawBrush(Fixed x, Fixed y)
{
    // Every enabled parameter is evaluated before the animation check, so random, looping and
    // interval sequences step on even with no animation loaded.
    Fixed const scale = IsOn(kScale) ? GetScale() : Fixed(0);
    Fixed const rotation = IsOn(kRotation) ? GetRotation() : Fixed(0);
    if (IsOn(kAlpha)) {
        GetAlpha();  // evaluated so that it advances; the animation keeps its own alpha
    }
    ka::Vector3 const colour = IsOn(kColour) ? GetColor() : ka::Vector3();
    std::uint16_t const frame = IsOn(kFrame) ? GetFrame() : 0;
    if (m_pAnimation == nullptr) {
        return;
    }
    if (IsOn(kScale)) {
        m_pAnimation->SetScale(scale);
    }
    if (IsOn(kRotation)) {
        // Only z rotation applies; x and y are zeroed at each stamp.
        m_pAnimation->SetXRotation(Fixed(0));
        m_pAnimation->SetYRotation(Fixed(0));
        m_pAnimation->SetZRotation(rotation);
    }
    if (IsOn(kColour)) {
        m_pAnimation->SetModulationColor(colour);
    }

    m_pAnimation->SetPosition(ka::Vector3(x, y, GetDepth()));
    DrawAnimationStamp(*m_pAnimation);

    ka::Rectangle const cell = m_pAnimation->GetCellBoundingRect();
    m_ExitRect = cell;
    Invalidate(cell);
    if (IsOn(kFrame)) {
        m_pAnimation->SetCurrentFrame(frame);
    }
    // The next stamp follows about one stamp's width away.
    Fixed const halfWidth = Fixed::FromRaw((cell.right - cell.left).GetRaw() / 2);
    Fixed const halfHeight = Fixed::FromRaw((cell.bottom - cell.top).GetRaw() / 2);
    // The exit rect grows by half the cell on each side: a cell 20 wide and 10 high gives an exit
    // rect 40 by 20 around it.
    m_ExitRect.left -= halfWidth;
    m_ExitRect.right += halfWidth;
    m_ExitRect.top -= halfHeight;
    m_ExitRect.bottom += halfHeight;
}

}  // namespace kafw
