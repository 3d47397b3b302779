// One on-screen instance of a loaded sprite: binds an AnimatedSpriteData of
// the sprite data manager, owns an AnimationController, keeps a position, a
// facing and a copy of the current key, draws the key's sprite frame through
// the batch renderer (with optional blend, edge and trail effects) and
// answers box queries. Needs the manager and, to draw, the renderer.
#pragma once

#include "widget/Src/AnimatedSprite/AnimatedModel2DEffectInfo.h"
#include "widget/Src/AnimatedSprite/AnimatedSpriteData.h"
#include "widget/Src/AnimatedSprite/AnimationSet.h"
#include "widget/Src/AnimatedSprite/Interpolator.h"
#include "widget/Src/AnimatedSprite/SpriteModelBinding.h"
#include "widget/Src/AnimatedSprite/SpriteModelDefine.h"
#include "widget/Src/Base/Math3D.h"

#include <cstdint>
#include <deque>

class AnimationPlaybackEventHandler;

class AnimatedModel2D {
public:
    // Bits of the alignment flags: which edges of the collision box stay
    // where the last one was.
    enum {
        eAlignMinX = 1,
        eAlignMinY = 2,
        eAlignMaxX = 4,
        eAlignMaxY = 8,
        eAlignCentreX = 16,
        eAlignCentreY = 32,
    };

    struct TrailFrameInfo {
        Math3D::vec3 position;
        int sprite;
        int flip;
        float time;  // trail seconds when recorded; 0 is never drawn
    };

    AnimatedModel2D();
    ~AnimatedModel2D();
    AnimatedModel2D(AnimatedModel2D const&) = delete;
    AnimatedModel2D& operator=(AnimatedModel2D const&) = delete;

    // Binds the sprite through the manager's add (one reference more); the
    // unsigned arguments have no effect. Release before binding another.
    bool load(char const* name, unsigned, unsigned);
    // Binds the sprite the manager holds under id, adding no reference.
    bool loadFromID(unsigned id, unsigned, unsigned);
    // Drops one reference through the sprite's name, unbinds, deletes the controller.
    void release();

    // False for the animation that plays (unless restart) or an invalid index.
    bool startAnimation(unsigned index, int restart);
    bool startAnimationByName(char const* name);
    bool changeAction(unsigned index, int restart) { return startAnimation(index, restart); }
    // Changes only the animation index of the track.
    bool switchToAction(unsigned index);
    bool stop();
    bool reset(int resetTime);

    bool isPlaying() const;
    // The playing animation, else -1 as unsigned.
    unsigned getCurrentAnimationID() const;
    bool isAnimationExists(unsigned index) const;
    float getActionTime(unsigned index) const;
    bool isInActionTransition() const { return false; }
    void drawOBB(Math3D::vec3 const&, float) const {}

    void changeDirection(eDirection direction);
    void setAnimationPlaybackEventHandler(AnimationPlaybackEventHandler* handler);

    // Advances playback, copies the key, works out the box delta and runs
    // the effect timers. The bool has no effect.
    void update(float seconds, bool);

    void render(int autoFlush);
    void renderWithOutEffect(int autoFlush);
    void renderFrame(eImageLayerDefine layer, int animation, int key, int autoFlush);
    // autoFlush non-zero opens a run when none is open and ends the run after.
    bool display(int sprite, int flip, Math3D::vec3 const& position, eImageLayerDefine layer, float, int autoFlush);
    bool displayWithColor(int sprite, int flip, TRealColorRGBA& colour, Math3D::vec3 const& position,
                          eImageLayerDefine layer, int autoFlush);
    bool layerExistNow(eImageLayerDefine layer) const;

    void setBlendEffect(AnimatedModel2DBlendEffectInfo const& info);
    void setEadgeEffect(AnimatedModel2DEadgeEffectInfo const& info);
    void setTrailEffect(AnimatedModel2DTrailEffectInfo const& info);
    void renderBlendEfffect();
    void renderEadgeEffect();
    void renderTrailEffect();

    bool getCurrentRenderRect(Math3D::Aabb2D& r) const;
    void getCurrentLocalBoxNoAlign(Math3D::Aabb2D& out, eKeyFrameBoxIndex slot);
    void getCurrentBoxNoAlign(Math3D::Aabb2D& out, eKeyFrameBoxIndex slot, int refresh);
    bool getFrameBoxNoAlign(Math3D::Aabb2D& out, eImageLayerDefine layer, int animation, int key,
                            eKeyFrameBoxIndex slot);
    void getCurrentCollisionBoxNoAlign(Math3D::Aabb2D& out, eKeyFrameBoxIndex slot);
    std::uint8_t getCurrentLocalCollisionBox(Math3D::Aabb2D& out);
    std::uint8_t getCurrentCollisionBox(Math3D::Aabb2D& out);

    // Owner's state: the position (pixels; z unused) and the alignment flags.
    void setPosition(Math3D::vec3 const& position) { mPosition = position; }
    Math3D::vec3 const& getPosition() const { return mPosition; }
    void setAlignFlags(std::uint32_t flags) { mAlignFlags = flags; }
    void setSpriteDirection(eDirection direction) { mSpriteDirection = direction; }
    int getFlip() const { return mFlip; }
    KeyFrame const& getCurrentKey() const { return mCurrentKey; }
    std::uint8_t getChanged() const { return mChanged; }
    AnimatedSpriteData* getSpriteData() const { return mSprite.data; }
    AnimationController* getController() const { return mSprite.controller.get(); }
    std::deque<TrailFrameInfo> const& getTrail() const { return mTrailFrames; }

private:
    // Remaining trail seconds when none is running.
    static constexpr float kTrailForever = 524287.0f;

    // The controller's current key state into the model.
    void copyKeyState();
    // Box of a key in slot: local, or with the position added.
    Math3D::Aabb2D localBox(KeyFrame const& key, AnimationSet const* set, eKeyFrameBoxIndex slot) const;
    void addPosition(Math3D::Aabb2D& box) const;
    void anchor(float& x, float& y) const;
    void drawCurrent(TRealColorRGBA const* colour, int autoFlush);
    void updateEffects(float seconds);

    SpriteModelBinding mSprite;
    KeyFrame mCurrentKey;
    std::uint8_t mChanged;
    std::uint8_t mNewKey;
    std::uint8_t mKeyIndex;
    AnimationSet* mHostAnimationSet;
    Math3D::Aabb2D mLastCollisionBox;
    int mFlip;
    Math3D::vec3 mPosition;
    eDirection mDirection;
    eDirection mSpriteDirection;
    std::uint32_t mAlignFlags;
    Math3D::Aabb2D mBoxDelta;  // start box minus current box
    Math3D::Aabb2D mStartBox;  // local box 0 when the animation started

    Interpolator<TRealColorRGBA> mBlend;
    AnimatedModel2DBlendEffectInfo mBlendInfo;
    int mBlendActive;
    AnimatedModel2DTrailEffectInfo mTrailInfo;
    std::deque<TrailFrameInfo> mTrailFrames;
    float mTrailElapsed;
    float mTrailRemaining;
    int mTrailActive;
    AnimatedModel2DEadgeEffectInfo mEdgeInfo;
    float mEdgeAngle;
    int mEdgeEnabled;
    Interpolator<float> mPulse;
};
