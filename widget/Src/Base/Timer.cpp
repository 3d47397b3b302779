/*
 * Measures seconds between start and either stop or now, using the kernel's millisecond count. A
 * stopped timer's reading stays fixed, and a reset one reads 0.
 */
#include "widget/Src/Base/Timer.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Palvic/KvWidgetServices.h"

#include "platform/KernelMPI.h"

Timer::Timer()
{
    reset();
}

void Timer::reset()
{
    mStopped = 1;
    mStopTimeMs = 0;
    mStartTimeMs = 0;
}

std::uint32_t Timer::NowMs()
{
    PV_ASSERT(gKernelMPI);
    return gKernelMPI->GetElapsedTimeAsMSecs();
}

void Timer::start()
{
    mStopped = 0;
    mStartTimeMs = NowMs();
    mStopTimeMs = mStartTimeMs;
}

void Timer::stop()
{
    if (mStopped == 0) {
        mStopped = 1;
        mStopTimeMs = NowMs();
    }
}

float Timer::getElapsedTime() const
{
    std::uint32_t const end = mStopped != 0 ? mStopTimeMs : NowMs();
    // Unsigned subtraction stays correct across one wrap: start 0xFFFFFF00 and end 0x100 give
    // 0x200 ms, which is 0.512 s.
    return static_cast<float>(end - mStartTimeMs) / 1000.0f;
}

float Timer::getAbsoluteTime()
{
    return static_cast<float>(NowMs());
}
