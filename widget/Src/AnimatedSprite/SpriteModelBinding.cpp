/*
 * Connects a sprite model to managed sprite data, with a new animation controller for that data's
 * animation set. Load by name takes a manager reference; release drops the reference found under
 * the sprite's name and frees the controller.
 */
#include "widget/Src/AnimatedSprite/SpriteModelBinding.h"

#include "widget/Src/AnimatedSprite/AnimatedSpriteData.h"
#include "widget/Src/AnimatedSprite/AnimatedSpriteDataManager.h"

void SpriteModelBinding::bind(AnimatedSpriteData* sprite)
{
    // sprite must not be null here; the controller is replaced and made for the new sprite's
    // animation set.
    data = sprite;
    controller.reset(AnimationController::CreateAnimationController(sprite->getAnimationSet()));
}

bool SpriteModelBinding::loadByName(char const* name)
{
    if (name == nullptr) {
        return false;
    }
    AnimatedSpriteDataManager& manager = AnimatedSpriteDataManager::sInstance();
    // Takes one reference, which release later drops through the sprite's name.
    unsigned const id = manager.add(name);
    if (id == 0) {
        return false;
    }
    bind(manager.getSpriteData(id));
    return true;
}

bool SpriteModelBinding::loadByID(unsigned id)
{
    AnimatedSpriteData* const sprite = AnimatedSpriteDataManager::sInstance().getSpriteData(id);
    if (sprite == nullptr) {
        // data is cleared, but the controller is left as it was.
        data = nullptr;
        return false;
    }
    bind(sprite);
    return true;
}

void SpriteModelBinding::release()
{
    if (data != nullptr) {
        // Without the manager the sprite went with it.
        if (AnimatedSpriteDataManager* const manager = AnimatedSpriteDataManager::sInstancePtr()) {
            // The id is looked up again by name, so release needs no stored id.
            unsigned const id = manager->findId(data->mName);
            if (id != 0) {
                manager->del(id);
            }
        }
    }
    data = nullptr;
    controller.reset();
}
