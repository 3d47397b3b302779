// The frat room, the badge album and the mods menu as the game runs them: built
// by the game's scene factory in the title on the generated sample package
// (480 x 272, so each holds its "_Tov" layout), left through the scene table.
#include "game/menus/BadgeMenu.h"
#include "game/menus/FratRoom.h"
#include "game/menus/GameSceneRegistry.h"
#include "game/menus/MicroModMenu.h"

#include "tests/game/menus/ScreenFixture.h"
#include "tests/support/PackageFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace menutest {
namespace {

typedef game::GameSaveGameData Rec;
typedef std::vector<std::string> Names;

// Whether the names hold expected in its order, others between.
bool HasInOrder(Names const& names, Names const& expected)
{
    std::size_t next = 0;
    for (std::string const& name : names) {
        if (next < expected.size() && name == expected[next]) {
            ++next;
        }
    }
    return next == expected.size();
}

bool Has(Names const& names, std::string const& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

class CollectionScreensTest : public ScreenTest {
protected:
    void Enter()
    {
        EnterTitle();
        game::RegisterGameScenes();
    }
    // The packages of these keys downloaded, before the title starts.
    void Download(std::vector<std::string> const& keys)
    {
        std::vector<std::string> folders;
        for (std::string const& key : keys) {
            ASSERT_TRUE(testsupport::WritePackageFolder(m_device.Root() + "/Downloads/Mod" + key,
                                                        "ZDK-PKG-0001-00-" + key + "-EN", "Mod" + key, false));
            folders.push_back("Mod" + key);
        }
        PlatformControl::SetDownloadedPackages(folders);
    }
};

TEST_F(CollectionScreensTest, FratRoomOpensUnpacksShowsTheAlbumAndLeavesForTheCampus)
{
    Enter();
    for (std::size_t offset : {Rec::kSouvenirFound + 4, Rec::kSouvenirFound + 9, Rec::kSouvenirFound + 1,
                               Rec::kSouvenirPlaced + 1, Rec::kScareCardFound + 2, Rec::kScareCardFound + 6,
                               Rec::kFratRoomNews}) {
        Record().SetU8(offset, 1);
    }
    MakeCurrent(63);
    game::FratRoom* const room = View<game::FratRoom>();
    ASSERT_NE(nullptr, room);
    EXPECT_TRUE(Has(MusicNames(), "MUS_FratHouse"));
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_TRUE(HasInOrder(PlayedNames(), {"GVNA126", "GVNA127", "GVNA074", "GVNA355", "GVNA129"}));
    EXPECT_EQ(0, Record().U8(Rec::kFratRoomNews));

    ClearPlays();
    Tap(400, 200);  // the gift box
    ASSERT_TRUE(RunUntil([room] { return !room->IsInputLocked(); }));
    EXPECT_EQ(1, Record().U8(Rec::kSouvenirPlaced + 9));
    EXPECT_EQ(0, Record().U8(Rec::kSouvenirPlaced + 4));
    EXPECT_TRUE(HasInOrder(PlayedNames(), {"h_OROM_MenuSelectSfx_6", "GVNA356"}));

    ClearPlays();
    Tap(410, 60);  // the album button
    ASSERT_TRUE(room->IsPopUpOpen());
    Tap(370, 136);  // the right arrow
    ASSERT_TRUE(RunUntilQuiet());
    EXPECT_TRUE(HasInOrder(PlayedNames(), {"GVNA374", "GVNA378"}));

    // B closes the album first, then leaves for the campus.
    Press(kB);
    EXPECT_FALSE(room->IsPopUpOpen());
    EXPECT_TRUE(Reasons().empty());
    Press(kB);
    EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
    Settle();
    EXPECT_EQ(64u, SceneId());
}

TEST_F(CollectionScreensTest, ModsMenuSwitchesModThreeOnAndTheMainMenuFollows)
{
    PlatformControl::SetLocale("en-gb");
    Download({"000002", "000003"});
    Enter();
    MakeCurrent(61);
    ASSERT_NE(nullptr, View<game::MicroModMenu>());
    Tap(240, 80);  // mod 2's tile
    ASSERT_TRUE(RunUntil([] { return Has(PlayedNames(), "GVNA058A"); }));
    Tap(370, 102);  // mod 3's check
    EXPECT_EQ(1, Record().U8(Rec::kModSwitchedOn + 2));
    EXPECT_EQ(1, Record().U8(Rec::kAchievement + 9));
    EXPECT_TRUE(Has(PlayedNames(), "GVNA060"));

    Press(kB);
    EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
    Settle();
    EXPECT_EQ(58u, SceneId());
    EXPECT_TRUE(Has(MusicNames(), "MUS_Gorvath_ModMenu"));
}

TEST_F(CollectionScreensTest, BadgeAlbumIntroducesItselfOnceAndSpeaksForItsSlots)
{
    Enter();
    ASSERT_EQ(1, Record().U8(Rec::kBadgeMenuIntro));
    MakeCurrent(60);
    ASSERT_NE(nullptr, View<game::BadgeMenu>());
    EXPECT_TRUE(Has(MusicNames(), "MUS_Gorvath_MenuMX"));
    ASSERT_TRUE(RunUntil([] { return Has(PlayedNames(), "GVNA010"); }));
    EXPECT_EQ(0, Record().U8(Rec::kBadgeMenuIntro));

    Tap(60, 130);  // badge 0, not earned
    ASSERT_TRUE(RunUntil([] { return Has(PlayedNames(), "GVNA011"); }));
    Tap(440, 240);  // the page turn
    EXPECT_EQ(2, View<game::BadgeMenu>()->GetPage());

    Press(kHome);
    EXPECT_EQ(std::vector<std::uint32_t>({5}), Reasons());
    Settle();
    EXPECT_EQ(58u, SceneId());

    // The next visit has no introduction.
    MakeCurrent(60);
    Frames(20);
    EXPECT_FALSE(Has(PlayedNames(), "GVNA010"));
}

}  // namespace
}  // namespace menutest
