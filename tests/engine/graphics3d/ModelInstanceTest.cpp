/*
 * Tests ModelInstance timing, cross-fades, event dispatch, material overrides, bounds and
 * key-frame streaming against a model file written to the test device. The fixture advances the
 * host clock to kStart before loading, so every Play begins at host time 1000 and key start and
 * end times can be checked exactly. Every instance gets an EventRecorder, so each event it sends
 * lands in m_Recorder in arrival order. Durations are frames per key over the frame rate in
 * milliseconds. Weights and factors are 16.16 fixed-point values. TearDown drops the instance
 * before its model and restores the static interpolation switch that one test turns off.
 */
#include "engine/graphics3d/ModelInstance.h"

#include "engine/core/EventListener.h"
#include "engine/core/HashString.h"
#include "engine/graphics3d/KeyFrame.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/MaterialOverrideEvent.h"
#include "engine/graphics3d/ModelFile.h"
#include "engine/graphics3d/Sequence.h"
#include "engine/graphics3d/SequenceEvent.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/HostClockTest.h"
#include "tests/support/ModelFileWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using ka::Fixed;
using testsupport::ModelFixture;
using testsupport::ModelSequenceFixture;

Fixed const kOne = Fixed(1);
// 0x8000 over 0x10000 is 0.5 in 16.16.
Fixed const kHalf = Fixed::FromRaw(0x8000);
constexpr std::uint32_t kStart = 1000;  // host time of every Play

// One event's fields copied out at dispatch; sequence events leave the material fields at 0 and
// null, material events leave the sequence fields null.
struct RecordedEvent {
    std::uint32_t type;
    ka::Sequence const* faded;
    ka::Sequence const* main;
    std::uint32_t index;
    ka::Material const* before;
    ka::Material const* after;
};

class EventRecorder : public ka::EventListener<ka::ModelInstance> {
public:
    // Any type other than kEventMaterialChanged is read as a SequenceEvent, so the casts hold only
    // while the instance sends just these two kinds; the tests show types 0 and 1 for sequences
    // and 2 for materials.
    void OnEventOccurred(ka::ModelInstance* /*source*/, ka::EventData const* data) override
    {
        RecordedEvent event{data->m_uType, nullptr, nullptr, 0, nullptr, nullptr};
        if (data->m_uType == ka::ModelInstance::kEventMaterialChanged) {
            auto const* override = static_cast<ka::MaterialOverrideEvent const*>(data);
            event.index = override->m_uIndex;
            event.before = override->m_pBefore;
            event.after = override->m_pAfter;
        } else {
            auto const* sequence = static_cast<ka::SequenceEvent const*>(data);
            event.faded = sequence->m_pFadedSequence;
            event.main = sequence->m_pMainSequence;
        }
        m_Events.push_back(event);
    }
    // Types in arrival order, so a whole series can be compared with one assertion.
    std::vector<std::uint32_t> Types() const
    {
        std::vector<std::uint32_t> types;
        for (RecordedEvent const& event : m_Events) {
            types.push_back(event.type);
        }
        return types;
    }
    std::vector<RecordedEvent> m_Events;
};

// The rate becomes 16.16 by scaling by 65536 and truncating: 20.0 gives 1310720, -20.0 a negative
// rate and 0.0 zero. Keys cycle through key frames 0 to 4 with k % 5, so any key count stays
// within the five key frames of the sample.
ModelSequenceFixture MakeSequence(char const* name, std::uint32_t keys, std::uint32_t framesPerKey, double rate,
                                  bool loop)
{
    ModelSequenceFixture sequence;
    sequence.nameHash = ka::HashString(name);
    sequence.frameRate = static_cast<std::int32_t>(rate * 65536.0);
    sequence.framesPerKey = framesPerKey;
    sequence.loop = loop;
    for (std::uint32_t k = 0; k < keys; ++k) {
        sequence.keys.push_back(k % 5);
    }
    return sequence;
}

