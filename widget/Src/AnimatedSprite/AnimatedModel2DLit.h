// A light sprite model without effects: plays one animation and draws its
// current sprite frame, always in a run of its own. Its only box query is
// the drawn rectangle.
#pragma once

#include "widget/Src/AnimatedSprite/AnimatedSpriteData.h"
#include "widget/Src/AnimatedSprite/AnimationSet.h"
#include "widget/Src/AnimatedSprite/SpriteModelBinding.h"
#include "widget/Src/AnimatedSprite/SpriteModelDefine.h"
#include "widget/Src/Base/Math3D.h"

#include <cstdint>

class AnimatedModel2DLit {
public:
    AnimatedModel2DLit();
    ~AnimatedModel2DLit();
    AnimatedModel2DLit(AnimatedModel2DLit const&) = delete;
    AnimatedModel2DLit& operator=(AnimatedModel2DLit const&) = delete;

    bool load(char const* name);
    bool loadFromID(unsigned id);
    void release();

    // A fresh track for another animation, or the same one with restart.
    bool startAnimation(unsigned index, int restart);
    // The animation while the track is enabled, else -1 as unsigned.
    unsigned getCurrentAnimationID() const;
    bool reset();
    void changeDirection(eDirection direction);
    // Copies the key state only when a key was found, so changed stays set.
    void update(float seconds);
    // Draws when a key was found or animation is not -1: with animation or
    // key -1 the current key's sprite, else that key's.
    void render(eImageLayerDefine layer, int animation, int key);
    bool display(int sprite, int flip, Math3D::vec3 const& position, eImageLayerDefine layer);
    bool getCurrentRenderRect(Math3D::Aabb2D& r) const;

    void setPosition(Math3D::vec3 const& position) { mPosition = position; }
    void setSpriteDirection(eDirection direction) { mSpriteDirection = direction; }
    int getFlip() const { return mFlip; }
    std::uint8_t getChanged() const { return mChanged; }
    KeyFrame const& getCurrentKey() const { return mCurrentKey; }
    AnimationController* getController() const { return mSprite.controller.get(); }

private:
    SpriteModelBinding mSprite;
    KeyFrame mCurrentKey;
    std::uint8_t mChanged;
    std::uint8_t mNewKey;
    std::uint8_t mKeyIndex;
    AnimationSet* mKeySet;
    int mFlip;
    Math3D::vec3 mPosition;
    eDirection mDirection;
    eDirection mSpriteDirection;
};
