/*
 * Tests the micro-mod menu against a generated layout: six 32-pixel mod tiles in a row at y 50, a
 * back button, and an 8 x 8 check and cross on each switch tile. The fixture writes the layout,
 * tiles and sounds. Before each menu is made, it fakes downloaded packages and rebuilds the
 * download manager. It then reads the menu back three ways: its tile animations (Looks), its
 * sequencer script (Steps) and the save record. Taps are aimed with the same ModX and point
 * constants the layout was written with, so moving a tile in SetUp moves every tap with it.
 */
#include "game/menus/MicroModMenu.h"

#include "tests/game/menus/FrontEndFixture.h"

#include "game/shell/GameSaveGameData.h"

#include "engine/core/DownloadManager.h"
#include "engine/graphics2d/TileAnimation.h"
#include "framework/app/Button.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/PackageFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace menutest {
namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
typedef std::vector<std::string> Lines;
typedef game::GameSaveGameData Rec;

// Slots in the record's run of switch flags, where kModSwitchedOn + i belongs to the tile at index
// i; kSwitch2 is the second tile's switch, as SetRecord(kModSwitchedOn + c.index) below relies on.
const std::size_t kSwitch2 = Rec::kModSwitchedOn + 1;
const std::size_t kSwitch3 = Rec::kModSwitchedOn + 2;
const std::size_t kAchievement9 = Rec::kAchievement + 9;

const NamedPoint kBack{"BackButton", 10, 200};
const std::int16_t kModY = 50;
// Left edge of tile index, 50 pixels apart from x 10: index 4 gives 210, so the six 32-pixel tiles
// span x 10 to 292.
std::int16_t ModX(int index)
{
    return static_cast<std::int16_t>(10 + 50 * index);
}
// Points of a tile, from its origin; the switch parts are 8 x 8.
const NamedPoint kCheck{"Check", 2, 22};
const NamedPoint kCross{"Cross", 20, 22};

// Sequence indexes as the fixture writes them.
enum { kDownloaded = 0, kLocked = 1 };
enum { kLitY = 0, kUnlitY = 1, kLitX = 2, kUnlitX = 3 };

class MicroModMenuTest : public FrontEndFixture {
protected:
    void SetUp() override
    {
        FrontEndFixture::SetUp();
        std::vector<NamedPoint> points = {{"Origin", 0, 0}, kBack};
        // All six names are pushed before any c_str() is taken, since a push_back that reallocates
        // could move the strings and leave earlier pointers dangling; the member keeps them alive
        // past SetUp.
        for (int i = 0; i < 6; ++i) {
            m_ModPoints.push_back("Mod" + std::to_string(i + 1));
        }
        for (int i = 0; i < 6; ++i) {
            points.push_back({m_ModPoints[static_cast<std::size_t>(i)].c_str(), ModX(i), kModY});
        }
        WriteLayout("M4_Background", {"Idle", "Idle_Tov"}, points);
        WriteButton("BackButton");
        // Each sequence has six frames, one per tile, which Looks checks against the tile index.
        WriteTiles("M4_Mod", {{"Downloaded", 6}, {"Locked", 6}}, 32, {kCheck, kCross});
        WriteTiles("M4_CheckCross", {{"LitY", 1}, {"UnlitY", 1}, {"LitX", 1}, {"UnlitX", 1}}, 8);
        WriteSounds({"h_OROM_BackSfx_6", "h_OROM_HomeSfx_6", "h_OROM_DefaultClickSfx_6", "GVNA052", "GVNA053",
                     "GVNA054", "GVNA055", "GVNA056", "GVNA057", "GVNA058", "GVNA058A", "GVNA059", "GVNA060", "GVNA061", "GVNA062", "GVNA062A"});
    }
    void TearDown() override
    {
        // The menu is destroyed first, while the download manager and fixture state it was built
        // with still exist.
        m_pMenu.reset();
        ka::DownloadManager::Destroy();
        FrontEndFixture::TearDown();
    }

