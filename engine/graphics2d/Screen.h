// The display the game draws on: its size in device pixels, the rectangle of
// virtual pixels that drawing and touch use, the orientation the device is
// held in, and the state of the touches on it. The screen manager owns the one
// device screen (screen 0), which the input classes of the core reach as an
// InputScreen.
#pragma once

#include "engine/core/EventListener.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/InputScreen.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/graphics2d/Screen_pf.h"
#include "engine/core/TouchStateData.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace ka {

class Accelerometer;

class Screen : public Screen_pf, public EventListener<Accelerometer>, public InputScreen {
public:
    // One touch, per touch id. Positions are whole virtual pixels.
    struct MultiTouchState {
        // All zero except the id.
        explicit MultiTouchState(std::uint32_t touchId = 0);

        bool IsTouchReleased() const { return m_bReleased; }

        std::uint32_t m_uTouchId;
        Vector2 m_pressPosition;    // where the touch went down
        Vector2 m_heldPosition;     // the latest position while down
        Vector2 m_releasePosition;  // where it came up
        Vector2 m_lastPosition;     // of the latest press, held or release sample
        std::uint32_t m_uTimeOfLastChange;  // frame clock milliseconds
        std::uint16_t m_uTapCount;  // 1 single tap, 2 double tap
        FixedPoint<long, 16u> m_pressure;
        bool m_bDown;      // on the screen now
        bool m_bPressed;   // went down with the latest sample
        bool m_bReleased;  // came up with the latest sample
    };

    // Orientations: 0 is the display's own landscape position, 1 and 2 the two
    // quarter turns, 3 the half turn.
    enum { kOrientationCount = 4 };

    // Id all ones, sizes 0, virtual rectangle all 0.
    Screen();
    // Virtual rectangle (0, 0, width, height); width2 and height2 are kept only.
    Screen(std::uint32_t id, std::uint16_t width, std::uint16_t height, std::uint16_t width2,
           std::uint16_t height2);
    virtual ~Screen();
    Screen(Screen const&) = delete;
    Screen& operator=(Screen const&) = delete;

    // Orientation events from the accelerometer (type 1, the new orientation in
    // the record's third 32-bit word) turn the screen when its mask allows the
    // orientation; everything else is ignored. Runs on the accelerometer's thread.
    void OnEventOccurred(Accelerometer* source, EventData const* data) override;

    // On: listens to the input service's accelerometer (once, however often it
    // is called) and takes at least one reading a second, keeping the interval
    // found. Off: stops listening and gives the accelerometer its interval back.
    void EnableAutoOrientation(bool on);

    std::uint32_t GetId() const { return m_uId; }
    std::uint16_t GetDeviceWidth() const override { return m_uDeviceWidth; }
    std::uint16_t GetDeviceHeight() const override { return m_uDeviceHeight; }
    // Whole pixels of the unturned virtual rectangle: |right - left|, |bottom - top|.
    std::uint32_t GetVirtualWidth() const;
    std::uint32_t GetVirtualHeight() const;

    std::uint32_t GetOrientation() const override { return m_uOrientation.load(); }
    // Values above 3 are ignored.
    void SetOrientation(std::uint32_t orientation);
    // Bit n allows orientation n to be taken from the accelerometer; 0xF at construction.
    std::uint32_t GetAllowedOrientations() const { return m_uAllowedOrientations.load(); }
    void SetAllowedOrientations(std::uint32_t mask) { m_uAllowedOrientations.store(mask); }
    bool IsAutoOrientationEnabled() const { return m_bAutoOrientation; }

    // The virtual rectangle, at a quarter turn (orientation 1 or 2) scaled so
    // that its width and height swap: 320 x 240 becomes (0, 0, 240, 320).
    void GetVirtualPixelMapping(Rectangle& out) const;
    FixedPoint<long, 16u> GetVirtualPixelLeft() const;
    FixedPoint<long, 16u> GetVirtualPixelTop() const;

    // Device pixels of a virtual position; the orientation is not applied.
    Vector2 GetDevicePixelFromVirtualPixel(FixedPoint<long, 16u> x, FixedPoint<long, 16u> y) const;
    // Virtual pixels of a device pixel (y down), through its centre's normalised position.
    Vector2 GetVirtualPixelFromDevicePixel(FixedPoint<long, 16u> x, FixedPoint<long, 16u> y) const;
    // Virtual pixels of a normalised device position (-1.0 .. 1.0, y up), the
    // orientation undone first.
    Vector2 GetVirtualPixelFromDeviceNormalizedPixel(FixedPoint<long, 16u> x, FixedPoint<long, 16u> y) const;

    // Takes one sample: touches released with the previous sample are dropped
    // first, then the sample's touch is created or updated. Main thread only.
    void UpdateTouchState(TouchStateData const& sample) override;
    // Forgets every touch.
    void ResetTouchState();
    // True when a touch exists and the first one's tap count is 2.
    bool WasTouchDoubleTap() const;
    // Touches in the order they first appeared; callers mostly read the first.
    std::vector<MultiTouchState> const& GetTouchStates() const { return m_Touches; }

protected:
    // Makes this screen what Screen(id, width, height, width2, height2) would
    // make, for the screen manager, which learns the display's size only after
    // it exists.
    void Reset(std::uint32_t id, std::uint16_t width, std::uint16_t height, std::uint16_t width2,
               std::uint16_t height2);

private:
    std::uint32_t m_uId;
    std::uint16_t m_uDeviceWidth;
    std::uint16_t m_uDeviceHeight;
    std::uint16_t m_uWidth2;   // last two constructor values; nothing reads them
    std::uint16_t m_uHeight2;
    std::vector<MultiTouchState> m_Touches;
    Rectangle m_VirtualRect;   // nothing changes it after construction
    // Written from the accelerometer's thread while the main thread reads it.
    std::atomic<std::uint32_t> m_uOrientation;
    std::atomic<std::uint32_t> m_uAllowedOrientations;
    FixedPoint<long, 16u> m_SavedUpdateInterval;  // seconds; the accelerometer's, kept while following it
    bool m_bAutoOrientation;
};

}  // namespace ka