// Five key frames whose boxes grow with their index; "Loop" (5 keys, 2
// frames per key, 20 fps, looping) and "Once" (2 keys) from the sample,
// and a few more sequences for timing and damaged values.
ModelFixture TimingModel()
{
    ModelFixture model = testsupport::SampleModel(5);
    for (std::uint32_t k = 0; k < 5; ++k) {
        // Key frame k's box spans plus and minus k + 1 units: key frame 0 spans ±1, key frame 1
        // spans ±2.
        std::int32_t const size = static_cast<std::int32_t>(k + 1) << 16;
        model.keyFrames[k].meshes[0].minimum = {-size, -size, -size};
        model.keyFrames[k].meshes[0].maximum = {size, size, size};
    }
    model.sequences.push_back(MakeSequence("Four", 4, 2, 20.0, true));
    model.sequences.push_back(MakeSequence("Slow", 4, 2, 15.0, true));
    // NoFrames, NoRate, Backwards and Empty give a zero, negative or missing duration and cannot
    // be timed; Blur and Glacial hit the lower and upper duration limits.
    model.sequences.push_back(MakeSequence("NoFrames", 4, 0, 20.0, true));
    model.sequences.push_back(MakeSequence("NoRate", 4, 2, 0.0, true));
    model.sequences.push_back(MakeSequence("Backwards", 4, 2, -20.0, true));
    model.sequences.push_back(MakeSequence("Empty", 0, 2, 20.0, true));
    model.sequences.push_back(MakeSequence("Blur", 4, 2, 3000.0, true));
    model.sequences.push_back(MakeSequence("Single", 1, 2, 20.0, true));
    model.sequences.push_back(MakeSequence("Glacial", 4, 40, 1.0, true));
    return model;
}

class ModelInstanceTest : public testsupport::HostClockTest {
protected:
    void SetUp() override
    {
        HostClockTest::SetUp();
        // The host must see the advanced clock before Load, so that GetFrameTime reads kStart when
        // Play stamps key times.
        PlatformControl::AdvanceClock(kStart);
        ka::GameHost::s_pGameHost->Update();
        ASSERT_EQ(kStart, ka::GameHost::GetFrameTime());
        Load(TimingModel(), 0);
    }
    void TearDown() override
    {
        // The instance is built on m_pModel and gives its key-frame references back to the model's
        // slots when it goes, so it must go first.
        m_pInstance.reset();
        m_pModel.reset();
        // The switch is static and outlives the test that turns it off, so it is restored here
        // before the next test.
        ka::ModelInstance::SetGlobalInterpolationEnabled(true);
        HostClockTest::TearDown();
    }
    void Load(ModelFixture const& fixture, std::uint32_t slots)
    {
        // The old instance goes before the model it points into is replaced.
        m_pInstance.reset();
        std::string const path = m_device.MakePath("Models/timing.mmd");
        // A nonzero slot count writes the streamed layout and asks ModelFile for that many cache
        // slots; 0 writes a plain file.
        ASSERT_TRUE(testsupport::WriteFile(path, testsupport::WriteModelFile(fixture, slots != 0).bytes));
        m_pModel.reset(new ka::ModelFile(path, slots));
        ASSERT_TRUE(m_pModel->HasData());
        m_pInstance.reset(new ka::ModelInstance(m_pModel.get()));
        // Each new instance is given the same recorder, so events of earlier instances stay in
        // m_Events until cleared.
        m_pInstance->AddListener(&m_Recorder);
    }
    // Linear search by name hash; nullptr when no sequence matches. Key dereferences the result
    // without a check, so it only suits sequences that exist.
    ka::Sequence const* Find(char const* name) const
    {
        for (std::uint32_t i = 0; i < m_pModel->GetSequenceCount(); ++i) {
            if (m_pModel->GetSequence(i)->m_uNameHash == ka::HashString(name)) {
                return m_pModel->GetSequence(i);
            }
        }
        return nullptr;
    }
    ka::KeyFrame const* Key(char const* name, std::uint32_t key) const { return Find(name)->m_ppKeys[key]; }

