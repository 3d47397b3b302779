#include "widget/src/MicManager.h"

#include "tests/widget/WidgetTest.h"

#include <gtest/gtest.h>

namespace {

class MicManagerTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_manager.Initialize();
    }
    void TearDown() override
    {
        m_manager.Destroy();
        WidgetTest::TearDown();
    }

    MicManager m_manager;
};

TEST_F(MicManagerTest, FrameRateCountsOverEachFullSecond)
{
    struct Step {
        float seconds;
        float fps;
    };
    Step const steps[] = {
        {0.5f, 0.0f}, {0.25f, 0.0f}, {0.25f, 3.0f},     // three frames reach one second
        {1.5f, 1.0f / 1.5f},                            // one long frame
        {0.4f, 1.0f / 1.5f}, {0.8f, 2.0f / 1.2f},
    };
    int frame = 0;
    for (Step const& step : steps) {
        SCOPED_TRACE(frame++);
        m_manager.Update(step.seconds);
        EXPECT_FLOAT_EQ(step.fps, m_manager.GetFps());
    }
}

TEST_F(MicManagerTest, StepLoadFrequenciesStackOnTheFirstSeven)
{
    EXPECT_EQ(7, m_manager.stepLoadFrequency());
    m_manager.setStepLoadFrequency(2);
    m_manager.setStepLoadFrequency(5);
    EXPECT_EQ(5, m_manager.stepLoadFrequency());
    m_manager.resumeStepLoadFrequency();
    EXPECT_EQ(2, m_manager.stepLoadFrequency());
    m_manager.resumeStepLoadFrequency();
    m_manager.resumeStepLoadFrequency();
    m_manager.resumeStepLoadFrequency();  // nothing left to pop
    EXPECT_EQ(0, m_manager.stepLoadFrequency());
}

}  // namespace
