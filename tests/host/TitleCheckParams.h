// What the TitleCheck deliverable shows and what its test writes into the
// title folder and looks for in the screenshots: the animation names, their
// colours and the button's place.
#pragma once

#include <cstdint>

namespace titlecheck {

// Scene ids of the deliverable's table: the cut-scene, then (exit reason 2) the menu.
const std::uint32_t kCutSceneId = 20;
const std::uint32_t kMenuSceneId = 21;

// The cut-scene's animation: "Black" (held until it plays) and "Page1", one
// full-screen colour each.
char const* const kCutSceneAnim = "TitleCheckCut";
// The menu's background ("Idle", full screen) and its one button.
char const* const kMenuBackgroundAnim = "TitleCheckBackground";
char const* const kButtonAnim = "TitleCheckButton";

struct Colour {
    std::uint8_t r, g, b;
};
const Colour kBlack = {0, 0, 0};
const Colour kPage1 = {0, 160, 80};
const Colour kBackground = {32, 32, 96};

// The button's looks: one colour per state sequence.
struct ButtonLook {
    char const* state;
    Colour colour;
};
const ButtonLook kButtonLooks[] = {
    {"Inactive", {128, 128, 128}}, {"Active", {0, 0, 255}},     {"Select", {255, 255, 0}},
    {"Trigger", {255, 0, 0}},      {"Activate", {255, 0, 255}}, {"Prompt", {255, 255, 255}},
};

// The button: a square of kButtonSize screen pixels whose top-left corner
// ("Origin") stands at (kButtonX, kButtonY); its hot spot is the whole square.
const int kButtonX = 128;
const int kButtonY = 88;
const int kButtonSize = 64;

}  // namespace titlecheck
