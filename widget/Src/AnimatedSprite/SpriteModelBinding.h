// The sprite a model shows and the controller that plays it: the binding
// the two sprite models share. The sprite belongs to the manager's count.
#pragma once

#include "widget/Src/AnimatedSprite/AnimationController.h"

#include <memory>

class AnimatedSpriteData;

struct SpriteModelBinding {
    // Through the manager's add (one reference more); false leaves the binding as it was.
    bool loadByName(char const* name);
    // The sprite the manager holds under id, no reference added; false
    // unbinds the sprite and keeps the old controller.
    bool loadByID(unsigned id);
    // One reference less through the sprite's name; unbinds and deletes the controller.
    void release();

    AnimatedSpriteData* data = nullptr;
    std::unique_ptr<AnimationController> controller;

private:
    void bind(AnimatedSpriteData* sprite);
};
