#include "widget/Src/Texture/GLTextureManager.h"

#include "widget/Src/File/File.h"
#include "widget/Src/Texture/GLTexture.h"

#include <GLES/gl.h>

#include <cstdio>
#include <cstring>

namespace {

// A package entry's name is read up to this many bytes.
std::uint32_t const kMaxPkgName = 127;

}  // namespace

GLTextureManager::GLTextureManager()
    : mMinFilter(GL_NEAREST), mMagFilter(GL_NEAREST), mPkgData(nullptr), mPkgDataSize(0), mTotalSize(0)
{
}

GLTextureManager::~GLTextureManager()
{
    Clear();
    delete[] mPkgData;
    mPkgData = nullptr;
    mPkgDirectory.clear();
}

GLTexture* GLTextureManager::LoadTexture(std::string name, unsigned* textureName)
{
    auto const byName = mNameTable.find(name);
    if (byName != mNameTable.end()) {
        auto const byId = mTextureTable.find(byName->second);
        if (byId != mTextureTable.end()) {
            GLTexture* const texture = byId->second;
            if (texture->GetTextureName() != 0) {
                texture->AddRef();
            }
            if (textureName != nullptr) {
                *textureName = byId->first;
            }
            return texture;
        }
    }
    GLTexture* const texture = new GLTexture();
    if (texture->Load(name.c_str(), mMinFilter, mMagFilter) != 0) {
        delete texture;
        if (textureName != nullptr) {
            *textureName = 0;
        }
        return nullptr;
    }
    Enter(name, texture);
    if (textureName != nullptr) {
        *textureName = texture->GetTextureName();
    }
    return texture;
}

GLTexture* GLTextureManager::LoadTextureNoExpand(char const* name, unsigned* textureName)
{
    static char const* const kExtensions[] = {"%s.udi", "%s.tga", "%s.bmp"};
    if (textureName != nullptr) {
        *textureName = 0;
    }
    if (name == nullptr) {
        return nullptr;
    }
    for (char const* format : kExtensions) {
        char path[512];
        int const length = std::snprintf(path, sizeof path, format, name);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) {
            return nullptr;
        }
        if (GLTexture* const texture = LoadTexture(path, textureName)) {
            return texture;
        }
    }
    return nullptr;
}

GLTexture* GLTextureManager::LoadTexture(void* pixels, unsigned width, unsigned height, unsigned bitsPerPixel,
                                         std::string name, unsigned* textureName)
{
    GLTexture* const texture = new GLTexture();
    if (texture->Load(pixels, width, height, bitsPerPixel, name.c_str()) != 0) {
        delete texture;
        if (textureName != nullptr) {
            *textureName = 0;
        }
        return nullptr;
    }
    Enter(name, texture);
    if (textureName != nullptr) {
        *textureName = texture->GetTextureName();
    }
    return texture;
}

void GLTextureManager::Enter(std::string const& name, GLTexture* texture)
{
    auto const inserted = mTextureTable.insert(std::make_pair(texture->GetTextureName(), texture));
    if (!inserted.second) {
        // The slot is taken (a texture without GL name); this one is not kept.
        if (inserted.first->second != texture) {
            GLTexture* const old = inserted.first->second;
            mNameTable.erase(old->GetName());
            mTotalSize -= old->GetSize();
            delete old;
            inserted.first->second = texture;
        }
    }
    mNameTable[name] = texture->GetTextureName();
    if (texture->GetTextureName() != 0) {
        texture->SetRefCount(1);
    }
    mTotalSize += texture->GetSize();
}

GLTexture* GLTextureManager::FindTextureByName(std::string const& name)
{
    auto const byName = mNameTable.find(name);
    return byName != mNameTable.end() ? FindTextureByID(byName->second) : nullptr;
}

GLTexture* GLTextureManager::FindTextureByName(char const* name)
{
    return name != nullptr ? FindTextureByName(std::string(name)) : nullptr;
}

GLTexture* GLTextureManager::FindTextureByID(unsigned textureName)
{
    auto const byId = mTextureTable.find(textureName);
    return byId != mTextureTable.end() ? byId->second : nullptr;
}

void GLTextureManager::ReleaseTexture(GLTexture* texture)
{
    if (texture == nullptr) {
        return;
    }
    auto const entry = mTextureTable.find(texture->GetTextureName());
    if (entry != mTextureTable.end() && entry->second == texture) {
        ReleaseEntry(entry);
    }
}

void GLTextureManager::ReleaseTextureByName(std::string const& name)
{
    auto const byName = mNameTable.find(name);
    if (byName != mNameTable.end()) {
        ReleaseTextureByID(byName->second);
    }
}

