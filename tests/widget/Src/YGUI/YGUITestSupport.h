// Helpers of the GUI toolkit suites: animations built from key frames, an
// observer that logs notifications, and a canvas that logs draw calls.
#pragma once

#include "widget/Src/Canvas/CanvasLayer.h"
#include "widget/Src/YGUI/YGUIAnimation.h"
#include "widget/Src/YGUI/YGUIControl.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace yguitest {

// One key frame in plain numbers; only time has no default, so a key that names nothing else sits
// at the origin, unscaled and fully opaque.
struct Key {
    float time;
    int x = 0;
    int y = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float opacity = 1.0f;
};

// Builds a set sized for the number of keys, initializes it before the name and frames go in, and
// turns each key into a frame in list order; time, scales and opacity pass through
// yguifx::FromDecimal, while x and y are copied as integers.
inline YGUIAnimeSet* MakeSet(std::string const& name, std::initializer_list<Key> keys)
{
    YGUIAnimeSet* set = new YGUIAnimeSet(static_cast<int>(keys.size()));
    set->Initialize();
    set->mName = name;
    for (Key const& key : keys) {
        YGUIAnimeFrame* frame = new YGUIAnimeFrame;
        frame->mTime = yguifx::FromDecimal(key.time);
        frame->mX = key.x;
        frame->mY = key.y;
        frame->mScaleX = yguifx::FromDecimal(key.scaleX);
        frame->mScaleY = yguifx::FromDecimal(key.scaleY);
        frame->mOpacity = yguifx::FromDecimal(key.opacity);
        set->AddKeyFrame(frame);
    }
    return set;
}

inline YGUIAnimation* MakeAnimation(std::initializer_list<YGUIAnimeSet*> sets)
{
    // The count given to the constructor is the number of sets, which are then added in list order
    // after Initialize.
    YGUIAnimation* animation = new YGUIAnimation(static_cast<int>(sets.size()));
    animation->Initialize();
    for (YGUIAnimeSet* set : sets) {
        animation->AddAnimeSet(set);
    }
    return animation;
}

// "<type>:<name>" per notification; name is the animation name or the control's.
class ObserverLog : public YGUIEventObserver {
public:
    // The meaning of first depends on the type: for ENET_AnimeFinish it is read as a std::string
    // holding the animation's name, and for the focus events it is read as the control. Any other
    // type logs an empty string, so each notification adds exactly one entry. A focus gain on a
    // control named "ok" logs "on:ok".
    void NotifyEventYGUI(ENotifyEventType type, void* first, void*) override
    {
        std::string what;
        if (type == ENET_AnimeFinish) {
            what = "finish:" + *static_cast<std::string*>(first);
        } else if (type == ENET_FocusOn) {
            what = "on:" + static_cast<YGUIControl*>(first)->mName;
        } else if (type == ENET_FocusOff) {
            what = "off:" + static_cast<YGUIControl*>(first)->mName;
        }
        events.push_back(what);
    }
    std::vector<std::string> events;
};

// One recorded image draw; RGB888 draws always log source offset 0, the full image and alpha 1.
struct DrawCall {
    int x, y, srcX, srcY, w, h, srcWidth, srcHeight;
    float alpha;
    bool rgb888;
    std::uint8_t firstByte;  // the source pixel at (srcX, srcY)
};

class RecordingCanvas : public CanvasLayer {
public:
    // Forwards with source offset (0, 0), so both RGBA overloads log through the same path.
    void Draw_Image_RGBA8888(int x, int y, int w, int h, std::uint8_t const* data, int srcWidth, int srcHeight,
                             float alpha, int orientation) override
    {
        Draw_Image_RGBA8888(x, y, 0, 0, w, h, data, srcWidth, srcHeight, alpha, orientation);
    }
    void Draw_Image_RGBA8888(int x, int y, int srcX, int srcY, int w, int h, std::uint8_t const* data, int srcWidth,
                             int srcHeight, float alpha, int) override
    {
        // The sampled byte is at (srcY * srcWidth + srcX) * 4, the first byte of that source
        // pixel; for example srcX 2, srcY 1 and srcWidth 10 give byte 48. Orientation is ignored.
        calls.push_back({x, y, srcX, srcY, w, h, srcWidth, srcHeight, alpha, false,
                         data[(static_cast<std::size_t>(srcY) * srcWidth + srcX) * 4]});
    }
    void Draw_Image_RGB888(int x, int y, std::uint8_t const* data, int width, int height, int) override
    {
        // Logs the first byte of the data with rgb888 set; orientation is ignored.
        calls.push_back({x, y, 0, 0, width, height, width, height, 1.0f, true, data[0]});
    }
    void DrawString(int x, int y, std::string const& text, int) override
    {
        // Logged as "x,y:text"; for example, text "Hi" drawn at (10, 20) gives "10,20:Hi".
        strings.push_back(std::to_string(x) + "," + std::to_string(y) + ":" + text);
    }
    std::vector<DrawCall> calls;
    std::vector<std::string> strings;
};

// w x h RGBA8888 pixels of one colour, array new (pictures adopt them).
inline std::uint8_t* SolidPixels(int w, int h, std::uint8_t r, std::uint8_t g = 0, std::uint8_t b = 0,
                                 std::uint8_t a = 255)
{
    // The byte count is computed in std::size_t; each pixel takes four bytes in R, G, B, A order.
    std::uint8_t* pixels = new std::uint8_t[static_cast<std::size_t>(w) * h * 4];
    for (int i = 0; i < w * h; ++i) {
        pixels[i * 4] = r;
        pixels[i * 4 + 1] = g;
        pixels[i * 4 + 2] = b;
        pixels[i * 4 + 3] = a;
    }
    return pixels;
}

}  // namespace yguitest