    // Packages of these keys downloaded for the player, found at start-up.
    void Download(std::vector<std::string> const& keys)
    {
        std::vector<std::string> folders;
        for (std::string const& key : keys) {
            std::string const folder = "Mod" + key;
            ASSERT_TRUE(testsupport::WritePackageFolder(m_device.Root() + "/Downloads/" + folder,
                                                        "ZDK-PKG-0001-00-" + key + "-EN", "Mod", false));
            folders.push_back(folder);
        }
        // The list replaces the previous one: the mods 1 and 6 case expects tile 2 locked although
        // the earlier case's Mod000002 folder is still on disk.
        PlatformControl::SetDownloadedPackages(folders);
        ka::DownloadManager::Destroy();
        ka::DownloadManager::Create();
    }
    game::MicroModMenu& Make()
    {
        // Attach hooks the menu into the fixture so Tap, Step and Steps drive it; tests set
        // downloads, settings and record before calling this.
        m_pMenu.reset(new game::MicroModMenu(nullptr));
        Attach(*m_pMenu);
        return *m_pMenu;
    }
    Lines Steps() { return Script(m_pMenu->GetSequencer()); }
    // Aims at (ModX + 14, 54), in the tile's upper part and clear of the check (x +2..+10, y
    // +22..+30) and cross (x +20..+28), so it hits the tile, not a switch.
    bool TapTile(int index) { return Tap(static_cast<std::int16_t>(ModX(index) + 14), kModY + 4); }
    bool TapCheck(int index)
    {
        // Three pixels into the 8 x 8 check: for index 2, (115, 75).
        return Tap(static_cast<std::int16_t>(ModX(index) + kCheck.x + 3), static_cast<std::int16_t>(kModY + kCheck.y + 3));
    }
    bool TapCross(int index)
    {
        // Same offset into the cross: for index 1, (83, 75).
        return Tap(static_cast<std::int16_t>(ModX(index) + kCross.x + 3), static_cast<std::int16_t>(kModY + kCross.y + 3));
    }
    // Each tile: "D" or "L", and for a switch "+" (on) or "-" (off).
    std::string Looks() const
    {
        // Tiles without a switch add one letter, switch tiles two, so "LD+LLLL" is six tiles with
        // tile 2 downloaded and its switch on.
        std::string looks;
        for (std::uint32_t i = 0; i < 6; ++i) {
            game::MicroMod const* mod = m_pMenu->GetMod(i);
            EXPECT_EQ(i, mod->m_pModAnim->GetCurrentFrame());
            looks += mod->m_pModAnim->GetCurrentSequenceIndex() == kDownloaded ? "D" : "L";
            if (mod->m_pCheckAnim != nullptr) {
                bool const on = mod->m_pCheckAnim->GetCurrentSequenceIndex() == kLitY;
                // The cross must show the opposite of the check (on: check LitY, cross UnlitX;
                // off: cross LitX), else a failure is recorded.
                EXPECT_EQ(on ? kUnlitX : kLitX, mod->m_pCrossAnim->GetCurrentSequenceIndex());
                looks += on ? "+" : "-";
            }
        }
        return looks;
    }

    std::vector<std::string> m_ModPoints;
    std::unique_ptr<game::MicroModMenu> m_pMenu;
};

TEST_F(MicroModMenuTest, TilesSwitchesAndEntryLineFollowPackagesSettingAndRecord)
{
    struct Case {
        char const* what;
        std::vector<std::string> keys;
        bool unlockAll;
        std::uint8_t switch2;
        std::string looks;
        Lines entry;
    };
    // The entry voice plays only with nothing downloaded and the setting off; the setting unlocks
    // every tile and shows switches on tiles 2 and 3, both off, since switch2 is 0 here and tile
    // 3's slot is never set.
    std::vector<Case> const cases = {
        {"nothing", {}, false, 1, "LLLLLL", {"play GVNA052 c1 id0 wait"}},
        {"the setting", {}, true, 0, "DD-D-DDD", {}},
        {"mod 2 only, saved on", {"000002"}, false, 1, "LD+LLLL", {}},
        {"mods 1 and 6", {"000001", "000006"}, false, 0, "DLLLLD", {}},
    };
    // Cases run in order on one fixture; each Make replaces the menu, and downloads, setting and
    // record are set again per case.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Download(c.keys);
        SetSetting("Unlock All Unlockables", c.unlockAll);
        SetRecord(kSwitch2, c.switch2);
        game::MicroModMenu& menu = Make();
        EXPECT_EQ(c.looks, Looks());
        EXPECT_EQ(c.entry, Steps());
        // Tile 5 (index 4) sits at its layout point (210, 50) at depth 10.
        EXPECT_EQ(ka::Vector3(Fixed(ModX(4)), Fixed(kModY), Fixed(10)), menu.GetMod(4)->m_pModAnim->GetPosition());
        EXPECT_EQ(1, menu.GetBackButton()->m_iId);
        EXPECT_EQ(ka::Vector3(Fixed(10), Fixed(200), Fixed(0)), menu.GetBackButton()->GetPosition());
        game::MicroMod const* const mod2 = menu.GetMod(1);
        if (mod2->m_pCheckAnim != nullptr) {
            // The switch sits on the tile's points, one nearer.
            EXPECT_EQ(ka::Vector3(Fixed(ModX(1) + kCheck.x), Fixed(kModY + kCheck.y), Fixed(9)),
                      mod2->m_pCheckAnim->GetPosition());
            EXPECT_EQ(ka::Vector3(Fixed(ModX(1) + kCross.x), Fixed(kModY + kCross.y), Fixed(9)),
                      mod2->m_pCrossAnim->GetPosition());
        }
    }
}

