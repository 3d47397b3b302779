/*
 * Turns sprite names into loaded AnimatedSpriteData through the SimpleManager base: findId, enter
 * and the item map hold the load ids and their reference counts. Separately, the constructor reads
 * the sprite list file into two maps that number names in file order.
 */
#include "widget/Src/AnimatedSprite/AnimatedSpriteDataManager.h"

#include "widget/Src/AnimatedSprite/AnimatedSpriteData.h"
#include "widget/Src/File/File.h"

#include <cstring>

namespace {

bool IsLineEnd(char c)
{
    return c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

char const* GetAnimatedListFile()
{
    static std::string const path = std::string(GetAnimatedResDir()) + "AnimatedSpritesList.txt";
    return path.c_str();
}

AnimatedSpriteDataManager::AnimatedSpriteDataManager() : mID2Name(), mName2ID()
{
    LoadSpriteName2ID(GetAnimatedListFile());
}

AnimatedSpriteDataManager::~AnimatedSpriteDataManager()
{
    mID2Name.clear();
    mName2ID.clear();
}

unsigned int AnimatedSpriteDataManager::add(std::string const& name)
{
    unsigned int const known = findId(name);
    if (known != 0) {
        // A sprite that is already loaded only gains a reference and is not read again. findId
        // returning 0 counts as not loaded.
        ++mItemMap[known]->mRefCount;
        return known;
    }
    AnimatedSpriteData* const sprite = new AnimatedSpriteData(name.c_str());
    // A sprite whose animation file fails is deleted before it gets an id.
    if (!sprite->Load(name.c_str())) {
        delete sprite;
        return 0;
    }
    return enter(sprite);
}

bool AnimatedSpriteDataManager::LoadSpriteName2ID(char const* path)
{
    mID2Name.clear();
    File file;
    if (path == nullptr || !file.open(path, "r")) {
        return false;
    }
    char line[1024];
    int id = 0;
    while (file.gets(line, sizeof line) != nullptr) {
        std::size_t length = std::strlen(line);
        // "a" followed by a newline is 2 characters and is skipped without using a number; "ab"
        // followed by a newline is kept.
        if (line[0] == '\0' || length <= 2) {
            continue;
        }
        if (IsLineEnd(line[length - 1])) {
            // For "name" followed by CR and LF, both ends are cut. Only the last two characters
            // are ever looked at.
            line[--length] = '\0';
            if (IsLineEnd(line[length - 1])) {
                line[--length] = '\0';
            }
        }
        // map insert keeps an existing key, so a repeated name keeps its first list id in
        // mName2ID, although each line takes its own id in mID2Name.
        mID2Name.insert(std::make_pair(id, std::string(line)));
        mName2ID.insert(std::make_pair(std::string(line), id));
        ++id;
    }
    return true;
}

int AnimatedSpriteDataManager::getSpriteIDByName(std::string const& name) const
{
    std::map<std::string, int>::const_iterator const found = mName2ID.find(name);
    return found != mName2ID.end() ? found->second : -1;
}

char const* AnimatedSpriteDataManager::getSpriteNameByID(int id) const
{
    std::map<int, std::string>::const_iterator const found = mID2Name.find(id);
    return found != mID2Name.end() ? found->second.c_str() : nullptr;
}

AnimatedSpriteData* AnimatedSpriteDataManager::getSpriteData(unsigned int id) const
{
    return static_cast<AnimatedSpriteData*>(findItem(id));
}
