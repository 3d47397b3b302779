/*
 * Tests utility agents in a world scene with no views: the sound agent, the timer agent, the
 * widget, volume and path triggers, and a decoration's state machine. SetUp needs an active screen
 * before the scene is built. It then builds the scene, an arena that becomes the parent of
 * factory-made agents, a two-string table, and one loaded sound group named by the table's first
 * string. Build turns key-value pairs into an agent through a factory. Agents are driven by
 * HandleAction keys, Update times, collisions and Enable. They are checked through getters, the
 * sound category list, a static callback counter and a recording listener.
 */
#include "engine/core/AgentEntry.h"
#include "engine/core/AttributeList.h"
#include "engine/core/KeyValuePair.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/sound/SoundGroup.h"
#include "framework/level/Arena.h"
#include "framework/level/DecorationBase.h"
#include "framework/level/DecorationState.h"
#include "framework/level/PathTrigger.h"
#include "framework/level/SoundAgent.h"
#include "framework/level/TimerAgent.h"
#include "framework/level/UtilityAgentFactories.h"
#include "framework/level/VolumeTrigger.h"
#include "framework/level/Widget.h"
#include "framework/level/WorldScene.h"
#include "tests/support/SoundManagerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

// A world scene with no views: its pool, string table and factories.
class BareWorldScene : public kafw::WorldScene {
public:
    BareWorldScene() : kafw::WorldScene(1u) {}
    // Reports no views, so the scene offers no window, and the arena and scene-enter hooks do
    // nothing.
    std::uint32_t GetNumViews() override { return 0u; }
    ka::Window* GetView(std::uint32_t) override { return nullptr; }
    void OnNoNextArena() override {}
    void OnSceneEnter() override {}
};

class UtilityAgentsTest : public soundtest::SoundManagerFixture {
protected:
    void SetUp() override
    {
        SoundManagerFixture::SetUp();
        // A world scene's backgrounds are sized for the active screen.
        ka::ScreenManager::Create();
        // A fatal failure in SetUp skips the test body, so no test runs without an initialised
        // screen manager.
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized()) << "no headless OpenGL ES 1.1 context";
        ka::ScreenManager::Get()->SetActiveScreen(0);
        m_pWorld.reset(new BareWorldScene());
        // The arena is built over the scene, and TearDown frees it before the scene.
        m_pArena.reset(new kafw::Arena(*m_pWorld));
        // String 0 names the sound group loaded below, and string 1 names no loaded sound, which
        // the no-sound cases use.
        std::istringstream strings("Strings 0 2\nBeep\nMissing\n");
        m_pWorld->GetStringTable().Initialize(strings);
        // Loading Beep registers the sound that the agents' name lookup is expected to find
        // through SoundGroup::FindSound.
        m_pGroup.reset(new ka::SoundGroup(1u, ""));
        ASSERT_NE(m_pGroup->Load("Beep"), nullptr);
    }
    void TearDown() override
    {
        // Frees everything in the reverse of SetUp's order.
        m_pGroup.reset();
        m_pArena.reset();
        m_pWorld.reset();
        ka::ScreenManager::Destroy();
        SoundManagerFixture::TearDown();
    }

    // An entry at (30, 40) of the arena with these pairs, built by factory.
    template <typename T>
    std::unique_ptr<T> Build(ka::AgentFactory& factory, std::vector<ka::KeyValuePair> const& pairs)
    {
        // The attribute count comes from pairs, and the AttributeList reads that many pairs from
        // pairs.data() during CreateAgent.
        ka::AgentEntry entry{factory.GetElementTypeId(), 0u, static_cast<std::uint32_t>(pairs.size()),
                             ka::Vector3(Fixed(30), Fixed(40), Fixed()), m_pWorld.get(), m_pArena.get()};
        ka::Agent* const agent =
            factory.CreateAgent(&entry, nullptr, ka::AttributeList(pairs.data(), entry.m_uAttributeCount));
        // If the agent has the wrong type, it is deleted here, because the returned unique_ptr is
        // empty and will not own it. The EXPECT above has already marked the test failed.
        T* const typed = ka::dynamic_downcast<T>(agent);
        EXPECT_NE(typed, nullptr);
        if (typed == nullptr) {
            delete agent;
        }
        return std::unique_ptr<T>(typed);
    }

    std::unique_ptr<BareWorldScene> m_pWorld;
    std::unique_ptr<kafw::Arena> m_pArena;
    std::unique_ptr<ka::SoundGroup> m_pGroup;
};