    std::unique_ptr<ka::ModelFile> m_pModel;
    std::unique_ptr<ka::ModelInstance> m_pInstance;
    EventRecorder m_Recorder;
};

TEST_F(ModelInstanceTest, KeysLastTheirFramesAtTheFrameRate)
{
    struct {
        char const* sequence;
        std::uint32_t key;
        double instanceRate;  // 0: the sequence's
        std::uint32_t expected;
    } const cases[] = {
        {"Four", 0, 0, 100},
        {"Four", 3, 0, 100},   // 4 keys of 2 frames: the last key is whole
        {"Slow", 0, 0, 133},   // 2 frames at 15.0 fps
        {"Loop", 3, 0, 100},
        {"Loop", 4, 0, 50},    // 5 mod 2 = 1 frame
        {"Loop", 0, 10.0, 200},
        {"NoRate", 0, 40.0, 50},
        {"Blur", 0, 0, 1},     // 2 frames at 3000 fps round to 0 ms: at least 1
        {"Glacial", 0, 0, 32767},  // 40 s: as long as a 16.16 millisecond count allows
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sequence << " key " << c.key << " rate " << c.instanceRate);
        // Fixed(0) leaves the sequence's own rate in force. A nonzero rate replaces it, so Loop at
        // 10 fps gives 2 frames in 200 ms and NoRate at 40 fps gives 50 ms.
        m_pInstance->SetFrameRate(Fixed(c.instanceRate));
        EXPECT_EQ(c.expected, m_pInstance->CalculateKeyFrameDuration(Find(c.sequence), c.key));
    }
}

TEST_F(ModelInstanceTest, FactorFallsOverEachKey)
{
    m_pInstance->Play(ka::HashString("Four"), 0);
    ka::SequenceInstance const& main = m_pInstance->GetMainSequence();
    EXPECT_FALSE(m_pInstance->IsAnimEnded());
    EXPECT_EQ(0u, main.m_uKey);
    EXPECT_EQ(kStart, main.m_uKeyStart);
    EXPECT_EQ(kStart + 100, main.m_uKeyEnd);
    // At the key's start the pose is all first key frame: factor 1 on key frames 0 and 1.
    EXPECT_EQ(kOne, m_pInstance->GetMainPose().m_Factor);
    EXPECT_EQ(Key("Four", 0), m_pInstance->GetMainPose().m_pFirst);
    EXPECT_EQ(Key("Four", 1), m_pInstance->GetMainPose().m_pSecond);

    // 50 of the key's 100 ms have passed, so the factor has fallen to 0.5.
    m_pInstance->Update(50);
    EXPECT_EQ(kHalf, m_pInstance->GetMainPose().m_Factor);
    EXPECT_EQ(0u, main.m_uKey);

    // Reaching the key end moves to key 1; the factor resets to 1 and the key-frame pair shifts by
    // one.
    m_pInstance->Update(50);
    EXPECT_EQ(1u, main.m_uKey);
    EXPECT_EQ(kOne, m_pInstance->GetMainPose().m_Factor);
    EXPECT_EQ(Key("Four", 1), m_pInstance->GetMainPose().m_pFirst);
    EXPECT_EQ(Key("Four", 2), m_pInstance->GetMainPose().m_pSecond);

    // The last key's second key frame wraps to key 0.
    m_pInstance->Update(100);
    // Keys 2 and 3 take 100 ms each, so key 3 is current after these two updates.
    m_pInstance->Update(100);
    EXPECT_EQ(3u, main.m_uKey);
    EXPECT_EQ(Key("Four", 0), m_pInstance->GetMainPose().m_pSecond);
    // Four loops, so passing the end of key 3 returns to key 0 and the animation does not end.
    m_pInstance->Update(100);
    EXPECT_EQ(0u, main.m_uKey);
    EXPECT_FALSE(m_pInstance->IsAnimEnded());
}

