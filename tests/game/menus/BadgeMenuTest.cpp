/*
 * Tests the badge menu against a package that SetUp writes: a background layout with named points
 * for the back button, page turn, tally and five badge slots, plus the badge tile sets and the
 * sounds. Make destroys any earlier menu, builds a new one with null arguments, attaches it and
 * opens it. Steps renders the menu's sequencer queue as text lines. Slots renders each slot
 * animation as its sequence letter, its frame and whether it is hidden. The tests vary the badge
 * manager's awarded flags and count, the intro record byte, the "Award All Badges" setting and the
 * screen width.
 */
#include "game/menus/BadgeMenu.h"

#include "tests/game/menus/FrontEndFixture.h"

#include "game/shell/GameSaveGameData.h"

#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace menutest {
namespace {

// 16 fractional bits, used to build expected positions.
typedef ka::FixedPoint<long, 16u> Fixed;
typedef std::vector<std::string> Lines;

const NamedPoint kBack{"BackButton", 10, 200};
const NamedPoint kTurn{"PageTurn", 280, 100};
const NamedPoint kTally{"Tally", 250, 200};
const std::int16_t kSlotY = 80;
// Slots sit 40 apart from x 20: slot 0 at 20, slot 4 at 180.
std::int16_t SlotX(int slot)
{
    return static_cast<std::int16_t>(20 + 40 * slot);
}
// The fanfare spot given to the layout; the tap at (250, 20) aims at it.
const testsupport::AnimRect kFanfareSpot{200, 10, 300, 40};

// Sequence indexes as the fixture writes them.
enum { kAchieved = 0, kUnachieved = 1 };
// These values follow the order of the sequence names passed to WriteLayout.
enum { kIdle = 0, kIdleTov = 1, kWithStar = 2, kWithStarTov = 3 };

class BadgeMenuTest : public FrontEndFixture {
protected:
    void SetUp() override
    {
        FrontEndFixture::SetUp();
        std::vector<NamedPoint> points = {{"Origin", 0, 0}, kBack, kTurn, kTally};
        // All five names are stored before any c_str() is taken. Growing the vector later could
        // move the strings and leave the layout points with dangling pointers.
        for (int s = 0; s < 5; ++s) {
            m_SlotPoints.push_back("Badge" + std::to_string(s + 1));
        }
        for (int s = 0; s < 5; ++s) {
            points.push_back({m_SlotPoints[static_cast<std::size_t>(s)].c_str(), SlotX(s), kSlotY});
        }
        WriteLayout("M3_Background", {"Idle", "Idle_Tov", "WithStar", "WithStar_Tov"}, points, &kFanfareSpot);
        WriteButton("BackButton");
        WriteButton("M3_PageTurn");
        // Each badge sequence has 20 frames, one per badge, so a slot's frame is its badge index.
        // The tally has 21 frames, for counts 0 to 20.
        WriteTiles("M3_Badge", {{"Achieved", 20}, {"Unachieved", 20}}, 16);
        WriteTiles("M3_BadgeTally", {{"Tally", 21}}, 16);
        WriteSounds({"h_OROM_BackSfx_6", "h_OROM_HomeSfx_6", "h_OROM_DefaultClickSfx_6", "h_OROM_DeadClickSfx_6",
                     "h_OROM_MenuSelectSfx_6", "h_OROM_BadgeSfx_6", "GVNA010", "GVNA013", "GVNA038", "GVNA051"});
    }
    void TearDown() override
    {
        // The menu is destroyed before the fixture tears down what it attached to.
        m_pMenu.reset();
        FrontEndFixture::TearDown();
    }

    game::BadgeMenu& Make()
    {
        // Replacing the pointer destroys the previous menu, so the queue seen on a second Make
        // starts fresh.
        m_pMenu.reset(new game::BadgeMenu(nullptr, nullptr));
        Attach(*m_pMenu);
        m_pMenu->Open();
        return *m_pMenu;
    }
    Lines Steps() { return Script(m_pMenu->GetSequencer()); }
    // The 4-point offset moves the touch off the corner and inside the slot or button.
    bool TapSlot(int slot) { return Tap(static_cast<std::int16_t>(SlotX(slot) + 4), kSlotY + 4); }
    bool TapAt(NamedPoint p) { return Tap(static_cast<std::int16_t>(p.x + 4), static_cast<std::int16_t>(p.y + 4)); }
    // Each slot's (sequence, frame, visible).
    std::vector<std::string> Slots() const
    {
        std::vector<std::string> slots;
        for (std::uint8_t s = 0; s < 5; ++s) {
            ka::TileAnimation const* slot = m_pMenu->GetSlot(s);
            // For example, "A7" is the achieved sequence at frame 7, and "U12 hidden" is an
            // unachieved slot that is not visible.
            slots.push_back(std::string(slot->GetCurrentSequenceIndex() == kAchieved ? "A" : "U") +
                            std::to_string(slot->GetCurrentFrame()) + (slot->IsVisible() ? "" : " hidden"));
        }
        return slots;
    }

