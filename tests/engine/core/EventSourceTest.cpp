/*
 * Checks ka::EventSource, which calls OnEventOccurred on each registered listener in registration
 * order, passing itself and the event data. Each RecordingListener logs its name and the event
 * type and can run an action inside the call. The action lets tests add or remove listeners
 * mid-event, and those changes show only from the next FireEvent. Removal takes the first matching
 * entry and ignores listeners that were never added.
 */
#include "engine/core/EventSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class Emitter : public ka::EventSource<Emitter> {};

// Records "name:type" per call and runs an optional action inside the call.
class RecordingListener : public ka::EventListener<Emitter> {
public:
    // The log is held by reference and shared by all the listeners, giving one ordered record of
    // every call.
    RecordingListener(std::string name, std::vector<std::string>& log) : m_Name(std::move(name)), m_Log(log) {}

    void OnEventOccurred(Emitter* source, ka::EventData const* data) override
    {
        m_pLastSource = source;
        m_pLastData = data;
        m_Log.push_back(m_Name + ":" + std::to_string(data->m_uType));
        if (m_Action) {
            m_Action();
        }
    }

    std::string m_Name;
    std::vector<std::string>& m_Log;
    std::function<void()> m_Action;
    Emitter* m_pLastSource = nullptr;
    ka::EventData const* m_pLastData = nullptr;
};

struct TileEventData : ka::EventData {
    std::uint32_t m_uTile;
};

class EventSourceTest : public ::testing::Test {
protected:
    // Declared before the listeners, since members are built in declaration order and each
    // listener binds this reference in its constructor.
    std::vector<std::string> m_Log;
    Emitter m_Emitter;
    RecordingListener m_First{"first", m_Log};
    RecordingListener m_Second{"second", m_Log};
    RecordingListener m_Third{"third", m_Log};
};

TEST_F(EventSourceTest, NotifiesInRegistrationOrderWithSourceAndData)
{
    m_Emitter.AddListener(&m_First);
    m_Emitter.AddListener(&m_Second);
    m_Emitter.FireEvent(7u, 0xdeadbeefu);
    EXPECT_EQ((std::vector<std::string>{"first:7", "second:7"}), m_Log);
    EXPECT_EQ(&m_Emitter, m_Second.m_pLastSource);

    TileEventData tile;
    tile.m_uType = 9u;
    tile.m_uData = 1u;
    tile.m_uTile = 42u;
    // The pointer handed to listeners is this object itself, so a listener can cast back to the
    // derived type and read m_uTile.
    m_Emitter.FireEvent(tile);
    EXPECT_EQ(42u, static_cast<TileEventData const*>(m_First.m_pLastData)->m_uTile);
}

TEST_F(EventSourceTest, RemovalsDuringAnEventTakeEffectFromTheNextOne)
{
    m_Emitter.AddListener(&m_First);
    m_Emitter.AddListener(&m_Second);
    m_Emitter.AddListener(&m_Third);
    // Third is removed while the first event is in progress yet still hears it; the second event
    // reaches only second.
    m_First.m_Action = [this] {
        m_Emitter.RemoveListener(&m_First);
        m_Emitter.RemoveListener(&m_Third);
    };
    m_Emitter.FireEvent(1u, 0u);
    m_Emitter.FireEvent(2u, 0u);
    EXPECT_EQ((std::vector<std::string>{"first:1", "second:1", "third:1", "second:2"}), m_Log);
}

TEST_F(EventSourceTest, ListenersAddedDuringAnEventHearOnlyLaterOnes)
{
    m_Emitter.AddListener(&m_First);
    m_First.m_Action = [this] {
        m_Emitter.AddListener(&m_Second);
        m_First.m_Action = nullptr;
    };
    // Second is added during event 1 and first hears event 2, after first.
    m_Emitter.FireEvent(1u, 0u);
    m_Emitter.FireEvent(2u, 0u);
    EXPECT_EQ((std::vector<std::string>{"first:1", "first:2", "second:2"}), m_Log);
}

TEST_F(EventSourceTest, RemoveTakesTheFirstEntryAndIgnoresStrangers)
{
    m_Emitter.AddListener(&m_First);
    m_Emitter.AddListener(&m_Second);
    // First is in the list twice, so removing it drops the earlier entry and leaves second then
    // first; removing third, never added, does nothing.
    m_Emitter.AddListener(&m_First);
    m_Emitter.RemoveListener(&m_First);
    m_Emitter.RemoveListener(&m_Third);
    m_Emitter.FireEvent(3u, 0u);
    EXPECT_EQ((std::vector<std::string>{"second:3", "first:3"}), m_Log);
}

}  // namespace