TEST_F(ModelInstanceTest, LongUpdateAdvancesOneKeyOnly)
{
    m_pInstance->Play(ka::HashString("Loop"), 0);
    // 250 ms would cross key 1's end at 200, but the key advances once only and the time stops 1
    // ms short of the new key end.
    m_pInstance->Update(250);
    ka::SequenceInstance const& main = m_pInstance->GetMainSequence();
    EXPECT_EQ(1u, main.m_uKey);
    EXPECT_EQ(kStart + 200, main.m_uKeyEnd);
    EXPECT_EQ(kStart + 199, main.m_uTime);
}

TEST_F(ModelInstanceTest, SequenceThatDoesNotLoopStopsOnItsLastKey)
{
    // Once has two keys; after 100 ms the last key is current and the animation has not yet ended.
    m_pInstance->Play(ka::HashString("Once"), 0);
    m_pInstance->Update(100);
    EXPECT_EQ(1u, m_pInstance->GetMainSequence().m_uKey);
    EXPECT_FALSE(m_pInstance->IsAnimEnded());
    std::uint32_t const time = m_pInstance->GetMainSequence().m_uTime;
    // Passing the last key of a sequence that does not loop ends it and freezes m_uTime; later
    // updates leave it as it is until Resume clears the ended state.
    m_pInstance->Update(10);
    EXPECT_TRUE(m_pInstance->IsAnimEnded());
    EXPECT_EQ(time, m_pInstance->GetMainSequence().m_uTime);
    m_pInstance->Update(10);
    EXPECT_EQ(time, m_pInstance->GetMainSequence().m_uTime);
    m_pInstance->Resume();
    EXPECT_FALSE(m_pInstance->IsAnimEnded());
}

TEST_F(ModelInstanceTest, CrossFadeSendsStartThenAloneWhenItEnds)
{
    m_pInstance->Play(ka::HashString("Loop"), 0);
    m_pInstance->Update(30);
    // Drops the events of the first Play, so only those of the cross-fade are checked.
    m_Recorder.m_Events.clear();

    // A fade of 200 ms sends only the start event (type 0), naming Loop as faded and Slow as main;
    // the old pose moves to the blend slot at weight 1.
    m_pInstance->Play(ka::HashString("Slow"), 200);
    ASSERT_EQ(std::vector<std::uint32_t>{0u}, m_Recorder.Types());
    EXPECT_EQ(Find("Loop"), m_Recorder.m_Events[0].faded);
    EXPECT_EQ(Find("Slow"), m_Recorder.m_Events[0].main);
    EXPECT_EQ(kOne, m_pInstance->GetBlendWeight());
    EXPECT_EQ(Key("Loop", 0), m_pInstance->GetBlendPose().m_pFirst);
    EXPECT_EQ(Key("Slow", 0), m_pInstance->GetMainPose().m_pFirst);

    // The weight falls linearly over the fade: 100 of 200 ms leaves 0.5.
    m_pInstance->Update(100);
    EXPECT_EQ(kHalf, m_pInstance->GetBlendWeight());
    EXPECT_EQ(1u, m_Recorder.m_Events.size());

    m_pInstance->Update(99);
    EXPECT_GT(m_pInstance->GetBlendWeight(), Fixed());
    // At 200 ms the weight reaches 0, the alone event (type 1) follows, and the blend sequence and
    // pose are cleared, with the blend factor at -1.
    m_pInstance->Update(1);
    EXPECT_EQ(Fixed(), m_pInstance->GetBlendWeight());
    ASSERT_EQ((std::vector<std::uint32_t>{0u, 1u}), m_Recorder.Types());
    EXPECT_EQ(Find("Loop"), m_Recorder.m_Events[1].faded);
    EXPECT_EQ(Find("Slow"), m_Recorder.m_Events[1].main);
    EXPECT_EQ(nullptr, m_pInstance->GetBlendSequence().m_pSequence);
    EXPECT_EQ(nullptr, m_pInstance->GetBlendPose().m_pFirst);
    EXPECT_EQ(nullptr, m_pInstance->GetBlendPose().m_pSecond);
    EXPECT_EQ(-kOne, m_pInstance->GetBlendPose().m_Factor);
}

