// The one cache of loaded sprites (ids from add, counted references) and a
// second, unrelated numbering of the sprite names listed in
// "res/AnimatedSprites/AnimatedSpritesList.txt" (list ids from 0). Created
// explicitly, after the GL context and the texture manager, and destroyed
// after the last sprite model lets go.
#pragma once

#include "widget/Src/AnimatedSprite/Manager.h"
#include "widget/Src/Base/singleton.h"

#include <map>
#include <string>

class AnimatedSpriteData;

// "res/AnimatedSprites/AnimatedSpritesList.txt".
char const* GetAnimatedListFile();

class AnimatedSpriteDataManager : public SimpleManager,
                                  public Singleton<AnimatedSpriteDataManager, Tag_Singleton_Manual> {
public:
    // Reads the sprite list; a missing list leaves no list ids.
    AnimatedSpriteDataManager();
    ~AnimatedSpriteDataManager() override;

    // Loads the sprite on its first use; 0 when it does not load (no id used).
    unsigned int add(std::string const& name) override;

    // One name per line; lines of 2 characters or fewer (line end counted)
    // are skipped without a number, one line end (and a character before it
    // from tab, LF, CR) cut, nothing else trimmed.
    bool LoadSpriteName2ID(char const* path);
    int getSpriteIDByName(std::string const& name) const;
    // Valid while the manager lives; null for an unknown id.
    char const* getSpriteNameByID(int id) const;

    // The sprite held under an add id, or null.
    AnimatedSpriteData* getSpriteData(unsigned int id) const;

private:
    std::map<int, std::string> mID2Name;
    std::map<std::string, int> mName2ID;
};
