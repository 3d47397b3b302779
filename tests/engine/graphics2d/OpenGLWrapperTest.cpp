/*
 * Checks the OpenGLWrapper singleton: a repeated Create keeps the first pointer, and Destroy
 * leaves none even when none exists.
 */
#include "engine/graphics2d/OpenGLWrapper.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenGLWrapper, CreateKeepsOneInstanceAndDestroyAlwaysLeavesNone)
{
    // Destroying first means the test starts with no instance, whatever ran before it.
    ka::OpenGLWrapper::Destroy();
    EXPECT_EQ(nullptr, ka::OpenGLWrapper::GetPtr());

    ka::OpenGLWrapper::Create();
    ka::OpenGLWrapper* const first = ka::OpenGLWrapper::GetPtr();
    ASSERT_NE(nullptr, first);
    ka::OpenGLWrapper::Create();
    EXPECT_EQ(first, ka::OpenGLWrapper::GetPtr());

    ka::OpenGLWrapper::Destroy();
    EXPECT_EQ(nullptr, ka::OpenGLWrapper::GetPtr());
    ka::OpenGLWrapper::Destroy();
    EXPECT_EQ(nullptr, ka::OpenGLWrapper::GetPtr());
}

}  // namespace
