// Word-wrapped layout of bitmap text: box lines, heights, word and line lists.
#include "widget/Src/RenderSystem/XFontManager.h"

#include <GLES/gl.h>

#include <algorithm>

namespace {

// A laid-out line holds at most this many characters.
std::size_t const kMaxLineChars = 511;

bool EndsLine(char c)
{
    return c == '\r' || c == '\n';
}

// The end of the word at text: its leading space, then up to a space or backslash.
char const* WordEnd(char const* text)
{
    char const* p = text;
    // Only one leading space is skipped, so for "  ab" the end is the second space and the word is
    // that single space.
    if (*p == ' ') {
        ++p;
    }
    // A backslash ends a word because nextBoxLine treats it as a forced line break.
    while (*p != '\0' && *p != ' ' && *p != '\\') {
        ++p;
    }
    return p;
}

}  // namespace

// Appends whole words to line until the next word would bring the width to boxWidth or more, then
// moves text past one space or backslash. Returns false only for null or finished text, so callers
// loop until false. Example with boxWidth 100 and word widths 40, 40 and 30: 40 and 80 are taken,
// and 110 stops the line before the third word.
bool XFontManager::nextBoxLine(int slot, char const*& text, int boxWidth, std::string& line) const
{
    line.clear();
    if (text == nullptr || *text == '\0') {
        return false;
    }
    int lineWidth = 0;
    int words = 0;
    while (*text != '\0' && *text != '\\') {
        int const wordWidth = getWordLenght(slot, text);
        bool const alone = wordWidth >= boxWidth;
        // The first word of a line is always taken, and a word at least boxWidth wide stays alone
        // on its line. A backslash at the start gives an empty line: "a\\\\b" yields "a", "", "b".
        if (words > 0 && (alone || lineWidth + wordWidth >= boxWidth)) {
            break;
        }
        char const* const end = WordEnd(text);
        for (char const* p = text; p < end; ++p) {
            // Characters past kMaxLineChars are dropped from the line but still consumed from
            // text.
            if (line.size() < kMaxLineChars) {
                line += *p;
            }
        }
        text = end;
        lineWidth += wordWidth;
        ++words;
        if (alone) {
            break;
        }
    }
    // Only one separator is consumed, so the next word keeps any further spaces.
    if (*text == ' ' || *text == '\\') {
        ++text;
    }
    return true;
}

std::vector<std::string> XFontManager::getBoxLines(int slot, char const* text, int boxWidth) const
{
    std::vector<std::string> lines;
    std::string line;
    char const* p = text;
    while (nextBoxLine(slot, p, boxWidth, line)) {
        lines.push_back(line);
    }
    return lines;
}

// Each line is drawn height plus lineGap below the previous one. Centred lines treat x as the
// centre and keep any '|'; left-aligned lines turn '|' into spaces first.
void XFontManager::drawBoxLines(int slot, int x, int y, char const* text, int boxWidth, int lineGap, bool centred)
{
    int const height = getFontHeight(slot);
    int lineY = y;
    std::string line;
    char const* p = text;
    while (nextBoxLine(slot, p, boxWidth, line)) {
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        if (centred) {
            drawString(slot, x - getStringLenght(slot, line.c_str()) / 2, lineY, line.c_str(), 0, -1, false);
        } else {
            std::replace(line.begin(), line.end(), '|', ' ');
            drawString(slot, x, lineY, line.c_str(), 0, -1, false);
        }
        lineY += height + lineGap;
    }
}

void XFontManager::drawStringInBox(int slot, int x, int y, char const* text, int boxWidth, int lineGap)
{
    drawBoxLines(slot, x, y, text, boxWidth, lineGap, false);
}

void XFontManager::drawStringCenterInBox(int slot, int x, int y, char const* text, int boxWidth, int lineGap)
{
    drawBoxLines(slot, x, y, text, boxWidth, lineGap, true);
}

void XFontManager::drawStringInScrollBox(int slot, int x, int y, char const* text, int boxWidth, int boxHeight,
                                         int scroll)
{
    int const height = getFontHeight(slot);
    int lineY = y;
    int s = scroll;
    std::string line;
    char const* p = text;
    while (lineY - y < boxHeight && nextBoxLine(slot, p, boxWidth, line)) {
        if (s < height) {
            drawString(slot, x, lineY, line.c_str(), s, y + boxHeight - lineY, false);
            lineY += s >= 1 ? height - s : height;
        }
        s -= height;
    }
}

int XFontManager::getTextHeight(int slot, char const* text, int boxWidth) const
{
    // Uses the wrapped line count times the font height; lineGap is not included, and null or
    // empty text gives 0.
    return static_cast<int>(getBoxLines(slot, text, boxWidth).size()) * getFontHeight(slot);
}

// Sums word widths per line and keeps the widest. It breaks only when the sum would exceed
// boxWidth, so a line exactly boxWidth wide stays whole here but not in nextBoxLine.
int XFontManager::getMaxSectionLengthInString(int slot, char const* text, int boxWidth) const
{
    if (text == nullptr) {
        return 0;
    }
    int widest = 0;
    int lineWidth = 0;
    bool counted = false;
    char const* p = text;
    while (*p != '\0') {
        if (*p == '\\') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
            counted = false;
            ++p;
            continue;
        }
        int const wordWidth = getWordLenght(slot, p);
        if (counted && lineWidth + wordWidth > boxWidth) {
            widest = std::max(widest, lineWidth);
            lineWidth = 0;
        }
        lineWidth += wordWidth;
        counted = true;
        p = WordEnd(p);
    }
    return std::max(widest, lineWidth);
}

