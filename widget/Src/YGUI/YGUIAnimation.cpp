/*
 * Plays key-frame animations. A YGUIAnimeSet owns up to a fixed number of frames. Each Update
 * advances its 4.12 clock and interpolates a current frame between the two key frames around it,
 * ending on the last frame once the clock reaches the largest key time. A YGUIAnimation owns up to
 * a fixed number of sets, starts one by name, forwards Update to it and stops when that set goes
 * idle. Initialize must run before frames or sets are added, and Destroy deletes every owned
 * pointer.
 */
#include "widget/Src/YGUI/YGUIAnimation.h"

#include "widget/Src/Base/PvAssert.h"

#include <algorithm>

YGUIAnimeSet::YGUIAnimeSet(int capacity)
    : mNumKeyFrame(capacity),
      mKeyFrameBuffer(nullptr),
      mKeyFrameCount(0),
      mClock(0),
      mDuration(0),
      mCurrentAnimeSetState(EAS_Idle)
{
}

YGUIAnimeSet::~YGUIAnimeSet() = default;

void YGUIAnimeSet::Initialize()
{
    PV_ASSERT(mNumKeyFrame > 0 && "mNumKeyFrame != 0");
    Destroy();
    // The trailing () zero-fills the table, so slots past mKeyFrameCount are null.
    mKeyFrameBuffer = new YGUIAnimeFrame*[static_cast<std::size_t>(mNumKeyFrame)]();
}

void YGUIAnimeSet::Destroy()
{
    if (mKeyFrameBuffer != nullptr) {
        // Only the first mKeyFrameCount slots hold frames, and each is deleted once.
        for (int i = 0; i < mKeyFrameCount; ++i) {
            delete mKeyFrameBuffer[i];
        }
        delete[] mKeyFrameBuffer;
        mKeyFrameBuffer = nullptr;
    }
    mKeyFrameCount = 0;
}

bool YGUIAnimeSet::AddKeyFrame(YGUIAnimeFrame* frame)
{
    // Before Initialize, or once the table is full, the frame is not taken and the caller keeps
    // ownership.
    if (mKeyFrameBuffer == nullptr || frame == nullptr || mKeyFrameCount >= mNumKeyFrame) {
        return false;
    }
    mKeyFrameBuffer[mKeyFrameCount++] = frame;
    return true;
}

YGUIAnimeFrame const* YGUIAnimeSet::GetKeyFrame(int index) const
{
    if (index < 0 || index >= mKeyFrameCount) {
        return nullptr;
    }
    return mKeyFrameBuffer[index];
}

void YGUIAnimeSet::PlayAnime()
{
    // A second call while playing keeps the running clock.
    if (mCurrentAnimeSetState == EAS_DoingAnime) {
        return;
    }
    mCurrentAnimeSetState = EAS_DoingAnime;
    mClock = 0;
    // The duration becomes the largest key time, whatever order the frames were added in.
    for (int i = 0; i < mKeyFrameCount; ++i) {
        mDuration = std::max(mDuration, mKeyFrameBuffer[i]->mTime);
    }
}

void YGUIAnimeSet::Update(float seconds)
{
    if (mCurrentAnimeSetState == EAS_DoingAnime) {
        CapculateSweepFrame(seconds);
    }
}

void YGUIAnimeSet::JumpToEnd()
{
    // Copies the whole last key frame, including width, height and time, which interpolation never
    // writes.
    mClock = 0;
    mCurrentAnimeSetState = EAS_Idle;
    // A set without key frames has no end state; it only stops.
    if (mKeyFrameCount > 0) {
        mCurrentFrame = *mKeyFrameBuffer[mKeyFrameCount - 1];
    }
}

void YGUIAnimeSet::StopAnime()
{
    if (mCurrentAnimeSetState != EAS_Idle) {
        JumpToEnd();
    }
}

