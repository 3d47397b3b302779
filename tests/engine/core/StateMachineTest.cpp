/*
 * Tests the id-keyed state machine and its states: switching, nested switches from OnEnter,
 * registration and replacement by id, unknown ids, removal and deletion, ownership at destruction,
 * and a state's transitions and owner lookup. LoggingState writes each enter, exit and update into
 * a shared Log, so each test checks the exact order of calls. The fixture registers three states
 * and starts the machine in idle before clearing the log, so every fixture test begins with idle
 * current and an empty log.
 */
#include "engine/core/StateBase.h"
#include "engine/core/StateMachine.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AgentProbes.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using agenttest::Log;

// Owner and Stranger differ only in their type records, so GetContext can be tried with a class
// the owner is and one it is not.
class Owner : public ka::RTTIBase {
    KA_DECLARE_TYPE_INFO()
};
const ka::TypeInfo Owner::typeInfo("Owner", &ka::RTTIBase::typeInfo);

class Stranger : public ka::RTTIBase {
    KA_DECLARE_TYPE_INFO()
};
const ka::TypeInfo Stranger::typeInfo("Stranger", &ka::RTTIBase::typeInfo);

// Logs "name:enter", "name:exit", "name:update"; runs an optional action on entering.
class LoggingState : public ka::StateBase {
public:
    // When deletions is given, it counts destructor runs, so a test can see whether the machine
    // deleted the state.
    LoggingState(ka::RTTIBase& owner, std::uint32_t id, std::string name, Log& log, int* deletions = nullptr)
        : ka::StateBase(owner, id), m_Name(std::move(name)), m_Log(log), m_pDeletions(deletions)
    {
    }
    ~LoggingState() override
    {
        if (m_pDeletions != nullptr) {
            ++*m_pDeletions;
        }
    }
    void OnEnter() override
    {
        m_Log.push_back(m_Name + ":enter");
        if (m_OnEnter) {
            m_OnEnter();
        }
    }
    void OnExit() override { m_Log.push_back(m_Name + ":exit"); }
    void OnUpdate(std::uint32_t deltaMs) override { m_Log.push_back(m_Name + ":update" + std::to_string(deltaMs)); }

    std::string m_Name;
    Log& m_Log;
    int* m_pDeletions;
    std::function<void()> m_OnEnter;
};

// kUnknown is never registered with any machine.
enum : std::uint32_t { kIdle = 1u, kWalk = 2u, kRun = 3u, kUnknown = 99u };

class StateMachineTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        testsupport::DeviceTest::SetUp();
        m_Machine.AddState(&m_Idle);
        m_Machine.AddState(&m_Walk);
        m_Machine.AddState(&m_Run);
        m_Machine.InitStateMachine(kIdle);
        m_Log.clear();
    }

    Owner m_Owner;
    Log m_Log;
    // The states follow m_Owner and m_Log so those references are built first. m_Machine comes
    // last, so it is destroyed before the states it points at.
    LoggingState m_Idle{m_Owner, kIdle, "idle", m_Log};
    LoggingState m_Walk{m_Owner, kWalk, "walk", m_Log};
    LoggingState m_Run{m_Owner, kRun, "run", m_Log};
    ka::StateMachine m_Machine;
};

TEST_F(StateMachineTest, SwitchesWithoutConsultingTransitionsAndIgnoresTheCurrentId)
{
    m_Idle.AddTransition(kWalk);
    // Switching to the current id logs nothing: there is no exit and no re-entry.
    m_Machine.SwitchToState(kIdle);
    EXPECT_TRUE(m_Log.empty());

    m_Machine.SwitchToState(kRun);
    m_Machine.Update(50u);
    EXPECT_EQ((Log{"idle:exit", "run:enter", "run:update50"}), m_Log);
    EXPECT_EQ(&m_Run, m_Machine.GetCurrentState());
}

TEST_F(StateMachineTest, ASwitchFromOnEnterNestsInsideTheFirst)
{
    // The inner switch exits walk and enters run before the outer switch returns, so walk:exit
    // follows walk:enter directly.
    m_Walk.m_OnEnter = [this] { m_Machine.SwitchToState(kRun); };
    m_Machine.SwitchToState(kWalk);
    EXPECT_EQ((Log{"idle:exit", "walk:enter", "walk:exit", "run:enter"}), m_Log);
    EXPECT_EQ(&m_Run, m_Machine.GetCurrentState());
}

TEST_F(StateMachineTest, RegistrationReplacesAndLooksUpById)
{
    LoggingState sprint(m_Owner, kRun, "sprint", m_Log);
    // A state added under an id already held replaces the old one, here m_Run.
    m_Machine.AddState(&sprint);
    m_Machine.SwitchToState(kRun);
    EXPECT_EQ((Log{"idle:exit", "sprint:enter"}), m_Log);
    EXPECT_EQ(&sprint, m_Machine.GetState(kRun));
    EXPECT_TRUE(m_Machine.ContainsState(kWalk));
    EXPECT_EQ(nullptr, m_Machine.GetState(kUnknown));
    EXPECT_FALSE(m_Machine.ContainsState(kUnknown));

    LoggingState stroll(m_Owner, kWalk, "stroll", m_Log);
    // With kWalk already registered, the new state still takes its place.
    m_Machine.AddStateIfAbsent(&stroll);
    EXPECT_EQ(&stroll, m_Machine.GetState(kWalk));
}

