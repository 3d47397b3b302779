/*
 * Loads one sprite in three steps: the animation set from its ".anim" file, the frames of layer 0
 * parsed from a cell file through SpriteFileReader, and one texture per page. Each cell file
 * record is either compact or full. The page count is one more than the largest page index any
 * cell uses, and that count sizes the texture table. Paths are built by FormatPath and refused
 * when too long. The lookup methods check the layer and index and return null or 0 instead of
 * reading out of range.
 */
#include "widget/Src/AnimatedSprite/AnimatedSpriteData.h"

#include "widget/Src/AnimatedSprite/AnimationSet.h"
#include "widget/Src/AnimatedSprite/SpriteFileReader.h"
#include "widget/Src/AnimatedSprite/SpriteInfo.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

std::uint32_t const kCellMagic = 0x5354414C;  // the bytes L, A, T, S
// The bytes per sprite header and per cell in each format: compact uses three 16-bit header fields
// and five 8-bit cell fields, and full uses four 32-bit header words and three 32-bit cell words.
// The counts are checked against these sizes before any table is sized.
std::size_t const kCompactRecordSize = 6;
std::size_t const kCompactCellSize = 5;
std::size_t const kFullRecordSize = 16;
std::size_t const kFullCellSize = 12;
// Full-format cells are laid out on a grid of 16-pixel tiles. A 64x32 frame gives 4 columns and 2
// rows, so cell 5 lands at column 1, row 2.
int const kTile = 16;
// Sprite paths are formatted into 256-byte buffers.
std::size_t const kPathSize = 256;

// The formatted path, or false when it needs more than 255 characters.
bool FormatPath(std::string& out, char const* format, ...)
{
    char buffer[kPathSize];
    va_list args;
    va_start(args, format);
    int const length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the whole path needs, so 256 or more means the path was cut.
    // The message shows the cut text.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
        std::printf("[AnimatedSpriteData] path longer than %u characters: %s...\n",
                    static_cast<unsigned>(kPathSize - 1), buffer);
        return false;
    }
    out = buffer;
    return true;
}

bool ReadCompactSprite(SpriteFileReader& in, SpriteInfo& sprite)
{
    sprite.width = in.u16();
    sprite.height = in.u16();
    std::uint16_t const count = in.u16();
    if (in.failed() || !in.fits(count, kCompactCellSize)) {
        return false;
    }
    sprite.cells.resize(count);
    for (SpriteCell& cell : sprite.cells) {
        cell.page = in.u8();
        cell.tileX = in.u8();
        cell.tileY = in.u8();
        cell.column = in.u8();
        cell.row = in.u8();
    }
    sprite.cellCount = count;
    return true;
}

// A frame narrower or lower than one tile has no grid to place its cells:
// it keeps its size and gets no cells.
bool ReadFullSprite(SpriteFileReader& in, SpriteInfo& sprite, char const* path, std::uint32_t index)
{
    std::uint32_t const width = in.u32();
    std::uint32_t const height = in.u32();
    in.skip(4);
    // The count is stored in 32 bits but only its low 16 bits are kept.
    std::uint16_t const count = static_cast<std::uint16_t>(in.u32());
    sprite.width = static_cast<std::uint16_t>(width);
    sprite.height = static_cast<std::uint16_t>(height);
    if (in.failed() || !in.fits(count, kFullCellSize)) {
        return false;
    }
    std::uint32_t const columns = sprite.width / kTile;
    std::uint32_t const rows = sprite.height / kTile;
    if (columns == 0 || rows == 0) {
        std::printf("[AnimatedSpriteData][Load] %s: sprite %u is %ux%u, under one tile: no cells\n", path,
                    static_cast<unsigned>(index), static_cast<unsigned>(sprite.width),
                    static_cast<unsigned>(sprite.height));
        // The unused cells are skipped so the next sprite record is read from its own start.
        in.skip(count * kFullCellSize);
        return true;
    }
    sprite.cells.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        SpriteCell& cell = sprite.cells[i];
        cell.page = static_cast<std::uint8_t>(in.u32());
        cell.tileX = static_cast<std::uint8_t>(in.u32());
        cell.tileY = static_cast<std::uint8_t>(in.u32());
        // The row divides by the height's tile count, as the tool wrote it.
        cell.column = static_cast<std::uint8_t>(i % columns);
        cell.row = static_cast<std::uint8_t>(i / rows);
    }
    sprite.cellCount = count;
    return true;
}

}  // namespace

char const* GetAnimatedResDir()
{
    // Being static, the string outlives every caller, so the returned pointer stays valid.
    static std::string const dir("res/AnimatedSprites/");
    return dir.c_str();
}

AnimatedSpriteData::AnimatedSpriteData(char const* name)
    : ManagedItem(name != nullptr ? name : ""),
      mMagic(0),
      mSpriteCount(0),
      mCompact(0),
      mSpare(0),
      mTextures(),
      mSprites(),
      mAnimationSet()
{
}

AnimatedSpriteData::~AnimatedSpriteData()
{
    for (std::vector<GLTexture*>& table : mTextures) {
        for (GLTexture* texture : table) {
            if (texture != nullptr) {
                // Slots stay null when a page path could not be formatted, so only filled slots
                // are released.
                gxGetTextureManager().ReleaseTexture(texture);
            }
        }
        table.clear();
    }
}

