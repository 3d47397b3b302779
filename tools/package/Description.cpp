/*
 * Turns package description text into a Description, one line at a time. ParseDescription strips
 * '#' comments and splits each line into blank-separated words. It then hands the words to a fresh
 * LineParser, chosen by the first word. Each LineParser method checks its words with the small
 * helpers above it, appends a finished item to the matching Description list and reports each
 * fault as a "line N: ..." string, so one bad line never stops the rest. Element, wall and path
 * lines find their level by name among the levels already parsed, so the level line must come
 * first; NameHash turns names into 32-bit hashes.
 */
#include "tools/package/Description.h"

#include "engine/core/HashString.h"

#include <cstdlib>
#include <sstream>

namespace package {

namespace {

// Limits that keep every count within its field (series counts are bytes).
constexpr int kMaxFrames = 256;
// Attribute checks each list's size against these before appending, so a 257th sequence or a 65th
// point, mark, call or rect is refused with an error rather than added.
constexpr std::size_t kMaxSequences = 256;
constexpr std::size_t kMaxSeries = 64;

// Accepts only a whole decimal number from -32768 to 65535, so one call serves both signed and
// unsigned 16-bit fields; value is left untouched on failure.
bool ParseInt(std::string const& text, int& value)
{
    // Needed because strtol on "" leaves end at the terminator and would otherwise yield 0 as a
    // valid number.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    long const parsed = std::strtol(text.c_str(), &end, 10);
    // Any trailing character, such as the 'x' in "12x", rejects the text; strtol's clamped result
    // on overflow lies outside the range and is rejected as well.
    if (*end != '\0' || parsed < -32768 || parsed > 65535) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// Splits on every separator and keeps empty parts: "1,,2" gives three parts, "1,2," gives "1",
// "2", "" and an empty text gives no parts at all.
std::vector<std::string> Split(std::string const& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    // getline produces no part after a final separator, so that empty last part is added here to
    // keep the count honest.
    if (!text.empty() && text.back() == separator) {
        parts.push_back("");
    }
    return parts;
}

// Requires exactly count parts, each a valid ParseInt number, so "3,4" passes for count 2 while
// "3" or "3,4,5" fail; on failure values may hold partial results.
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

// Splits at the first 'x': "96x40" gives 96 and 40, while "96x" or "x40" fail because one side is
// empty; both sides must lie in 1 to 2048.
bool ParseSize(std::string const& text, int& width, int& height)
{
    std::string::size_type const x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= 2048 && height <= 2048;
}

// A whole number of 32 bits, signed or not, as its 32-bit word.
bool ParseWord(std::string const& text, std::uint32_t& word)
{
    // As in ParseInt, an empty string would otherwise read as 0.
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    long long const parsed = std::strtoll(text.c_str(), &end, 10);
    // The range covers both int32 and uint32 values; a negative number wraps when cast, so -1
    // becomes 0xFFFFFFFF.
    if (*end != '\0' || parsed < -2147483648LL || parsed > 4294967295LL) {
        return false;
    }
    word = static_cast<std::uint32_t>(parsed);
    return true;
}

// A comma-separated list of frame numbers, each 0 to kMaxFrames - 1.
bool ParseFrames(std::string const& text, std::vector<int>& frames)
{
    // Appends to frames rather than replacing it; an empty text gives no parts and so fails the
    // final emptiness check.
    for (std::string const& part : Split(text, ',')) {
        int frame = 0;
        if (!ParseInt(part, frame) || frame < 0 || frame >= kMaxFrames) {
            return false;
        }
        frames.push_back(frame);
    }
    return !frames.empty();
}

// A name is one or more ASCII letters, digits, '_' or '-', so a raw "0x1a2b3c4d" form also passes
// wherever a name is expected.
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

// Parses one description line; ParseDescription builds one per line with its number for messages,
// and it keeps a reference to the caller's error list, which must outlive it.
class LineParser {
public:
    LineParser(int line, std::vector<std::string>& errors) : m_line(line), m_errors(errors) {}
    // Records a fault and lets parsing go on; methods use return Fail(...) to abandon the item
    // they were building.
    void Fail(std::string const& what) { m_errors.push_back("line " + std::to_string(m_line) + ": " + what); }

    // The template picks the defaults: background and clip are 480x272, hud is 48x40 and every
    // other template 96x40. Attributes then override them in word order, and the anim is appended
    // even when some attributes failed.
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
        bool const hud = anim.templateName == "hud";
        bool const centred = anim.templateName == "popup" || anim.templateName == "panel";
        bool const known = screen || hud || centred || anim.templateName == "button" ||
                           anim.templateName == "card" || anim.templateName == "strip";
        if (!known) {
            return Fail("unknown template \"" + anim.templateName + "\"");
        }
        anim.width = screen ? 480 : hud ? 48 : 96;
        anim.height = screen ? 272 : 40;
        bool origin = false;
        for (std::size_t i = 3; i < words.size(); ++i) {
            Attribute(words[i], anim);
            origin = origin || words[i].compare(0, 7, "origin=") == 0;
        }
        // Runs after all attributes, so a size= anywhere on the line moves the default centre:
        // size=100x50 gives an origin of 50,25.
        if (!origin) {
            anim.originX = anim.width / 2;
            anim.originY = anim.height / 2;
        }
        // A button gets six default states only when no seq= was given: two one-frame still states
        // and four waited four-frame ones.
        if (anim.templateName == "button" && anim.sequences.empty()) {
            for (char const* state : {"Inactive", "Active"}) {
                anim.sequences.push_back({state, 1, false, false});
            }
            for (char const* state : {"Select", "Trigger", "Activate", "Prompt"}) {
                anim.sequences.push_back({state, 4, true, false});
            }
        }
        // Template points are appended after any point= attributes and use the final origin and
        // size.
        if (anim.templateName == "button") {
            anim.points.push_back({"Origin", anim.originX, anim.originY});
            anim.rects.push_back({"Hotspot0", 0, 0, anim.width, anim.height});
        }
        if (anim.templateName == "card" || anim.templateName == "strip") {
            anim.points.push_back({"Origin", anim.originX, anim.originY});
        }
        // For the default 96x40 popup this gives Origin (-(480-96)/2, -(272-40)/2) = (-192, -116).
        if (centred) {
            // The screen's top left, in the card's own coordinates.
            anim.points.push_back(
                {"Origin", -((kPopupScreenWidth - anim.width) / 2), -((kPopupScreenHeight - anim.height) / 2)});
        }
        if (hud) {
            // Placed at the screen's centre, so its own coordinates are the screen's.
            anim.points.push_back({"Origin", kPopupScreenWidth / 2, kPopupScreenHeight / 2});
        }
        // Every anim ends with at least one sequence, with a one-frame "Idle" as the fallback.
        if (anim.sequences.empty()) {
            anim.sequences.push_back({"Idle", 1, false, false});
        }
        out.anims.push_back(anim);
    }

    // Handles one key=value word, splitting the value on ':' for the list forms. A word without
    // '=' is a key with an empty value, so only a bare "arrow" reaches that branch, and "arrow=1"
    // is an unknown attribute.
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
        } else if (key == "ink") {
            if (!ParseColour(value, anim.ink)) {
                Fail("ink " + value + ": not RRGGBB");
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
                } else if (parts[i] == "empty") {
                    sequence.empty = true;
                } else if (parts[i] == "emptyend") {
                    sequence.emptyEnd = true;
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
        } else if (key == "at" && anim.templateName == "hud") {
            if (parts.size() != 2 || !IsName(parts[0]) || !ParseInts(parts[1], numbers, 2)) {
                return Fail("at " + value + ": not SEQUENCE:X,Y");
            }
            anim.boxes.push_back({parts[0], numbers[0], numbers[1]});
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
        } else if (key == "call") {
            CallDesc call;
            if (parts.size() != 4 || !IsName(parts[0]) || !IsName(parts[1]) || !ParseInt(parts[2], call.frame) ||
                call.frame < 0 || call.frame >= kMaxFrames || !IsName(parts[3])) {
                return Fail("call " + value + ": not KEY:SEQ:FRAME:VALUE (frame 0 to " +
                            std::to_string(kMaxFrames - 1) + ")");
            }
            if (anim.calls.size() >= kMaxSeries) {
                return Fail("more than " + std::to_string(kMaxSeries) + " calls");
            }
            call.key = parts[0];
            call.sequence = parts[1];
            call.value = parts[3];
            anim.calls.push_back(call);
        } else if (key == "rect") {
            if (parts.size() != 2 || !IsName(parts[0]) || !ParseInts(parts[1], numbers, 4)) {
                return Fail("rect " + value + ": not NAME:X0,Y0,X1,Y1");
            }
            if (anim.rects.size() >= kMaxSeries) {
                return Fail("more than " + std::to_string(kMaxSeries) + " rects");
            }
            anim.rects.push_back({parts[0], numbers[0], numbers[1], numbers[2], numbers[3]});
        } else if (key == "origin" && (anim.templateName == "button" || anim.templateName == "card" ||
                                       anim.templateName == "strip")) {
            if (!ParseInts(value, numbers, 2)) {
                return Fail("origin " + value + ": not X,Y");
            }
            anim.originX = numbers[0];
            anim.originY = numbers[1];
        } else if (word == "arrow" && (anim.templateName == "button" || anim.templateName == "card")) {
            anim.arrow = true;
        } else {
            Fail("unknown attribute " + word);
        }
    }

