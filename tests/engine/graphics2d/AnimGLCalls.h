// Counts of the GL calls whose effect the frame buffer does not show (draw
// calls, texture definitions and sub-image updates): the animation test
// executable defines these entry points itself, records each call and
// forwards it to the real library.
#pragma once

#include <vector>

namespace animtest {

struct AnimGLCalls {
    std::vector<int> m_DrawArrayCounts;  // vertex count of each glDrawArrays
    int m_iTexImageCalls = 0;            // glTexImage2D
    int m_iTexSubImageCalls = 0;         // glTexSubImage2D
};

// The log of this process; ResetGLCalls empties it.
AnimGLCalls& GLCalls();
void ResetGLCalls();

}  // namespace animtest