TEST_F(UtilityAgentsTest, TheSoundAgentsNineKeysSetUpAndCommandItsSound)
{
    kafw::SoundAgentFactory factory;
    // Name 0 resolves to Beep through the string table, and the other pairs set the found sound's
    // pan, priority, volume and loop.
    std::unique_ptr<kafw::SoundAgent> agent =
        Build<kafw::SoundAgent>(factory, {{kafw::SoundAgent::kKeyName, 0u}, {kafw::SoundAgent::kKeyPan, 20u},
                                          {kafw::SoundAgent::kKeyPriority, 7u}, {kafw::SoundAgent::kKeyVolume, 55u},
                                          {kafw::SoundAgent::kKeyLoop, 1u}});
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->IsInitialised());
    EXPECT_EQ(agent->GetParent(), m_pArena.get());
    // The agent reports the base Agent type info, not one of its own.
    EXPECT_EQ(agent->GetTypeInfo(), &ka::Agent::typeInfo);
    EXPECT_EQ(agent->GetSoundName(), "Beep");
    ka::Sound* const sound = agent->GetSound();
    ASSERT_EQ(sound, ka::SoundGroup::FindSound("Beep"));
    EXPECT_EQ(sound->GetPan(), 20);
    EXPECT_EQ(sound->GetPriority(), 7u);
    EXPECT_EQ(sound->GetVolume(), 55u);
    EXPECT_TRUE(sound->GetLoop());

    EXPECT_TRUE(agent->HandleAction(kafw::SoundAgent::kKeyPlay, 0u));
    // Play puts the sound, and only that sound, in the agent's category list.
    EXPECT_EQ(Listed(kafw::SoundAgent::kCategory), std::vector<ka::Sound*>{sound});
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(agent->HandleAction(kafw::SoundAgent::kKeyPause, 0u));
    EXPECT_TRUE(sound->IsPaused());
    EXPECT_TRUE(agent->HandleAction(kafw::SoundAgent::kKeyResume, 0u));
    EXPECT_FALSE(sound->IsPaused());
    EXPECT_TRUE(agent->HandleAction(kafw::SoundAgent::kKeyStop, 0u));
    EXPECT_FALSE(sound->IsPlaying());
    // A key the agent does not know is refused with false.
    EXPECT_FALSE(agent->HandleAction(0x12345678u, 0u));
}

TEST_F(UtilityAgentsTest, ADisabledSoundAgentStopsItsSoundAndTakesNoCommands)
{
    kafw::SoundAgentFactory factory;
    std::unique_ptr<kafw::SoundAgent> agent = Build<kafw::SoundAgent>(factory, {{kafw::SoundAgent::kKeyName, 0u}});
    ASSERT_NE(agent, nullptr);
    agent->HandleAction(kafw::SoundAgent::kKeyPlay, 0u);
    ASSERT_TRUE(agent->GetSound()->IsPlaying());
    // Disabling stops the playing sound. Play while disabled is still accepted with true but
    // starts nothing and lists nothing.
    agent->Enable(false);
    EXPECT_FALSE(agent->GetSound()->IsPlaying());
    EXPECT_TRUE(agent->HandleAction(kafw::SoundAgent::kKeyPlay, 0u));
    EXPECT_FALSE(agent->GetSound()->IsPlaying());
    EXPECT_TRUE(Listed(kafw::SoundAgent::kCategory).empty());
}