bool AnimatedSpriteData::loadAnimationSet(char const* name)
{
    // The set is replaced before the name is checked, so even a failed call leaves an empty set
    // attached.
    mAnimationSet.reset(new AnimationSet());
    std::string path;
    if (name == nullptr || !FormatPath(path, "%s%s/%s.anim", GetAnimatedResDir(), name, name)) {
        return false;
    }
    return mAnimationSet->Import0(path.c_str());
}

bool AnimatedSpriteData::Load(char const* name)
{
    if (!loadAnimationSet(name)) {
        return false;
    }
    // The first layer name of the imported set names both the cell file and the page files.
    char const* const layer = mAnimationSet->layerNames[0];
    std::string path;
    int pages = 0;
    if (FormatPath(path, "%s%s/%s_%s.tal", GetAnimatedResDir(), name, name, layer)) {
        pages = loadCellFile(path.c_str());
    }
    std::vector<GLTexture*>& textures = mTextures[eImageLayer_0];
    textures.assign(static_cast<std::size_t>(pages), nullptr);
    for (int page = 0; page < pages; ++page) {
        if (FormatPath(path, "%s%s/%s_%s_page%d", GetAnimatedResDir(), name, name, layer, page)) {
            textures[static_cast<std::size_t>(page)] = gxGetTextureManager().LoadTextureNoExpand(path.c_str(), nullptr);
        }
    }
    return true;
}

int AnimatedSpriteData::loadCellFile(char const* path)
{
    // Clearing first means a cell file that fails to open leaves layer 0 with no frames.
    mSprites[eImageLayer_0].clear();
    std::vector<std::uint8_t> bytes;
    if (path == nullptr || !LoadSpriteFileBytes(path, bytes)) {
        return 0;
    }
    return loadCellFile(bytes.data(), bytes.size(), path);
}

int AnimatedSpriteData::loadCellFile(std::uint8_t const* data, std::size_t size, char const* path)
{
    std::vector<std::unique_ptr<SpriteInfo>>& sprites = mSprites[eImageLayer_0];
    sprites.clear();
    path = path != nullptr ? path : "";
    SpriteFileReader in(data, size);
    std::uint32_t const magic = in.u32();
    if (magic != kCellMagic) {
        std::printf("[AnimatedSpriteData][Load] %s: not a sprite cell file\n", path);
        return 0;
    }
    mMagic = magic;
    mSpriteCount = in.u32();
    mCompact = in.u32();
    mSpare = in.u32();
    bool const compact = mCompact != 0;
    // Every record needs at least its header bytes, so a count that cannot fit is refused before
    // the table is sized.
    if (in.failed() || !in.fits(mSpriteCount, compact ? kCompactRecordSize : kFullRecordSize)) {
        std::printf("[AnimatedSpriteData][Load] %s: sprite count beyond the file\n", path);
        mSpriteCount = 0;
        return 0;
    }
    sprites.resize(mSpriteCount);
    // Starting at -1 makes a file without cells need 0 pages. If cells use pages 0 and 2, 3 pages
    // are loaded.
    int largestPage = -1;
    for (std::uint32_t i = 0; i < mSpriteCount; ++i) {
        sprites[i].reset(new SpriteInfo());
        SpriteInfo& sprite = *sprites[i];
        bool const read = compact ? ReadCompactSprite(in, sprite) : ReadFullSprite(in, sprite, path, i);
        if (!read || in.failed()) {
            std::printf("[AnimatedSpriteData][Load] %s: file cut short in sprite %u\n", path, static_cast<unsigned>(i));
            // One damaged sprite discards every frame read so far, and the file then needs 0
            // pages.
            sprites.clear();
            mSpriteCount = 0;
            return 0;
        }
        for (SpriteCell const& cell : sprite.cells) {
            largestPage = std::max(largestPage, static_cast<int>(cell.page));
        }
        sprite.computeCellRect();
    }
    return largestPage + 1;
}

GLTexture* AnimatedSpriteData::GetLayerTexture(eImageLayerDefine layer, int index) const
{
    if (static_cast<unsigned>(layer) > eImageLayer_8 || index < 0 ||
        static_cast<std::size_t>(index) >= mTextures[layer].size()) {
        return nullptr;
    }
    return mTextures[layer][static_cast<std::size_t>(index)];
}

SpriteInfo* AnimatedSpriteData::GetSpriteInfo(eImageLayerDefine layer, int index) const
{
    if (static_cast<unsigned>(layer) > eImageLayer_8 || index < 0 ||
        static_cast<std::size_t>(index) >= mSprites[layer].size()) {
        return nullptr;
    }
    return mSprites[layer][static_cast<std::size_t>(index)].get();
}

int AnimatedSpriteData::getSpriteCount(eImageLayerDefine layer) const
{
    // The counts accept every layer below eImageLayer_Count, including layer 9.
    return static_cast<unsigned>(layer) < eImageLayer_Count ? static_cast<int>(mSprites[layer].size()) : 0;
}

int AnimatedSpriteData::getPageCount(eImageLayerDefine layer) const
{
    return static_cast<unsigned>(layer) < eImageLayer_Count ? static_cast<int>(mTextures[layer].size()) : 0;
}
