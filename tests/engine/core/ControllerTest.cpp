/*
 * Checks ka::Controller, which turns each raw platform button word into a current word and derives
 * triggered, held and released masks against the previous word. Button maps translate raw bits
 * slot by slot. Turned updates through Update also rotate the direction pad and shoulder bits by
 * screen 0's orientation and platform capability 5, while UpdateButtons with false leaves them
 * alone. The fixture owns a FakeInputScreen so each case can set the orientation, and the whole
 * state packs into one 64-bit word for saving and restoring.
 */
#include "engine/core/Controller.h"

#include "platform/control/PlatformControl.h"
#include "tests/engine/core/FakeInputScreen.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

// Raw platform bits in slot order.
std::uint32_t const kSlotRawBits[ka::ButtonMap::kSlotCount]
    = {0x10, 0x20, 0x200, 0x100, 0x4, 0x8, 0x1, 0x2, 0x80, 0x40, 0x400, 0x800};

// Orientation is read from screen 0 and capability 5 from the platform.
class ControllerTest : public testsupport::DeviceTest {
protected:
    // The engine bits raw gives in one turned update from a cleared controller.
    std::uint32_t Turned(std::uint32_t raw)
    {
        // A fresh controller for each call has no previous frame, so the result is the mapped and
        // turned raw word alone.
        ka::Controller controller;
        ka::ControllerState state = {raw, 0};
        controller.Update(state);
        return controller.GetCurrentButtons();
    }

    // Registers itself as screen 0 for the fixture's lifetime and starts at orientation 0, so
    // Turned sees whatever orientation a test sets here.
    testsupport::FakeInputScreen m_screen;
};

TEST(Controller, MasksFollowAButtonAcrossFrames)
{
    ka::Controller controller;
    struct {
        std::uint32_t raw;
        std::uint32_t triggered, held, released;
    } const frames[] = {
        {0x10, 0x10, 0, 0},
        {0x10, 0, 0x10, 0},
        {0x30, 0x20, 0x10, 0},
        {0x20, 0, 0x20, 0x10},
        {0, 0, 0, 0x20},
        {0, 0, 0, 0},
    };
    int frame = 0;
    // The masks follow triggered = raw & ~previous, held = raw & previous and released = previous
    // & ~raw. In the third frame, raw 0x30 after 0x10 gives triggered 0x20 and held 0x10. In the
    // fourth, 0x20 after 0x30 gives held 0x20 and released 0x10.
    for (auto const& f : frames) {
        SCOPED_TRACE(frame++);
        controller.UpdateButtons(f.raw, false);
        EXPECT_EQ(f.triggered, controller.GetTriggeredButtons(0xFFFFFFFFu));
        EXPECT_EQ(f.held, controller.GetHeldButtons(0xFFFFFFFFu));
        EXPECT_EQ(f.released, controller.GetReleasedButtons(0xFFFFFFFFu));
    }
    // After the final 0 frame, 0x30 triggers both bits; the argument is ANDed into the result, so
    // mask 0x20 keeps 0x20 and mask 0x0F keeps nothing.
    controller.UpdateButtons(0x30, false);
    EXPECT_EQ(0x20u, controller.GetTriggeredButtons(0x20));
    EXPECT_EQ(0u, controller.GetTriggeredButtons(0x0F));
}

TEST(Controller, EachMapGivesItsSlotBits)
{
    struct {
        char const* name;
        ka::ButtonMap const& map;
    } const maps[] = {
        {"normal", ka::ButtonMapNormal}, {"sideways", ka::ButtonMapSideways}, {"null", ka::ButtonMapNull}};
    for (auto const& m : maps) {
        ka::Controller controller;
        controller.SetButtonMap(m.map);
        for (int slot = 0; slot < ka::ButtonMap::kSlotCount; ++slot) {
            SCOPED_TRACE(testing::Message() << m.name << " slot " << slot);
            // Pressing only one slot's raw bit per update isolates that slot, so the current word
            // must equal the map's mask for it.
            controller.UpdateButtons(kSlotRawBits[slot], false);
            EXPECT_EQ(m.map.m_uMasks[slot], controller.GetCurrentButtons());
        }
    }
    // The sideways map makes hint a second pause button.
    ka::Controller sideways;
    sideways.SetButtonMap(ka::ButtonMapSideways);
    // Raw 0x200 is slot 2, which this map reports as engine bit 0x400.
    sideways.UpdateButtons(0x200, false);
    EXPECT_EQ(0x400u, sideways.GetTriggeredButtons(0xFFFFFFFFu));
    // Every button pressed at once through the null map: nothing in any mask.
    ka::Controller off;
    off.SetButtonMap(ka::ButtonMapNull);
    // Even the first update yields nothing through this map, so after the second one current,
    // previous, triggered and released are all zero.
    off.UpdateButtons(0xFFF, false);
    off.UpdateButtons(0, false);
    EXPECT_EQ(0u, off.GetButtonState());
}

