// Sprite animation files: the magic, the animation limit, every field at its
// unaligned offset, cut and oversized files, and the lookups over a set.
#include "widget/Src/AnimatedSprite/AnimationSet.h"

#include "tests/support/BinaryWriter.h"
#include "tests/widget/Src/AnimatedSprite/SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using spritetest::Animation;
using spritetest::Key;
typedef std::vector<std::uint8_t> Bytes;

class AnimationSetTest : public spritetest::SpriteFileTest {
protected:
    std::string Write(Bytes const& bytes)
    {
        // Each call overwrites the same file; EXPECT is used rather than ASSERT so the helper can
        // still return the path.
        std::string const path = Root() + "/test.anim";
        EXPECT_TRUE(testsupport::WriteFile(path, bytes));
        return path;
    }

    // Two animations: "walk" (loop, length 0.0 in the file) with a key of
    // every field set, and "jump"; two boxes.
    static testsupport::SpriteAnimFixture Detailed()
    {
        testsupport::SpriteAnimFixture fixture;
        // Values chosen to show how fields are narrowed when read: 0x10005 reads back as sprite
        // index 5, flag 0x1FF as 0xFF, and the box left of -70000 as its int16 cast.
        testsupport::SpriteKeyFixture key = Key(0x10005, 0.25f, -3, 7);
        key.boxes[0] = 1;
        key.boxes[3] = 0xFFFF;
        key.flag = 0x1FF;
        key.eventValue = 77;
        fixture.animations.push_back(Animation("walk", 0x101, 0.0f, {Key(0, 0.0f), key}));
        fixture.animations.push_back(Animation("jump", 2, 0.5f, {}));
        fixture.animations[1].spare = 3.0f;
        fixture.layers[0] = "body";
        fixture.layers[9] = "fifteen_chars_x";
        fixture.boxes = {{-8, -16, 8, 0}, {-70000, 1, 2, 3}};
        return fixture;
    }
};

TEST_F(AnimationSetTest, ReadsEveryFieldAfterTheSpareByte)
{
    AnimationSet set;
    ASSERT_TRUE(set.Import0(Write(testsupport::SpriteAnimFileBytes(Detailed())).c_str()));
    ASSERT_EQ(2u, set.animationCount);
    AnimationData const& walk = set.animations[0];
    EXPECT_STREQ("walk", walk.name);
    EXPECT_EQ(0x101u, walk.playMode);
    // The second animation's stored spare of 3.0 is read back too, so the spare field is kept
    // rather than skipped.
    EXPECT_FLOAT_EQ(1.0f, walk.length);  // 0.0 plays as 1.0
    ASSERT_EQ(2u, walk.keyCount);
    KeyFrame const& key = walk.keys[1];
    EXPECT_EQ(5, key.spriteIndex);
    EXPECT_EQ(-3, key.xOffset);
    EXPECT_EQ(7, key.yOffset);
    EXPECT_FLOAT_EQ(0.25f, key.time);
    EXPECT_EQ(1, key.boxIndex[0]);
    EXPECT_EQ(0xFFFF, key.boxIndex[3]);
    EXPECT_EQ(0xFF, key.flag);
    EXPECT_EQ(77u, key.eventValue);
    EXPECT_FLOAT_EQ(0.5f, set.animations[1].length);
    EXPECT_FLOAT_EQ(3.0f, set.animations[1].spare);
    EXPECT_EQ(0u, set.animations[1].keyCount);
    EXPECT_STREQ("body", set.layerNames[0]);
    EXPECT_STREQ("fifteen_chars_x", set.layerNames[9]);
    ASSERT_EQ(2u, set.boxCount);
    EXPECT_EQ(-8, set.boxes[0].left);
    EXPECT_EQ(-16, set.boxes[0].top);
    EXPECT_EQ(8, set.boxes[0].right);
    EXPECT_EQ(0, set.boxes[0].bottom);
    EXPECT_EQ(static_cast<std::int16_t>(-70000), set.boxes[1].left);
}

