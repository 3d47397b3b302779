/*
 * Builds a 320x240 context after the device set-up and destroys it before the device tear-down;
 * set-up fails when no context is available.
 */
#include "tests/support/GLTest.h"

namespace testsupport {

void GLTest::SetUp()
{
    DeviceTest::SetUp();
    m_pGL.reset(new GLTestContext(320, 240));
    ASSERT_TRUE(m_pGL->IsValid()) << "no headless OpenGL ES 1.1 context";
}

void GLTest::TearDown()
{
    m_pGL.reset();
    DeviceTest::TearDown();
}

}  // namespace testsupport
