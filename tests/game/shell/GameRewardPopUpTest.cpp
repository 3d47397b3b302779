#include "game/shell/GameRewardPopUp.h"
#include "game/shell/GameSoundManager.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/ScreenManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimFolderTest.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/SoundFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

const int kCardFrames = 4;

// The card's "BadgeText" point on frame f.
testsupport::AnimPoint TextPoint(int f)
{
    return {static_cast<std::int16_t>(100 + 10 * f), static_cast<std::int16_t>(50 + f)};
}

// A frame of the notice: which caption shows (and on which frame), whether the
// card has ended, and whether the pop-up says a notice shows.
struct Shot {
    char const* caption;  // "badge", "level" or "none"
    int captionFrame;
    bool showing;

    bool operator==(Shot const& other) const
    {
        return std::string(caption) == other.caption && captionFrame == other.captionFrame &&
               showing == other.showing;
    }
};

std::ostream& operator<<(std::ostream& out, Shot const& shot)
{
    return out << "{" << shot.caption << " " << shot.captionFrame << (shot.showing ? " showing}" : "}");
}

// The sound fixture with the game's sound manager, screen 0, the three
// animations of the pop-up written to the title and long jingles.
class GameRewardPopUpTest : public soundtest::SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        ka::ScreenManager::Create();
        ASSERT_TRUE(ka::ScreenManager::Get()->IsInitialized());
        game::GameSoundManager::Create();
        WriteOgg("SFX/h_OROM_BadgeSfx_6.ogg", 5000);
        WriteOgg("SFX/h_OROM_Level_Up_6.ogg", 5000);
    }
    void TearDown() override
    {
        m_pPopUp.reset();
        ka::SoundManager::Destroy();
        ka::ScreenManager::Destroy();
        SoundFixture::TearDown();
    }

    void WriteAnimations()
    {
        std::string const folder = m_device.TitlePath() + "/AnimData";
        ASSERT_TRUE(testsupport::MakeFolders(folder));
        testsupport::AnimSequence card = animfolder::Sequence("Badge", kCardFrames);
        testsupport::AnimPointSeries text{ka::HashString("BadgeText"), {}};
        for (int f = 0; f < kCardFrames; ++f) {
            text.points.push_back(TextPoint(f));
        }
        card.points = {{ka::HashString("Origin"), std::vector<testsupport::AnimPoint>(kCardFrames, {0, 0})}, text};
        ASSERT_TRUE(testsupport::WriteAnimFiles(folder, "RewardPopUp", animfolder::Description({card})));
        for (auto const& caption : {std::make_pair("RewardPopUpText", 20), std::make_pair("LevelUpText", 1)}) {
            testsupport::AnimSequence achieved = animfolder::Sequence("Achieved", caption.second);
            achieved.points = {{ka::HashString("Origin"),
                                std::vector<testsupport::AnimPoint>(static_cast<std::size_t>(caption.second), {4, 2})}};
            ASSERT_TRUE(testsupport::WriteAnimFiles(folder, caption.first, animfolder::Description({achieved})));
        }
    }

    game::GameRewardPopUp& Make()
    {
        m_pPopUp.reset(new game::GameRewardPopUp());
        return *m_pPopUp;
    }

    // One 50-ms frame, returning what shows.
    Shot Frame()
    {
        PlatformControl::AdvanceClock(50);
        m_pPopUp->Update(50);
        Player()->Update(50);
        ka::TileAnimation const* badge = m_pPopUp->GetBadgeCaption();
        ka::TileAnimation const* level = m_pPopUp->GetLevelCaption();
        EXPECT_FALSE(badge->IsVisible() && level->IsVisible());
        ka::TileAnimation const* shown = badge->IsVisible() ? badge : level->IsVisible() ? level : nullptr;
        // Captions ride on the card.
        ka::Vector3 const point =
            m_pPopUp->GetCard()->GetPoint(ka::HashString("BadgeText"), -1, ka::AnimInfo::kCurrentSequence);
        EXPECT_EQ(point.x, badge->GetPosition().x);
        EXPECT_EQ(point.y, level->GetPosition().y);
        EXPECT_EQ(Fixed(0), badge->GetDepth());
        return Shot{shown == badge ? "badge" : shown == level ? "level" : "none",
                    shown != nullptr ? shown->GetCurrentFrame() : -1, m_pPopUp->IsNotificationShowing()};
    }

    // Enough frames for two notices and their steps.
    std::vector<Shot> Run()
    {
        std::vector<Shot> shots;
        for (int i = 0; i < 60; ++i) {
            shots.push_back(Frame());
        }
        return shots;
    }

    // The plays of the jingle, with the frame they started on.
    std::vector<PlatformControl::AudioPlay> Jingles(std::string const& name) const
    {
        std::vector<PlatformControl::AudioPlay> plays;
        for (PlatformControl::AudioPlay const& play : PlatformControl::GetAudioLog()) {
            if (play.file.find(name) != std::string::npos) {
                plays.push_back(play);
            }
        }
        return plays;
    }

    std::unique_ptr<game::GameRewardPopUp> m_pPopUp;
};

