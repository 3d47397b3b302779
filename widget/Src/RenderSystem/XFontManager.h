// Bitmap fonts of the OpenGL ES presentation path: up to seven fonts, each a
// glyph table file plus a texture page; strings are measured with the small
// text markup ("^N" a gap of N pixels, backslash a line end) and drawn as
// textured quads through the sprite batch renderer.
#pragma once

#include "widget/Src/Base/singleton.h"
#include "widget/Src/RenderSystem/XSimpleArray.h"

#include <cstdint>
#include <string>
#include <vector>

class GLTexture;

struct XFontGlyph {
    std::uint16_t x;
    std::uint16_t y;
    std::uint8_t width;
    std::uint8_t height;
    std::int16_t xOffset;
    std::int16_t yOffset;
    std::uint8_t advance;
    bool exists;  // width is not 0
};

struct XFontInfo {
    std::uint16_t size;
    std::int16_t spacing;
    std::uint16_t height;
    std::uint16_t valueA;
    std::uint16_t valueB;
    XFontGlyph glyphs[256];
};

class XFontManager : public Singleton<XFontManager, Tag_Singleton_Manual> {
public:
    static int const MAX_FONTS = 7;
    static std::size_t const FONT_FILE_SIZE = 7 + 9 * 256;
    static_assert(FONT_FILE_SIZE == 2311, "a font file is 2311 bytes");

    XFontManager();
    ~XFontManager();
    XFontManager(XFontManager const&) = delete;
    XFontManager& operator=(XFontManager const&) = delete;

    // Loads the four fonts of slots 0..3 with their texture pages.
    void initialize();
    // 1, or 0 when the file does not open or is short (the slot then has no glyphs).
    int createFont(int slot, char const* path);
    void unloadAll();
    void render() {}
    void registerMenuTextures() {}

    bool doesCharExistInFont(int slot, char c) const;
    int getFontHeight(int slot) const;
    int getCharacterWidth(int slot, unsigned char c) const;
    XFontInfo const* getFont(int slot) const;

    int getStringWidth(int slot, char const* text) const;
    int getStringLenght(int slot, char const* text) const;
    int getWordLenght(int slot, char const* text) const;

    void drawString(int slot, int x, int y, char const* text, int scrollTop, int clipBottom, bool);
    void drawString(int slot, int x, int y, char const* text, bool);
    void drawStringRight(int slot, int x, int y, char const* text);
    void drawStringCenter(int slot, int x, int y, char const* text);
    void drawSingleLine(int slot, int x, int y, char const* text, int maxChars);
    void drawMultiLine(int slot, int x, int y, char const* text, int maxChars);
    void draw(int slot, char const* text, int left, int top, int right, int bottom, unsigned int flags);

    // Word-wrapped layout in boxes.
    void drawStringInBox(int slot, int x, int y, char const* text, int boxWidth, int lineGap);
    void drawStringCenterInBox(int slot, int x, int y, char const* text, int boxWidth, int lineGap);
    void drawStringInScrollBox(int slot, int x, int y, char const* text, int boxWidth, int boxHeight, int scroll);
    int getTextHeight(int slot, char const* text, int boxWidth) const;
    int getMaxSectionLengthInString(int slot, char const* text, int boxWidth) const;
    // The lines of the box layout, as drawn.
    std::vector<std::string> getBoxLines(int slot, char const* text, int boxWidth) const;

    static int breakToWordListA(char const* text, char* buffer, unsigned int bufferSize);
    static int breakToWordListA(char const* text, std::vector<std::string>& words);
    int makeTextLineList(int slot, int maxWidth, char const* text, std::vector<std::string>& lines) const;
    int makeTextLineList(int slot, int maxWidth, std::vector<std::string> const& words,
                         std::vector<std::string>& lines, bool splitAll) const;

private:
    XFontInfo const& font(int slot) const;
    GLTexture* page(int slot) const;
    // The gap of a marker at text (N > 0) and the characters it spans after
    // the marker; 0 when text is no gap.
    int markerGap(char const* text, int* digits) const;
    int spaceAdvance(int slot) const;
    // A space by the measures that widen an advance-0 space to size / 3.
    int wideSpace(int slot) const;
    // Width of a character for the line lists.
    int listCharWidth(int slot, unsigned char c) const;
    // The next line of the box layout into line; false at the end of the text.
    bool nextBoxLine(int slot, char const*& text, int boxWidth, std::string& line) const;
    void drawBoxLines(int slot, int x, int y, char const* text, int boxWidth, int lineGap, bool centred);
    void addGlyphQuad(GLTexture const& page, int left, int top, int right, int bottom, int texLeft, int texTop,
                      int texRight, int texBottom, bool clockwise);
    void drawLine(int slot, int x, int y, char const* text, int maxChars, bool multiLine);

    XFontInfo* mFonts[MAX_FONTS];
    char mPixelMarker;
    XSimpleArray<GLTexture*, MAX_FONTS> mFontTextures;
};
