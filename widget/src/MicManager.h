// The voice recorder's game manager: the library's services, the input
// snapshot at the start of every frame, and the frame-rate measure.
#pragma once

#include "widget/Src/BaseFramework/GameManager.h"

#include <cstdint>
#include <stack>

class MicManager : public GameManager {
public:
    MicManager();
    ~MicManager() override;

    void Initialize() override;
    void Destroy() override;
    void Update(float seconds) override;
    void Render() override;

    // Frames per second over the last full second or more; 0 until then.
    float GetFps() const { return mFps; }

    void setStepLoadFrequency(std::int32_t frequency);
    void resumeStepLoadFrequency();
    std::int32_t stepLoadFrequency() const;
    void enableInactivity(std::int32_t enable);

private:
    float mFps;
    std::stack<std::int32_t> mStepLoadFrequencies;
    // Frame-rate count of the cycle under way.
    std::uint32_t mTotalFrames;
    float mFpsCountCycle;
};
