// The package description: a readable text file, one item a line, that the
// generator turns into a title package. Lines (words split by blanks, '#'
// starts a comment):
//   anim NAME TEMPLATE [size=WxH] [colour=RRGGBB] [ink=RRGGBB] [seq=NAME:FRAMES[:wait][:loop][:empty|:emptyend]]...
//        [point=NAME:X,Y]... [rect=NAME:X0,Y0,X1,Y1]... [mark=NAME:SEQ:F,F,...]...
//        [call=KEY:SEQ:FRAME:VALUE]... [origin=X,Y] [arrow]
//     ink: the colour of its name (white when not given; a light colour
//     wants a dark one)
//     an empty sequence draws nothing on any frame; an emptyend one nothing
//     on its last frame (where a look that is never hidden comes to rest)
//     a mark is a point at the frame's origin on the listed frames of one
//     sequence only (absent on its other frames and other sequences); a call
//     is a callback KEY raised on one frame of one sequence with the hash of
//     VALUE (a sound name, say)
//     origin (button, card, strip): where "Origin" lies in the box's own
//     pixels, the box's centre when not given; it may lie outside the box
//     arrow (button, card): a right-pointing arrow instead of text, so the
//     picture still reads when mirrored
//     templates: button (the six button states, "Hotspot0", "Origin" at the
//     centre), background and clip (screen-sized, drawn at the top left),
//     card (drawn centred on its origin), strip (card with a picture per frame),
//     panel (a card centred on the 480 x 272 screen, "Origin" at the screen's
//     top left, its points counted from the card's top left: a menu's layout),
//     popup (a panel whose sequences have empty first and last frames: an
//     overlay held on frame 0 shows nothing), hud (a screen layout placed at the
//     screen's centre, "Origin" at (240,136): each sequence draws only its own
//     box of the given size, centred where [at=SEQUENCE:X,Y] puts it on the
//     screen; points and rects are in screen pixels)
//   A sequence, point or rect name "0x" + 8 hex digits [+ suffix] is that raw
//   hash [with the suffix appended]: for names the game knows only by hash.
//   font NAME SIZE
//   texture NAME WxH [colour=RRGGBB]        Textures/NAME.tex, RGB565
//   level NAME COLUMNSxROWS [colour=RRGGBB] [player=X,Y]
//                                           Levels/NAME.fun, .til, -tiled.tex
//                                           and Textures/NAME_Light.tex; the
//                                           spawn point "Player" (default 120,200)
//   element LEVEL global|automatic TYPE X,Y [name=NAME] [style=NAME] [attr=KEY:VALUE]...
//     an entry of the level's main ("Global") or automatic arena; TYPE is the
//     element's class name, KEY a name, VALUE a whole number or a name (hashed)
//   wall LEVEL X0,Y0,X1,Y1                  a rectangle of the level's "Wall" chunk
//   path LEVEL X,Y X,Y ...                  a path of the level's "Path" chunk
//                                           (2 points or more, numbered from 0
//                                           in the order of the level's path
//                                           lines): an enemy patrols path N
//                                           with attr=0x143d743f:N, and stops
//                                           in an EnemyPausePoint element
//                                           (attr=width:W attr=height:H)
//   wav NAME FOLDER MSECS HERTZ             Audio/FOLDER/NAME.wav (16 kHz mono)
//   ogg NAME FOLDER MSECS                   Audio/FOLDER/NAME.ogg ("." is Audio)
#pragma once

#include "tools/package/Picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace package {

// The screen a popup template is laid out for.
constexpr int kPopupScreenWidth = 480;
constexpr int kPopupScreenHeight = 272;

struct SequenceDesc {
    std::string name;
    int frames = 1;
    bool waited = false;  // a step waits for its end
    bool loop = false;
    bool empty = false;     // no frame draws anything
    bool emptyEnd = false;  // the last frame draws nothing
};
struct PointDesc {
    std::string name;
    int x = 0;
    int y = 0;
};
struct MarkDesc {
    std::string name;
    std::string sequence;
    std::vector<int> frames;
};

struct CallDesc {
    std::string key;
    std::string sequence;
    int frame = 0;
    std::string value;
};

struct RectDesc {
    std::string name;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct AnimDesc {
    std::string name;
    std::string templateName;
    int width = 0;
    int height = 0;
    Colour colour{96, 96, 160, 255};
    Colour ink{255, 255, 255, 255};  // the name's
    std::vector<SequenceDesc> sequences;
    std::vector<PointDesc> points;
    std::vector<RectDesc> rects;
    std::vector<PointDesc> boxes;  // hud: where each sequence's box is centred
    std::vector<MarkDesc> marks;
    std::vector<CallDesc> calls;
    int originX = 0;  // button, card, strip: "Origin" in the box's pixels
    int originY = 0;
    bool arrow = false;
    int line = 0;
};
struct FontDesc {
    std::string name;
    int size = 0;
};
struct TextureDesc {
    std::string name;
    int width = 0;
    int height = 0;
    Colour colour{200, 200, 120, 255};
};
struct ElementDesc {
    bool automatic = false;  // the automatic arena, else the main one
    std::string type;        // class name; its hash is the element type id
    int x = 0;
    int y = 0;
    std::string name = "Element";
    std::string style;       // empty: none
    std::vector<std::pair<std::uint32_t, std::uint32_t>> attributes;  // key, value
};
struct PathDesc {
    std::vector<std::pair<int, int>> points;
};
struct LevelDesc {
    std::string name;
    int columns = 0;
    int rows = 0;
    Colour colour{60, 110, 70, 255};
    int playerX = 120;
    int playerY = 200;
    std::vector<ElementDesc> elements;
    std::vector<RectDesc> walls;
    std::vector<PathDesc> paths;
};
struct SoundDesc {
    std::string name;
    std::string folder;  // below Audio; "." for Audio itself
    bool streamed = false;
    int msecs = 0;
    int hertz = 0;
};

struct Description {
    std::vector<AnimDesc> anims;
    std::vector<FontDesc> fonts;
    std::vector<TextureDesc> textures;
    std::vector<LevelDesc> levels;
    std::vector<SoundDesc> sounds;

    AnimDesc const* FindAnim(std::string const& name) const;
};

// The hash a name in the description stands for (see "0x" names above).
std::uint32_t NameHash(std::string const& name);

// Parses description text; each fault adds an "line N: ..." entry to errors.
Description ParseDescription(std::string const& text, std::vector<std::string>& errors);

}  // namespace package
