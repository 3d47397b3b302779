/*
 * Implements the menu window base. The constructor loads optional data and a background animation
 * into m_animEngine; Update and Draw drive the buttons, the engine and the sequencer. HandleInput
 * turns touch and controller bits into calls on the virtual selection operations. The only
 * selection state is the m_pSelected pointer, and Select, Deselect, Trigger, Untrigger and
 * Activate change it by setting named states on that button. Navigate walks the MenuItem links
 * kept in m_buttons, and the input lock that Back, Pause and Resume set or clear gates everything.
 */
#include "framework/app/Menu.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "framework/app/PlayerInput.h"
#include "framework/app/SceneManager.h"

#include <GLES/gl.h>

namespace kafw {

namespace {

const std::uint32_t kButtonA = 0x10;
const std::uint32_t kButtonB = 0x20;
const std::uint32_t kButtonHome = 0x100;
const ka::Fixed kBackgroundDepth(900);

// The triggered bit that moves the selection, in the order that decides
// which of several pressed together wins.
struct NavigationBit {
    std::uint32_t bit;
    eMenuDirection direction;
};
// Scanned in order and the first set bit wins, so pressing up and left together (0x1 | 0x8) moves
// up only.
const NavigationBit kNavigationBits[] = {
    {0x1, eMenuUp},    {0x2, eMenuDown},          {0x4, eMenuRight},
    {0x8, eMenuLeft},  {0x80, eMenuRightShoulder}, {0x40, eMenuLeftShoulder},
};

}  // namespace

const ka::TypeInfo Menu::typeInfo("Menu", &ka::Window::typeInfo);

Menu::Menu(char const* animDataName, char const* backgroundName)
    : m_bInputLocked(false), m_bPaused(false), m_pSelected(nullptr)
{
    // A null name leaves m_pAnimData null.
    if (animDataName != nullptr) {
        m_pAnimData.reset(new ka::TileAnimData(animDataName, false, false));
    }
    if (backgroundName != nullptr) {
        // The background's data comes from m_animDataMap by name, not from m_pAnimData.
        m_pBackground.reset(new ka::TileAnimation(m_animDataMap.GetAnimData(backgroundName)));
        m_pBackground->SetPosition(ka::Vector3(ka::Fixed(0), ka::Fixed(0), kBackgroundDepth));
        m_animEngine.AddAnimation(m_pBackground.get());
        m_pBackground->Play(ka::HashString("Idle"), 0);
    }
    m_sequencer.Empty();
}

Menu::~Menu()
{
    m_pAnimData.reset();
    // The background leaves the engine before it is deleted, so the engine keeps no pointer to
    // freed memory; clearing m_buttons then frees only the MenuItem records.
    if (m_pBackground) {
        m_animEngine.RemoveAnimation(m_pBackground.get());
        m_pBackground.reset();
    }
    m_buttons.clear();
    m_sequencer.Empty();
}

ka::TypeInfo const* Menu::GetTypeInfo() const
{
    return &typeInfo;
}

void Menu::Update(std::uint32_t elapsedMs)
{
    // While paused nothing advances, but Draw still draws the frozen frame.
    if (m_bPaused) {
        return;
    }
    for (ButtonMap::value_type const& entry : m_buttons) {
        entry.first->Update(elapsedMs);
    }
    m_animEngine.Update(elapsedMs);
    m_sequencer.Update(elapsedMs);
}

void Menu::Draw()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    m_animEngine.Draw();
    glPopMatrix();
}

bool Menu::HandleInput()
{
    // Returning false tells the caller the menu did not take the frame's input.
    if (IsInputLocked()) {
        return false;
    }
    // Touch is handled before the controller bits, so a tap that selects a button lets the pad or
    // A act on it in the same frame.
    HandleTouch();

    std::uint32_t const triggered = PlayerInput::TriggeredButtons();
    // B or home wins over every other bit and works even without a selection.
    if ((triggered & (kButtonB | kButtonHome)) != 0u) {
        Back();
        return true;
    }
    if (GetSelected() == nullptr) {
        return false;
    }
    // At most one move per frame; A is not checked once a direction matched.
    for (NavigationBit const& navigation : kNavigationBits) {
        if ((triggered & navigation.bit) != 0u) {
            Navigate(navigation.direction);
            return true;
        }
    }
    // Returns true whether or not A was pressed, since a selection exists.
    if ((triggered & kButtonA) != 0u) {
        Trigger();
        Activate();
    }
    return true;
}