TEST_F(UtilityAgentsTest, WithoutASoundEveryKeyIsTakenAndNothingPlays)
{
    struct Case {
        char const* what;
        std::uint32_t nameId;
    };
    // The cases are no Name key, string 1, which names no loaded sound, and index 9, past the
    // two-string table.
    Case const cases[] = {{"unnamed", 0xffffffffu}, {"no sound of that name", 1u}, {"past the table", 9u}};
    std::uint32_t const keys[] = {kafw::SoundAgent::kKeyPan,   kafw::SoundAgent::kKeyPriority,
                                  kafw::SoundAgent::kKeyVolume, kafw::SoundAgent::kKeyLoop,
                                  kafw::SoundAgent::kKeyPlay,   kafw::SoundAgent::kKeyStop,
                                  kafw::SoundAgent::kKeyPause,  kafw::SoundAgent::kKeyResume};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        kafw::SoundAgent agent(*m_pWorld->GetContextPool());
        agent.Init();
        // 0xffffffff marks the case that sends no Name key at all.
        if (c.nameId != 0xffffffffu) {
            EXPECT_TRUE(agent.HandleAction(kafw::SoundAgent::kKeyName, c.nameId));
        }
        for (std::uint32_t key : keys) {
            // Every key is accepted with true even though there is no sound to apply it to.
            EXPECT_TRUE(agent.HandleAction(key, 1u)) << key;
        }
        EXPECT_EQ(agent.GetSound(), nullptr);
        EXPECT_TRUE(Listed(kafw::SoundAgent::kCategory).empty());
    }
}

// Calls back into a counter.
struct Counter {
    // Records each call. The statics outlive a test, so each test case resets s_iCalls first.
    static void Count(void* object, std::uint32_t data)
    {
        ++s_iCalls;
        s_pLastObject = object;
        s_uLastData = data;
    }
    static int s_iCalls;
    static void* s_pLastObject;
    static std::uint32_t s_uLastData;
};
int Counter::s_iCalls = 0;
void* Counter::s_pLastObject = nullptr;
std::uint32_t Counter::s_uLastData = 0xffu;

TEST_F(UtilityAgentsTest, TheTimerAgentCallsBackAfterItsTimeWhileEnabled)
{
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeating" : "once");
        Counter::s_iCalls = 0;
        int owner = 0;
        // Built with a 2 s period, the repeat flag, the callback and owner. The callback is
        // expected to receive the agent itself, not owner, with data 0.
        kafw::TimerAgent agent(*m_pWorld->GetContextPool(), Fixed(2), repeat, &Counter::Count, &owner);
        // Before Init, 5000 ms pass without a call.
        agent.Update(5000u);
        EXPECT_EQ(Counter::s_iCalls, 0) << "not running before Init";
        agent.Init();
        agent.Enable(false);
        // The Time key is accepted while the agent is disabled.
        EXPECT_TRUE(agent.HandleAction(kafw::TimerAgent::kKeyTime, 3u));
        agent.Update(5000u);
        // The 5000 ms while disabled are not counted, or the first call would come early.
        EXPECT_EQ(Counter::s_iCalls, 0) << "not running while disabled";
        agent.Enable(true);
        // 250 ms is a whole number of 16.16 seconds: no rounding on the way.
        for (int i = 0; i < 11; ++i) {
            agent.Update(250u);
        }
        EXPECT_EQ(Counter::s_iCalls, 0);
        agent.Update(250u);
        // The first call comes after 12 × 250 = 3000 ms, which matches the Time key's 3.
        EXPECT_EQ(Counter::s_iCalls, 1);
        EXPECT_EQ(Counter::s_pLastObject, &agent);
        EXPECT_EQ(Counter::s_uLastData, 0u);
        for (int i = 0; i < 8; ++i) {
            agent.Update(250u);
        }
        // After another 8 × 250 = 2000 ms, a repeating timer calls a second time and a one-shot
        // timer does not.
        EXPECT_EQ(Counter::s_iCalls, repeat ? 2 : 1) << "the period is 2 s";
    }
}

