#include "game/stealth/FearMeter.h"

#include "engine/core/HashString.h"
#include "engine/core/RandomExhaustiveBase.h"
#include "engine/graphics2d/TileAnimData.h"
#include "framework/app/PlaySoundSeqItem.h"
#include "game/shell/GameSaveGame.h"
#include "game/shell/GameSoundManager.h"
#include "game/stealth/A1Dialogue.h"
#include "game/stealth/Bed.h"
#include "game/stealth/ParentAlarm.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/SoundFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Names;

class RecordingBed : public game::Bed {
public:
    explicit RecordingBed(ka::ContextPool& pool) : game::Bed(pool, nullptr) {}
    void Highlight() override { ++m_iHighlights; }
    void PlayScare() override { ++m_iScares; }
    int m_iHighlights = 0;
    int m_iScares = 0;
};

// Hears the meter as the scene does: on "Alerted" it pauses the meter.
class AlertListener : public ka::EventListener<game::FearMeter> {
public:
    void OnEventOccurred(game::FearMeter* meter, ka::EventData const* data) override
    {
        m_Events.push_back(data->m_uType);
        meter->m_bPaused = true;
    }
    std::vector<std::uint32_t> m_Events;
};

// The meter over a fixture "A1_FearMeter" ("Fill0" to "Fill9" of one frame,
// "Fill10" of three with the steam whistle on the second, "Highlight"), the
// game's sound categories with every line it says as a file, a save game,
// two parent alarms, a bed and the dialogue table unshuffled.
class FearMeterTest : public soundtest::SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_pGL.reset(new testsupport::GLTestContext(320, 240));
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(false);
        for (char const* line : {"GVNA386", "GVNA387", "GVNA388", "GVNA179", "GVNA179A", "GVSK001", "GVSK002",
                                 "GVSK003", "GVSK004"}) {
            WriteOgg(std::string(line) + ".ogg", 100);
        }
        // Effects played by name stream unless a sound group holds them; the
        // alarm loop is a memory sound of its own.
        for (char const* effect : {"SFX_ScareMeterUp", "SFX_SteamWhistle"}) {
            WriteOgg(std::string(effect) + ".ogg", 100);
        }
        WriteWave("SFX_ParentAlarmLoop.wav", 2000);
        game::GameSoundManager::Create();
        game::GameSaveGame::Create();
        game::A1Dialogue::Create(true, 2, 3);

        std::vector<testsupport::AnimSequence> sequences;
        for (int level = 0; level < 10; ++level) {
            sequences.push_back(animfolder::Sequence(("Fill" + std::to_string(level)).c_str(), 1));
        }
        testsupport::AnimSequence full = animfolder::Sequence("Fill10", 3);
        full.callbacks.push_back({0x0451252Cu, {0u, 1u, 0u}});
        sequences.push_back(full);
        sequences.push_back(animfolder::Sequence("Highlight", 1));
        std::string const folder = m_device.TitlePath() + "/AnimData";
        ASSERT_TRUE(testsupport::MakeFolders(folder));
        ASSERT_TRUE(testsupport::WriteAnimFiles(folder, "A1_FearMeter", animfolder::Description(sequences)));
        m_pData.reset(new ka::TileAnimData("A1_FearMeter", false, false));
        ASSERT_TRUE(m_pData->IsLoaded());

        m_pBed.reset(new RecordingBed(m_Pool));
        for (auto& alarm : m_Alarms) {
            alarm.reset(new game::ParentAlarm(m_Pool, nullptr));
        }
        m_pMeter.reset(new game::FearMeter(m_Pool, m_pData.get(), &m_SceneSequencer,
                                           {m_Alarms[0].get(), m_Alarms[1].get()}, m_pBed.get()));
        m_pMeter->AddListener(&m_Listener);
        m_pMeter->m_bFirstFill = true;
        PlatformControl::ClearAudioLog();
    }
    void TearDown() override
    {
        m_pMeter.reset();
        m_SceneSequencer.Empty();
        for (auto& alarm : m_Alarms) {
            alarm.reset();
        }
        m_pBed.reset();
        m_pData.reset();
        game::A1Dialogue::Destroy();
        game::GameSaveGame::Destroy();
        ka::SoundManager::Destroy();
        ka::RandomExhaustiveBase::SetAllShufflingEnabled(true);
        m_pGL.reset();
        SoundFixture::TearDown();
    }

    // Frames of 50 ms with the player lit or not; the sound player's clock moves along.
    void Frames(int count, bool lit)
    {
        for (int i = 0; i < count; ++i) {
            m_pMeter->m_bLit = lit;
            m_pMeter->Update(50);
            m_pMeter->m_MeterAnim.Update(50);
            Advance(50);
        }
    }
    // Lit 50-ms frames until the level changes, at most limit of them; the frames taken.
    int FramesToNextStep(int limit = 100)
    {
        std::int32_t const before = m_pMeter->m_iLevel;
        int frames = 0;
        while (m_pMeter->m_iLevel == before && frames < limit) {
            Frames(1, true);
            ++frames;
        }
        return frames;
    }
    // The names of the files the audio service was asked to play, in order.
    static Names Played()
    {
        Names names;
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            std::string name = play.file.substr(play.file.find_last_of('/') + 1);
            names.push_back(name.substr(0, name.find('.')));
        }
        return names;
    }
    static int Count(Names const& names, std::string const& name)
    {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // The lines queued in the scene's sequencer, in order.
    Names Queued()
    {
        Names names;
        for (auto it = m_SceneSequencer.Begin(); it != m_SceneSequencer.End(); ++it) {
            names.push_back(static_cast<kafw::PlaySoundSeqItem*>(*it)->m_name);
        }
        return names;
    }
    std::uint32_t Shown() const { return m_pMeter->m_MeterAnim.m_uCurrentSequenceHash; }
    std::uint32_t FullCount() const
    {
        return game::GameSaveGame::s_pSaveGame->Record().U32(game::GameSaveGameData::kFearMeterFull);
    }

    std::unique_ptr<testsupport::GLTestContext> m_pGL;
    ka::ContextPool m_Pool;
    kafw::Sequencer m_SceneSequencer;
    std::unique_ptr<ka::TileAnimData> m_pData;
    std::unique_ptr<RecordingBed> m_pBed;
    std::unique_ptr<game::ParentAlarm> m_Alarms[2];
    std::unique_ptr<game::FearMeter> m_pMeter;
    AlertListener m_Listener;
};

