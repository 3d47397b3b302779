// The voice recorder's game manager: the library's services, the microphone,
// the recorder's game state, the input snapshot at the start of every frame,
// the audio device, and the frame-rate measure. Initialize throws when the sound project does not load; Destroy
// then releases what was built.
#pragma once

#include "widget/Src/BaseFramework/GameManager.h"

#include <cstdint>
#include <stack>

class AudioDevice;
class CanvasFactory;
class CanvasLayer;
class CanvasRender;
class Microphone;
class MicrophoneState;

// The recorder's canvas layers: the software RGBA layer, an OpenGL layer and a video plane.
enum ECanvasLayerType {
    eCanvasLayer_RGBA = 0,
    eCanvasLayer_Ogl = 1,
    eCanvasLayer_YUV = 2,
};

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

    // The layer of that type, made by the factory on first request; an
    // existing layer is returned as it is, whatever rectangle is asked for.
    CanvasLayer* CreateCanvasLayer(ECanvasLayerType type, std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height);
    CanvasLayer* GetCanvasLayer(ECanvasLayerType type) const;
    void DestroyCanvasLayer(ECanvasLayerType type);
    CanvasRender* CreateCanvasRender();
    CanvasRender* GetCanvasRender() const { return mCanvasRender; }
    AudioDevice* GetAudioDevice() const { return mAudioDevice; }
    Microphone* GetMicrophone() const { return mMicrophone; }
    MicrophoneState* GetMicrophoneState() const { return mMicrophoneState; }
    void DestroyCanvasRender();

private:
    CanvasLayer*& LayerSlot(ECanvasLayerType type);

    MicrophoneState* mMicrophoneState;  // owned: the only game state
    Microphone* mMicrophone;            // owned: a KvMicrophone
    AudioDevice* mAudioDevice;  // the device's instance; destroyed by Destroy
    float mFps;
    CanvasLayer* mRGBALayer;  // owned, like the two below
    CanvasLayer* mOglLayer;
    CanvasLayer* mYUVLayer;
    CanvasRender* mCanvasRender;    // owned
    CanvasFactory* mCanvasFactory;  // owned
    std::stack<std::int32_t> mStepLoadFrequencies;
    // Frame-rate count of the cycle under way.
    std::uint32_t mTotalFrames;
    float mFpsCountCycle;
};