TEST_F(StateMachineTest, AnUnknownIdIsReportedAndChangesNothing)
{
    m_Machine.SwitchToState(kUnknown);
    m_Machine.InitStateMachine(kUnknown);
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(&m_Idle, m_Machine.GetCurrentState());
    // Each of the two rejected calls writes one debug line.
    EXPECT_EQ(2u, PlatformControl::GetDebugLines().size());
}

TEST_F(StateMachineTest, RemovingKeepsTheCurrentStateButDeletingItClearsIt)
{
    int deletions = 0;
    LoggingState* dash = new LoggingState(m_Owner, 7u, "dash", m_Log, &deletions);
    m_Machine.AddState(dash);

    // RemoveState hands back the removed pointer without deleting it and leaves the current state
    // as it was. A second removal finds nothing.
    EXPECT_EQ(&m_Idle, m_Machine.RemoveState(kIdle));
    EXPECT_EQ(&m_Idle, m_Machine.GetCurrentState());
    EXPECT_EQ(nullptr, m_Machine.RemoveState(kIdle));

    m_Machine.SwitchToState(7u);
    // DeleteState frees the state even though the machine does not own it, and it clears the
    // current pointer because that state was current.
    m_Machine.DeleteState(7u);
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(nullptr, m_Machine.GetCurrentState());
    m_Log.clear();
    m_Machine.Update(10u);  // a deleted state is never run
    EXPECT_TRUE(m_Log.empty());

    // A machine without a current state enters the state it is switched to.
    m_Machine.SwitchToState(kWalk);
    EXPECT_EQ((Log{"walk:enter"}), m_Log);
}

TEST(StateMachine, InitEntersWithoutExitingAndUpdateNeedsAStartedMachine)
{
    Owner owner;
    Log log;
    LoggingState idle(owner, kIdle, "idle", log);
    LoggingState loose(owner, kWalk, "loose", log);
    ka::StateMachine machine;
    // With no current state yet, Update does nothing.
    machine.Update(5u);
    machine.AddState(&idle);
    machine.InitStateMachine(kIdle);
    // The given state is entered and made current, without idle's OnExit running first.
    machine.ExecuteStateOnEnter(&loose);  // need not be registered
    EXPECT_EQ((Log{"idle:enter", "loose:enter"}), log);
    EXPECT_EQ(&loose, machine.GetCurrentState());
    EXPECT_FALSE(machine.ContainsState(kWalk));
}

TEST(StateMachine, DeletesItsStatesOnlyWhenOwningThem)
{
    Owner owner;
    Log log;
    for (bool owns : {false, true}) {
        SCOPED_TRACE(owns ? "owning" : "not owning");
        int deletions = 0;
        LoggingState* a = new LoggingState(owner, kIdle, "a", log, &deletions);
        LoggingState* b = new LoggingState(owner, kWalk, "b", log, &deletions);
        {
            ka::StateMachine machine;
            // A new machine owns no states until SetOwnsStates(true) is called.
            EXPECT_FALSE(machine.OwnsStates());
            machine.SetOwnsStates(owns);
            machine.AddState(a);
            machine.AddState(b);
            machine.InitStateMachine(kWalk);
        }
        EXPECT_EQ(owns ? 2 : 0, deletions);
        if (!owns) {
            // When the machine does not own them, the test deletes the states itself.
            delete a;
            delete b;
        }
    }
}

TEST(StateBase, KeepsDeclaredTransitionsInOrderWithRepeats)
{
    Owner owner;
    ka::StateBase state(owner, kIdle);
    EXPECT_EQ(kIdle, state.GetId());
    for (std::uint32_t id : {kWalk, kRun, kWalk}) {
        state.AddTransition(id);
    }
    // Only the first matching id is removed, so the list keeps kRun followed by the second kWalk.
    state.RemoveTransition(kWalk);
    EXPECT_EQ((std::vector<std::uint32_t>{kRun, kWalk}), state.GetTransitions());
    EXPECT_TRUE(state.IsValidTransition(kWalk));
    // Removing an id that is not in the list leaves it unchanged.
    state.RemoveTransition(kUnknown);
    EXPECT_EQ(2u, state.GetTransitions().size());
    EXPECT_FALSE(state.IsValidTransition(kUnknown));
    state.ClearAllTransitions();
    EXPECT_FALSE(state.IsValidTransition(kRun));
}

TEST(StateBase, ReachesItsOwnerAsItsOwnClassOnly)
{
    Owner owner;
    ka::StateBase state(owner, kIdle);
    // The typed GetContext returns the owner only when it is of the asked class, and null
    // otherwise. The untyped form returns a reference to the owner.
    EXPECT_EQ(&owner, state.GetContext<Owner>());
    EXPECT_EQ(nullptr, state.GetContext<Stranger>());
    EXPECT_EQ(&owner, &state.GetContext());
    EXPECT_STREQ("StateBase", state.GetTypeInfo()->m_szName);
}

}  // namespace