// A span of 65536 ms is 0 as a 16.16 number: the weight must not divide by
// it. (The blend clock moves at most one key per update: steps of the shortest key.)
TEST_F(ModelInstanceTest, LongCrossFadeFallsEvenly)
{
    m_pInstance->Play(ka::HashString("Loop"), 0);
    m_pInstance->Play(ka::HashString("Four"), 65536);
    for (int i = 0; i < 320; ++i) {
        // 320 updates of 50 ms make 16000 ms. Over a span of 65536 ms the weight loses one raw
        // unit per ms, so 65536 - 16000 remain.
        m_pInstance->Update(50);
    }
    EXPECT_EQ(65536 - 16000, m_pInstance->GetBlendWeight().GetRaw());
    // 990 more updates bring the total to 65500 ms, leaving 36 raw units.
    for (int i = 0; i < 990; ++i) {
        m_pInstance->Update(50);
    }
    EXPECT_EQ(36, m_pInstance->GetBlendWeight().GetRaw());
    // The next 50 ms pass the span: the weight is 0 and the blend sequence is cleared.
    m_pInstance->Update(50);
    EXPECT_EQ(Fixed(), m_pInstance->GetBlendWeight());
    EXPECT_EQ(nullptr, m_pInstance->GetBlendSequence().m_pSequence);
}

TEST_F(ModelInstanceTest, InstanceOfAnEmptyModelStaysStill)
{
    // A missing file gives a model without data. Play, Update and the queries must still work on
    // an instance of it: the animation counts as ended, there are no materials or visible meshes,
    // and the box stays zero.
    ka::ModelFile empty(m_device.MakePath("Models/none.mmd"), 0);
    ASSERT_FALSE(empty.HasData());
    ka::ModelInstance instance(&empty);
    instance.Play(ka::HashString("Loop"), 100);
    instance.Update(100);
    EXPECT_TRUE(instance.IsAnimEnded());
    EXPECT_EQ(nullptr, instance.GetMaterial(0));
    EXPECT_FALSE(instance.IsMeshVisible(0));
    ka::Volume box;
    instance.GetMeshBoundingVolumeForCurrentPose(0, box);
    EXPECT_EQ(ka::Vector3(), box.m_Max);
}

TEST_F(ModelInstanceTest, PlayWithoutCrossFadeSendsStartThenAlone)
{
    // Without a fade, Play sends start and then alone at once, both with no faded sequence, and
    // leaves no blend pose.
    m_pInstance->Play(ka::HashString("Loop"), 0);
    ASSERT_EQ((std::vector<std::uint32_t>{0u, 1u}), m_Recorder.Types());
    for (RecordedEvent const& event : m_Recorder.m_Events) {
        EXPECT_EQ(nullptr, event.faded);
        EXPECT_EQ(Find("Loop"), event.main);
    }
    EXPECT_EQ(Fixed(), m_pInstance->GetBlendWeight());
    EXPECT_EQ(0xFFFFFFFFu, m_pInstance->GetBlendSequence().m_uKey);
    EXPECT_EQ(nullptr, m_pInstance->GetBlendPose().m_pFirst);
}

// Sequences that cannot be timed would divide by zero; they do not play.
TEST_F(ModelInstanceTest, SequenceThatCannotBeTimedDoesNotPlay)
{
    struct {
        char const* sequence;
        double instanceRate;
        bool plays;
    } const cases[] = {
        {"Unknown", 0, false}, {"NoFrames", 0, false}, {"NoRate", 0, false},  {"Backwards", 0, false},
        {"Empty", 0, false},   {"NoRate", 20.0, true}, {"NoFrames", 20.0, false}, {"Single", 0, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sequence << " rate " << c.instanceRate);
        // Each case starts from a playing Loop with events and debug lines cleared, so only the
        // second Play is counted.
        m_pInstance->Play(ka::HashString("Loop"), 0);
        m_Recorder.m_Events.clear();
        PlatformControl::ClearDebugLines();
        // The instance rate is set before Play: 20 fps lets NoRate play but does not let NoFrames
        // play.
        m_pInstance->SetFrameRate(Fixed(c.instanceRate));

        m_pInstance->Play(ka::HashString(c.sequence), 0);
        EXPECT_EQ(!c.plays, m_pInstance->IsAnimEnded());
        // A sequence that plays sends start and alone; a refused one sends nothing and leaves the
        // instance ended.
        EXPECT_EQ(c.plays ? 2u : 0u, m_Recorder.m_Events.size());
        bool const known = std::string(c.sequence) != "Unknown";
        // A refused sequence that exists writes a debug line; an unknown name is refused without
        // one.
        EXPECT_EQ(!c.plays && known, !PlatformControl::GetDebugLines().empty());
        // The instance is updated after a refused Play as well.
        m_pInstance->Update(50);
        m_pInstance->Update(100);
        // Rate 0 again, so the next case's Loop runs at its own rate.
        m_pInstance->SetFrameRate(Fixed());
    }
}

