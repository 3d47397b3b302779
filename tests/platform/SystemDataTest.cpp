/*
 * Tests the CSystemData singleton's paths under the device root. There are fixed folders, player
 * and upload folders created on request, and lookups of widgets, fonts and sounds that succeed
 * only for files that exist. Names that would escape their folder give an empty path, create no
 * folder and log a debug line. It also checks that the player, package ID and locale come from
 * PlatformControl.
 */
#include "platform/control/PlatformControl.h"
#include "platform/SystemData.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using SystemData = testsupport::DeviceTest;

bool IsFolder(std::string const& path)
{
    struct stat info;
    // A path that cannot be stat'ed counts as not a folder.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST_F(SystemData, FixedFoldersLieUnderTheRoot)
{
    CSystemData const* system = CSystemData::Instance();
    std::string const root = m_device.Root();
    EXPECT_EQ(root + "/Title", system->GetCurrentTitlePath().raw());
    EXPECT_EQ(root + "/Base", system->GetBasePath().raw());
    EXPECT_EQ(root + "/Cartridge", system->GetCartridgePath().raw());
    EXPECT_EQ(root + "/Downloads", system->GetDownloadsPath().raw());
}

TEST_F(SystemData, LocalAndUploadFoldersAreMadeOnRequest)
{
    CSystemData const* system = CSystemData::Instance();
    std::string const root = m_device.Root();
    struct {
        tPlayerID player;
        char const* package;
        // The result always ends with a slash. An empty package gives the player's own folder, and
        // player -2 maps to Shared. A package that already ends in a slash does not get a second
        // one.
        std::string expected;
    } const cases[] = {
        {2, "GAME-0001", root + "/LocalData/2/GAME-0001/"},
        {2, "", root + "/LocalData/2/"},
        {-2, "Photos/Thumb", root + "/LocalData/Shared/Photos/Thumb/"},
        {0, "GAME-0001/SD-0-3/", root + "/LocalData/0/GAME-0001/SD-0-3/"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, system->GetLocalDataPath(c.player, c.package).raw());
        // Asking for the path must also create the folder.
        EXPECT_TRUE(IsFolder(c.expected));
    }
    EXPECT_EQ(root + "/Upload/MusicPkg/", system->GetUploadDataPath("MusicPkg").raw());
    EXPECT_TRUE(IsFolder(root + "/Upload/MusicPkg"));
}

TEST_F(SystemData, NamesThatLeaveTheirFolderGiveNoPath)
{
    CSystemData const* system = CSystemData::Instance();
    // Each name climbs out of its folder through "..", even one such as "a/../../b" that starts
    // inside, or is an absolute path.
    char const* const names[] = {"../escape", "a/../../b", "/etc", ".."};
    for (char const* name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(system->GetLocalDataPath(0, name).empty());
        EXPECT_TRUE(system->GetUploadDataPath(name).empty());
        EXPECT_TRUE(system->FindAudio(name).empty());
        EXPECT_TRUE(system->FindWidget(name).empty());
    }
    // The refused names must not have created anything next to the root.
    EXPECT_FALSE(IsFolder(m_device.Root() + "/escape"));
    EXPECT_FALSE(PlatformControl::GetDebugLines().empty());
}

TEST_F(SystemData, FindsWidgetsFontsAndSoundsThatExist)
{
    CSystemData const* system = CSystemData::Instance();
    EXPECT_TRUE(system->FindWidget("Pavlet").empty());
    // A widget is found only at Widgets/<name>/lib<name>.so.
    std::string const widget = m_device.MakePath("Widgets/Pavlet/libPavlet.so");
    ASSERT_TRUE(testsupport::WriteTextFile(widget, "not really a library"));
    EXPECT_EQ(widget, system->FindWidget("Pavlet").raw());
    EXPECT_TRUE(system->FindWidget("Fotrel").empty());
    m_device.MakePath("Widgets/Fotrel/libFotrel.so/");  // a folder is no library
    // A folder at the library path is not accepted; the lookup needs a regular file.
    EXPECT_TRUE(system->FindWidget("Fotrel").empty());

    std::string const font = m_device.MakePath("Base/Fonts/VIVared.ari");
    ASSERT_TRUE(testsupport::WriteTextFile(font, "font"));
    // Fonts are looked up under Base/Fonts and sounds under Base/Audio, by file name.
    EXPECT_EQ(font, system->FindFont("VIVared.ari").raw());
    EXPECT_TRUE(system->FindFont("Missing.ari").empty());

    std::string const sound = m_device.MakePath("Base/Audio/Home.ogg");
    ASSERT_TRUE(testsupport::WriteTextFile(sound, "ogg"));
    EXPECT_EQ(sound, system->FindAudio("Home.ogg").raw());
    EXPECT_TRUE(system->FindAudio("Away.ogg").empty());
}

TEST_F(SystemData, ReportsPlayerPackageAndLocale)
{
    PlatformControl::SetCurrentPlayer(2);
    PlatformControl::SetGamePackageID("ZDK-TEST-PACKAGE");
    PlatformControl::SetLocale("en-gb");
    CSystemData const* system = CSystemData::Instance();
    // The player, package ID and locale are read from the values set through PlatformControl.
    EXPECT_EQ(2, system->GetCurrentPlayerID());
    EXPECT_EQ("ZDK-TEST-PACKAGE", system->GetCurrentGamePackageID().raw());
    EXPECT_EQ("en-gb", system->GetLocaleCode().raw());
}

}  // namespace
