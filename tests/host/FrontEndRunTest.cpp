// Runs the game's library in the host end to end through the front end on
// the generated sample package, headless, on the deterministic clock: a save
// record preset with souvenirs, scare cards and badges, the packages of mods
// 2 and 3 downloaded, and a scripted player who switches mod 3 on, goes back
// to the main menu (its mod music), looks into the badge album, walks from
// the story to the campus and the frat room, unpacks a souvenir and opens the
// scare-card album. Screenshots are kept along the way.
#include "platform/control/PlatformControl.h"
#include "tests/host/HostProcess.h"
#include "tests/host/PackageRun.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/FileTree.h"
#include "tests/support/PackageFolder.h"
#include "tests/support/SaveRecordWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::uint32_t kFrames = 1040;
const std::uint32_t kShotEvery = 20;

// Save-record offsets the run reads or leaves behind.
const std::size_t kScareCardFound = 1074;  // + card number - 1
const std::size_t kSouvenirFound = 1087;
const std::size_t kSouvenirPlaced = 1099;
const std::size_t kBadgeMenuIntro = 1478;
const std::size_t kAchievement9 = 1492 + 9;
const std::size_t kModSwitch3 = 1504 + 2;
const std::size_t kFratRoomNews = 1762;

// The layout of tools/package/title-package.txt on the 480 x 272 screen.
char const kScript[] =
    "# main menu: the mods menu, mod 3's check, back\n"
    "300 touch 100 240 170\n301 touch 0 240 170\n"
    "370 touch 100 370 102\n371 touch 0 370 102\n"
    "390 buttons 0x20\n391 buttons 0\n"
    "# the badge album: the first slot, back\n"
    "460 touch 100 360 170\n461 touch 0 360 170\n"
    "520 touch 100 60 130\n521 touch 0 60 130\n"
    "540 buttons 0x20\n541 buttons 0\n"
    "# the story (its cut-scene skipped), the campus, the frat room\n"
    "620 touch 100 120 170\n621 touch 0 120 170\n"
    "690 touch 100 240 136\n691 touch 0 240 136\n"
    "780 touch 100 160 200\n781 touch 0 160 200\n"
    "# the gift box, then the album\n"
    "880 touch 100 400 200\n881 touch 0 400 200\n"
    "1000 touch 100 410 60\n1001 touch 0 410 60\n";

class FrontEndRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        WritePackage();
        for (std::string const key : {"000002", "000003"}) {
            ASSERT_TRUE(testsupport::WritePackageFolder(Root() + "/Downloads/Mod" + key,
                                                        "ZDK-PKG-0001-00-" + key + "-EN", "Mod" + key, false));
        }
        WriteSavePreset();
        std::ofstream(Script()) << kScript;
    }

    std::string Root() const { return m_device.Root() + "/device"; }
    std::string Script() const { return m_device.Root() + "/input.txt"; }
    std::string Shots() const { return m_device.Root() + "/shots"; }
    std::string SavePath() const { return Root() + "/LocalData/0/GAME-0001/SaveGame.bin"; }

    void WritePackage()
    {
        std::string error;
        ASSERT_TRUE(hosttest::WriteSamplePackage(Root() + "/Title", error)) << error;
    }

    // Souvenirs 1, 4 and 9 found (1 on the shelf), scare cards 3 and 7 (7 new),
    // badges 0 and 5 earned; the album's introduction still to come.
    void WriteSavePreset()
    {
        testsupport::SaveRecordFields fields;
        fields.firstActivation = 0;
        fields.badge[0] = 1;
        fields.badge[5] = 1;
        std::vector<std::uint8_t> record = testsupport::WriteSaveRecord(fields);
        for (std::size_t offset : {kSouvenirFound + 1, kSouvenirFound + 4, kSouvenirFound + 9, kSouvenirPlaced + 1,
                                   kScareCardFound + 2, kScareCardFound + 6, kFratRoomNews}) {
            record[offset] = 1;
        }
        ASSERT_EQ(1, record[kBadgeMenuIntro]);
        ASSERT_TRUE(testsupport::MakeFolders(Root() + "/LocalData/0/GAME-0001"));
        ASSERT_TRUE(testsupport::WriteFile(SavePath(), record));
    }

    int Run()
    {
        return hosttest::RunHost({"--app", KA_APP_PATH, "--root", Root(), "--screen", "480x272", "--capability",
                                  "2", "--frames", std::to_string(kFrames), "--frame-ms", "50", "--input", Script(),
                                  "--screenshot-every", std::to_string(kShotEvery), Shots()},
                                 m_device.Root() + "/host-stderr.txt", m_errors);
    }

    std::vector<std::uint8_t> Pixel(std::uint32_t frame, int x, int y) const
    {
        std::string error;
        std::vector<std::uint8_t> const pixel = hosttest::ShotPixel(Shots(), frame, x, y, error);
        EXPECT_FALSE(pixel.empty()) << error;
        return pixel;
    }

    testsupport::TempDeviceRoot m_device;
    std::string m_errors;
};

