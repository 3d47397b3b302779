/*
 * Places two buttons on one animation engine and turns touch input into pressed flags that the
 * owner reads and clears. The constructor loads each button's animation data and places the
 * button. HandleInput reads only the first touch state: a press on a button sets its flag, and a
 * release untriggers both. The owner then calls TriggerHomeButton or TriggerHintButton to show the
 * trigger look and clear the flag. Update and Draw only forward to the engine.
 */
#include "framework/app/TovelinSoftButtons.h"

#include "engine/core/Rectangle.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimData.h"
#include "framework/app/Button.h"

namespace game {

namespace {

// 16.16 fixed point, used here only for the buttons' depth of 1.
typedef ka::FixedPoint<long, 16u> Fixed;

}  // namespace

TovelinSoftButtons::TovelinSoftButtons(char const* homeAnimation, char const* hintAnimation)
    : m_bHomePressed(false), m_bHintPressed(false), m_bLocked(false)
{
    // Without a screen manager the mapping keeps its constructed value, and both buttons are
    // placed from it.
    ka::Rectangle mapping;
    if (ka::ScreenManager::Get() != nullptr) {
        ka::ScreenManager::Get()->GetVirtualPixelMapping(mapping);
    }
    // Each data object is created before its button because the button is given a pointer to it.
    // The members are declared so that the buttons are destroyed before that data.
    m_pHomeData.reset(new ka::TileAnimData(homeAnimation, false, false));
    m_pHomeButton.reset(
        new kafw::Button(m_pHomeData.get(), m_engine, ka::Vector3(mapping.left, mapping.top, Fixed(1))));
    m_pHomeButton->Enable();
    m_pHintData.reset(new ka::TileAnimData(hintAnimation, false, false));
    m_pHintButton.reset(
        new kafw::Button(m_pHintData.get(), m_engine, ka::Vector3(mapping.right, mapping.top, Fixed(1))));
    m_pHintButton->Enable();
}

TovelinSoftButtons::~TovelinSoftButtons() = default;

void TovelinSoftButtons::Update(std::uint32_t elapsedMs)
{
    m_engine.Update(elapsedMs);
}

void TovelinSoftButtons::Draw()
{
    m_engine.Draw();
}

bool TovelinSoftButtons::HandleInput()
{
    // While locked, touches never set or clear the pressed flags, so a flag set before locking
    // stays set until Untrigger or a Trigger call.
    if (m_bLocked) {
        return false;
    }
    // A window opened without a screen reads the screen it stands on.
    ka::Screen const* const screen = GetScreen() != nullptr ? GetScreen() : ka::ScreenManager::Get();
    if (screen == nullptr || screen->GetTouchStates().empty()) {
        return false;
    }
    ka::Screen::MultiTouchState const& touch = screen->GetTouchStates().front();
    // Home is tested before hint, so a press inside both marks only home. A press outside both
    // leaves the input to the windows behind.
    if (touch.m_bPressed) {
        if (m_pHomeButton->HitTest(touch.m_pressPosition, true, true)) {
            m_bHomePressed = true;
            return true;
        }
        if (m_pHintButton->HitTest(touch.m_pressPosition, true, true)) {
            m_bHintPressed = true;
            return true;
        }
        return false;
    }
    // A touch that is neither pressed nor released leaves the flags as they are.
    if (touch.IsTouchReleased()) {
        Untrigger();
    }
    return false;
}

void TovelinSoftButtons::Untrigger()
{
    // Re-enabling the buttons takes back any highlight or trigger look the owner set.
    m_pHomeButton->Enable();
    m_pHintButton->Enable();
    m_bHomePressed = false;
    m_bHintPressed = false;
}

void TovelinSoftButtons::HighlightHomeButton()
{
    m_pHomeButton->SetState("Highlight");
}

void TovelinSoftButtons::HighlightHintButton()
{
    m_pHintButton->SetState("Highlight");
}

void TovelinSoftButtons::UnHighlightHomeButton()
{
    m_pHomeButton->SetState("Active");
}

void TovelinSoftButtons::UnHighlightHintButton()
{
    m_pHintButton->SetState("Active");
}

void TovelinSoftButtons::TriggerHomeButton()
{
    m_pHomeButton->SetState("Trigger");
    // The flag is cleared so the owner acts once per press.
    m_bHomePressed = false;
}

void TovelinSoftButtons::TriggerHintButton()
{
    m_pHintButton->SetState("Trigger");
    m_bHintPressed = false;
}

void TovelinSoftButtons::SetHomeButtonVisible(bool visible)
{
    m_pHomeButton->SetVisible(visible);
}

void TovelinSoftButtons::SetHintButtonVisible(bool visible)
{
    m_pHintButton->SetVisible(visible);
}

void TovelinSoftButtons::SetButtonsVisible(bool visible)
{
    // Both buttons are set the same way, home first.
    SetHomeButtonVisible(visible);
    SetHintButtonVisible(visible);
}

}  // namespace game
