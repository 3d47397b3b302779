/*
 * Keeps one heap-allocated colour list behind static functions: initialize creates it,
 * GetColorContainer hands it out, and destory frees it and clears the pointer.
 */
#include "widget/Src/RenderSystem/RenderStateStack.h"

#include "widget/Src/Base/PvAssert.h"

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
