#include "framework/level/SoundAgent.h"
#include "tests/framework/level/LevelSceneFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace leveltest {
namespace {

class SoundAgentSceneTest : public LevelSceneTest {};

// In a scroller scene the sound's name comes from the scene's string table;
// without a loaded group of that name the agent stays silent.
TEST_F(SoundAgentSceneTest, TheNameComesFromTheScrollerScenesStrings)
{
    TestScrollerScene& scene = Make();
    std::istringstream strings("Strings 0 2\nWind\nRain\n");
    scene.GetStringTable().Initialize(strings);
    kafw::SoundAgent agent(*scene.GetContextPool());
    agent.Init();
    EXPECT_TRUE(agent.HandleAction(kafw::SoundAgent::kKeyName, 1u));
    EXPECT_EQ(agent.GetSoundName(), "Rain");
    EXPECT_EQ(agent.GetSound(), nullptr);
    EXPECT_TRUE(agent.HandleAction(kafw::SoundAgent::kKeyPlay, 0u));
}

}  // namespace
}  // namespace leveltest
