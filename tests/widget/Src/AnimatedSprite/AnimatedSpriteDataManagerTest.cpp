// The sprite cache: ids from 1 in order of first load, counted references,
// failed loads that use no id; and the list file's own numbering.
#include "widget/Src/AnimatedSprite/AnimatedSpriteDataManager.h"

#include "widget/Src/AnimatedSprite/AnimatedSpriteData.h"
#include "widget/Src/AnimatedSprite/AnimationSet.h"

#include "tests/support/BinaryWriter.h"
#include "tests/widget/Src/AnimatedSprite/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture over the file-writing test base; the manager is a process-wide singleton, so tests
// create it on demand through Manager() and TearDown always destroys it.
class AnimatedSpriteDataManagerTest : public spritetest::SpriteFileTest {
protected:
    void TearDown() override
    {
        // Destroyed first so the next test starts with an empty cache and ids counting from 1
        // again; the third test destroys the instance itself before this runs, so sDestroy is
        // called here with no instance too.
        AnimatedSpriteDataManager::sDestroy();
        SpriteFileTest::TearDown();
    }

    // A sprite with animations and no cell file: nothing to upload.
    void WriteSprite(std::string const& name)
    {
        // An ASSERT inside this void helper returns only from the helper, so a failed write leaves
        // the calling test running against a missing sprite.
        std::string const path = testsupport::SpriteAnimPath(Root(), name);
        ASSERT_TRUE(testsupport::MakeFolders(testsupport::SpriteFolder(Root(), name)));
        ASSERT_TRUE(testsupport::WriteFile(path, testsupport::SpriteAnimFileBytes(testsupport::SpriteAnimWithAnimations(2))));
    }

    AnimatedSpriteDataManager& Manager()
    {
        // Creating only when absent lets the list-file test destroy the instance between cases and
        // have this call build a new one for the next case's list.
        if (AnimatedSpriteDataManager::sInstancePtr() == nullptr) {
            AnimatedSpriteDataManager::sCreate();
        }
        return AnimatedSpriteDataManager::sInstance();
    }
};

// Ids and counts traced: the first add loads and returns 1, the second finds the same object and
// raises mRefCount to 2, and two del(1) calls drop it to 0, after which id 1 and the name "hero"
// are both gone; the reload gets 2, so a freed id is not reused.
TEST_F(AnimatedSpriteDataManagerTest, SharesALoadedSpriteUntilItsLastReference)
{
    WriteSprite("hero");
    AnimatedSpriteDataManager& manager = Manager();
    EXPECT_EQ(1u, manager.add("hero"));
    AnimatedSpriteData* const first = manager.getSpriteData(1);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("hero", first->mName);
    EXPECT_EQ(2u, first->getAnimationSet()->animationCount);
    EXPECT_EQ(1u, manager.add("hero"));
    EXPECT_EQ(first, manager.getSpriteData(1));
    EXPECT_EQ(2u, first->mRefCount);
    manager.del(1);
    EXPECT_EQ(1u, first->mRefCount);
    manager.del(1);
    EXPECT_EQ(nullptr, manager.getSpriteData(1));
    EXPECT_EQ(0u, manager.findId("hero"));
    EXPECT_EQ(2u, manager.add("hero"));  // loaded again under a new id
    // Id 7 was never given out; both deletes ignore it and the one loaded sprite remains.
    manager.del(7);
    manager.delAllRef(7);
    EXPECT_EQ(1u, manager.getItemCount());
}

// A missing sprite file and an empty name both return 0 and consume no id, so "cat" gets 2
// directly after "hero" got 1, and only the two real loads are counted.
TEST_F(AnimatedSpriteDataManagerTest, AFailedLoadUsesNoId)
{
    WriteSprite("hero");
    WriteSprite("cat");
    AnimatedSpriteDataManager& manager = Manager();
    EXPECT_EQ(0u, manager.add("nobody"));
    EXPECT_EQ(1u, manager.add("hero"));
    EXPECT_EQ(0u, manager.add(""));
    EXPECT_EQ(2u, manager.add("cat"));
    EXPECT_EQ(2u, manager.getItemCount());
}

