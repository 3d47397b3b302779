/*
 * Defines the platform service globals that KvWidgetInstance creates and deletes, and the four
 * event listeners it registers. The button, touch and accelerometer listeners pass platform
 * messages on to the InputManager singleton. The power listener keeps gIsLowBattery, which
 * ExitCode reads. A message that arrives once the input manager is gone (for touch, once gEventMPI
 * is cleared) is printed and dropped, and every message is reported as consumed.
 */
#include "widget/Src/Palvic/KvWidgetListeners.h"

#include "widget/Src/Base/singleton.h"
#include "widget/Src/BaseFramework/InputManager.h"
#include "widget/Src/Palvic/KvWidgetServices.h"

#include "platform/AccelerometerMessage.h"
#include "platform/ButtonMessage.h"
#include "platform/PowerMessage.h"
#include "platform/TouchMessage.h"

#include <cstdio>

using namespace Zendrak::Ostral;

Zendrak::Ostral::CKernelMPI* gKernelMPI = nullptr;
Zendrak::Ostral::CPowerMPI* gPowerMPI = nullptr;
// Atomic because Exit clears it with exchange while the touch listener reads it to detect the
// exit.
std::atomic<Zendrak::Ostral::CEventMPI*> gEventMPI{nullptr};
Zendrak::Ostral::CButtonMPI* gButtonMPI = nullptr;
Zendrak::Ostral::CDisplayMPI* gDisplayMPI = nullptr;
Zendrak::Ostral::CAccelerometerMPI* gAccelerometerMPI = nullptr;
Zendrak::Ostral::CVideoMPI* gVideoMPI = nullptr;
// Written by the power listener and read by ExitCode.
std::atomic<bool> gIsLowBattery{false};

namespace {

// Manual singleton whose pointer the listeners test for null before each use.
typedef Singleton<InputManager, Tag_Singleton_Manual> InputManagerSingleton;

// Each listener handles one category of events, hence the count of 1 passed to each constructor.
const tEventType kMyHandledTypes[] = {kAllButtonEvents};
const tEventType kMyTouchHandleTypes[] = {kAllTouchEvents};
const tEventType kPowerHandledTypes[] = {kAllPowerEvents};
const tEventType kMyAccelerometerTypes[] = {kAllAccelerometerEvents};

// Platform button bits and the button indices they set, in the order they are tested.
struct ButtonBit {
    std::uint32_t bit;
    char const* said;  // null: nothing printed
    int index;
    int alsoIndex;     // -1: none
};
// Tested in table order, so 0x8 comes before 0x4; a state of 0x9 prints UP then LEFT and sets
// indices 0, 15 and 3.
const ButtonBit kButtonBits[] = {
    {0x1, "BUTTON UP!", 0, 15},  {0x2, "BUTTON DOWN!", 1, -1}, {0x8, "BUTTON LEFT!", 3, -1},
    {0x4, "BUTTON RIGHT!", 2, -1}, {0x10, nullptr, 4, -1},     {0x20, nullptr, 5, -1},
    {0x40, nullptr, 6, -1},       {0x80, nullptr, 7, -1},      {0x100, nullptr, 12, -1},
    {0x200, nullptr, 13, -1},     {0x10000, nullptr, 16, -1},
};

}  // namespace

MyBtnEventListener gEventListerner;
MyTouchEventListener gTouchListener;
MyPowerListener gPowerListener;
MyAccelerometerListener gAccelerometerListener;

MyBtnEventListener::MyBtnEventListener() : IEventListener(kMyHandledTypes, 1) {}
MyBtnEventListener::~MyBtnEventListener() = default;

tEventStatus MyBtnEventListener::Notify(IEventMessage const& message)
{
    // The cast relies on this listener being registered only for button events.
    std::uint32_t const state = static_cast<CButtonMessage const&>(message).GetButtonState().buttonState;
    InputManager* input = InputManagerSingleton::sInstancePtr();
    if (input == nullptr) {
        std::printf("receive Button message after exit!\n");
        return kEventStatusOKConsumed;
    }
    // The whole state replaces the flags at once, so a frame never sees the
    // buttons released between clearing and setting.
    std::uint8_t levels[InputManager::kButtonCount] = {};
    std::printf("BUTTON:%x!\n", state);
    for (ButtonBit const& button : kButtonBits) {
        if ((state & button.bit) == 0) {
            continue;
        }
        if (button.said != nullptr) {
            std::printf("%s\n", button.said);
        }
        // Indices of unset bits stay 0 in levels, so released buttons are cleared by the same
        // call.
        levels[button.index] = 1;
        if (button.alsoIndex >= 0) {
            levels[button.alsoIndex] = 1;
        }
    }
    input->SetCurButtonFlags(levels);
    return kEventStatusOKConsumed;
}

MyTouchEventListener::MyTouchEventListener() : IEventListener(kMyTouchHandleTypes, 1) {}
MyTouchEventListener::~MyTouchEventListener() = default;

tEventStatus MyTouchEventListener::Notify(IEventMessage const& message)
{
    if (gEventMPI.load() == nullptr) {
        std::printf("receive Touch message after exit!\n");
        return kEventStatusOKConsumed;
    }
    tTouchData const& touch = static_cast<CTouchMessage const&>(message).GetTouchState();
    InputManager* input = InputManagerSingleton::sInstancePtr();
    if (input != nullptr) {
        // Coordinates are narrowed to 16 bits; a nonzero pen value means pressed.
        input->SetIncomingTouch(static_cast<std::int16_t>(touch.x), static_cast<std::int16_t>(touch.y),
                                touch.pen != 0);
    }
    return kEventStatusOKConsumed;
}

MyPowerListener::MyPowerListener() : IEventListener(kPowerHandledTypes, 1) {}
MyPowerListener::~MyPowerListener() = default;

tEventStatus MyPowerListener::Notify(IEventMessage const& message)
{
    // Power events other than a state change are consumed without effect.
    if (message.GetEventType() != kPowerStateChanged) {
        return kEventStatusOKConsumed;
    }
    std::printf("kPowerStateChanged!\n");
    tPowerState const state = static_cast<CPowerMessage const&>(message).GetPowerState();
    // Any other power state leaves the flag as it was.
    if (state == kPowerLow) {
        gIsLowBattery = true;
    } else if (state == kPowerNormal) {
        gIsLowBattery = false;
    }
    return kEventStatusOKConsumed;
}

MyAccelerometerListener::MyAccelerometerListener() : IEventListener(kMyAccelerometerTypes, 1) {}
MyAccelerometerListener::~MyAccelerometerListener() = default;

tEventStatus MyAccelerometerListener::Notify(IEventMessage const& message)
{
    if (message.GetEventType() != kOrientationChanged) {
        return kEventStatusOKConsumed;
    }
    std::int32_t const orientation = static_cast<CAccelerometerMessage const&>(message).GetOrientation();
    InputManager* input = InputManagerSingleton::sInstancePtr();
    if (input == nullptr) {
        std::printf("receive Accelerometer message after exit!\n");
        return kEventStatusOKConsumed;
    }
    // Passed to the input manager unchanged.
    input->SetOrientation(orientation);
    return kEventStatusOKConsumed;
}