    // Every word from 'from' to the end must be colour=RRGGBB; a later one overwrites an earlier
    // one.
    bool Colour(std::vector<std::string> const& words, std::size_t from, package::Colour& colour)
    {
        return Colour(words, from, words.size(), colour);
    }
    // Stops at the first word that is not a valid colour=, reports it and returns false so the
    // caller drops its item.
    bool Colour(std::vector<std::string> const& words, std::size_t from, std::size_t to, package::Colour& colour)
    {
        for (std::size_t i = from; i < to; ++i) {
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
        // Exactly three words: the keyword, a name and a size from 5 to 64.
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
        // The texture is kept only if every word after WxH is a valid colour=.
        if (Colour(words, 3, texture.colour)) {
            out.textures.push_back(texture);
        }
    }

    void Level(std::vector<std::string> const& words, Description& out)
    {
        LevelDesc level;
        // Columns and rows are tile counts: ParseSize already limits them to 1 to 2048, and this
        // narrows both to 256.
        if (words.size() < 3 || !IsName(words[1]) || !ParseSize(words[2], level.columns, level.rows) ||
            level.columns > 256 || level.rows > 256) {
            return Fail("level needs a name and COLUMNSxROWS of 32-pixel tiles (at most 256 each)");
        }
        level.name = words[1];
        std::vector<int> numbers;
        // Words after the size must be player=X,Y or colour=; any other word drops the whole
        // level, and a later player= overwrites an earlier one.
        for (std::size_t i = 3; i < words.size(); ++i) {
            if (words[i].compare(0, 7, "player=") == 0) {
                if (!ParseInts(words[i].substr(7), numbers, 2)) {
                    return Fail(words[i] + ": not player=X,Y");
                }
                level.playerX = numbers[0];
                level.playerY = numbers[1];
            } else if (!Colour(words, i, i + 1, level.colour)) {
                return;
            }
        }
        out.levels.push_back(level);
    }

    void Element(std::vector<std::string> const& words, Description& out)
    {
        ElementDesc element;
        std::vector<int> numbers;
        // FindLevel searches only levels already appended, so the level line must come earlier;
        // the pointer stays valid because out.levels does not change before the push at the end.
        LevelDesc* const level = words.size() > 1 ? FindLevel(out, words[1]) : nullptr;
        bool const arenaOk = words.size() > 2 && (words[2] == "global" || words[2] == "automatic");
        if (words.size() < 5 || !arenaOk || !IsName(words[3]) || !ParseInts(words[4], numbers, 2)) {
            return Fail("element needs LEVEL global|automatic TYPE X,Y");
        }
        // The level is looked up first but reported only after the syntax check, so a malformed
        // line always gets the syntax message.
        if (level == nullptr) {
            return Fail("element: no level " + words[1] + " above it");
        }
        element.automatic = words[2] == "automatic";
        element.type = words[3];
        element.x = numbers[0];
        element.y = numbers[1];
        // Any bad extra word drops the whole element; name and style must be names, and later ones
        // overwrite earlier ones.
        for (std::size_t i = 5; i < words.size(); ++i) {
            std::string::size_type const equals = words[i].find('=');
            std::string const key = words[i].substr(0, equals);
            std::string const value = equals == std::string::npos ? "" : words[i].substr(equals + 1);
            std::string::size_type const colon = value.find(':');
            if ((key == "name" || key == "style") && IsName(value)) {
                (key == "name" ? element.name : element.style) = value;
            } else if (key == "attr" && colon != std::string::npos && IsName(value.substr(0, colon))) {
                // The value is read first as a 32-bit number, else as a name hashed by NameHash:
                // attr=width:32 stores (NameHash("width"), 32). "0x143d743f" fails ParseWord at
                // the 'x' but passes IsName, so NameHash reads it as a raw hash.
                std::string const text = value.substr(colon + 1);
                std::uint32_t word = 0;
                if (!ParseWord(text, word)) {
                    if (!IsName(text)) {
                        return Fail("attr " + value + ": not KEY:NUMBER or KEY:NAME");
                    }
                    word = NameHash(text);
                }
                element.attributes.push_back({NameHash(value.substr(0, colon)), word});
            } else {
                return Fail("unknown attribute " + words[i]);
            }
        }
        level->elements.push_back(element);
    }

    void Wall(std::vector<std::string> const& words, Description& out)
    {
        std::vector<int> numbers;
        // Needs exactly LEVEL and four numbers with X1 > X0 and Y1 > Y0, so an empty or inverted
        // rectangle is refused; it is stored as a rect named "Wall".
        if (words.size() != 3 || !ParseInts(words[2], numbers, 4) || numbers[2] <= numbers[0] ||
            numbers[3] <= numbers[1]) {
            return Fail("wall needs LEVEL X0,Y0,X1,Y1 (top left, then bottom right)");
        }
        LevelDesc* const level = FindLevel(out, words[1]);
        if (level == nullptr) {
            return Fail("wall: no level " + words[1] + " above it");
        }
        level->walls.push_back({"Wall", numbers[0], numbers[1], numbers[2], numbers[3]});
    }

    void Path(std::vector<std::string> const& words, Description& out)
    {
        PathDesc path;
        std::vector<int> numbers;
        // Points are read from the third word on, and one bad pair fails at once; the point count
        // and level are checked afterwards.
        for (std::size_t i = 2; i < words.size(); ++i) {
            if (!ParseInts(words[i], numbers, 2)) {
                return Fail("path needs LEVEL X,Y X,Y ... (2 points or more)");
            }
            path.points.push_back({numbers[0], numbers[1]});
        }
        if (words.size() < 2 || path.points.size() < 2) {
            return Fail("path needs LEVEL X,Y X,Y ... (2 points or more)");
        }
        LevelDesc* const level = FindLevel(out, words[1]);
        if (level == nullptr) {
            return Fail("path: no level " + words[1] + " above it");
        }
        // Paths are numbered by their order within the level, which is the order of their lines in
        // the text.
        level->paths.push_back(path);
    }

    void Sound(std::vector<std::string> const& words, Description& out)
    {
        SoundDesc sound;
        // The keyword picks the form: ogg takes four words and no rate, wav five with a rate of 20
        // to 7999; both need 10 to 60000 msecs.
        sound.streamed = words[0] == "ogg";
        std::size_t const count = sound.streamed ? 4 : 5;
        bool const folderOk = words.size() > 2 && (words[2] == "." || IsName(words[2]));
        // The word count is tested first, so words[3] and words[4] are read only once it is right;
        // folderOk guards words[2] the same way.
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
    // Returns the first level with that name, or nullptr; the pointer is into out.levels and is
    // invalidated if that vector grows.
    static LevelDesc* FindLevel(Description& out, std::string const& name)
    {
        for (LevelDesc& level : out.levels) {
            if (level.name == name) {
                return &level;
            }
        }
        return nullptr;
    }

    int m_line;
    std::vector<std::string>& m_errors;
};

}  // namespace

// A name of ten or more characters whose first two are "0x" and next eight hex digits is a raw
// hash: "0x1a2b3c4dFoo" passes 0x1a2b3c4d and "Foo" to ka::HashAppend. A shorter form such as
// "0x1a2b3c4", or "0x1a2b3c4g", goes whole to ka::HashString.
std::uint32_t NameHash(std::string const& name)
{
    // "0x" and eight hex digits, then an optional suffix.
    bool const raw = name.size() >= 10 && name.compare(0, 2, "0x") == 0 &&
                     name.find_first_not_of("0123456789abcdefABCDEF", 2) >= 10;
    if (raw) {
        std::uint32_t const raw = static_cast<std::uint32_t>(std::strtoul(name.substr(2, 8).c_str(), nullptr, 16));
        return ka::HashAppend(raw, name.c_str() + 10);
    }
    return ka::HashString(name.c_str());
}

// A linear search that returns the first anim with that name, or nullptr; the pointer is into
// anims and does not survive changes to it.
AnimDesc const* Description::FindAnim(std::string const& name) const
{
    for (AnimDesc const& anim : anims) {
        if (anim.name == name) {
            return &anim;
        }
    }
    return nullptr;
}

// Line numbers start at 1 and count blank and comment lines, so messages match the text. Items go
// into out in line order, and parsing carries on past every fault, so the result may be partial
// when errors is not empty.
Description ParseDescription(std::string const& text, std::vector<std::string>& errors)
{
    Description out;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Everything from the first '#' is dropped, and with none npos keeps the whole line. Words
        // split on any whitespace, so tabs and a trailing '\r' never become part of a word.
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
        } else if (parts[0] == "element") {
            parser.Element(parts, out);
        } else if (parts[0] == "wall") {
            parser.Wall(parts, out);
        } else if (parts[0] == "path") {
            parser.Path(parts, out);
        } else if (parts[0] == "wav" || parts[0] == "ogg") {
            parser.Sound(parts, out);
        } else {
            parser.Fail("unknown item \"" + parts[0] + "\"");
        }
    }
    return out;
}

}  // namespace package