// Records every event of the widgets it hears.
struct WidgetListener : ka::EventListener<kafw::Widget> {
    // Copies each event and its source so they can be checked after OnCollision returns. The
    // static_cast needs every event a Widget sends to be a WidgetEvent.
    void OnEventOccurred(kafw::Widget* source, ka::EventData const* data) override
    {
        kafw::WidgetEvent const& event = static_cast<kafw::WidgetEvent const&>(*data);
        m_Events.push_back(event);
        m_Sources.push_back(source);
    }
    std::vector<kafw::WidgetEvent> m_Events;
    std::vector<kafw::Widget*> m_Sources;
};

// A widget whose value a subclass sets.
class ValuedWidget : public kafw::Widget {
public:
    // The base constructor takes only the pool, so m_uValue is set in the body, and touch events
    // carry it.
    ValuedWidget(ka::ContextPool& pool, std::uint32_t value) : kafw::Widget(pool) { m_uValue = value; }
};

TEST_F(UtilityAgentsTest, AWidgetTouchedTwiceInAFrameSendsTwoTouchEvents)
{
    ValuedWidget widget(*m_pWorld->GetContextPool(), 42u);
    WidgetListener listener;
    // The qualified call selects the AddListener of the EventSource<Widget> base.
    widget.ka::EventSource<kafw::Widget>::AddListener(&listener);
    // The collision is against the widget's own hull with Notify interaction. It is sent twice
    // with no Update between, and both touches must be reported.
    ka::CollisionInfo const info(widget.GetHull(), true, ka::InteractionType::Notify);
    widget.OnCollision(info);
    widget.OnCollision(info);
    ASSERT_EQ(listener.m_Events.size(), 2u);
    for (kafw::WidgetEvent const& event : listener.m_Events) {
        EXPECT_EQ(event.m_uType, kafw::Widget::kEventTouched);
        EXPECT_EQ(event.m_uValue, 42u);
        EXPECT_EQ(event.m_pSource, &widget);
    }
    EXPECT_EQ(listener.m_Sources, (std::vector<kafw::Widget*>{&widget, &widget}));
}

TEST_F(UtilityAgentsTest, TheWidgetFactoryBuildsAPlacedWidget)
{
    kafw::WidgetFactory factory;
    std::unique_ptr<kafw::Widget> widget = Build<kafw::Widget>(
        factory, {{kafw::Volume::kKeyWidth, 64u}, {kafw::Volume::kKeyHeight, 16u}});
    ASSERT_NE(widget, nullptr);
    // A factory-built widget reports Volume's type info.
    EXPECT_EQ(widget->GetTypeInfo(), &kafw::Volume::typeInfo);
    EXPECT_EQ(widget->GetPosition(), ka::Vector3(Fixed(30), Fixed(40), Fixed()));
    // The width pair of 64 is applied to the widget.
    EXPECT_EQ(widget->GetWidth(), Fixed(64));
    EXPECT_EQ(widget->GetParent(), m_pArena.get());
    EXPECT_TRUE(widget->IsInitialised());
}

