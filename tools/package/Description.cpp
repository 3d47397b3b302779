#include "tools/package/Description.h"

#include <cstdlib>
#include <sstream>

namespace package {

namespace {

// Limits that keep every count within its field (series counts are bytes).
constexpr int kMaxFrames = 256;
constexpr std::size_t kMaxSequences = 256;
constexpr std::size_t kMaxSeries = 64;

bool ParseInt(std::string const& text, int& value)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    long const parsed = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || parsed < -32768 || parsed > 65535) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

std::vector<std::string> Split(std::string const& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    if (!text.empty() && text.back() == separator) {
        parts.push_back("");
    }
    return parts;
}

bool ParseInts(std::string const& text, std::vector<int>& values, std::size_t count)
{
    std::vector<std::string> const parts = Split(text, ',');
    if (parts.size() != count) {
        return false;
    }
    values.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!ParseInt(parts[i], values[i])) {
            return false;
        }
    }
    return true;
}

bool ParseSize(std::string const& text, int& width, int& height)
{
    std::string::size_type const x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= 2048 && height <= 2048;
}

// A comma-separated list of frame numbers, each 0 to kMaxFrames - 1.
bool ParseFrames(std::string const& text, std::vector<int>& frames)
{
    for (std::string const& part : Split(text, ',')) {
        int frame = 0;
        if (!ParseInt(part, frame) || frame < 0 || frame >= kMaxFrames) {
            return false;
        }
        frames.push_back(frame);
    }
    return !frames.empty();
}

