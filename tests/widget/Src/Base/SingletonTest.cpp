/*
 * Tests the manually managed singleton. sCreate makes one instance, which sInstance and
 * sInstancePtr then return; sDestroy deletes it and clears the pointer, and a second sDestroy has
 * no effect. Counted's static counter records each construction and destruction. The death test
 * checks that reading an instance that was never made, or creating one twice, fails an assertion.
 */
#include "widget/Src/Base/singleton.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct Counted {
    Counted() { ++alive; }
    ~Counted() { --alive; }
    int value = 7;
    static int alive;
};
int Counted::alive = 0;

struct NeverMade {};

typedef Singleton<Counted, Tag_Singleton_Manual> CountedSingleton;
typedef Singleton<NeverMade, Tag_Singleton_Manual> NeverMadeSingleton;

TEST(Singleton, CreatesFindsAndDestroysOneInstance)
{
    EXPECT_EQ(nullptr, CountedSingleton::sInstancePtr());
    Counted* made = CountedSingleton::sCreate();
    EXPECT_EQ(1, Counted::alive);
    EXPECT_EQ(made, &CountedSingleton::sInstance());
    EXPECT_EQ(7, CountedSingleton::sInstance().value);
    CountedSingleton::sDestroy();
    EXPECT_EQ(0, Counted::alive);
    EXPECT_EQ(nullptr, CountedSingleton::sInstancePtr());
    CountedSingleton::sDestroy();  // none: nothing happens
    EXPECT_EQ(0, Counted::alive);
}

TEST(SingletonDeathTest, MissingOrSecondInstanceStopsTheProgram)
{
    // The threadsafe style starts a fresh copy of the test binary for each death statement, so the
    // child runs alone, apart from this process's state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // dup2 points the child's stdout at stderr, so the matcher, which reads stderr, sees whatever
    // the assertion prints on either stream. The pattern also requires NeverMade as the template
    // argument in the message.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            NeverMadeSingleton::sInstance();
        },
        "Assertion failed: instance_\n.*T = .*NeverMade");
    // The first sCreate succeeds; the second one is what fails the assertion.
    EXPECT_DEATH(
        {
            ::dup2(2, 1);
            CountedSingleton::sCreate();
            CountedSingleton::sCreate();
        },
        "Assertion failed: false");
}

}  // namespace