TEST_F(ModelInstanceTest, OverrideSendsItsChangeOnly)
{
    ka::Material* const own = m_pModel->GetMaterial(0);
    ka::Material* const other = m_pModel->GetMaterial(1);
    EXPECT_EQ(own, m_pInstance->GetMaterial(0));

    // Setting the material the slot already shows changes nothing and sends no event.
    m_pInstance->SetMaterialOverride(0, own);
    EXPECT_TRUE(m_Recorder.m_Events.empty());

    m_pInstance->SetMaterialOverride(0, other);
    EXPECT_EQ(other, m_pInstance->GetMaterial(0));
    // A null override restores the model's own material; the event sent for it carries null as the
    // new value.
    m_pInstance->SetMaterialOverride(0, nullptr);
    EXPECT_EQ(own, m_pInstance->GetMaterial(0));

    ASSERT_EQ((std::vector<std::uint32_t>{2u, 2u}), m_Recorder.Types());
    EXPECT_EQ(0u, m_Recorder.m_Events[0].index);
    EXPECT_EQ(own, m_Recorder.m_Events[0].before);
    EXPECT_EQ(other, m_Recorder.m_Events[0].after);
    EXPECT_EQ(other, m_Recorder.m_Events[1].before);
    EXPECT_EQ(nullptr, m_Recorder.m_Events[1].after);

    // Indices past the model's materials are refused.
    m_pInstance->SetMaterialOverride(2, other);
    EXPECT_EQ(nullptr, m_pInstance->GetMaterial(2));
    // The refused index sent no event.
    EXPECT_EQ(2u, m_Recorder.m_Events.size());
}

TEST_F(ModelInstanceTest, BoundingVolumeJoinsTheKeyFramesInUse)
{
    m_pInstance->Play(ka::HashString("Loop"), 0);
    // Key frames 0 and 1: boxes of 1 and 2 units about the origin.
    ka::Volume const& volume = m_pInstance->GetBoundingVolume();
    EXPECT_EQ(Fixed(-2), volume.m_Min.x);
    EXPECT_EQ(Fixed(2), volume.m_Max.z);
    // sqrt(3 x 4) = 3.4641
    EXPECT_EQ(227023, m_pInstance->GetBoundingRadius().GetRaw());

    ka::Volume box;
    // Half way through key 0 the mesh box lies half way between the boxes of key frames 0 and 1:
    // ±1.5.
    m_pInstance->Update(50);
    m_pInstance->GetMeshBoundingVolumeForCurrentPose(0, box);
    EXPECT_EQ(Fixed(1.5), box.m_Max.x);
    EXPECT_EQ(Fixed(-1.5), box.m_Min.y);
    m_pInstance->GetMeshBoundingVolumeForCurrentPose(1, box);
    EXPECT_EQ(Fixed(), box.m_Max.x);
}

TEST_F(ModelInstanceTest, RadiusOfLargeBoxesIsNotWrapped)
{
    ModelFixture fixture = TimingModel();
    // 400 squared is 160000, beyond what the integer part of a 16.16 value holds, yet the radius
    // must come out as the 500 of a 300 by 400 triangle.
    for (auto& keyFrame : fixture.keyFrames) {
        keyFrame.meshes[0].minimum = {0, 0, 0};
        keyFrame.meshes[0].maximum = {300 << 16, 400 << 16, 0};
    }
    Load(fixture, 0);
    m_pInstance->Play(ka::HashString("Loop"), 0);
    EXPECT_EQ(Fixed(500), m_pInstance->GetBoundingRadius());
}

