// One loaded sprite of "res/AnimatedSprites/<name>/": its animations (the
// ".anim" file), the sprite frames of layer 0 (the ".tal" cell file named by
// the first layer name) and that layer's page textures. Created and shared
// by AnimatedSpriteDataManager; only layer 0 is ever filled.
#pragma once

#include "widget/Src/AnimatedSprite/ManagedItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class AnimationSet;
class GLTexture;
struct SpriteInfo;

enum eImageLayerDefine {
    eImageLayer_0 = 0,
    eImageLayer_1,
    eImageLayer_2,
    eImageLayer_3,
    eImageLayer_4,
    eImageLayer_5,
    eImageLayer_6,
    eImageLayer_7,
    eImageLayer_8,
    eImageLayer_9,
    eImageLayer_Count
};

// "res/AnimatedSprites/", relative to the working directory.
char const* GetAnimatedResDir();

class AnimatedSpriteData : public ManagedItem {
public:
    explicit AnimatedSpriteData(char const* name);
    // Releases the page textures (the texture manager must still exist when
    // any was loaded) and frees the frames and the set.
    ~AnimatedSpriteData() override;
    AnimatedSpriteData(AnimatedSpriteData const&) = delete;
    AnimatedSpriteData& operator=(AnimatedSpriteData const&) = delete;

    // A fresh set from "<dir><name>/<name>.anim"; it stays attached also when
    // the import fails.
    bool loadAnimationSet(char const* name);
    // The animation file, then the layer-0 cell file and its pages. Only the
    // animation file can fail it: a missing, foreign or damaged cell file
    // leaves a sprite with nothing to draw.
    bool Load(char const* name);
    // Reads a cell file into the layer-0 frames; the page count it needs
    // (1 + the largest page), 0 when it does not open or is refused.
    int loadCellFile(char const* path);
    int loadCellFile(std::uint8_t const* data, std::size_t size, char const* path);

    // Null for a layer above 8, a negative index or one past the table.
    GLTexture* GetLayerTexture(eImageLayerDefine layer, int index) const;
    SpriteInfo* GetSpriteInfo(eImageLayerDefine layer, int index) const;

    AnimationSet* getAnimationSet() const { return mAnimationSet.get(); }
    int getSpriteCount(eImageLayerDefine layer) const;
    int getPageCount(eImageLayerDefine layer) const;

    std::uint32_t mMagic;
    std::uint32_t mSpriteCount;
    std::uint32_t mCompact;
    std::uint32_t mSpare;

private:
    std::vector<GLTexture*> mTextures[eImageLayer_Count];  // released, not owned
    std::vector<std::unique_ptr<SpriteInfo>> mSprites[eImageLayer_Count];
    std::unique_ptr<AnimationSet> mAnimationSet;
};