void GLTextureManager::ReleaseTextureByName(char const* name)
{
    if (name != nullptr) {
        ReleaseTextureByName(std::string(name));
    }
}

void GLTextureManager::ReleaseTextureByID(unsigned textureName)
{
    auto const entry = mTextureTable.find(textureName);
    if (entry != mTextureTable.end()) {
        ReleaseEntry(entry);
    }
}

void GLTextureManager::ReleaseEntry(std::map<unsigned, GLTexture*>::iterator entry)
{
    GLTexture* const texture = entry->second;
    if (texture->GetTextureName() != 0 && texture->Release() > 0) {
        return;
    }
    // The GL object is gone (Release cleared its name); the path leaves the name table.
    mNameTable.erase(texture->GetName());
    mTotalSize -= texture->GetSize();
    delete texture;
    mTextureTable.erase(entry);
}

void GLTextureManager::Clear()
{
    for (auto& entry : mTextureTable) {
        delete entry.second;
    }
    mTextureTable.clear();
    mNameTable.clear();
    mTotalSize = 0;
}

void GLTextureManager::LoadPkgFile(std::string const& path, unsigned)
{
    mPkgDirectory.clear();
    delete[] mPkgData;
    mPkgData = nullptr;
    mPkgDataSize = 0;

    File file;
    if (!file.open(path.c_str(), "rb")) {
        return;
    }
    // Sized from the file itself: every count, length and the data area must fit in it.
    std::uint32_t const fileSize = file.getFileSize();
    std::uint32_t const headerSize = file.readUInt();
    std::uint32_t const count = file.readUInt();
    std::uint32_t consumed = 8;
    bool valid = fileSize >= 8 && headerSize >= 8 && headerSize <= fileSize;
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> directory;
    for (std::uint32_t i = 0; valid && i < count; ++i) {
        if (headerSize - consumed < 4) {
            valid = false;
            break;
        }
        std::uint32_t const length = file.readUInt();
        consumed += 4;
        if (length > kMaxPkgName || headerSize - consumed < length + 8) {
            valid = false;
            break;
        }
        char name[kMaxPkgName + 1] = {};
        if (file.read(name, 1, length) != length) {
            valid = false;
            break;
        }
        std::uint32_t const offset = file.readUInt();
        std::uint32_t const size = file.readUInt();
        consumed += length + 8;
        directory[std::string(name, length)] = std::make_pair(offset, size);
    }
    if (!valid) {
        std::printf("[GLTextureManager][LoadPkgFile] %s: broken package header\n", path.c_str());
        file.close();
        return;
    }
    std::uint32_t const dataSize = fileSize - headerSize;
    mPkgData = new std::uint8_t[dataSize > 0 ? dataSize : 1];
    file.seek(static_cast<std::int32_t>(headerSize), SEEK_SET);
    if (file.read(mPkgData, 1, dataSize) != dataSize) {
        std::printf("[GLTextureManager][LoadPkgFile] %s: data area cannot be read\n", path.c_str());
        delete[] mPkgData;
        mPkgData = nullptr;
        file.close();
        return;
    }
    file.close();
    mPkgDataSize = dataSize;
    mPkgDirectory.swap(directory);
    std::printf("[GLTextureManager][LoadPkgFile] Load UITexture.pkg Success!\n");
}

void GLTextureManager::ReleasePkgFile()
{
    mPkgDirectory.clear();
    delete[] mPkgData;
    mPkgData = nullptr;
    mPkgDataSize = 0;
    std::printf("[GLTextureManager][ReleasePkgFile] Release UITexture.pkg Success!\n");
}

std::pair<std::uint32_t, std::uint32_t> const* GLTextureManager::FindPkgEntry(std::string const& name) const
{
    auto const entry = mPkgDirectory.find(name);
    return entry != mPkgDirectory.end() ? &entry->second : nullptr;
}

namespace {

// Every character of text[from, to) is a path separator.
bool OnlySeparators(std::string const& text, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] != '/' && text[i] != '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool GLTextureManager::IsInPkgFile(std::string const& path)
{
    std::size_t const res = path.find("res");
    if (res == std::string::npos) {
        return false;
    }
    std::size_t const ui = path.find("UI");
    std::size_t const texture = path.find("UITexture");
    if (ui == std::string::npos || texture == std::string::npos) {
        return false;
    }
    return ui >= res + 3 && texture >= ui + 2 && OnlySeparators(path, res + 3, ui) &&
           OnlySeparators(path, ui + 2, texture);
}

GLTextureManager& gxGetTextureManager()
{
    return GLTextureManager::sInstance();
}