void Menu::HandleTouch()
{
    ka::Screen::MultiTouchState const* const first = PlayerInput::FirstTouch(GetScreen());
    if (first == nullptr) {
        return;
    }
    ka::Screen::MultiTouchState const& touch = *first;
    // A new press on an enabled button selects it; on a disabled one Invalid runs and the
    // selection stays. Either way, if the pressed button is now the selection and not yet
    // triggered, it is triggered and activated in the same tap.
    if (touch.m_bPressed) {
        Button* const button = FindButton(touch.m_pressPosition);
        if (button != nullptr) {
            if (button->IsEnabled()) {
                Select(button);
            } else {
                Invalid(button);
            }
            if (button == GetSelected() && !button->IsTriggered()) {
                Trigger();
                Activate();
            }
        }
    }
    // Releasing returns the selection to "Active".
    if (touch.m_bReleased && GetSelected() != nullptr) {
        Untrigger();
    }
    // Dragging onto another triggered button moves the selection there; onto one that is not
    // triggered, the selection stays but shows "Active". Dragging off every button changes
    // nothing.
    if (touch.m_bDown && GetSelected() != nullptr) {
        Button* const button = FindButton(touch.m_heldPosition);
        if (button != nullptr && button != GetSelected()) {
            if (button->IsTriggered()) {
                Select(button);
            } else {
                Deselect();
            }
        }
    }
}

void Menu::AddButton(Button* button, Button* up, Button* down, Button* left, Button* right, Button* leftShoulder,
                     Button* rightShoulder)
{
    // A repeated add keeps the first links; operator[] below creates the entry.
    if (m_buttons.find(button) != m_buttons.end()) {
        return;
    }
    m_buttons[button].reset(new MenuItem{button, {up, down, left, right, leftShoulder, rightShoulder}});
}

Button* Menu::Navigate(eMenuDirection direction)
{
    Button* const selection = m_pSelected;
    if (selection == nullptr) {
        return nullptr;
    }
    // The walk takes at most one link per button, so a cycle of disabled buttons ends. Example:
    // with 3 buttons, A links to B (disabled), which links to C (enabled); step 1 reaches B, step
    // 2 reaches C, and because 2 < 3, C is chosen.
    std::size_t const count = m_buttons.size();
    Button* current = selection;
    Button* found = selection;
    for (std::size_t step = 1; step <= count; ++step) {
        ButtonMap::const_iterator const entry = m_buttons.find(current);
        current = entry != m_buttons.end() ? entry->second->m_pLinks[direction] : nullptr;
        // A null link, or one from a button the menu does not hold, ends the walk.
        if (current == nullptr) {
            break;
        }
        if (current->IsEnabled()) {
            if (step < count) {
                found = current;
            }
            break;
        }
    }
    // Select runs even when nothing new was found, so the old selection shows "Select" again.
    Select(found);
    return GetSelected();
}

void Menu::Cancel() {}

void Menu::Select(Button* button)
{
    // The old selection shows "Active" before the new one shows "Select"; for the same button,
    // both states are set in turn.
    Deselect();
    m_pSelected = button;
    if (button != nullptr) {
        button->SetState("Select");
    }
}

void Menu::Deselect()
{
    // m_pSelected is kept, so GetSelected still returns this button.
    if (m_pSelected != nullptr) {
        m_pSelected->SetState("Active");
    }
}

void Menu::Trigger()
{
    if (m_pSelected != nullptr) {
        m_pSelected->SetState("Trigger");
    }
}

void Menu::Untrigger()
{
    if (m_pSelected != nullptr) {
        m_pSelected->SetState("Active");
    }
}

void Menu::Activate()
{
    if (m_pSelected != nullptr) {
        m_pSelected->SetState("Activate");
    }
}

void Menu::Enable(Button* button)
{
    button->Enable();
}

void Menu::Disable(Button* button)
{
    button->Disable();
}

void Menu::Prompt(Button* button)
{
    button->Prompt();
}

void Menu::Invalid(Button*) {}

void Menu::Back()
{
    // Input is locked first, so it stays locked even when there is no scene manager.
    LockInput();
    if (SceneManager::sm_pInstance == nullptr) {
        ka::AutomationPrintf("Menu::Back: no scene manager");
        return;
    }
    SceneManager::sm_pInstance->DoneScene(ExitReason::eExitReason5);
}

Button* Menu::GetSelected() const
{
    return m_pSelected;
}

std::int32_t Menu::GetSelectedId() const
{
    return m_pSelected != nullptr ? m_pSelected->m_iId : -1;
}

void Menu::LockInput()
{
    m_bInputLocked = true;
}

void Menu::UnlockInput()
{
    m_bInputLocked = false;
}

bool Menu::IsInputLocked() const
{
    return m_bInputLocked;
}

void Menu::Pause()
{
    m_bPaused = true;
    LockInput();
}

void Menu::Resume()
{
    m_bPaused = false;
    // Clears the lock however it was set, including by Back.
    UnlockInput();
}

bool Menu::IsPaused() const
{
    return m_bPaused;
}

Button* Menu::FindButton(ka::Vector2 const& point)
{
    // A point outside every animation of the engine is rejected before any button is tested;
    // otherwise buttons are tested in the map's address order.
    if (m_animEngine.FindAnimation(point, true) == nullptr) {
        return nullptr;
    }
    for (ButtonMap::value_type const& entry : m_buttons) {
        if (entry.first->HitTest(point, true, true)) {
            return entry.first;
        }
    }
    return nullptr;
}

}  // namespace kafw
