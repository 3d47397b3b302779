#include "widget/Src/RenderSystem/XFontManager.h"

#include "widget/Src/File/File.h"
#include "widget/Src/RenderSystem/AnimatedModel2DRender.h"
#include "widget/Src/Texture/GLTexture.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include <GLES/gl.h>

#include <cstdio>
#include <cstring>

namespace {

struct FontSlot {
    char const* file;
    char const* page;
};

FontSlot const kFonts[] = {
    {"res/Font/REVaviz_18.bin", "res/Font/REVaviz_18"},
    {"res/Font/ZurEzi_18.bin", "res/Font/ZurEzi_18"},
    {"res/Font/REVaviz_20.bin", "res/Font/REVaviz_20"},
    {"res/Font/DORerevoRaro_19.bin", "res/Font/DORerevoRaro_19"},
};

// Offset bytes 129..255 stand for -127..-1; 0..128 are as they are.
std::int16_t OffsetByte(std::uint8_t value)
{
    return value > 128 ? static_cast<std::int16_t>(value - 256) : static_cast<std::int16_t>(value);
}

std::uint16_t U16At(std::uint8_t const* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::int32_t Fixed(double value)
{
    return static_cast<std::int32_t>(value * 65536.0);
}

}  // namespace

XFontManager::XFontManager() : mFonts(), mPixelMarker('^') {}

XFontManager::~XFontManager()
{
    unloadAll();
}

void XFontManager::initialize()
{
    unloadAll();
    for (int slot = 0; slot < 4; ++slot) {
        createFont(slot, kFonts[slot].file);
        mFontTextures.push_back(gxGetTextureManager().LoadTextureNoExpand(kFonts[slot].page, nullptr));
    }
}

int XFontManager::createFont(int slot, char const* path)
{
    PV_ASSERT(slot >= 0 && slot < MAX_FONTS);
    delete mFonts[slot];
    XFontInfo* const info = new XFontInfo();
    mFonts[slot] = info;
    File file;
    if (path == nullptr || !file.open(path, "rb")) {
        return 0;
    }
    std::uint8_t bytes[FONT_FILE_SIZE];
    std::size_t const got = file.read(bytes, 1, sizeof bytes);
    file.close();
    if (got != sizeof bytes) {
        std::printf("[XFontManager][createFont] %s: %u of %u bytes, no glyphs loaded\n", path,
                    static_cast<unsigned>(got), static_cast<unsigned>(sizeof bytes));
        return 0;
    }
    info->size = bytes[0];
    info->spacing = static_cast<std::int8_t>(bytes[1]);
    info->height = bytes[2];
    info->valueA = U16At(bytes + 3);
    info->valueB = U16At(bytes + 5);
    for (int c = 0; c < 256; ++c) {
        std::uint8_t const* record = bytes + 7 + 9 * c;
        XFontGlyph& glyph = info->glyphs[c];
        glyph.x = U16At(record);
        glyph.y = U16At(record + 2);
        glyph.width = record[4];
        glyph.height = record[5];
        glyph.xOffset = OffsetByte(record[6]);
        glyph.yOffset = OffsetByte(record[7]);
        glyph.advance = record[8];
        glyph.exists = glyph.width != 0;
    }
    return 1;
}

void XFontManager::unloadAll()
{
    for (int slot = 0; slot < MAX_FONTS; ++slot) {
        delete mFonts[slot];
        mFonts[slot] = nullptr;
        if (mFontTextures[slot] != nullptr) {
            gxGetTextureManager().ReleaseTexture(mFontTextures[slot]);
            mFontTextures[slot] = nullptr;
        }
    }
    mFontTextures.clear();
}

XFontInfo const* XFontManager::getFont(int slot) const
{
    return slot >= 0 && slot < MAX_FONTS ? mFonts[slot] : nullptr;
}

XFontInfo const& XFontManager::font(int slot) const
{
    PV_ASSERT(getFont(slot) != nullptr);
    return *mFonts[slot];
}

GLTexture* XFontManager::page(int slot) const
{
    return slot >= 0 && slot < mFontTextures.size() ? mFontTextures[slot] : nullptr;
}

bool XFontManager::doesCharExistInFont(int slot, char c) const
{
    return font(slot).glyphs[static_cast<unsigned char>(c)].exists;
}

int XFontManager::getFontHeight(int slot) const
{
    return font(slot).height;
}

int XFontManager::spaceAdvance(int slot) const
{
    return font(slot).glyphs[static_cast<unsigned char>(' ')].advance;
}

int XFontManager::wideSpace(int slot) const
{
    int const advance = spaceAdvance(slot);
    return font(slot).spacing + (advance != 0 ? advance : font(slot).size / 3);
}

int XFontManager::getCharacterWidth(int slot, unsigned char c) const
{
    XFontInfo const& info = font(slot);
    if (c == '\t') {
        return info.spacing + 4 * spaceAdvance(slot);
    }
    if (info.glyphs[c].exists) {
        return info.spacing + info.glyphs[c].advance;
    }
    return info.spacing + spaceAdvance(slot);
}

int XFontManager::markerGap(char const* text, int* digits) const
{
    *digits = 0;
    if (text[0] != mPixelMarker) {
        return 0;
    }
    // A marker without a positive number is an ordinary character.
    long value = 0;
    int i = 1;
    for (; text[i] >= '0' && text[i] <= '9' && value <= 100000; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    if (value <= 0 || value > 100000) {
        return 0;
    }
    for (long rest = value; rest > 0; rest /= 10) {
        ++*digits;
    }
    return static_cast<int>(value);
}

int XFontManager::getStringWidth(int slot, char const* text) const
{
    if (text == nullptr) {
        return 0;
    }
    XFontInfo const& info = font(slot);
    int width = 0;
    for (char const* p = text; *p != '\0'; ++p) {
        unsigned char const c = static_cast<unsigned char>(*p);
        int digits = 0;
        if (c == ' ') {
            width += info.spacing + spaceAdvance(slot);
        } else if (c == '\t') {
            width += info.spacing + 4 * spaceAdvance(slot);
        } else if (int const gap = markerGap(p, &digits)) {
            width += gap;
            p += digits;
        } else if (info.glyphs[c].exists) {
            width += info.spacing + info.glyphs[c].advance;
        }
    }
    return width;
}

int XFontManager::getStringLenght(int slot, char const* text) const
{
    if (text == nullptr) {
        return 0;
    }
    XFontInfo const& info = font(slot);
    int width = 0;
    for (char const* p = text; *p != '\0'; ++p) {
        unsigned char const c = static_cast<unsigned char>(*p);
        int digits = 0;
        if (c == ' ') {
            width += wideSpace(slot);
        } else if (int const gap = markerGap(p, &digits)) {
            width += gap;
            p += digits;
        } else if (info.glyphs[c].exists) {
            width += info.spacing + info.glyphs[c].advance;
        }
    }
    return width;
}

int XFontManager::getWordLenght(int slot, char const* text) const
{
    if (text == nullptr) {
        return 0;
    }
    XFontInfo const& info = font(slot);
    int width = 0;
    char const* p = text;
    if (*p == ' ') {
        width += wideSpace(slot);
        ++p;
    }
    for (; *p != '\0' && *p != ' ' && *p != '\\'; ++p) {
        unsigned char const c = static_cast<unsigned char>(*p);
        int digits = 0;
        if (int const gap = markerGap(p, &digits)) {
            width += gap;
            p += digits;
        } else if (info.glyphs[c].exists) {
            width += info.spacing + info.glyphs[c].advance;
        }
    }
    return width;
}

void XFontManager::addGlyphQuad(GLTexture const& texture, int left, int top, int right, int bottom, int texLeft,
                                int texTop, int texRight, int texBottom, bool clockwise)
{
    double const w = texture.GetWidth() != 0 ? texture.GetWidth() : 1.0;
    double const h = texture.GetHeight() != 0 ? texture.GetHeight() : 1.0;
    std::int32_t const l = Fixed(left), t = Fixed(top), r = Fixed(right), b = Fixed(bottom);
    std::int32_t const sl = Fixed(texLeft / w), st = Fixed(texTop / h), sr = Fixed(texRight / w),
                       sb = Fixed(texBottom / h);
    if (clockwise) {
        // top-left, top-right, bottom-right, bottom-left
        std::int32_t const positions[8] = {l, t, r, t, r, b, l, b};
        std::int32_t const coords[8] = {sl, st, sr, st, sr, sb, sl, sb};
        AnimatedModel2DRender::sInstance().addQuad(positions, coords, nullptr);
    } else {
        // top-left, bottom-left, bottom-right, top-right
        std::int32_t const positions[8] = {l, t, l, b, r, b, r, t};
        std::int32_t const coords[8] = {sl, st, sl, sb, sr, sb, sr, st};
        AnimatedModel2DRender::sInstance().addQuad(positions, coords, nullptr);
    }
}

void XFontManager::drawString(int slot, int x, int y, char const* text, int scrollTop, int clipBottom, bool)
{
    if (text == nullptr) {
        return;
    }
    XFontInfo const& info = font(slot);
    GLTexture const* const texture = page(slot);
    AnimatedModel2DRender& render = AnimatedModel2DRender::sInstance();
    render.begin(0, 1);
    int const scroll = scrollTop > 0 ? scrollTop : 0;
    int px = x;
    int py = y;
    for (char const* p = text; *p != '\0'; ++p) {
        unsigned char const c = static_cast<unsigned char>(*p);
        int digits = 0;
        if (c == '\\') {
            px = x;
            py += info.height;
        } else if (c == ' ') {
            px += wideSpace(slot);
        } else if (int const gap = markerGap(p, &digits)) {
            px += gap;
            p += digits;
        } else if (info.glyphs[c].exists && texture != nullptr && texture->GetTextureName() != 0) {
            XFontGlyph const& g = info.glyphs[c];
            int firstRow = 0;
            int endRow = g.height;
            if (g.yOffset >= 0 && g.yOffset - scroll < 0) {
                firstRow = scroll - g.yOffset;
            }
            if (clipBottom >= 0 && g.height >= clipBottom - g.yOffset) {
                endRow = clipBottom - g.yOffset;
            }
            if (endRow > firstRow) {
                int const top = py + g.yOffset - scroll;
                render.swapTexture(texture->GetTextureName());
                addGlyphQuad(*texture, px + g.xOffset, top + firstRow, px + g.xOffset + g.width, top + endRow, g.x,
                             g.y + firstRow, g.x + g.width, g.y + endRow, true);
            }
            px += info.spacing + g.advance;
        }
    }
    render.end();
}

void XFontManager::drawString(int slot, int x, int y, char const* text, bool flag)
{
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    drawString(slot, x, y, text, 0, -1, flag);
}

void XFontManager::drawStringRight(int slot, int x, int y, char const* text)
{
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    drawString(slot, x - getStringLenght(slot, text), y, text, 0, -1, false);
}

void XFontManager::drawStringCenter(int slot, int x, int y, char const* text)
{
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    drawString(slot, x - getStringLenght(slot, text) / 2, y, text, 0, -1, false);
}

void XFontManager::drawLine(int slot, int x, int y, char const* text, int maxChars, bool multiLine)
{
    XFontInfo const* const info = getFont(slot);
    GLTexture const* const texture = page(slot);
    if (info == nullptr || texture == nullptr || texture->GetTextureName() == 0 || text == nullptr) {
        return;
    }
    AnimatedModel2DRender& render = AnimatedModel2DRender::sInstance();
    render.begin(0, 1);
    render.swapTexture(texture->GetTextureName());
    int px = x;
    int py = y;
    for (int i = 0; text[i] != '\0' && (maxChars < 1 || i < maxChars); ++i) {
        unsigned char const c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            px += info->spacing + spaceAdvance(slot);
        } else if (c == '\t') {
            px += info->spacing + 4 * spaceAdvance(slot);
        } else if (multiLine && (c == '\r' || c == '\n')) {
            px = x;
            py += info->height;
        } else if (info->glyphs[c].exists) {
            XFontGlyph const& g = info->glyphs[c];
            int const left = px + g.xOffset;
            int const top = py + g.yOffset;
            addGlyphQuad(*texture, left, top, left + g.width, top + g.height, g.x, g.y, g.x + g.width,
                         g.y + g.height, false);
            px += info->spacing + g.advance;
        }
    }
    render.end();
}

void XFontManager::drawSingleLine(int slot, int x, int y, char const* text, int maxChars)
{
    drawLine(slot, x, y, text, maxChars, false);
}

void XFontManager::drawMultiLine(int slot, int x, int y, char const* text, int maxChars)
{
    drawLine(slot, x, y, text, maxChars, true);
}

void XFontManager::draw(int slot, char const* text, int left, int top, int right, int bottom, unsigned int flags)
{
    int const width = getStringWidth(slot, text);
    int const height = getFontHeight(slot);
    int x = left;
    if (flags & 1u) {
        x = right - width;
    } else if (flags & 4u) {
        x = (left + right) / 2 - width / 2;
    }
    int y = top;
    if (flags & 2u) {
        y = bottom - height;
    } else if (flags & 8u) {
        y = (top + bottom) / 2 - height / 2;
    }
    drawSingleLine(slot, x, y, text, -1);
}