TEST_F(FrontEndRun, ModsBadgesCampusFratRoomUnpackingAndAlbum)
{
    ASSERT_EQ(0, Run()) << m_errors;

    // In this order, with other sounds between them.
    std::vector<std::string> const expected = {
        "GVNA060",              // mod 3 switched on
        "h_OROM_BackSfx_6",     // B in the mods menu
        "MUS_Gorvath_ModMenu",  // the main menu's music for mod 3
        "GVNA010",              // the badge album's introduction
        "GVNA031",              // badge 0, earned
        "GVNA126", "GVNA127",   // the frat room's introduction
        "MUS_FratHouse",
        "GVNA074", "GVNA355",   // the gift box holds souvenirs
        "GVNA129",              // a new scare card
        "SFX_PresentOpen",      // the unpacking
        "GVNA356",              // more in the gift box
        "GVNA374",              // card 3 in the album
    };
    std::size_t const next = hosttest::CountInOrder(hosttest::PlayedSounds(m_errors), expected);
    EXPECT_EQ(expected.size(), next) << "missing from " << next << ": " << expected[std::min(next, expected.size() - 1)];

    // What the record keeps: the switch, the achievement, the unpacked souvenir
    // (the highest packed one), the news and the introduction spent.
    std::vector<std::uint8_t> const record = testsupport::ReadFile(SavePath());
    ASSERT_EQ(1768u, record.size());
    EXPECT_EQ(1, record[kModSwitch3]);
    EXPECT_EQ(1, record[kAchievement9]);
    EXPECT_EQ(1, record[kSouvenirPlaced + 9]);
    EXPECT_EQ(0, record[kSouvenirPlaced + 4]);
    EXPECT_EQ(0, record[kFratRoomNews]);
    EXPECT_EQ(0, record[kBadgeMenuIntro]);

    // The screenshots: the mods menu, the badge album, the frat room, the album's card.
    struct Shot {
        std::uint32_t frame;
        int x;
        int y;
        std::vector<std::uint8_t> colour;
    };
    for (Shot const& shot : {Shot{380, 470, 130, {0x28, 0x46, 0x46}}, Shot{520, 470, 130, {0x3C, 0x3C, 0x6E}},
                             Shot{900, 470, 130, {0x5A, 0x3C, 0x28}}, Shot{kFrames, 240, 160, {0x5A, 0x28, 0x5A}}}) {
        SCOPED_TRACE(shot.frame);
        std::vector<std::uint8_t> const colour = Pixel(shot.frame, shot.x, shot.y);
        ASSERT_EQ(3u, colour.size());
        for (std::size_t c = 0; c < 3; ++c) {
            EXPECT_NEAR(shot.colour[c], colour[c], 24) << "channel " << c;
        }
    }
}

}  // namespace
