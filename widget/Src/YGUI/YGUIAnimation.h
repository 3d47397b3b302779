// Key-frame animations of GUI frames: named sets of 4.12 key frames, of which
// one plays at a time and interpolates a current frame its owner reads.
#pragma once

#include "widget/Src/YGUI/YGUIDefine.h"

#include <cstdint>
#include <string>

struct YGUIAnimeFrame {
    std::int32_t mX = 0;
    std::int32_t mY = 0;
    std::int32_t mWidth = 0;
    std::int32_t mHeight = 0;
    std::int32_t mAngle = 0;
    std::int32_t mTime = 0;  // 4.12 seconds
    std::int32_t mScaleX = yguifx::kOne;
    std::int32_t mScaleY = yguifx::kOne;
    std::int32_t mOpacity = yguifx::kOne;
};

enum EAnimeSetState {
    EAS_Idle = 0,
    EAS_DoingAnime = 1,
};

class YGUIAnimeSet final : public IManagerResourceManually {
public:
    explicit YGUIAnimeSet(int capacity);
    ~YGUIAnimeSet();
    YGUIAnimeSet(YGUIAnimeSet const&) = delete;
    YGUIAnimeSet& operator=(YGUIAnimeSet const&) = delete;

    void Initialize() override;
    void Destroy() override;

    // Takes the frame unless the table is full.
    bool AddKeyFrame(YGUIAnimeFrame* frame);
    void PlayAnime();
    void Update(float seconds);
    void StopAnime();
    bool IsAnimeFinished() const { return mCurrentAnimeSetState == EAS_Idle; }
    void CapculateSweepFrame(float seconds);

    int GetKeyFrameCount() const { return mKeyFrameCount; }
    YGUIAnimeFrame const* GetKeyFrame(int index) const;
    std::int32_t GetClock() const { return mClock; }
    std::int32_t GetDuration() const { return mDuration; }
    YGUIAnimeFrame const& GetCurrentFrame() const { return mCurrentFrame; }

    std::string mName;

private:
    void JumpToEnd();

    int mNumKeyFrame;
    YGUIAnimeFrame** mKeyFrameBuffer;
    int mKeyFrameCount;
    std::int32_t mClock;
    std::int32_t mDuration;
    YGUIAnimeFrame mCurrentFrame;

public:
    int mCurrentAnimeSetState;
};

class YGUIAnimation final : public IManagerResourceManually {
public:
    explicit YGUIAnimation(int capacity);
    ~YGUIAnimation() = default;
    YGUIAnimation(YGUIAnimation const&) = delete;
    YGUIAnimation& operator=(YGUIAnimation const&) = delete;

    void Initialize() override;
    void Destroy() override;

    // Takes the set unless the table is full.
    bool AddAnimeSet(YGUIAnimeSet* set);
    // Refused while a set plays and for a name no set has.
    bool PlayAnime(std::string const& name);
    void Update(float seconds);
    void StopAnime();
    bool IsAnimeFinished() const { return mPlaying == 0; }
    bool IsAnimationExist(std::string const& name) const;

    int GetAnimeSetCount() const { return mAnimeSetIndex; }
    int GetCurrentAnimeIndex() const { return mCurrentAnimeIndex; }
    // The set last started (the first before any); null without sets.
    YGUIAnimeSet* GetCurrentAnimeSet() const;

private:
    int mNumAnimeSet;
    YGUIAnimeSet** mAnimeSetBuffer;
    int mAnimeSetIndex;
    int mPlaying;
    int mCurrentAnimeIndex;
};

// Destroy() then delete; the pointer is left null.
template <typename T>
void DestroyAndDelete(T*& resource)
{
    if (resource != nullptr) {
        resource->Destroy();
        delete resource;
        resource = nullptr;
    }
}
