// Saves OpenGL ES drawing state for a moment and gives it back. The shared
// colour container holds the colour to restore; the game manager creates it
// at start and frees it at the end.
#pragma once

#include <cstdint>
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

    // Saves texture environment mode, blending and texturing.
    RenderStateStack();
    // Restores them, and the container's first colour when it holds one.
    ~RenderStateStack();
    RenderStateStack(RenderStateStack const&) = delete;
    RenderStateStack& operator=(RenderStateStack const&) = delete;

private:
    std::int32_t mTexEnvMode;  // fixed point, as read
    int mBlendOn;
    int mBlendDst;
    int mBlendSrc;
    int mTextureOn;

    static ColorContainer* mpStack;
};