TEST_F(MicroModMenuTest, WideScreenHoldsIdleTov)
{
    // Sequence 0 is Idle and 1 Idle_Tov, in the order SetUp wrote them.
    EXPECT_EQ(0u, Make().GetBackground()->GetCurrentSequenceIndex());
    m_pMenu.reset();
    UseWideScreen();
    EXPECT_EQ(1u, Make().GetBackground()->GetCurrentSequenceIndex());
}

TEST_F(MicroModMenuTest, LockedTileSaysItsLineThenHowToGetIt)
{
    game::MicroModMenu& menu = Make();
    struct Case {
        int index;
        char const* line;
    };
    // Tiles 2 and 3 have lines of their own while tiles 1 and 5 share one; every locked tile then
    // adds GVNA056.
    for (Case const& c : {Case{1, "GVNA054"}, Case{2, "GVNA055"}, Case{4, "GVNA053"}, Case{0, "GVNA053"}}) {
        TouchDown(static_cast<std::int16_t>(ModX(c.index) + 14), kModY + 4);
        Lines steps = Steps();
        // The first voice started in this frame.
        EXPECT_EQ(Lines({std::string("play ") + c.line + " c1 id0 wait", "play GVNA056 c1 id0 wait"}), steps);
        // Released before the next touch so each is a fresh press.
        Release();
    }
    (void)menu;
}

TEST_F(MicroModMenuTest, DownloadedSwitchShowsHowItWorksThenItsSavedState)
{
    struct Case {
        char const* locale;
        int index;
        char const* line;
    };
    // en-gb picks the A variant of the line for both switch tiles.
    for (Case const& c : {Case{"en-us", 1, "GVNA058"}, Case{"en-gb", 1, "GVNA058A"}, Case{"en-gb", 2, "GVNA062A"},
                          Case{"en-us", 2, "GVNA062"}}) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.line);
        PlatformControl::SetLocale(c.locale);
        Download({"000002", "000003"});
        // Switch saved on, so the script ends with the check lit and the cross unlit.
        SetRecord(Rec::kModSwitchedOn + c.index, 1);
        game::MicroModMenu& menu = Make();
        menu.SayMod(static_cast<std::uint8_t>(c.index), true);
        Lines expected = {std::string("play ") + c.line + " c1 id0 wait"};
        // The check blinks four times, 250 ms lit then 250 ms unlit, 2 s in all; after the stream
        // the cross blinks the same way.
        for (int i = 0; i < 4; ++i) {
            expected.insert(expected.end(), {"hold LitY id0", "wait 250 id0", "hold UnlitY id0", "wait 250 id0"});
        }
        expected.push_back("stream GVNA059 c1 id0 wait");
        for (int i = 0; i < 4; ++i) {
            expected.insert(expected.end(), {"hold LitX id0", "wait 250 id0", "hold UnlitX id0", "wait 250 id0"});
        }
        expected.insert(expected.end(), {"hold LitY id1", "hold UnlitX id1"});
        EXPECT_EQ(expected, Steps());
    }
    // A downloaded tile that is no switch says its line only.
    SetSetting("Unlock All Unlockables", true);
    game::MicroModMenu& menu = Make();
    menu.SayMod(5, true);
    EXPECT_EQ(Lines({"play GVNA057 c1 id0 wait"}), Steps());
}