TEST_F(UtilityAgentsTest, VolumeTriggersKnowTheirSceneAndArenaAndTakeNoKey)
{
    kafw::VolumeTriggerFactory factory;
    std::unique_ptr<kafw::VolumeTrigger> trigger =
        Build<kafw::VolumeTrigger>(factory, {{kafw::Volume::kKeyWidth, 64u}});
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetWorldScene(), m_pWorld.get());
    EXPECT_EQ(trigger->GetArena(), m_pArena.get());
    EXPECT_EQ(trigger->GetPosition(), ka::Vector3(Fixed(30), Fixed(40), Fixed()));
    // The trigger's width is not 64, because the VolumeTrigger factory does not apply the Volume
    // width pair.
    EXPECT_NE(trigger->GetWidth(), Fixed(64)) << "the volume's keys are not taken";
    // Each of these keys, including Enable, PathTrigger's path key and 0, is refused with false.
    for (std::uint32_t key : {kafw::Volume::kKeyWidth, kafw::Volume::kKeyPool, ka::Agent::kKeyEnable,
                              kafw::PathTrigger::kKeyPath, 0u}) {
        EXPECT_FALSE(trigger->HandleAction(key, 1u)) << key;
    }
    EXPECT_TRUE(trigger->IsEnabled());
}

TEST_F(UtilityAgentsTest, ThePathTriggerTakesItsPathKeyAndPassesTheVolumesOn)
{
    kafw::PathTrigger trigger(*m_pWorld->GetContextPool());
    // Before any key, the path key is 0xffffffff, with no path and path type 0.
    EXPECT_EQ(trigger.GetPathKey(), 0xffffffffu);
    EXPECT_EQ(trigger.GetPath(), nullptr);
    EXPECT_EQ(trigger.GetPathType(), 0u);
    // The next check shows that this raw key value is taken as the path key.
    EXPECT_TRUE(trigger.HandleAction(0x143d743fu, 77u));
    EXPECT_EQ(trigger.GetPathKey(), 77u);
    // Volume's keys still work on a PathTrigger, here setting the height to 12.
    EXPECT_TRUE(trigger.HandleAction(kafw::Volume::kKeyHeight, 12u));
    EXPECT_EQ(trigger.GetHeight(), Fixed(12));
    // Under the engine's RTTI a PathTrigger is a Volume, and its type info is named PathTrigger.
    EXPECT_NE(ka::dynamic_downcast<kafw::Volume>(static_cast<ka::RTTIBase*>(&trigger)), nullptr);
    EXPECT_STREQ(trigger.GetTypeInfo()->m_szName, "PathTrigger");
}

// Two playing states; the decoration starts in the first.
class TwoStateDecoration : public kafw::DecorationBase {
public:
    // The two states get animation ids 10 and 20. m_ppStates is pointed at them, and both are
    // added to the state machine before Initialize runs.
    explicit TwoStateDecoration(ka::ContextPool& pool)
        : kafw::DecorationBase(pool, nullptr), m_First(*this, 10u), m_Second(*this, 20u)
    {
        m_States[0] = &m_First;
        m_States[1] = &m_Second;
        m_ppStates = m_States;
        m_StateMachine.AddState(&m_First);
        m_StateMachine.AddState(&m_Second);
    }

    kafw::DecorationPlayingState m_First;
    kafw::DecorationPlayingState m_Second;
    // m_ppStates points into this member array, which lives as long as the decoration.
    ka::StateBase* m_States[2];
};

TEST_F(UtilityAgentsTest, ADecorationStartsInItsFirstState)
{
    TwoStateDecoration decoration(*m_pWorld->GetContextPool());
    // Construction alone enters no state.
    EXPECT_EQ(decoration.GetStateMachine().GetCurrentState(), nullptr);
    decoration.Initialize();
    EXPECT_EQ(decoration.GetStateMachine().GetCurrentState(), &decoration.m_First);
    EXPECT_EQ(decoration.m_First.GetAnimationId(), 10u);
    // SetAnimation replaces the id the state was built with.
    decoration.m_First.SetAnimation(33u);
    EXPECT_EQ(decoration.m_First.GetAnimationId(), 33u);
    EXPECT_FALSE(decoration.m_First.GetHorizontalFlip());

    // A plain DecorationBase with no states added enters no state on Initialize.
    kafw::DecorationBase empty(*m_pWorld->GetContextPool(), nullptr);
    empty.Initialize();
    EXPECT_EQ(empty.GetStateMachine().GetCurrentState(), nullptr);
}

}  // namespace
