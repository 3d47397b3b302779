// Cache of OpenGL ES textures by file name, with reference counts: a picture
// used by several owners is uploaded once and deleted with its last release.
// Also indexes the directory of the texture package "UITexture.pkg".
#pragma once

#include "widget/Src/Base/singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class GLTexture;

class GLTextureManager : public Singleton<GLTextureManager, Tag_Singleton_Manual> {
public:
    GLTextureManager();
    virtual ~GLTextureManager();
    GLTextureManager(GLTextureManager const&) = delete;
    GLTextureManager& operator=(GLTextureManager const&) = delete;

    // The cached texture with one more reference, or a new one; null (and
    // texture name 0) when the file does not load.
    GLTexture* LoadTexture(std::string name, unsigned* textureName);
    // name + ".udi", ".tga", ".bmp" in turn.
    GLTexture* LoadTextureNoExpand(char const* name, unsigned* textureName);
    // From memory (24/32 bits), entered without looking into the cache.
    GLTexture* LoadTexture(void* pixels, unsigned width, unsigned height, unsigned bitsPerPixel, std::string name,
                           unsigned* textureName);

    GLTexture* FindTextureByName(std::string const& name);
    GLTexture* FindTextureByName(char const* name);
    GLTexture* FindTextureByID(unsigned textureName);

    // One reference each; unknown textures and names do nothing.
    void ReleaseTexture(GLTexture* texture);
    void ReleaseTextureByName(std::string const& name);
    void ReleaseTextureByName(char const* name);
    void ReleaseTextureByID(unsigned textureName);

    void Clear();

    void LoadPkgFile(std::string const& path, unsigned);
    void ReleasePkgFile();
    static bool IsInPkgFile(std::string const& path);

    // (offset, size) of an entry of the package directory, or null.
    std::pair<std::uint32_t, std::uint32_t> const* FindPkgEntry(std::string const& name) const;
    std::size_t GetPkgEntryCount() const { return mPkgDirectory.size(); }
    std::uint32_t GetPkgDataSize() const { return mPkgDataSize; }
    unsigned GetTotalSize() const { return mTotalSize; }

private:
    // Enters a freshly loaded texture with reference count 1.
    void Enter(std::string const& name, GLTexture* texture);
    // Drops one reference of a texture held under textureName.
    void ReleaseEntry(std::map<unsigned, GLTexture*>::iterator entry);

    std::map<std::string, unsigned> mNameTable;
    std::map<unsigned, GLTexture*> mTextureTable;  // owned
    unsigned mMinFilter;
    unsigned mMagFilter;
    std::uint8_t* mPkgData;  // owned
    std::uint32_t mPkgDataSize;
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> mPkgDirectory;
    unsigned mTotalSize;
};

// The instance; it must exist.
GLTextureManager& gxGetTextureManager();