TEST_F(MicroModMenuTest, CheckAndCrossSetTheSwitchEveryTime)
{
    // Only tile 3 (index 2) is downloaded; its switch starts off.
    Download({"000003"});
    game::MicroModMenu& menu = Make();
    ASSERT_EQ("LLD-LLL", Looks());
    for (int round = 1; round <= 2; ++round) {
        // A check tap while already on still writes the record and achievement and plays the line
        // again, as the second round shows.
        EXPECT_TRUE(TapCheck(2));
        EXPECT_EQ("LLD+LLL", Looks());
        EXPECT_EQ(1, Record(kSwitch3));
        EXPECT_EQ(1, Record(kAchievement9));
        EXPECT_EQ(static_cast<std::size_t>(round), Plays("GVNA060"));
    }
    // The achievement is logged at every tap.
    std::size_t logged = 0;
    for (std::vector<std::string> const& row : LogRows()) {
        for (std::string const& field : row) {
            // Counts every field equal to "30" across the logged rows; two means one per check
            // tap.
            logged += field == "30" ? 1 : 0;
        }
    }
    EXPECT_EQ(2u, logged);

    EXPECT_TRUE(TapCross(2));
    EXPECT_EQ("LLD-LLL", Looks());
    EXPECT_EQ(0, Record(kSwitch3));
    EXPECT_EQ(1u, Plays("GVNA061"));
    // The cross on tile 3 leaves tile 2's switch slot at 0.
    EXPECT_EQ(0, Record(kSwitch2));
    (void)menu;
}

TEST_F(MicroModMenuTest, SwitchTapCutsTheDemonstrationShort)
{
    Download({"000002", "000003"});
    game::MicroModMenu& menu = Make();
    // Starts tile 2's demonstration; the cross tap then empties the sequencer and turns the switch
    // off, record included.
    TapTile(1);
    ASSERT_FALSE(menu.GetSequencer().IsEmpty());
    EXPECT_TRUE(TapCross(1));
    EXPECT_TRUE(menu.GetSequencer().IsEmpty());
    EXPECT_EQ("LD-D-LLL", Looks());
    EXPECT_EQ(0, Record(kSwitch2));

    // Another tile during a demonstration: the first switch is put back first.
    SetRecord(kSwitch2, 1);
    menu.SayMod(1, true);
    // Twelve steps run part of the way into the demonstration before another tile is touched.
    for (int i = 0; i < 12; ++i) {
        Step();
    }
    TouchDown(static_cast<std::int16_t>(ModX(2) + 14), kModY + 4);
    // The check's hold ran in the touch's frame; the cross's and the new voice follow.
    EXPECT_EQ(kLitY, menu.GetMod(1)->m_pCheckAnim->GetCurrentSequenceIndex());
    Lines const steps = Steps();
    // Guards the begin() + 2 below against a shorter script.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(Lines({"hold UnlitX id1", "play GVNA062 c1 id0 wait"}), Lines(steps.begin(), steps.begin() + 2));
    Release();
    // Tile 2 is back to its saved on, and tile 3's switch is untouched.
    EXPECT_EQ("LD+D-LLL", Looks());
}

TEST_F(MicroModMenuTest, KeysTapsBesideAndTheBackButton)
{
    game::MicroModMenu& menu = Make();
    // Emptied so the entry voice does not run during the taps.
    menu.GetSequencer().Empty();
    for (std::uint32_t bit : {kA, kHint}) {
        EXPECT_TRUE(Press(bit));
    }
    // (300, 120) is right of the last tile's x 292 and below the row's y 50 to 82, so it hits
    // nothing; A, hint and this tap each click once, three in all, and no scene is left.
    EXPECT_TRUE(Tap(300, 120));
    EXPECT_EQ(3u, Plays("h_OROM_DefaultClickSfx_6"));
    EXPECT_TRUE(Reasons().empty());

    // Taps 4 pixels into the back button from its layout point.
    CheckLeaving([this]() -> kafw::Menu& { return Make(); }, kBack.x + 4, kBack.y + 4, true);
}

}  // namespace
}  // namespace menutest