bool IsName(std::string const& text)
{
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        bool const ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

class LineParser {
public:
    LineParser(int line, std::vector<std::string>& errors) : m_line(line), m_errors(errors) {}
    void Fail(std::string const& what) { m_errors.push_back("line " + std::to_string(m_line) + ": " + what); }

    void Anim(std::vector<std::string> const& words, Description& out)
    {
        if (words.size() < 3 || !IsName(words[1])) {
            return Fail("anim needs a name and a template");
        }
        AnimDesc anim;
        anim.name = words[1];
        anim.templateName = words[2];
        anim.line = m_line;
        bool const screen = anim.templateName == "background" || anim.templateName == "clip";
        bool const known = screen || anim.templateName == "button" || anim.templateName == "card" ||
                           anim.templateName == "strip" || anim.templateName == "popup";
        if (!known) {
            return Fail("unknown template \"" + anim.templateName + "\"");
        }
        anim.width = screen ? 480 : 96;
        anim.height = screen ? 272 : 40;
        for (std::size_t i = 3; i < words.size(); ++i) {
            Attribute(words[i], anim);
        }
        if (anim.templateName == "button" && anim.sequences.empty()) {
            for (char const* state : {"Inactive", "Active"}) {
                anim.sequences.push_back({state, 1, false, false});
            }
            for (char const* state : {"Select", "Trigger", "Activate", "Prompt"}) {
                anim.sequences.push_back({state, 4, true, false});
            }
        }
        if (anim.templateName == "button") {
            anim.points.push_back({"Origin", anim.width / 2, anim.height / 2});
            anim.rects.push_back({"Hotspot0", 0, 0, anim.width, anim.height});
        }
        if (anim.templateName == "card" || anim.templateName == "strip") {
            anim.points.push_back({"Origin", anim.width / 2, anim.height / 2});
        }
        if (anim.templateName == "popup") {
            // The screen's top left, in the card's own coordinates.
            anim.points.push_back(
                {"Origin", -((kPopupScreenWidth - anim.width) / 2), -((kPopupScreenHeight - anim.height) / 2)});
        }
        if (anim.sequences.empty()) {
            anim.sequences.push_back({"Idle", 1, false, false});
        }
        out.anims.push_back(anim);
    }

    void Attribute(std::string const& word, AnimDesc& anim)
    {
        std::string::size_type const equals = word.find('=');
        std::string const key = word.substr(0, equals);
        std::string const value = equals == std::string::npos ? "" : word.substr(equals + 1);
        std::vector<std::string> const parts = Split(value, ':');
        std::vector<int> numbers;
        if (key == "size") {
            if (!ParseSize(value, anim.width, anim.height)) {
                Fail("size " + value + ": not WxH within 2048");
            }
        } else if (key == "colour") {
            if (!ParseColour(value, anim.colour)) {
                Fail("colour " + value + ": not RRGGBB");
            }
        } else if (key == "seq") {
            SequenceDesc sequence;
            if (parts.size() < 2 || !IsName(parts[0]) || !ParseInt(parts[1], sequence.frames) ||
                sequence.frames < 1 || sequence.frames > kMaxFrames) {
                return Fail("seq " + value + ": not NAME:FRAMES (1 to " + std::to_string(kMaxFrames) + ")");
            }
            if (anim.sequences.size() >= kMaxSequences) {
                return Fail("more than " + std::to_string(kMaxSequences) + " sequences");
            }
            sequence.name = parts[0];
            for (std::size_t i = 2; i < parts.size(); ++i) {
                if (parts[i] == "wait") {
                    sequence.waited = true;
                } else if (parts[i] == "loop") {
                    sequence.loop = true;
                } else {
                    Fail("seq " + value + ": unknown flag " + parts[i]);
                }
            }
            anim.sequences.push_back(sequence);
        } else if (key == "point") {
            if (parts.size() != 2 || !IsName(parts[0]) || !ParseInts(parts[1], numbers, 2)) {
                return Fail("point " + value + ": not NAME:X,Y");
            }
            if (anim.points.size() >= kMaxSeries) {
                return Fail("more than " + std::to_string(kMaxSeries) + " points");
            }
            anim.points.push_back({parts[0], numbers[0], numbers[1]});
        } else if (key == "mark") {
            MarkDesc mark;
            if (parts.size() != 3 || !IsName(parts[0]) || !IsName(parts[1]) || !ParseFrames(parts[2], mark.frames)) {
                return Fail("mark " + value + ": not NAME:SEQ:F,F,... (frames 0 to " + std::to_string(kMaxFrames - 1) +
                            ")");
            }
            if (anim.marks.size() >= kMaxSeries) {
                return Fail("more than " + std::to_string(kMaxSeries) + " marks");
            }
            mark.name = parts[0];
            mark.sequence = parts[1];
            anim.marks.push_back(mark);
        } else if (key == "rect") {
            if (parts.size() != 2 || !IsName(parts[0]) || !ParseInts(parts[1], numbers, 4)) {
                return Fail("rect " + value + ": not NAME:X0,Y0,X1,Y1");
            }
            if (anim.rects.size() >= kMaxSeries) {
                return Fail("more than " + std::to_string(kMaxSeries) + " rects");
            }
            anim.rects.push_back({parts[0], numbers[0], numbers[1], numbers[2], numbers[3]});
        } else {
            Fail("unknown attribute " + word);
        }
    }

    bool Colour(std::vector<std::string> const& words, std::size_t from, package::Colour& colour)
    {
        for (std::size_t i = from; i < words.size(); ++i) {
            if (words[i].compare(0, 7, "colour=") != 0 || !ParseColour(words[i].substr(7), colour)) {
                Fail("unknown attribute " + words[i]);
                return false;
            }
        }
        return true;
    }

    void Font(std::vector<std::string> const& words, Description& out)
    {
        FontDesc font;
        if (words.size() != 3 || !IsName(words[1]) || !ParseInt(words[2], font.size) || font.size < 5 ||
            font.size > 64) {
            return Fail("font needs a name and a size of 5 to 64");
        }
        font.name = words[1];
        out.fonts.push_back(font);
    }

    void Texture(std::vector<std::string> const& words, Description& out)
    {
        TextureDesc texture;
        if (words.size() < 3 || !IsName(words[1]) || !ParseSize(words[2], texture.width, texture.height)) {
            return Fail("texture needs a name and WxH");
        }
        texture.name = words[1];
        if (Colour(words, 3, texture.colour)) {
            out.textures.push_back(texture);
        }
    }

    void Level(std::vector<std::string> const& words, Description& out)
    {
        LevelDesc level;
        if (words.size() < 3 || !IsName(words[1]) || !ParseSize(words[2], level.columns, level.rows) ||
            level.columns > 256 || level.rows > 256) {
            return Fail("level needs a name and COLUMNSxROWS of 32-pixel tiles (at most 256 each)");
        }
        level.name = words[1];
        if (Colour(words, 3, level.colour)) {
            out.levels.push_back(level);
        }
    }

    void Sound(std::vector<std::string> const& words, Description& out)
    {
        SoundDesc sound;
        sound.streamed = words[0] == "ogg";
        std::size_t const count = sound.streamed ? 4 : 5;
        bool const folderOk = words.size() > 2 && (words[2] == "." || IsName(words[2]));
        if (words.size() != count || !IsName(words[1]) || !folderOk || !ParseInt(words[3], sound.msecs) ||
            sound.msecs < 10 || sound.msecs > 60000 ||
            (!sound.streamed && (!ParseInt(words[4], sound.hertz) || sound.hertz < 20 || sound.hertz > 7999))) {
            return Fail(sound.streamed ? "ogg needs NAME FOLDER MSECS" : "wav needs NAME FOLDER MSECS HERTZ");
        }
        sound.name = words[1];
        sound.folder = words[2];
        out.sounds.push_back(sound);
    }

private:
    int m_line;
    std::vector<std::string>& m_errors;
};

}  // namespace

AnimDesc const* Description::FindAnim(std::string const& name) const
{
    for (AnimDesc const& anim : anims) {
        if (anim.name == name) {
            return &anim;
        }
    }
    return nullptr;
}

Description ParseDescription(std::string const& text, std::vector<std::string>& errors)
{
    Description out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string::size_type const hash = line.find('#');
        std::istringstream words(line.substr(0, hash));
        std::vector<std::string> parts;
        std::string word;
        while (words >> word) {
            parts.push_back(word);
        }
        if (parts.empty()) {
            continue;
        }
        LineParser parser(number, errors);
        if (parts[0] == "anim") {
            parser.Anim(parts, out);
        } else if (parts[0] == "font") {
            parser.Font(parts, out);
        } else if (parts[0] == "texture") {
            parser.Texture(parts, out);
        } else if (parts[0] == "level") {
            parser.Level(parts, out);
        } else if (parts[0] == "wav" || parts[0] == "ogg") {
            parser.Sound(parts, out);
        } else {
            parser.Fail("unknown item \"" + parts[0] + "\"");
        }
    }
    return out;
}

}  // namespace package