// Squeezes runs of equal shots into one, so that the card's length in frames
// does not matter.
std::vector<Shot> Runs(std::vector<Shot> const& shots)
{
    std::vector<Shot> runs;
    for (Shot const& shot : shots) {
        if (runs.empty() || !(runs.back() == shot)) {
            runs.push_back(shot);
        }
    }
    return runs;
}

TEST_F(GameRewardPopUpTest, BuildsIdleOnTheScreen)
{
    WriteAnimations();
    game::GameRewardPopUp& popUp = Make();
    EXPECT_EQ(Fixed(static_cast<int>(ka::ScreenManager::Get()->GetVirtualWidth())), popUp.GetSize().x);
    EXPECT_EQ(Fixed(static_cast<int>(ka::ScreenManager::Get()->GetVirtualHeight())), popUp.GetSize().y);
    EXPECT_FALSE(popUp.GetBadgeCaption()->IsVisible());
    EXPECT_FALSE(popUp.GetLevelCaption()->IsVisible());
    EXPECT_FALSE(popUp.IsNotificationShowing());
    EXPECT_EQ(Fixed(1), popUp.GetCard()->GetDepth());
    EXPECT_EQ(ka::HashString("Badge"), popUp.GetCard()->m_uCurrentSequenceHash);
    EXPECT_EQ(Fixed(TextPoint(0).x), popUp.GetBadgeCaption()->GetPosition().x);
}

// Two badges asked for in one frame: two whole notices in turn, each caption
// on its badge's frame, one jingle each when its notice starts.
TEST_F(GameRewardPopUpTest, BadgesAskedTogetherPlayInTurn)
{
    WriteAnimations();
    game::GameRewardPopUp& popUp = Make();
    popUp.ShowBadge(3);
    popUp.ShowBadge(7);
    EXPECT_TRUE(popUp.IsNotificationShowing());
    std::vector<Shot> const shots = Run();
    EXPECT_EQ((std::vector<Shot>{{"badge", 0, true},
                                 {"badge", 3, true},
                                 {"none", -1, true},
                                 {"badge", 3, true},
                                 {"badge", 7, true},
                                 {"badge", 7, false},
                                 {"none", -1, false}}),
              Runs(shots))
        << "showing until the last card asked for has played";
    std::vector<PlatformControl::AudioPlay> const jingles = Jingles("h_OROM_BadgeSfx_6");
    ASSERT_EQ(2u, jingles.size());
    for (PlatformControl::AudioPlay const& jingle : jingles) {
        EXPECT_EQ(50u, jingle.priority);
    }
    EXPECT_EQ(PlatformControl::AudioPlayState::Playing, jingles[1].state) << "not waited for";
}

TEST_F(GameRewardPopUpTest, JingleIsPlayedInCategoryTenAndNotWaitedFor)
{
    WriteAnimations();
    game::GameRewardPopUp& popUp = Make();
    popUp.ShowLevelUp();
    Frame();
    Frame();
    ka::SoundCategoryData const* category = ka::SoundManager::sm_pInstance->GetCategory(10);
    ASSERT_EQ(1u, category->GetSounds().size());
    EXPECT_EQ("h_OROM_Level_Up_6", category->GetSounds().front().m_pSound->GetName());
    EXPECT_EQ(50u, category->GetSounds().front().m_pSound->GetPriority());
    EXPECT_TRUE(popUp.IsNotificationShowing());
    std::vector<Shot> const shots = Run();
    EXPECT_EQ((std::vector<Shot>{{"level", 0, true}, {"level", 0, false}, {"none", -1, false}}), Runs(shots));
    EXPECT_EQ(1u, category->GetSounds().size()) << "still playing after the notice";
}

// A notice asked for after an earlier one has ended shows from the call until
// its own card has played, although the card is still at the earlier end.
TEST_F(GameRewardPopUpTest, ALaterNoticeShowsUntilItsOwnCardEnds)
{
    WriteAnimations();
    game::GameRewardPopUp& popUp = Make();
    popUp.ShowBadge(1);
    Run();
    ASSERT_TRUE(popUp.GetCard()->IsAnimEnded());
    popUp.ShowLevelUp();
    std::vector<Shot> const shots = Run();
    EXPECT_EQ((std::vector<Shot>{{"level", 0, true}, {"level", 0, false}, {"none", -1, false}}), Runs(shots));

    // A level-up behind a badge waits for the badge's steps.
    popUp.ShowBadge(2);
    popUp.ShowLevelUp();
    EXPECT_EQ((std::vector<Shot>{{"badge", 1, true},
                                 {"badge", 2, true},
                                 {"none", -1, true},
                                 {"level", 0, true},
                                 {"level", 0, false},
                                 {"none", -1, false}}),
              Runs(Run()));
}

// Missing animation files: each notice still plays its jingle and ends.
TEST_F(GameRewardPopUpTest, WithoutItsAnimationsNoticesStillEnd)
{
    game::GameRewardPopUp& popUp = Make();
    popUp.ShowBadge(19);
    popUp.ShowLevelUp();
    EXPECT_TRUE(popUp.IsNotificationShowing());
    Run();
    EXPECT_EQ(2u, Jingles("h_OROM_").size());
    EXPECT_FALSE(popUp.IsNotificationShowing());
}

}  // namespace