TEST_F(FearMeterTest, FearLevelBands)
{
    std::uint32_t const expected[] = {0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
    for (std::int32_t level = 0; level <= 10; ++level) {
        SCOPED_TRACE(level);
        m_pMeter->m_iLevel = level;
        EXPECT_EQ(expected[level], m_pMeter->GetFearLevel());
    }
}

TEST_F(FearMeterTest, LightRaisesOneStepPerLitPeriodAndLeavingRestartsTheCount)
{
    // 0.65 s is 0xA666; a 50-ms frame takes 3276 of it, so the 14th frame steps.
    EXPECT_EQ(14, FramesToNextStep());
    Frames(13, true);
    Frames(1, false);
    Frames(13, true);
    EXPECT_EQ(1, m_pMeter->m_iLevel) << "leaving the light restarts the count";
    Frames(1, true);
    EXPECT_EQ(2, m_pMeter->m_iLevel);
    EXPECT_EQ(ka::HashString("Fill2"), Shown());
}

TEST_F(FearMeterTest, FirstFullMeterWarnsAndCountsThenOverflowsOnlyAfterInvulnerability)
{
    for (int step = 1; step <= 10; ++step) {
        ASSERT_EQ(14, FramesToNextStep()) << "step " << step;
    }
    EXPECT_EQ(ka::HashString("Fill10"), Shown());
    EXPECT_EQ(1u, FullCount()) << "save record byte 1212";
    EXPECT_EQ(1, m_pBed->m_iHighlights);
    EXPECT_EQ((Names{"GVNA387", "GVNA388"}), Queued()) << "the first fill's lines";
    m_SceneSequencer.Empty();

    // The first overflow holds at full (which counts as reaching it again),
    // warns and grants 3 s.
    Frames(14, true);
    EXPECT_EQ(10, m_pMeter->m_iLevel);
    EXPECT_EQ((Names{"GVNA386"}), Queued());
    EXPECT_EQ(2u, FullCount());
    EXPECT_TRUE(m_pMeter->m_InvulnerableTimer.m_bActive);
    EXPECT_FALSE(m_pMeter->m_bFirstFill);
    Frames(14, true);
    EXPECT_EQ(11, m_pMeter->m_iLevel) << "counts on above full while invulnerable";
    EXPECT_EQ(ka::HashString("Fill10"), Shown());
    EXPECT_FALSE(m_pMeter->m_AlarmTimer.m_bActive);
    EXPECT_TRUE(m_Listener.m_Events.empty());

    // After the 3 s the next step plays "Fill10" out, then the alarm goes off once.
    PlatformControl::ClearAudioLog();
    while (m_pMeter->m_InvulnerableTimer.m_bActive) {
        Frames(1, false);
    }
    FramesToNextStep();
    EXPECT_EQ(10, m_pMeter->m_iLevel);
    EXPECT_TRUE(m_pMeter->m_AlarmTimer.m_bActive);
    Frames(10, true);
    EXPECT_EQ((std::vector<std::uint32_t>{game::FearMeter::kEventAlerted}), m_Listener.m_Events);
    EXPECT_EQ(0x929A5746u, ka::HashString("Alerted"));
    EXPECT_EQ(1, m_pBed->m_iScares);
    for (auto& alarm : m_Alarms) {
        EXPECT_TRUE(alarm->m_LightTimer.m_bActive) << "alarms flash";
    }
    Names const played = Played();
    EXPECT_EQ(1, Count(played, "SFX_SteamWhistle"));
    EXPECT_EQ(1, Count(played, "GVSK004"));
    EXPECT_TRUE(m_pMeter->m_AlarmLoop.IsPlaying());
    EXPECT_EQ(2u, FullCount()) << "an overflow past the warning is no new fill";

    m_pMeter->OnAlarmTimer(0);
    for (auto& alarm : m_Alarms) {
        EXPECT_FALSE(alarm->m_LightTimer.m_bActive) << "the alarm ends";
    }
    EXPECT_FALSE(m_pMeter->m_AlarmLoop.IsPlaying());
}

TEST_F(FearMeterTest, WhimpersFromLevelSixAtMostEveryThreeSeconds)
{
    m_pMeter->AdjustFluidLevel(4);
    Advance(200);
    m_pMeter->AdjustFluidLevel(1);
    EXPECT_EQ(0, Count(Played(), "GVSK001")) << "none below 6";
    Advance(200);
    m_pMeter->AdjustFluidLevel(1);
    Advance(200);
    m_pMeter->AdjustFluidLevel(1);
    Names played = Played();
    EXPECT_EQ(1, Count(played, "GVSK001"));
    EXPECT_EQ(0, Count(played, "GVSK002")) << "within 3 s";
    // 3 s is 60 frames of 3276 and a little: the 61st frame ends it.
    Frames(60, false);
    m_pMeter->AdjustFluidLevel(1);
    EXPECT_EQ(0, Count(Played(), "GVSK002"));
    Frames(1, false);
    m_pMeter->AdjustFluidLevel(1);
    EXPECT_EQ(1, Count(Played(), "GVSK002"));
}

TEST_F(FearMeterTest, NoChangeOnlyShowsTheLevelAndBelowZeroStaysZero)
{
    m_pMeter->AdjustFluidLevel(3);
    Frames(20, false);
    PlatformControl::ClearAudioLog();
    m_pMeter->AdjustFluidLevel(0);
    EXPECT_TRUE(m_pMeter->m_Sequencer.IsEmpty()) << "no highlight";
    EXPECT_EQ(0, Count(Played(), "SFX_ScareMeterUp"));
    EXPECT_EQ(ka::HashString("Fill3"), Shown());
    m_pMeter->AdjustFluidLevel(-5);
    EXPECT_EQ(0, m_pMeter->m_iLevel);
    EXPECT_EQ(ka::HashString("Fill0"), Shown());
}

TEST_F(FearMeterTest, RemindersAlternateFromGVNA179A)
{
    Frames(400, false);  // 400 x 3276 falls short of 20 s
    EXPECT_EQ(0, Count(Played(), "GVNA179A"));
    Frames(402, false);
    Names reminders;
    for (std::string const& name : Played()) {
        if (name == "GVNA179" || name == "GVNA179A") {
            reminders.push_back(name);
        }
    }
    EXPECT_EQ((Names{"GVNA179A", "GVNA179"}), reminders);
}

}  // namespace
