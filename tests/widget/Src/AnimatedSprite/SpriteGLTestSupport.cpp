/*
 * SetUp moves the working directory to the test device's root so relative resource paths resolve
 * there, then creates the texture manager, 2D model renderer, render state stack and sprite data
 * manager in that order. TearDown destroys them in reverse order and restores the saved directory.
 */
#include "tests/widget/Src/AnimatedSprite/SpriteTestSupport.h"

#include "widget/Src/AnimatedSprite/AnimatedSpriteDataManager.h"
#include "widget/Src/RenderSystem/AnimatedModel2DRender.h"
#include "widget/Src/RenderSystem/RenderStateStack.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include "tests/widget/WidgetGLCalls.h"

#include <unistd.h>

namespace spritetest {

void SpriteGLTest::SetUp()
{
    GLTest::SetUp();
    m_workingPath = widgettest::CurrentDirectory();
    ASSERT_EQ(0, ::chdir(m_device.Root().c_str()));
    ASSERT_TRUE(m_pGL->IsValid());
    GLTextureManager::sCreate();
    AnimatedModel2DRender::sCreate();
    RenderStateStack::initialize();
    AnimatedSpriteDataManager::sCreate();
    m_managerAlive = true;
    widgetgl::ClearToPixelSpace(m_pGL->Width(), m_pGL->Height());
    // Cleared last so only GL calls made by the test itself are recorded.
    widgetgl::ResetCalls();
}

void SpriteGLTest::DestroyManager()
{
    // The flag lets a test destroy the manager early without TearDown destroying it a second time.
    if (m_managerAlive) {
        AnimatedSpriteDataManager::sDestroy();
        m_managerAlive = false;
    }
}

void SpriteGLTest::TearDown()
{
    DestroyManager();
    RenderStateStack::destory();
    AnimatedModel2DRender::sDestroy();
    GLTextureManager::sDestroy();
    if (!m_workingPath.empty() && ::chdir(m_workingPath.c_str()) != 0) {
        ADD_FAILURE() << "cannot restore the working directory " << m_workingPath;
    }
    GLTest::TearDown();
}

}  // namespace spritetest