TEST_F(ModelInstanceTest, HiddenMeshesKeepTheEmptyBounds)
{
    // With its only shaped mesh hidden, nothing joins the volume, which keeps its starting bounds:
    // minimum 9999 and maximum -9999.
    m_pInstance->SetMeshVisible(0, false);
    m_pInstance->Play(ka::HashString("Loop"), 0);
    EXPECT_EQ(Fixed(9999), m_pInstance->GetBoundingVolume().m_Min.x);
    EXPECT_EQ(Fixed(9999), m_pInstance->GetBoundingVolume().m_Min.z);
    EXPECT_EQ(Fixed(-9999), m_pInstance->GetBoundingVolume().m_Max.y);
}

TEST_F(ModelInstanceTest, WholeKeyFramesWithoutInterpolation)
{
    m_pInstance->SetNoInterpolation(true);
    m_pInstance->Play(ka::HashString("Loop"), 0);
    // Loop's key 0 is 100 ms, so 40 ms in leaves a factor of 0.6, which snaps to whole key frames.
    m_pInstance->Update(40);  // factor 0.6
    EXPECT_EQ(kOne, m_pInstance->GetMainPose().m_Factor);
    m_pInstance->Update(20);  // 0.4
    EXPECT_EQ(Fixed(), m_pInstance->GetMainPose().m_Factor);

    m_pInstance->SetNoInterpolation(false);
    // With the global switch off, the fade weight snaps as well, but the blend sequence stays
    // until the fade's time runs out.
    ka::ModelInstance::SetGlobalInterpolationEnabled(false);
    m_pInstance->Play(ka::HashString("Once"), 200);
    m_pInstance->Update(120);  // blend weight 0.4
    EXPECT_EQ(Fixed(), m_pInstance->GetBlendWeight());
    EXPECT_NE(nullptr, m_pInstance->GetBlendSequence().m_pSequence);
}

TEST_F(ModelInstanceTest, InvisibleInstanceLoadsNoKeyFrames)
{
    // While invisible, Play picks no key frames; the first Update after SetVisible(true) loads
    // them.
    m_pInstance->SetVisible(false);
    m_pInstance->Play(ka::HashString("Loop"), 0);
    EXPECT_EQ(nullptr, m_pInstance->GetMainPose().m_pFirst);
    m_pInstance->SetVisible(true);
    m_pInstance->Update(10);
    EXPECT_EQ(Key("Loop", 0), m_pInstance->GetMainPose().m_pFirst);
}

// On a streamed model the instance takes a cache slot per key frame in use and
// gives every one back when it goes.
TEST_F(ModelInstanceTest, StreamedKeyFramesAreGivenBack)
{
    Load(TimingModel(), 4);
    ASSERT_EQ(4u, m_pModel->GetCacheSlotCount());
    // Sums the reference counts held in every cache slot of the model.
    auto const references = [this] {
        std::uint32_t total = 0;
        for (std::uint32_t i = 0; i < m_pModel->GetCacheSlotCount(); ++i) {
            total += m_pModel->GetSlots()[i].m_uRefCount;
        }
        return total;
    };
    m_pInstance->Play(ka::HashString("Loop"), 0);
    m_pInstance->Play(ka::HashString("Slow"), 200);
    // During the fade both the faded and the main pose hold a pair of key frames: four references.
    EXPECT_EQ(4u, references());
    m_pInstance->Update(100);
    m_pInstance->Update(100);  // the cross-fade ends
    // With the blend pose gone only the main pair holds references.
    EXPECT_EQ(2u, references());
    // Destroying the instance gives back all the rest.
    m_pInstance.reset();
    EXPECT_EQ(0u, references());
}

}  // namespace