// Appends to words without clearing it. Each word keeps the spaces before it and at most one tab,
// and ends before a space or tab or just after a CR or LF. Example: "ab  cd\nef" gives "ab", "
// cd\n", "ef".
int XFontManager::breakToWordListA(char const* text, std::vector<std::string>& words)
{
    if (text == nullptr) {
        return 0;
    }
    int count = 0;
    char const* p = text;
    while (*p != '\0') {
        char const* const start = p;
        while (*p == ' ') {
            ++p;
        }
        if (*p == '\0') {
            break;  // trailing spaces make no word
        }
        if (*p == '\t') {
            ++p;
        }
        while (*p != '\0' && *p != ' ' && *p != '\t') {
            if (EndsLine(*p++)) {
                break;
            }
        }
        words.emplace_back(start, p);
        ++count;
    }
    return count;
}

// Packs the words as consecutive NUL-terminated strings and stops at the first word that does not
// fit with its terminator. Example with bufferSize 6 and words "ab", "cd", "e": 3 bytes, then 6,
// then "e" would need 8, so the result is 2.
int XFontManager::breakToWordListA(char const* text, char* buffer, unsigned int bufferSize)
{
    if (text == nullptr || buffer == nullptr || bufferSize == 0) {
        return 0;
    }
    std::vector<std::string> words;
    breakToWordListA(text, words);
    std::size_t used = 0;
    int stored = 0;
    for (std::string const& word : words) {
        if (used + word.size() + 1 > bufferSize) {
            break;
        }
        std::copy(word.begin(), word.end(), buffer + used);
        used += word.size();
        buffer[used++] = '\0';
        ++stored;
    }
    return stored;
}

int XFontManager::listCharWidth(int slot, unsigned char c) const
{
    return getCharacterWidth(slot, c);
}

namespace {

// A line after the first loses one leading space.
void AppendLine(std::vector<std::string>& lines, std::string line)
{
    if (!lines.empty() && !line.empty() && line[0] == ' ') {
        line.erase(0, 1);
    }
    lines.push_back(line);
}

}  // namespace

// Wraps only at a space that would push the width past maxWidth. That space starts the new line
// and AppendLine drops it, so a long word is never split. A CR or LF always adds a line, even an
// empty one, but only non-empty lines are counted, so the count can be lower than the number of
// lines added.
int XFontManager::makeTextLineList(int slot, int maxWidth, char const* text, std::vector<std::string>& lines) const
{
    if (text == nullptr) {
        return 0;
    }
    int count = 0;
    std::string line;
    int width = 0;
    for (char const* p = text; *p != '\0'; ++p) {
        char const c = *p;
        if (EndsLine(c)) {
            if (!line.empty()) {
                ++count;
            }
            AppendLine(lines, line);
            line.clear();
            width = 0;
            continue;
        }
        int const charWidth = listCharWidth(slot, static_cast<unsigned char>(c));
        if (line.empty()) {
            line = c;
            width = charWidth;
        } else if (c == ' ' && width + charWidth > maxWidth) {
            AppendLine(lines, line);
            ++count;
            line = c;
            width = charWidth;
        } else {
            line += c;
            width += charWidth;
        }
    }
    if (!line.empty()) {
        AppendLine(lines, line);
        ++count;
    }
    return count;
}

// Joins a word to the last line when it fits and the previous word did not end a line. Otherwise
// the word starts a new line, and when it is wider than maxWidth, or splitAll is set, it is cut
// into pieces that end in "-" except the last. The count adds one per joined word and one per line
// added.
int XFontManager::makeTextLineList(int slot, int maxWidth, std::vector<std::string> const& words,
                                   std::vector<std::string>& lines, bool splitAll) const
{
    int count = 0;
    // Starts true so the first word never joins a line already in the caller's vector.
    bool startLine = true;
    for (std::string const& word : words) {
        int const wordWidth = getStringWidth(slot, word.c_str());
        if (!startLine && !lines.empty() && getStringWidth(slot, lines.back().c_str()) + wordWidth <= maxWidth) {
            lines.back() += word;
            ++count;
        } else if (wordWidth <= maxWidth && !splitAll) {
            AppendLine(lines, word);
            ++count;
        } else {
            std::string piece;
            int pieceWidth = 0;
            for (char c : word) {
                int const charWidth = listCharWidth(slot, static_cast<unsigned char>(c));
                if (!piece.empty() && pieceWidth + charWidth > maxWidth) {
                    AppendLine(lines, piece + "-");
                    ++count;
                    piece.clear();
                    pieceWidth = 0;
                }
                piece += c;
                pieceWidth += charWidth;
            }
            AppendLine(lines, piece);
            ++count;
        }
        // A word ending in CR or LF forces the next word onto a new line.
        startLine = !word.empty() && EndsLine(word.back());
    }
    return count;
}
