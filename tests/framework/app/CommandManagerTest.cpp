/*
 * Checks the command queue. Run queues a command, and each Update hands the oldest one to
 * HandleCommand. A command run from inside HandleCommand waits behind those already queued,
 * pending commands are dropped on destruction, and the base class handles nothing.
 */
#include "framework/app/CommandManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef std::vector<std::uint32_t> Handled;

// Records each command; re-queues the command named by requeue.
class RecordingManager : public kafw::CommandManager {
public:
    // handled is held by reference, so the test can read it after the manager is gone.
    explicit RecordingManager(Handled& handled, std::uint32_t requeue = 0) : m_Handled(handled), m_Requeue(requeue) {}
    bool HandleCommand(std::uint32_t command) override
    {
        m_Handled.push_back(command);
        if (command == m_Requeue) {
            // Run from inside HandleCommand puts the command at the back of the queue.
            Run(command);
        }
        return true;
    }

private:
    Handled& m_Handled;
    std::uint32_t m_Requeue;
};

TEST(CommandManagerTest, HandlesOneCommandPerUpdateInTheOrderQueued)
{
    Handled handled;
    RecordingManager manager(handled);
    manager.Run(5);
    manager.Run(7);
    manager.Run(5);
    // Three commands take three updates; the fourth update finds the queue empty and changes
    // nothing.
    Handled const expected[] = {{5}, {5, 7}, {5, 7, 5}, {5, 7, 5}};
    for (Handled const& after : expected) {
        manager.Update(16);
        EXPECT_EQ(after, handled);
    }
}

TEST(CommandManagerTest, ARequeuedCommandRunsOncePerUpdateAfterThoseWaiting)
{
    Handled handled;
    RecordingManager manager(handled, 9);
    manager.Run(9);
    manager.Run(1);
    // Update 1 handles 9, which queues 9 again behind 1; update 2 handles 1 and update 3 the
    // requeued 9.
    manager.Update(0);
    EXPECT_EQ((Handled{9}), handled);
    manager.Update(0);
    manager.Update(0);
    EXPECT_EQ((Handled{9, 1, 9}), handled);
}

TEST(CommandManagerTest, DestructionDropsPendingCommandsUnhandled)
{
    Handled handled;
    {
        RecordingManager manager(handled);
        manager.Run(3);
        manager.Run(4);
    }
    EXPECT_TRUE(handled.empty());

    kafw::CommandManager base;
    base.Run(2);
    // The base handler accepts no command.
    EXPECT_FALSE(base.HandleCommand(2));
    base.Update(0);
    // The static instance pointer is expected to be null even while this base manager exists.
    EXPECT_EQ(nullptr, kafw::CommandManager::sm_pInstance);
}

}  // namespace