    std::vector<std::string> m_SlotPoints;
    std::unique_ptr<game::BadgeMenu> m_pMenu;
};

TEST_F(BadgeMenuTest, FirstVisitOfARecordIntroducesTheAlbumOnce)
{
    // The intro byte starts at 1. The first opening queues GVNA010 and clears the byte, so the
    // later Make queues nothing.
    ASSERT_EQ(1, Record(game::GameSaveGameData::kBadgeMenuIntro));
    game::BadgeMenu& menu = Make();
    EXPECT_EQ(Lines({"stream GVNA010 c1 id0 wait"}), Steps());
    EXPECT_EQ(0, Record(game::GameSaveGameData::kBadgeMenuIntro));
    EXPECT_EQ(kIdle, menu.GetBackground()->GetCurrentSequenceIndex());

    // Layout and ids.
    EXPECT_EQ(1, menu.GetBackButton()->m_iId);
    EXPECT_EQ(2, menu.GetPageTurnButton()->m_iId);
    EXPECT_EQ(ka::Vector3(Fixed(10), Fixed(200), Fixed(10)), menu.GetBackButton()->GetPosition());
    EXPECT_EQ(ka::Vector3(Fixed(280), Fixed(100), Fixed(10)), menu.GetPageTurnButton()->GetPosition());
    EXPECT_EQ(ka::Vector3(Fixed(SlotX(2)), Fixed(kSlotY), Fixed(20)), menu.GetSlot(2)->GetPosition());
    EXPECT_EQ(ka::Vector3(Fixed(250), Fixed(200), Fixed(20)), menu.GetTally()->GetPosition());
    // Twenty badges: the last is "Badger", with GVNA050 when earned and GVNA030 when not.
    ASSERT_EQ(20u, menu.GetBadges().size());
    EXPECT_EQ("Badger", menu.GetBadges()[19].m_Name);
    EXPECT_EQ("GVNA050", menu.GetBadges()[19].m_EarnedVO);
    EXPECT_EQ("GVNA030", menu.GetBadges()[19].m_UnearnedVO);

    m_pMenu.reset();
    EXPECT_EQ(Lines(), Script(Make().GetSequencer()));
}

TEST_F(BadgeMenuTest, SlotsTallyAndBackgroundFollowTheEarnedBadges)
{
    struct Case {
        char const* what;
        std::vector<std::uint32_t> earned;
        bool awardAll;
        std::vector<std::string> page1;
        int tally;
        int background;
        Lines greeting;
    };
    // With the star present, opening queues the badge sound and then GVNA051.
    Lines const star = {"stream h_OROM_BadgeSfx_6 c10 id0 wait", "stream GVNA051 c1 id0 wait"};
    std::vector<std::uint32_t> all;
    for (std::uint32_t b = 0; b < 20; ++b) {
        all.push_back(b);
    }
    std::vector<Case> const cases = {
        {"none", {}, false, {"U0", "U1", "U2", "U3", "U4"}, 0, kIdle, {}},
        {"two", {1, 7}, false, {"U0", "A1", "U2", "U3", "U4"}, 2, kIdle, {}},
        {"the last badge alone", {19}, false, {"U0", "U1", "U2", "U3", "U4"}, 1, kWithStar, star},
        {"all", all, false, {"A0", "A1", "A2", "A3", "A4"}, 20, kWithStar, star},
        {"the setting", {}, true, {"A0", "A1", "A2", "A3", "A4"}, 20, kWithStar, star},
    };
    // The intro byte is cleared so that each greeting holds only the star lines.
    SetRecord(game::GameSaveGameData::kBadgeMenuIntro, 0);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint32_t b = 0; b < 20; ++b) {
            m_Badges[b].awarded = false;
        }
        // The count is reset along with the flags so the tally reflects only this case's badges.
        kafw::BadgeManager::sm_pInstance->m_numAwarded = 0;
        for (std::uint32_t b : c.earned) {
            EarnBadge(b);
        }
        SetSetting("Award All Badges", c.awardAll);
        game::BadgeMenu& menu = Make();
        // The last badge alone lights the star and the background while leaving page 1 unachieved,
        // at a tally of 1.
        EXPECT_EQ(c.page1, Slots());
        EXPECT_EQ(c.tally, menu.GetTally()->GetCurrentFrame());
        EXPECT_EQ(c.background, menu.GetBackground()->GetCurrentSequenceIndex());
        EXPECT_EQ(c.greeting, Steps());
    }
}

