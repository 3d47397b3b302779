// Saves OpenGL ES drawing state for a moment and gives it back. The shared
// colour container holds the colour to restore; the game manager creates it
// at start and frees it at the end.
#pragma once

#include <list>

class RenderStateStack {
public:
    struct Color {
        float red, green, blue, alpha;  // 1.0 = full
    };
    typedef std::list<Color> ColorContainer;

    // The container must not exist yet.
    static void initialize();
    // Nothing happens when there is none.
    static void destory();
    // The container must exist.
    static ColorContainer& GetColorContainer();

private:
    static ColorContainer* mpStack;
};
