// The shell's four platform listeners. They run on the platform's event
// thread and write the input manager's raw input and the low-battery flag;
// each Notify returns the platform's "consumed" status.
#pragma once

#include "platform/EventListener.h"

class MyBtnEventListener : public Zendrak::Ostral::IEventListener {
public:
    MyBtnEventListener();
    ~MyBtnEventListener() override;
    Zendrak::Ostral::tEventStatus Notify(Zendrak::Ostral::IEventMessage const& message) override;
};

class MyTouchEventListener : public Zendrak::Ostral::IEventListener {
public:
    MyTouchEventListener();
    ~MyTouchEventListener() override;
    Zendrak::Ostral::tEventStatus Notify(Zendrak::Ostral::IEventMessage const& message) override;
};

class MyPowerListener : public Zendrak::Ostral::IEventListener {
public:
    MyPowerListener();
    ~MyPowerListener() override;
    Zendrak::Ostral::tEventStatus Notify(Zendrak::Ostral::IEventMessage const& message) override;
};

class MyAccelerometerListener : public Zendrak::Ostral::IEventListener {
public:
    MyAccelerometerListener();
    ~MyAccelerometerListener() override;
    Zendrak::Ostral::tEventStatus Notify(Zendrak::Ostral::IEventMessage const& message) override;
};

extern MyBtnEventListener gEventListerner;
extern MyTouchEventListener gTouchListener;
extern MyPowerListener gPowerListener;
extern MyAccelerometerListener gAccelerometerListener;
