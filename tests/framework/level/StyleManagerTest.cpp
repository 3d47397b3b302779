/*
 * Tests kafw::StyleManager, a singleton created in SetUp and destroyed in TearDown, as a map from
 * an id to a loaded ka::AgentStyle record. GetStyle is expected to return the address of the
 * record that was loaded, not a copy. A later load of the same id replaces the earlier entry. A
 * record with id 0, a null array or a zero count registers nothing.
 */
#include "framework/level/StyleManager.h"

#include "engine/core/HashString.h"

#include <gtest/gtest.h>

namespace {

class StyleManagerTest : public ::testing::Test {
protected:
    void SetUp() override { kafw::StyleManager::Create(); }
    void TearDown() override { kafw::StyleManager::Destroy(); }
    // Reaches the instance through its public static pointer, which is set only between SetUp and
    // TearDown.
    kafw::StyleManager& Manager() { return *kafw::StyleManager::sm_pInstance; }
};

TEST_F(StyleManagerTest, LaterRecordsOfAnIdReplaceEarlierOnes)
{
    ka::KeyValuePair const pairs[] = {{1, 2}};
    ka::AgentStyle const styles[] = {
        ka::AgentStyle("Dorm", pairs, 1),
        ka::AgentStyle("Attic", nullptr, 0),
        ka::AgentStyle("Dorm", nullptr, 0),
    };
    // The two names must give different ids, or the replacement checks below could not tell the
    // records apart.
    ASSERT_NE(styles[0].m_uId, styles[1].m_uId);
    Manager().Load(styles, 2);
    EXPECT_EQ(&styles[0], Manager().GetStyle(styles[0].m_uId));
    // styles[2] has the same name as styles[0], and the next check shows it takes over that id.
    Manager().Load(styles + 2, 1);
    EXPECT_EQ(&styles[2], Manager().GetStyle(styles[0].m_uId));
    EXPECT_EQ(&styles[1], Manager().GetStyle(styles[1].m_uId));
    // An id one above a loaded one finds nothing.
    EXPECT_EQ(nullptr, Manager().GetStyle(styles[0].m_uId + 1));
}

TEST_F(StyleManagerTest, IdZeroIsNoStyleAndEmptyLoadsDoNothing)
{
    ka::AgentStyle const none;
    ASSERT_EQ(0u, none.m_uId);
    Manager().Load(&none, 1);
    EXPECT_EQ(nullptr, Manager().GetStyle(0));
    Manager().Load(nullptr, 3);
    ka::AgentStyle const one("One", nullptr, 0);
    Manager().Load(&one, 0);
    EXPECT_EQ(nullptr, Manager().GetStyle(one.m_uId));
}

TEST_F(StyleManagerTest, CreateKeepsTheInstanceAndDestroyClearsIt)
{
    kafw::StyleManager* const first = kafw::StyleManager::sm_pInstance;
    kafw::StyleManager::Create();
    EXPECT_EQ(first, kafw::StyleManager::sm_pInstance);
    kafw::StyleManager::Destroy();
    EXPECT_EQ(nullptr, kafw::StyleManager::sm_pInstance);
    // A second Destroy with no instance is expected to do nothing, and TearDown then calls Destroy
    // once more.
    kafw::StyleManager::Destroy();
}

}  // namespace
