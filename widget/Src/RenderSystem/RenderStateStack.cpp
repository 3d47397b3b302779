#include "widget/Src/RenderSystem/RenderStateStack.h"

#include "widget/Src/Base/PvAssert.h"

#include <GLES/gl.h>

RenderStateStack::ColorContainer* RenderStateStack::mpStack = nullptr;

void RenderStateStack::initialize()
{
    PV_ASSERT(mpStack == nullptr);
    mpStack = new ColorContainer();
}

void RenderStateStack::destory()
{
    delete mpStack;
    mpStack = nullptr;
}

RenderStateStack::ColorContainer& RenderStateStack::GetColorContainer()
{
    PV_ASSERT(mpStack);
    return *mpStack;
}

RenderStateStack::RenderStateStack() : mTexEnvMode(0), mBlendOn(0), mBlendDst(0), mBlendSrc(0), mTextureOn(0)
{
    GLfixed mode = 0;
    glGetTexEnvxv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    mTexEnvMode = mode;
    if (glIsEnabled(GL_BLEND)) {
        mBlendOn = 1;
        GLint factor = 0;
        glGetIntegerv(GL_BLEND_DST, &factor);
        mBlendDst = factor;
        glGetIntegerv(GL_BLEND_SRC, &factor);
        mBlendSrc = factor;
    }
    mTextureOn = glIsEnabled(GL_TEXTURE_2D) ? 1 : 0;
}

RenderStateStack::~RenderStateStack()
{
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mTexEnvMode);
    ColorContainer const& colours = GetColorContainer();
    if (!colours.empty()) {
        Color const& colour = colours.front();
        glColor4x(static_cast<GLfixed>(colour.red * 65536.0f), static_cast<GLfixed>(colour.green * 65536.0f),
                  static_cast<GLfixed>(colour.blue * 65536.0f), static_cast<GLfixed>(colour.alpha * 65536.0f));
    }
    if (mBlendOn) {
        glEnable(GL_BLEND);
        glBlendFunc(static_cast<GLenum>(mBlendSrc), static_cast<GLenum>(mBlendDst));
    } else {
        glDisable(GL_BLEND);
    }
    if (mTextureOn) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}
