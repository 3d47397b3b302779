// A game pad on the touch screen: a window of touch areas, each standing for
// controller button bits. Each frame the areas under held touches are down,
// their direction bits are turned to the screen's orientation and the mask is
// written into the input service's controller state, as if those buttons
// were pressed; the input service joins it to the polled buttons at its next
// update. Rectangular areas are drawn as translucent quads, red while down.
// It never takes input away from the windows behind it.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/graphics2d/Window.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kafw {

// Main thread only.
class VirtualGamepadOverlay : public ka::Window {
public:
    // A touch area standing for the controller bits of its mask.
    class ButtonArea {
    public:
        explicit ButtonArea(std::uint32_t buttonMask) : m_uButtonMask(buttonMask), m_bDown(false) {}
        // Virtual so that the overlay can delete every kind of area it owns.
        virtual ~ButtonArea() = default;
        virtual bool IsPointInButton(ka::Vector2 const& point) const = 0;
        virtual void Draw() {}
        void SetButtonDownState(bool down) { m_bDown = down; }
        bool IsDown() const { return m_bDown; }
        std::uint32_t GetButtonMask() const { return m_uButtonMask; }

    protected:
        std::uint32_t m_uButtonMask;
        bool m_bDown;  // under a held touch this frame
    };

    // Hit inside its rectangle, edges included.
    class RectButton : public ButtonArea {
    public:
        RectButton(std::uint32_t buttonMask, ka::Rectangle const& rect) : ButtonArea(buttonMask), m_rect(rect) {}
        bool IsPointInButton(ka::Vector2 const& point) const override;
        // A quad of the rectangle, (255, 0, 0, 128) while down, else (255, 255, 255, 128).
        void Draw() override;

    private:
        ka::Rectangle m_rect;  // 16.16 screen coordinates
    };

    // Never hit and never drawn.
    class CircularButton : public ButtonArea {
    public:
        CircularButton(std::uint32_t buttonMask, ka::Vector2 const& centre, ka::FixedPoint<long, 16u> radius)
            : ButtonArea(buttonMask), m_centre(centre), m_radius(radius)
        {
        }
        bool IsPointInButton(ka::Vector2 const&) const override { return false; }

    private:
        ka::Vector2 m_centre;
        ka::FixedPoint<long, 16u> m_radius;
    };

    // Visible, no areas, both masks 0.
    VirtualGamepadOverlay();
    ~VirtualGamepadOverlay() override;

    void AddRectButtonArea(std::uint32_t buttonMask, ka::Rectangle const& rect);
    void AddCirculaturButtonArea(std::uint32_t buttonMask, ka::Vector2 const& centre,
                                 ka::FixedPoint<long, 16u> radius);
    // Deletes every area.
    void ClearButtonArea();
    // The eight areas of the default pad: the direction pad, A, B and the shoulders.
    void InitializeWithDefaultLayout();
    // The mask of the first area, in the order added, that holds point; false
    // (buttonMask left as it was) when none does.
    bool GetButtonForPoint(ka::Vector2 const& point, std::uint32_t& buttonMask) const;

    // Finds the areas under the held touches of the current screen and writes
    // the controller state; always false.
    bool HandleInput() override;
    // Orthographic projection over the window, then every area.
    void Draw() override;

    std::uint32_t GetPressedMask() const { return m_uPressedMask; }
    std::vector<std::unique_ptr<ButtonArea>> const& GetAreas() const { return m_areas; }

private:
    std::vector<std::unique_ptr<ButtonArea>> m_areas;  // tested in the order added
    std::uint32_t m_uPressedMask;  // bits of the areas under held touches this frame
    std::uint32_t m_uSecondMask;   // the controller state's second word; always 0
};

}  // namespace kafw
