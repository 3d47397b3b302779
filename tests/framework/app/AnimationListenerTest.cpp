/*
 * Checks that an animation listener hands the pending callback value of each watched type to its
 * listeners, in the order they were added, and then clears that value on the animation. The
 * fixture plays a three-frame "Walk" sequence, so "Step" value 7 is pending from the start. Each
 * Recorder closure logs a delivery together with the value still pending on the animation during
 * the call. A pending value of 0 in that log shows the clear came before the listeners ran. The
 * tests also cover a type watched twice, removing types, and having no listeners at all.
 */
#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/AnimationListener.h"
#include "tests/support/AnimFolderTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Hashed once at namespace scope. These keys are compared with the values that GetCallback
// returns.
const std::uint32_t kStep = ka::HashString("Step");
const std::uint32_t kWalk = ka::HashString("Walk");

// One recorded delivery. pendingDuringCall is read from the animation inside the listener, so it
// shows whether the value was cleared before the call.
struct Call {
    std::string listener;
    ka::TileAnimation* animation;
    std::uint32_t type;
    std::uint32_t value;
    std::uint32_t pendingDuringCall;
    bool operator==(Call const& other) const
    {
        return listener == other.listener && animation == other.animation && type == other.type &&
               value == other.value && pendingDuringCall == other.pendingDuringCall;
    }
};

// "Walk": three frames whose "Step" callback values are 7, 0 and 3.
class AnimationListenerTest : public animfolder::AnimFolderTest {
protected:
    void SetUp() override
    {
        AnimFolderTest::SetUp();
        testsupport::AnimSequence walk = animfolder::Sequence("Walk", 3);
        walk.callbacks.push_back(testsupport::AnimCallbackSeries{kStep, {7, 0, 3}});
        // The fixture owns the animation, and it outlives every listener made in a test body.
        m_pAnim.reset(new ka::TileAnimation(Add("Listened", animfolder::Description({walk}))));
        // Playing from frame 0 makes frame 0's Step value, 7, pending before any Update.
        m_pAnim->Play(kWalk, 0);
    }

    kafw::AnimationListener::Listener Recorder(std::string name)
    {
        // name is captured by value, so each closure keeps its own label after the argument is
        // gone.
        return [this, name](ka::TileAnimation* animation, std::uint32_t type, std::uint32_t value) {
            m_Calls.push_back(Call{name, animation, type, value, animation->GetCallback(type)});
        };
    }

    std::unique_ptr<ka::TileAnimation> m_pAnim;
    std::vector<Call> m_Calls;
};

TEST_F(AnimationListenerTest, PendingValueReachesEveryListenerInOrderAfterItIsCleared)
{
    kafw::AnimationListener listener(m_pAnim.get());
    listener.AddListener(Recorder("first"));
    listener.AddListener(Recorder("second"));
    listener.AddCallbackType(kStep);
    ASSERT_EQ(7u, m_pAnim->GetCallback(kStep));

    // One Update gives 7 to "first" and then to "second". Both see 0 pending during their call.
    listener.Update();
    std::vector<Call> const expected = {{"first", m_pAnim.get(), kStep, 7, 0}, {"second", m_pAnim.get(), kStep, 7, 0}};
    EXPECT_EQ(expected, m_Calls);
    EXPECT_EQ(0u, m_pAnim->GetCallback(kStep));

    m_Calls.clear();
    listener.Update();
    EXPECT_TRUE(m_Calls.empty()) << "cleared values are not sent again";
    // Advancing one frame period moves to frame 1, whose Step value is 0.
    m_pAnim->Update(static_cast<std::uint32_t>(m_pAnim->GetFramePeriod().ToInt()));
    listener.Update();
    EXPECT_TRUE(m_Calls.empty()) << "a value of 0 calls nobody";
}

TEST_F(AnimationListenerTest, ATypeWatchedTwiceDeliversOnce)
{
    kafw::AnimationListener listener(m_pAnim.get());
    listener.AddListener(Recorder("only"));
    listener.AddCallbackType(kStep);
    listener.AddCallbackType(ka::HashString("Other"));
    // The same type is now watched twice, but the expected single call shows no double delivery.
    listener.AddCallbackType(kStep);
    listener.Update();
    EXPECT_EQ(1u, m_Calls.size());

    // Removing one occurrence keeps the other watching.
    m_Calls.clear();
    listener.RemoveCallbackType(kStep);
    // Replaying from frame 0 makes 7 pending again for the next check.
    m_pAnim->Play(kWalk, 0);
    listener.Update();
    EXPECT_EQ(1u, m_Calls.size());

    m_Calls.clear();
    listener.RemoveCallbackType(kStep);
    m_pAnim->Play(kWalk, 0);
    listener.Update();
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(7u, m_pAnim->GetCallback(kStep)) << "unwatched values stay pending";
}

TEST_F(AnimationListenerTest, WithoutListenersTheValueIsStillCleared)
{
    kafw::AnimationListener listener(m_pAnim.get());
    listener.AddListener(Recorder("gone"));
    // Listeners are removed before any Update, so the Recorder is never called.
    listener.RemoveAllListeners();
    listener.AddCallbackType(kStep);
    listener.Update();
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(0u, m_pAnim->GetCallback(kStep));
}

}  // namespace