TEST_F(AnimatedSpriteDataManagerTest, DeleteAllReferencesAndDestroyWhileReferenced)
{
    WriteSprite("hero");
    WriteSprite("cat");
    AnimatedSpriteDataManager& manager = Manager();
    manager.add("hero");
    manager.add("hero");
    manager.add("cat");
    // "hero" holds two references here; one delAllRef removes the entry outright, while "cat"
    // under id 2 is untouched.
    manager.delAllRef(1);
    EXPECT_EQ(nullptr, manager.getSpriteData(1));
    EXPECT_EQ(0u, manager.findId("hero"));
    EXPECT_NE(nullptr, manager.getSpriteData(2));
    AnimatedSpriteDataManager::sDestroy();  // deletes "cat" with its reference (the leak check sees it)
    EXPECT_EQ(nullptr, AnimatedSpriteDataManager::sInstancePtr());
}

// List ids number the accepted lines in file order, and -1 means not found; for example "bb" with
// its newline is accepted as id 0, while "a" with its newline and a final "cc" with none are not,
// yet a final "bee" is; a repeated "owl" keeps id 0 but still takes id 1, so "bat" is 2.
TEST_F(AnimatedSpriteDataManagerTest, ListFileNumbersAcceptedLines)
{
    struct Case {
        char const* what;
        std::string text;
        std::vector<std::pair<std::string, int>> ids;  // name -> list id
    } const cases[] = {
        {"short lines and a last line without end", "a\nbb\n\ncc", {{"bb", 0}, {"a", -1}, {"cc", -1}, {"", -1}}},
        {"CR LF endings", "hero\r\ncat\r\n", {{"hero", 0}, {"cat", 1}, {"hero\r", -1}}},
        {"a trailing space stays", "hero \n", {{"hero ", 0}, {"hero", -1}}},
        {"a tab before the end goes", "dog\t\nemu\n", {{"dog", 0}, {"emu", 1}}},
        {"a repeated name keeps its first id and uses one", "owl\nowl\nbat\n", {{"owl", 0}, {"bat", 2}}},
        {"a last line long enough counts", "ant\nbee", {{"ant", 0}, {"bee", 1}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::MakeFolders(Root() + "/res/AnimatedSprites"));
        ASSERT_TRUE(testsupport::WriteTextFile(testsupport::SpriteListPath(Root()), c.text));
        // Destroyed after the list is written so that the Manager() call below gives a new
        // instance for this case's text.
        AnimatedSpriteDataManager::sDestroy();
        AnimatedSpriteDataManager& manager = Manager();
        for (auto const& id : c.ids) {
            EXPECT_EQ(id.second, manager.getSpriteIDByName(id.first)) << id.first;
            if (id.second >= 0) {
                // Asserted first so a null name ends the case instead of reaching a string
                // comparison with a null pointer.
                ASSERT_NE(nullptr, manager.getSpriteNameByID(id.second));
                EXPECT_STREQ(id.first.c_str(), manager.getSpriteNameByID(id.second));
            }
        }
    }
    // The last case leaves a list of two accepted names, so -1 and 9 both fall outside it.
    EXPECT_EQ(nullptr, Manager().getSpriteNameByID(-1));
    EXPECT_EQ(nullptr, Manager().getSpriteNameByID(9));
}

TEST_F(AnimatedSpriteDataManagerTest, ListWriterAndMissingList)
{
    // With false the separator goes only between names, so nothing follows "cc".
    EXPECT_EQ("a\nbb\n\ncc", testsupport::SpriteListText({"a", "bb", "", "cc"}, "\n", false));
    AnimatedSpriteDataManager& manager = Manager();  // no list file
    // With no list file at all, every lookup fails: -1 by name, null by id, and an explicit load
    // of a missing path returns false.
    EXPECT_EQ(-1, manager.getSpriteIDByName("hero"));
    EXPECT_EQ(nullptr, manager.getSpriteNameByID(0));
    EXPECT_FALSE(manager.LoadSpriteName2ID("res/AnimatedSprites/none.txt"));
}

}  // namespace
