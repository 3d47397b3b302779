// A thin counting layer for GL calls whose effect GL state does not show: the
// test executable defines these GL and EGL entry points itself, records each
// call and forwards it to the real library. The engine code is unchanged.
#pragma once

#include <functional>
#include <iosfwd>
#include <vector>

namespace gltest {

struct CopyCall {
    int xoffset;
    int yoffset;
    int x;
    int y;
    int width;
    int height;
    bool operator==(CopyCall const& other) const
    {
        return xoffset == other.xoffset && yoffset == other.yoffset && x == other.x && y == other.y &&
               width == other.width && height == other.height;
    }
};

// {x, y, width, height}
void PrintTo(CopyCall const& call, std::ostream* out);

struct TexImageCall {
    int internalFormat;
    unsigned int format;
    unsigned int type;
    int width;
    int height;
    void const* pixels;
};

struct GLCallLog {
    int m_iBindTextureCalls = 0;
    std::vector<CopyCall> m_Copies;         // glCopyTexSubImage2D
    std::vector<TexImageCall> m_TexImages;  // glTexImage2D
    std::vector<int> m_SwapIntervals;       // eglSwapInterval
    // Runs inside eglSwapInterval, before the real call.
    std::function<void()> m_OnSwapInterval;
};

// The log of this process; Reset empties it.
GLCallLog& CallLog();
void ResetCallLog();

}  // namespace gltest
