/*
 * Checks how the effects engine orders, updates, draws, retires and deletes effects. LoggingEffect
 * records each update, draw and destruction in a shared log, so each test can compare the exact
 * sequence. Effects added with AddEffect are owned and deleted by the engine. Those added with
 * AddEffectManaged live on the test's stack, and the tests use their destructor entries in the log
 * to show the engine never deleted them.
 */
#include "engine/graphics2d/EffectsEngine.h"

#include "engine/graphics2d/Effect.h"
#include "tests/support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Log;

// Logs its updates, draws and deletion; finishes after a set number of updates.
class LoggingEffect : public ka::Effect {
public:
    LoggingEffect(std::string name, std::int32_t order, Log* log, int updatesToFinish = 1000)
        : Effect(order), m_Name(std::move(name)), m_pLog(log), m_iUpdatesLeft(updatesToFinish)
    {
    }
    // The destructor writes the log entry, so the log shows when, and whether, the engine deleted
    // an effect.
    ~LoggingEffect() override { m_pLog->push_back("delete " + m_Name); }

    void Update(std::uint32_t ms) override
    {
        m_pLog->push_back("update " + m_Name + " " + std::to_string(ms));
        --m_iUpdatesLeft;
    }
    // With the default of 1000 updates an effect stays unfinished for any of these tests; with 1
    // it finishes after its first update.
    bool IsFinished() const override { return m_iUpdatesLeft <= 0; }
    void Draw(ka::FixedPoint<long, 16u> value) override
    {
        m_pLog->push_back("draw " + m_Name + " " + std::to_string(value.GetRaw()));
    }

private:
    std::string m_Name;
    Log* m_pLog;
    int m_iUpdatesLeft;
};

TEST(EffectsEngine, KeepsOrderValuesAscendingAndTiesInInsertionOrder)
{
    Log log;
    ka::EffectsEngine engine;
    engine.AddEffect(new LoggingEffect("a5", 5, &log));
    engine.AddEffect(new LoggingEffect("b5", 5, &log));
    engine.AddEffect(new LoggingEffect("c1", 1, &log));
    engine.AddEffect(new LoggingEffect("d9", 9, &log));
    LoggingEffect managedLate("m0", 0, &log);
    LoggingEffect managedEarly("m-3", -3, &log);
    engine.AddEffectManaged(&managedLate);
    engine.AddEffectManaged(&managedEarly);

    engine.Update(16);
    engine.Draw();
    // Owned effects come first, in ascending order value, with the two order-5 ties kept in
    // insertion order (a5 before b5). The managed ones follow, sorted among themselves (-3 before
    // 0) even though m0 was added first. Every draw is logged with raw value 0.
    EXPECT_EQ((Log{"update c1 16", "update a5 16", "update b5 16", "update d9 16", "update m-3 16", "update m0 16",
                   "draw c1 0", "draw a5 0", "draw b5 0", "draw d9 0", "draw m-3 0", "draw m0 0"}),
              log);
    // The managed effects are taken out first, so the destroy below only has owned ones to delete.
    engine.RemoveEffectManaged(&managedLate);
    engine.RemoveEffectManaged(&managedEarly);
    log.clear();
    engine.DestroyEffects();
    EXPECT_EQ((Log{"delete c1", "delete a5", "delete b5", "delete d9"}), log);
    EXPECT_TRUE(engine.GetEffects().empty());
}

TEST(EffectsEngine, FinishedOwnedEffectsAreDeletedAndManagedOnesOnlyDropped)
{
    Log log;
    ka::EffectsEngine engine;
    engine.AddEffect(new LoggingEffect("short", 0, &log, 1));
    engine.AddEffect(new LoggingEffect("long", 0, &log, 2));
    LoggingEffect managed("managed", 0, &log, 1);
    engine.AddEffectManaged(&managed);

    engine.Update(5);
    // A finished owned effect is deleted right after its own update, before the next effect runs.
    // The finished managed one is dropped from its list with no delete entry.
    EXPECT_EQ((Log{"update short 5", "delete short", "update long 5", "update managed 5"}), log);
    EXPECT_EQ(1u, engine.GetEffects().size());
    EXPECT_TRUE(engine.GetManagedEffects().empty());
    EXPECT_FALSE(engine.CanRemoveEffectManaged(&managed));

    log.clear();
    engine.Update(5);
    // long had one of its two updates left, so it finishes and is deleted now.
    EXPECT_EQ((Log{"update long 5", "delete long"}), log);
}

TEST(EffectsEngine, RemovingAndDestroyingNeverDeleteManagedEffects)
{
    Log log;
    {
        ka::EffectsEngine engine;
        LoggingEffect* const owned = new LoggingEffect("owned", 0, &log);
        LoggingEffect managed("managed", 0, &log);
        engine.AddEffect(owned);
        engine.AddEffectManaged(&managed);
        EXPECT_TRUE(engine.CanRemoveEffectManaged(&managed));
        EXPECT_FALSE(engine.CanRemoveEffectManaged(owned)) << "only the managed list counts";

        engine.RemoveEffect(owned);
        EXPECT_TRUE(log.empty()) << "removing hands the effect back undeleted";
        delete owned;

        {
            testsupport::AssertRecorder recorder;
            // managed is only on the managed list, so removing it as an owned effect raises
            // exactly one assertion, which the recorder catches.
            engine.RemoveEffect(&managed);
            EXPECT_EQ(1u, recorder.Failures().size()) << "an unlisted effect is reported";
        }
        EXPECT_TRUE(engine.CanRemoveEffectManaged(&managed)) << "and the managed list is untouched";

        engine.AddEffect(new LoggingEffect("left", 0, &log));
        log.clear();
        // Destroying deletes the owned effect and empties the managed list without deleting
        // managed.
        engine.DestroyEffects();
        EXPECT_EQ(Log{"delete left"}, log);
        EXPECT_TRUE(engine.GetManagedEffects().empty());
        log.clear();
    }
    // The only delete entry comes from managed's own destruction at the end of the inner block.
    EXPECT_EQ(Log{"delete managed"}, log) << "only its owner deleted the managed effect";
}

}  // namespace
