/*
 * Tests AnimDataMap as a cache from name to TileAnimData. The first lookup of a name loads it,
 * which shows up in the debug lines, and later lookups return the same pointer without loading
 * again. A name with no files is cached too, as data that never loaded, and SetAnimData only fills
 * a name that is not yet cached.
 */
#include "engine/graphics2d/AnimDataMap.h"

#include "engine/graphics2d/TileAnimData.h"
#include "tests/engine/graphics2d/AnimFixture.h"

#include <gtest/gtest.h>

namespace animtest {
namespace {

class AnimDataMapTest : public AnimFixture {};

TEST_F(AnimDataMapTest, LoadsEachNameOnceAndOwnsWhatItLoads)
{
    Write("Hero", PlaybackDescription());
    Write("Villain", PlaybackDescription(2));
    ka::AnimDataMap map;
    ka::TileAnimData* hero = map.GetAnimData("Hero");
    ASSERT_NE(nullptr, hero);
    // One load writes one line for the control file and one for the texture.
    EXPECT_EQ(1, CountLines("Load animation: Hero"));
    EXPECT_EQ(1, CountLines("Load texture: Hero"));
    EXPECT_EQ(hero, map.GetAnimData("Hero"));
    EXPECT_EQ(1, CountLines("Load animation: Hero"));
    ka::TileAnimData* villain = map.GetAnimData("Villain");
    EXPECT_NE(hero, villain);
    EXPECT_EQ(2u, villain->GetSequenceFrameCount(0));
    EXPECT_EQ(2u, map.GetCount());
}

TEST_F(AnimDataMapTest, MissingAssetIsCachedAsDataThatDrawsNothing)
{
    ka::AnimDataMap map;
    ka::TileAnimData* missing = map.GetAnimData("Missing");
    ASSERT_NE(nullptr, missing);
    EXPECT_FALSE(missing->IsLoaded());
    EXPECT_EQ(missing, map.GetAnimData("Missing"));
    EXPECT_EQ(1, CountLines("Load animation: Missing"));
}

TEST_F(AnimDataMapTest, SetAnimDataTakesOverOnlyAnUnusedName)
{
    Write("Hero", PlaybackDescription());
    ka::AnimDataMap map;
    ka::TileAnimData* cached = map.GetAnimData("Hero");
    ka::TileAnimData mine("Hero", false, false);
    // mine lives on the stack, and since "Hero" is already cached the map does not keep it.
    map.SetAnimData("Hero", &mine);
    EXPECT_EQ(cached, map.GetAnimData("Hero")) << "the cached data stays; the caller keeps its own";

    // This one is heap-allocated and never deleted here, so the map is left holding it.
    ka::TileAnimData* given = new ka::TileAnimData("Hero", false, false);
    map.SetAnimData("Given", given);
    EXPECT_EQ(given, map.GetAnimData("Given"));
}

}  // namespace
}  // namespace animtest