TEST_F(ControllerTest, DirectionPadAndShouldersTurnWithTheScreen)
{
    // Engine bits for raw 0x4, 0x8, 0x1, 0x2, 0x80, 0x40 in each assignment.
    std::uint32_t const N[] = {0x4, 0x8, 0x1, 0x2, 0x80, 0x40};
    // R swaps 0x4 with 0x8, 0x1 with 0x2 and the two shoulder bits; N is the identity.
    std::uint32_t const R[] = {0x8, 0x4, 0x2, 0x1, 0x40, 0x80};
    // A sends 0x4 to 0x2, 0x8 to 0x1, 0x1 to 0x4 and 0x2 to 0x8 and keeps the shoulders; B is its
    // inverse, and applying A twice gives R.
    std::uint32_t const A[] = {0x2, 0x1, 0x4, 0x8, 0x80, 0x40};
    std::uint32_t const B[] = {0x1, 0x2, 0x8, 0x4, 0x80, 0x40};
    std::uint32_t const raws[] = {0x4, 0x8, 0x1, 0x2, 0x80, 0x40};
    struct {
        std::uint32_t orientation;
        bool capability;
        std::uint32_t const* expected;
    } const cases[] = {
        {0, true, A}, {1, true, N}, {2, true, R}, {3, true, B},
        {0, false, N}, {1, false, B}, {2, false, A}, {3, false, R},
    };
    // With capability 5 set, orientation 1 is the unturned one; without it, orientation 0 is, and
    // the other orientations each pick a different one of A, R and B.
    for (auto const& c : cases) {
        // Both settings change before Turned runs its update, so each case sees only its own pair.
        PlatformControl::SetCapability(5, c.capability);
        m_screen.SetOrientation(c.orientation);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << " capability " << c.capability
                                            << " raw 0x" << std::hex << raws[i]);
            EXPECT_EQ(c.expected[i], Turned(raws[i]));
        }
        // Face, menu, hint, pause and the twelfth button never turn.
        EXPECT_EQ(0xF30u, Turned(0xF30));
    }
}

TEST_F(ControllerTest, AnOrientationPastThreeDropsThePadAndShoulders)
{
    // Orientation 4 matches none of the assignments, so 0xFFF comes out as 0xF30: the pad bits
    // 0x00F and the shoulder bits 0x0C0 are cleared and the rest pass.
    m_screen.SetOrientation(4);
    EXPECT_EQ(0xF30u, Turned(0xFFF));
    // Unturned updates ignore the screen.
    ka::Controller controller;
    // All twelve bits survive here even though orientation 4 is still set.
    controller.UpdateButtons(0xFFF, false);
    EXPECT_EQ(0xFFFu, controller.GetCurrentButtons());
}

TEST(Controller, SavedStateComesBackWithHeldRecomputed)
{
    ka::Controller controller;
    controller.UpdateButtons(0x11, false);
    controller.UpdateButtons(0x30, false);  // current 0x30, previous 0x11, triggered 0x20, released 0x01
    std::uint64_t const saved = controller.GetButtonState();
    // The packed word holds four 16-bit fields, high to low: current 0x0030, previous 0x0011,
    // triggered 0x0020 and released 0x0001; held is not stored.
    EXPECT_EQ(0x0030001100200001ull, saved);

    // Moving on a frame first makes sure the restore really overwrites the state.
    controller.UpdateButtons(0, false);
    controller.SetButtonState(saved);
    EXPECT_EQ(saved, controller.GetButtonState());
    EXPECT_EQ(0x20u, controller.GetTriggeredButtons(0xFFFFFFFFu));
    EXPECT_EQ(0x01u, controller.GetReleasedButtons(0xFFFFFFFFu));
    // Held is rebuilt as current & previous, 0x30 & 0x11 = 0x10.
    EXPECT_EQ(0x10u, controller.GetHeldButtons(0xFFFFFFFFu));
}

TEST(Controller, ClearingOrANewMapShowsAStillHeldButtonAsTriggeredAgain)
{
    ka::Controller controller;
    controller.UpdateButtons(0x10, false);
    controller.UpdateButtons(0x10, false);
    ASSERT_EQ(0x10u, controller.GetHeldButtons(0x10));

    // Clear zeroes every field, including previous, so a button still down at the next update
    // counts as newly pressed.
    controller.Clear();
    EXPECT_EQ(0u, controller.GetButtonState());
    controller.UpdateButtons(0x10, false);
    EXPECT_EQ(0x10u, controller.GetTriggeredButtons(0x10));

    controller.UpdateButtons(0x10, false);
    // The map change also forgets the previous frame, even though 0x10 was held just before it.
    controller.SetButtonMap(ka::ButtonMapNormal);
    controller.UpdateButtons(0x10, false);
    EXPECT_EQ(0x10u, controller.GetTriggeredButtons(0x10));
}

}  // namespace
