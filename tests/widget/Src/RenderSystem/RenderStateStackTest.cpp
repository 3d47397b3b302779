// Saving and restoring texture environment, blending, texturing and colour.
#include "widget/Src/RenderSystem/RenderStateStack.h"

#include "tests/support/GLTest.h"
#include "tests/widget/WidgetGLCalls.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

// The stack's shared storage is set up inside the GL context and torn down before it, and the call
// log is cleared so that only the test's own calls are recorded.
class RenderStateStackTest : public testsupport::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        RenderStateStack::initialize();
        widgetgl::ResetCalls();
    }
    void TearDown() override
    {
        RenderStateStack::destory();
        GLTest::TearDown();
    }
};

TEST_F(RenderStateStackTest, TheContainersFirstColourComesBackAsFixedPoint)
{
    // Only the first container entry is applied, each channel multiplied by 65536: 0.5 gives
    // 32768, 1.0 gives 65536 and 0.25 gives 16384. The second entry is ignored.
    RenderStateStack::GetColorContainer().push_back({0.5f, 1.0f, 0.0f, 0.25f});
    RenderStateStack::GetColorContainer().push_back({1.0f, 1.0f, 1.0f, 1.0f});
    { RenderStateStack saved; }
    ASSERT_EQ(1u, widgetgl::Calls().colours.size());
    EXPECT_EQ((widgetgl::Colour4x{32768, 65536, 0, 16384}), widgetgl::Calls().colours[0]);
}

TEST_F(RenderStateStackTest, AnEmptyContainerLeavesTheColour)
{
    {
        RenderStateStack saved;
        // The single recorded colour is this call, so with an empty container the stack sets no
        // colour of its own.
        glColor4x(0x8000, 0x8000, 0x8000, 0x10000);
    }
    EXPECT_EQ(1u, widgetgl::Calls().colours.size());
}

TEST_F(RenderStateStackTest, BlendingTexturingAndEnvironmentAreRestored)
{
    struct Case {
        bool blend;
        bool texture;
    };
    // The four combinations of the blend and texture flags; each is inverted inside the saved
    // scope and must come back afterwards.
    for (Case const c : {Case{false, false}, Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "blend " << c.blend << ", texture " << c.texture);
        c.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        c.texture ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        {
            RenderStateStack saved;
            {
                // The inner stack restores what it found, then the outer scope changes the state
                // again, so the final checks show the outer stack restoring the values from before
                // it was constructed.
                RenderStateStack inner;
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE);
                glDisable(GL_TEXTURE_2D);
            }
            c.blend ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
            c.texture ? glDisable(GL_TEXTURE_2D) : glEnable(GL_TEXTURE_2D);
            glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        }
        EXPECT_EQ(c.blend, glIsEnabled(GL_BLEND) == GL_TRUE);
        EXPECT_EQ(c.texture, glIsEnabled(GL_TEXTURE_2D) == GL_TRUE);
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        EXPECT_EQ(GL_MODULATE, mode);
        // Blend factors are checked only in the cases that start with blending on.
        if (c.blend) {
            GLint src = 0;
            GLint dst = 0;
            glGetIntegerv(GL_BLEND_SRC, &src);
            glGetIntegerv(GL_BLEND_DST, &dst);
            EXPECT_EQ(GL_SRC_ALPHA, src);
            EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, dst);
        }
    }
}

}  // namespace