// Up to 100 animations load, including none; a wrong magic or 101 animations fails and leaves the
// count at 0 and the vector of matching size.
TEST_F(AnimationSetTest, MagicAndAnimationLimit)
{
    struct Case {
        char const* what;
        std::uint32_t magic;
        int animations;
        bool loads;
    } const cases[] = {
        {"M I N A", 0x414E494D, 3, true},
        {"the bytes in the other order", 0x4D494E41, 3, false},
        {"no animations", 0x414E494D, 0, true},
        {"100 animations", 0x414E494D, 100, true},
        {"101 animations", 0x414E494D, 101, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::SpriteAnimFixture fixture = testsupport::SpriteAnimWithAnimations(c.animations);
        fixture.magic = c.magic;
        AnimationSet set;
        EXPECT_EQ(c.loads, set.Import0(Write(testsupport::SpriteAnimFileBytes(fixture)).c_str()));
        EXPECT_EQ(c.loads ? static_cast<std::uint32_t>(c.animations) : 0u, set.animationCount);
        EXPECT_EQ(set.animationCount, set.animations.size());
    }
}

TEST_F(AnimationSetTest, CutOrDamagedFilesLoadNothing)
{
    Bytes const whole = testsupport::SpriteAnimFileBytes(Detailed());
    // Every prefix shorter than the whole file must fail and leave the set with no animations and
    // no boxes.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE("first " + std::to_string(size) + " bytes");
        AnimationSet set;
        EXPECT_FALSE(set.Import0(whole.data(), size, "cut.anim"));
        EXPECT_EQ(0u, set.animationCount);
        EXPECT_TRUE(set.animations.empty());
        EXPECT_TRUE(set.boxes.empty());
    }
    // Counts far beyond the bytes: refused before anything is allocated.
    struct Case {
        char const* what;
        std::size_t offset;
        std::uint32_t value;
    } const cases[] = {
        {"animation count", 5, 90},
        {"key count", 41, 0xFFFFFFFF},
        {"box count", whole.size() - 2 * 16 - 4, 0x10000000},
    };
    // The box-count offset is counted back from the file's end by two 16-byte entries and four
    // bytes, so it follows the fixture's size.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::BinaryWriter damaged;
        damaged.Bytes(whole);
        damaged.PatchU32(c.offset, c.value);
        AnimationSet set;
        EXPECT_FALSE(set.Import0(damaged.Data().data(), damaged.Size(), "damaged.anim"));
        EXPECT_TRUE(set.animations.empty());
    }
    AnimationSet set;
    EXPECT_FALSE(set.Import0((Root() + "/missing.anim").c_str()));
}

TEST_F(AnimationSetTest, LooksUpAnimationsByExactName)
{
    AnimationSet set;
    // Before anything is imported, lookups give -1 as unsigned and null.
    EXPECT_EQ(static_cast<unsigned>(-1), set.GetAnimIndexByName("walk"));
    EXPECT_EQ(nullptr, set.FindAnimationDataByName("walk"));
    testsupport::SpriteAnimFixture fixture = Detailed();
    fixture.animations.push_back(Animation("walk", 0, 1.0f, {}));
    ASSERT_TRUE(set.Import0(Write(testsupport::SpriteAnimFileBytes(fixture)).c_str()));
    // Names must match exactly: the first of two "walk" entries wins, and neither the prefix "jum"
    // nor the longer "walking" is found.
    EXPECT_EQ(0u, set.GetAnimIndexByName("walk"));  // the first of two
    EXPECT_EQ(1u, set.GetAnimIndexByName("jump"));
    EXPECT_EQ(static_cast<unsigned>(-1), set.GetAnimIndexByName("jum"));
    EXPECT_EQ(static_cast<unsigned>(-1), set.GetAnimIndexByName("walking"));
    EXPECT_EQ(&set.animations[1], set.FindAnimationDataByName("jump"));
    // "walk" has keys at 0.0 and 0.25, so at 0.5 key 0 is chosen, since the last key is never
    // picked.
    EXPECT_EQ(&set.animations[0].keys[0], set.GetKeyframe(0, 0.5f));  // two keys: always the first
    EXPECT_EQ(nullptr, set.GetKeyframe(1, 0.5f));  // no keys
    EXPECT_EQ(nullptr, set.GetKeyframe(3, 0.5f));
    int index = 5;
    // An animation without keys returns null and sets the out index to -1.
    EXPECT_EQ(nullptr, set.animations[1].FindKeyFrame(0.0f, &index));
    EXPECT_EQ(-1, index);
}

// Worked cases: no keys gives -1; one or two keys always give 0; a time equal to a key's time
// picks the key before it (0.5 with three keys gives 0); a time before every key gives 0; and with
// five keys even 99 gives key 3, never key 4.
TEST(AnimationSetKeyChoice, ChoosesTheLastKeyStrictlyBeforeTheTimeButNeverTheLast)
{
    std::vector<KeyFrame> keys(5);
    float const times[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i].time = times[i];
    }
    struct Case {
        std::uint32_t count;
        float time;
        int key;
    } const cases[] = {
        {0, 0.5f, -1},  {1, 9.0f, 0},   {2, 9.0f, 0},   {3, 0.25f, 0}, {3, 0.5f, 0},  {3, 0.75f, 1},
        {3, 1.0f, 1},   {3, 5.0f, 1},   {3, -1.0f, 0},  {5, 1.0f, 1},  {5, 1.01f, 2}, {5, 1.75f, 3},
        {5, 99.0f, 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("keys " + std::to_string(c.count) + ", time " + std::to_string(c.time));
        EXPECT_EQ(c.key, AnimationSet::ChooseKey(keys.data(), c.count, c.time));
    }
}

}  // namespace