TEST_F(BadgeMenuTest, LargerScreenHoldsTheTovSequences)
{
    // The wide screen picks the Tov variant of whichever background applies.
    UseWideScreen();
    EXPECT_EQ(kIdleTov, Make().GetBackground()->GetCurrentSequenceIndex());
    EarnBadge(19);
    EXPECT_EQ(kWithStarTov, Make().GetBackground()->GetCurrentSequenceIndex());
}

TEST_F(BadgeMenuTest, TallyNeverPassesTwenty)
{
    kafw::BadgeManager::sm_pInstance->m_numAwarded = 25;
    // A count of 25 still shows frame 20, the last one.
    EXPECT_EQ(20, Make().GetTally()->GetCurrentFrame());
}

// Page 1 shows badges 0 to 4, so each turn moves on five badges. After the fourth turn, page 4
// wraps back to page 1.
TEST_F(BadgeMenuTest, PageTurnCyclesFourPagesAndShowsTriggerUntilReleased)
{
    EarnBadge(7);
    game::BadgeMenu& menu = Make();
    std::vector<std::vector<std::string>> const pages = {
        {"U5", "U6", "A7", "U8", "U9"},
        {"U10", "U11", "U12", "U13", "U14"},
        {"U15", "U16", "U17", "U18", "U19"},
        {"U0", "U1", "U2", "U3", "U4"},
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        TouchDown(kTurn.x + 4, kTurn.y + 4);
        // The button holds Trigger while touched and returns to Active on release, and the page
        // turns on release.
        EXPECT_EQ(std::string("Trigger"), menu.GetPageTurnButton()->GetState());
        Release();
        EXPECT_EQ(std::string("Active"), menu.GetPageTurnButton()->GetState());
        EXPECT_EQ(pages[i], Slots());
        EXPECT_EQ(i + 1, Plays("h_OROM_MenuSelectSfx_6"));
    }
    EXPECT_EQ(1, menu.GetPage());
}

TEST_F(BadgeMenuTest, SlotsSpeakTheEarnedOrUnearnedLine)
{
    EarnBadge(7);
    game::BadgeMenu& menu = Make();
    // Slot 2 on the first page holds badge 2, unearned. After one turn it holds badge 7, earned,
    // which gets the other line.
    TapSlot(2);
    EXPECT_EQ(Lines({"stream GVNA013 c7 id0 wait"}), Steps());
    EXPECT_EQ(1u, Plays("GVNA013"));
    TapAt(kTurn);
    TapSlot(2);
    // The intro and the first line were emptied away.
    EXPECT_EQ(Lines({"stream GVNA038 c7 id0 wait"}), Steps());
    // Only a slot that spoke its earned line is marked as shown earned.
    EXPECT_TRUE(menu.GetBadges()[7].m_bShownEarned);
    EXPECT_FALSE(menu.GetBadges()[2].m_bShownEarned);
}

TEST_F(BadgeMenuTest, TapsBesideTheSlotsAndKeysOnlyClick)
{
    game::BadgeMenu& menu = Make();
    // The queue and the log are emptied so that only the taps' and keys' own sounds count.
    menu.GetSequencer().Empty();
    PlatformControl::ClearAudioLog();

    // Nothing under the touch: nothing at all.
    EXPECT_TRUE(Tap(150, 150));
    EXPECT_TRUE(PlatformControl::GetAudioLog().empty());
    // The tally is an animation but no slot: the click.
    EXPECT_TRUE(TapAt(kTally));
    EXPECT_EQ(1u, Plays("h_OROM_DefaultClickSfx_6"));
    // The fanfare's spot without the resident sound loaded plays nothing.
    EXPECT_TRUE(Tap(250, 20));
    // Still one entry: only the click from the tally.
    EXPECT_EQ(1u, PlatformControl::GetAudioLog().size());

    struct Key {
        std::uint32_t bit;
        char const* sound;
    };
    // Up, A and the shoulder give the default click, and the hint key gives the dead click. None
    // of them reports a reason or turns the page.
    for (Key const& key : {Key{kUp, "h_OROM_DefaultClickSfx_6"}, Key{kA, "h_OROM_DefaultClickSfx_6"},
                           Key{kLeftShoulder, "h_OROM_DefaultClickSfx_6"}, Key{kHint, "h_OROM_DeadClickSfx_6"}}) {
        std::size_t const before = Plays(key.sound);
        EXPECT_TRUE(Press(key.bit));
        EXPECT_EQ(before + 1, Plays(key.sound));
    }
    EXPECT_TRUE(Reasons().empty());
    EXPECT_EQ(1, menu.GetPage());
}

TEST_F(BadgeMenuTest, BHomeAndTheBackButtonLeaveWithReasonFive)
{
    // The keys leave without using the input; the tap uses it.
    CheckLeaving([this]() -> kafw::Menu& { return Make(); }, kBack.x + 4, kBack.y + 4, false);
}

}  // namespace
}  // namespace menutest