void YGUIAnimeSet::CapculateSweepFrame(float seconds)
{
    PV_ASSERT(mCurrentAnimeSetState == EAS_DoingAnime);
    // Summed in 64 bits so a long step cannot overflow the 32-bit clock; for example, 0.5 s adds
    // 2048.
    std::int64_t const clock = static_cast<std::int64_t>(mClock) + yguifx::FromDecimal(seconds);
    // Reaching the duration ends the set on its last key frame; a set with no frames only stops.
    if (mKeyFrameCount == 0 || clock >= mDuration) {
        JumpToEnd();
        return;
    }
    mClock = static_cast<std::int32_t>(clock);

    YGUIAnimeFrame const& first = *mKeyFrameBuffer[0];
    // Before the first key time, the first frame is held (below).
    if (mClock >= first.mTime) {
        for (int k = 1; k < mKeyFrameCount; ++k) {
            YGUIAnimeFrame const& next = *mKeyFrameBuffer[k];
            // For the pair found, prev.mTime <= mClock < next.mTime, so span is always positive.
            if (next.mTime <= mClock) {
                continue;
            }
            YGUIAnimeFrame const& prev = *mKeyFrameBuffer[k - 1];
            std::int64_t const span = static_cast<std::int64_t>(next.mTime) - prev.mTime;
            // f is the 4.12 fraction of the way from prev to next, 0..4095. Example: prev at 0,
            // next at 4096, clock 2048 gives f = 2048, and blending 0 to 100 gives Mul(2048, 100)
            // = 50.
            std::int64_t const f = (static_cast<std::int64_t>(mClock) - prev.mTime) * 4096 / span;
            auto blend = [f](std::int32_t from, std::int32_t to) {
                return static_cast<std::int32_t>(from + yguifx::Mul(f, static_cast<std::int64_t>(to) - from));
            };
            mCurrentFrame.mX = blend(prev.mX, next.mX);
            mCurrentFrame.mY = blend(prev.mY, next.mY);
            mCurrentFrame.mAngle = blend(prev.mAngle, next.mAngle);
            mCurrentFrame.mScaleX = blend(prev.mScaleX, next.mScaleX);
            mCurrentFrame.mScaleY = blend(prev.mScaleY, next.mScaleY);
            mCurrentFrame.mOpacity = blend(prev.mOpacity, next.mOpacity);
            return;
        }
    }
    // Reached before the first key time, or when no later key frame is found; width, height and
    // time stay as they were.
    mCurrentFrame.mX = first.mX;
    mCurrentFrame.mY = first.mY;
    mCurrentFrame.mAngle = first.mAngle;
    mCurrentFrame.mScaleX = first.mScaleX;
    mCurrentFrame.mScaleY = first.mScaleY;
    mCurrentFrame.mOpacity = first.mOpacity;
}

YGUIAnimation::YGUIAnimation(int capacity)
    : mNumAnimeSet(capacity), mAnimeSetBuffer(nullptr), mAnimeSetIndex(0), mPlaying(0), mCurrentAnimeIndex(0)
{
}

void YGUIAnimation::Initialize()
{
    Destroy();
    PV_ASSERT(mNumAnimeSet > 0 && "mNumAnimeSet != 0");
    mAnimeSetBuffer = new YGUIAnimeSet*[static_cast<std::size_t>(mNumAnimeSet)]();
}

void YGUIAnimation::Destroy()
{
    PV_ASSERT(mAnimeSetIndex >= 0);
    if (mAnimeSetBuffer != nullptr) {
        for (int i = 0; i < mAnimeSetIndex; ++i) {
            // DestroyAndDelete runs each set's Destroy, which frees its frames, before deleting
            // the set.
            DestroyAndDelete(mAnimeSetBuffer[i]);
        }
        delete[] mAnimeSetBuffer;
        mAnimeSetBuffer = nullptr;
    }
    mAnimeSetIndex = 0;
    mPlaying = 0;
    mCurrentAnimeIndex = 0;
}

bool YGUIAnimation::AddAnimeSet(YGUIAnimeSet* set)
{
    if (mAnimeSetBuffer == nullptr || set == nullptr || mAnimeSetIndex >= mNumAnimeSet) {
        return false;
    }
    mAnimeSetBuffer[mAnimeSetIndex++] = set;
    return true;
}

bool YGUIAnimation::PlayAnime(std::string const& name)
{
    // Only one set plays at a time, and the first set whose name matches is the one started.
    if (mPlaying != 0 || mAnimeSetBuffer == nullptr || mAnimeSetIndex == 0) {
        return false;
    }
    for (int i = 0; i < mAnimeSetIndex; ++i) {
        if (mAnimeSetBuffer[i]->mName == name) {
            mAnimeSetBuffer[i]->PlayAnime();
            mCurrentAnimeIndex = i;
            mPlaying = 1;
            return true;
        }
    }
    return false;
}

void YGUIAnimation::Update(float seconds)
{
    if (mPlaying == 0) {
        return;
    }
    // mPlaying is set only after a name matches, so this index names a started set.
    YGUIAnimeSet* set = mAnimeSetBuffer[mCurrentAnimeIndex];
    set->Update(seconds);
    // A set that reached its end is already idle, so StopAnime here only clears mPlaying.
    if (set->IsAnimeFinished()) {
        StopAnime();
    }
}

void YGUIAnimation::StopAnime()
{
    if (mPlaying == 0) {
        return;
    }
    PV_ASSERT(mAnimeSetBuffer[mCurrentAnimeIndex]);
    // Stopping early moves the set to its last key frame instead of leaving it midway.
    mAnimeSetBuffer[mCurrentAnimeIndex]->StopAnime();
    mPlaying = 0;
}

bool YGUIAnimation::IsAnimationExist(std::string const& name) const
{
    for (int i = 0; i < mAnimeSetIndex; ++i) {
        if (mAnimeSetBuffer[i]->mName == name) {
            return true;
        }
    }
    return false;
}

YGUIAnimeSet* YGUIAnimation::GetCurrentAnimeSet() const
{
    // Before any PlayAnime the index is 0, so this returns the first set once one is added.
    if (mAnimeSetBuffer == nullptr || mCurrentAnimeIndex >= mAnimeSetIndex) {
        return nullptr;
    }
    return mAnimeSetBuffer[mCurrentAnimeIndex];
}
