// The seven kinds of micro-download descriptor, each built by the archive
// from a downloaded package of its kind, with the kind's folders and the
// settings read from the package.
#pragma once

#include "widget/Src/MediaCenter/MicroMod.h"
#include "widget/Src/YGUI/YGUIDefine.h"

#include <string>
#include <vector>

class GLTexture;
class TiXmlElement;

struct TamselMission {
    std::int32_t mElementNumber = 0;
    std::string mMissionName;
};

struct YarribStory {
    std::int32_t mPageNumber = 0;
    std::string mStoryName;
};

// "Wembry" packages: templates.
class MicroModSnorrel : public MicroMod {
public:
    MicroModSnorrel() : MicroMod(eMMT_Snorrel) {}
    ~MicroModSnorrel() override;
    std::string mTemplatePath;
};

// "Application" packages: a program with three menu textures.
class MicroModApplication : public MicroMod {
public:
    MicroModApplication();
    // Hands each texture back to the texture manager.
    ~MicroModApplication() override;
    MicroModApplication(MicroModApplication const&) = delete;
    MicroModApplication& operator=(MicroModApplication const&) = delete;

    // folder + "TexFontDesc", "TexThumbnail" and "TexAnimation" (".udi",
    // ".tga" or ".bmp"); a texture that does not load is named and stays null.
    // True when all three loaded.
    bool LoadMenuTexFrom(std::string const& folder);

    std::string mAppSoPath;
    GLTexture* mTexFontDesc;
    GLTexture* mTexThumbnail;
    GLTexture* mTexAnimation;
};

// "Flibbo" packages: game backgrounds and ships.
class MicroModFlibbo : public MicroMod {
public:
    MicroModFlibbo() : MicroMod(eMMT_Flibbo) {}
    ~MicroModFlibbo() override;
    std::string mBackgroundPath;
    std::string mUserShipPath;
    std::string mEnemyShipPath;
};

// "Quenlow" packages: music files.
class MicroModQuenlow : public MicroMod {
public:
    MicroModQuenlow() : MicroMod(eMMT_Quenlow) {}
    ~MicroModQuenlow() override;
    std::string mMusicFolder;
    std::vector<std::string> mMusicFiles;
};

// The name of the configuration file in the package folder of the Tamsel,
// Yarrib and Plonkit kinds. Their LoadMicroModFromFile reads it and is true
// when it loaded and its root element was found.
extern char const* const kMicroModConfigFileName;

// "Tamsel" packages: a list of missions.
class MicroModTamsel : public MicroMod {
public:
    MicroModTamsel() : MicroMod(eMMT_Tamsel) {}
    ~MicroModTamsel() override;
    std::string GetMicroModPath() const { return mMicroModPath; }
    void SetMicroModPath(std::string const& path) { mMicroModPath = path; }
    bool LoadMicroModFromFile();
    HeapVector<TamselMission>& GetMissionVec() { return mMissions; }
    std::size_t GetMissionNum() const { return mMissions.size(); }

private:
    HeapVector<TamselMission> mMissions;
    std::string mMicroModPath;
};

// "Yarrib" packages: a list of stories.
class MicroModYarrib : public MicroMod {
public:
    MicroModYarrib() : MicroMod(eMMT_Yarrib) {}
    ~MicroModYarrib() override;
    std::string GetMicroModPath() const { return mMicroModPath; }
    void SetMicroModPath(std::string const& path) { mMicroModPath = path; }
    bool LoadMicroModFromFile();
    HeapVector<YarribStory>& GetStoryVec() { return mStories; }
    std::size_t GetStoryNum() const { return mStories.size(); }

private:
    HeapVector<YarribStory> mStories;
    std::string mMicroModPath;
};

// "Plonkit" packages: brushes, stamps and frames (0 each until read).
class MicroModPlonkit : public MicroMod {
public:
    MicroModPlonkit() : MicroMod(eMMT_Plonkit) {}
    ~MicroModPlonkit() override;
    std::string GetMicroModPath() const { return mMicroModPath; }
    void SetMicroModPath(std::string const& path) { mMicroModPath = path; }
    bool LoadMicroModFromFile();
    std::int32_t GetBrushNum() const { return mBrushNum; }
    std::int32_t GetStampNum() const { return mStampNum; }
    std::int32_t GetFrameNum() const { return mFrameNum; }

private:
    std::string mMicroModPath;
    std::int32_t mBrushNum = 0;
    std::int32_t mStampNum = 0;
    std::int32_t mFrameNum = 0;
};
