/*
 * Checks the path registry. Create makes a single instance and Destroy removes it, and
 * construction fills ten folder lists under the title folder plus the app, download and per-player
 * local data paths. FindFile takes a list and a name. A name that exists as given is returned as
 * it is; otherwise the folders are tried from the last added back to the first, and the first
 * existing file or folder is returned, or an empty result when none exists. The fixture supplies a
 * created registry in m_pRegistry, and Put writes real files so each search hits the disk.
 */
#include "engine/core/PathRegistry.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/PathRegistryFixture.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PathRegistryTest : public testsupport::PathRegistryFixture {
protected:
    // Writes name into folder (made when missing); returns the file's path.
    std::string Put(std::string const& folder, std::string const& name)
    {
        // Makes the folder first, since the registry lists folders that the device root does not
        // yet hold.
        testsupport::MakeFolders(folder);
        std::string const path = folder + "/" + name;
        // The file's text is its own folder path, which tells the copies apart.
        EXPECT_TRUE(testsupport::WriteTextFile(path, folder));
        return path;
    }
};

// A second Create must keep the first instance and its extra data path, so the list size stays at
// two.
TEST(PathRegistryLifetime, CreateKeepsTheFirstInstanceAndDestroyClearsIt)
{
    testsupport::TempDeviceRoot device;
    ka::PathRegistry::Create();
    ka::PathRegistry* const first = ka::PathRegistry::sm_pInstance;
    ASSERT_NE(nullptr, first);
    // Marks the first instance so a replacement would show up as a list of one.
    first->m_DataPaths.push_back("/extra");
    ka::PathRegistry::Create();
    EXPECT_EQ(first, ka::PathRegistry::sm_pInstance);
    EXPECT_EQ(2u, ka::PathRegistry::sm_pInstance->m_DataPaths.size());
    ka::PathRegistry::Destroy();
    EXPECT_EQ(nullptr, ka::PathRegistry::sm_pInstance);
    // Destroy with no instance left must not fail.
    ka::PathRegistry::Destroy();
}

TEST_F(PathRegistryTest, FillsTheTenListsFromTheTitleFolder)
{
    std::string const app = m_device.TitlePath();
    EXPECT_EQ(app, m_pRegistry->GetAppPath());
    EXPECT_EQ(m_device.Root() + "/Downloads", m_pRegistry->GetDownloadPath());

    struct Case {
        char const* list;
        ka::PathRegistry::PathList const& paths;
        std::vector<std::string> folders;
    };
    // Audio alone has five folders, the base then four subfolders in that order; every other list
    // has one.
    Case const cases[] = {
        {"Worlds", m_pRegistry->m_WorldPaths, {"/Worlds"}},
        {"Models", m_pRegistry->m_ModelPaths, {"/Models"}},
        {"AnimData", m_pRegistry->m_AnimDataPaths, {"/AnimData"}},
        {"Video", m_pRegistry->m_VideoPaths, {"/Video"}},
        {"Audio", m_pRegistry->m_AudioPaths,
         {"/Audio", "/Audio/Music", "/Audio/SFX", "/Audio/Dialogue", "/Audio/Memory"}},
        {"Textures", m_pRegistry->m_TexturePaths, {"/Textures"}},
        {"Scripts", m_pRegistry->m_ScriptPaths, {"/Scripts"}},
        {"Fonts", m_pRegistry->m_FontPaths, {"/Fonts"}},
        {"Data", m_pRegistry->m_DataPaths, {"/Data"}},
        {"Levels", m_pRegistry->m_LevelPaths, {"/Levels"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.list);
        std::vector<std::string> expected;
        for (std::string const& folder : c.folders) {
            expected.push_back(app + folder);
        }
        EXPECT_EQ(expected, c.paths);
    }
    // The stream and memory audio extensions are fixed as .ogg and .wav.
    EXPECT_EQ(".ogg", m_pRegistry->m_strStreamExtension);
    EXPECT_EQ(".wav", m_pRegistry->m_strMemoryExtension);
}

TEST_F(PathRegistryTest, LocalDataPathIsThePlatformsForTheCurrentPlayerAndPackage)
{
    // The local data path is fixed at construction, so the registry is destroyed and made again
    // after the player and package are set.
    ka::PathRegistry::Destroy();
    PlatformControl::SetCurrentPlayer(2);
    PlatformControl::SetGamePackageID("GamePkg");
    ka::PathRegistry::Create();
    m_pRegistry = ka::PathRegistry::sm_pInstance;
    // The form is root/LocalData/<player>/<package>/, with a trailing slash.
    EXPECT_EQ(m_device.Root() + "/LocalData/2/GamePkg/", m_pRegistry->m_strLocalDataPath);

    // Fixed at construction.
    PlatformControl::SetCurrentPlayer(3);
    EXPECT_EQ(m_device.Root() + "/LocalData/2/GamePkg/", m_pRegistry->m_strLocalDataPath);
}

TEST_F(PathRegistryTest, SearchesFromTheLastAddedFolderBack)
{
    std::string const app = m_device.TitlePath();
    std::vector<std::string> const packages = {m_device.Root() + "/Downloads/A/Files",
                                               m_device.Root() + "/Downloads/B/Files"};
    std::string const player = m_device.Root() + "/LocalData/0/Audio/SFX";
    // Extends the audio list in place with two packages, then a player folder, so the player
    // folder is searched first.
    ka::PathRegistry::PathList& audio = m_pRegistry->m_AudioPaths;
    audio.insert(audio.end(), packages.begin(), packages.end());
    audio.push_back(player);

    // Each step removes the copy that won the step before.
    std::vector<std::string> const order = {player,          packages[1],         packages[0],
                                            app + "/Audio/Memory", app + "/Audio/Dialogue", app + "/Audio/SFX",
                                            app + "/Audio/Music",  app + "/Audio"};
    // Each folder gets its own copy of the same name, listed in expected search order.
    std::vector<std::string> copies;
    for (std::string const& folder : order) {
        copies.push_back(Put(folder, "Boing.wav"));
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        std::string result;
        ASSERT_TRUE(m_pRegistry->FindFile(audio, "Boing.wav", result));
        EXPECT_EQ(copies[i], result);
        // Removing the winning copy makes the next search fall through to the folder before it in
        // the list.
        std::remove(copies[i].c_str());
    }
    std::string result = "left over";
    EXPECT_FALSE(m_pRegistry->FindFile(audio, "Boing.wav", result));
    // A failed search empties the result rather than leaving the old text.
    EXPECT_EQ("", result);
}

TEST_F(PathRegistryTest, AnExistingNameIsTakenAsItIs)
{
    std::string const levels = m_device.TitlePath() + "/Levels";
    std::string const inList = Put(levels, "One.fun");
    std::string const elsewhere = Put(m_device.Root() + "/Elsewhere", "One.fun");
    std::string result;
    // An absolute path that exists is returned unchanged, though its folder is not in the list.
    ASSERT_TRUE(m_pRegistry->FindFile(m_pRegistry->m_LevelPaths, elsewhere, result));
    EXPECT_EQ(elsewhere, result);
    ASSERT_TRUE(m_pRegistry->FindFile(m_pRegistry->m_LevelPaths, "One.fun", result));
    EXPECT_EQ(inList, result);

    // An empty list tries the bare name only.
    ka::PathRegistry::PathList const none;
    EXPECT_TRUE(m_pRegistry->FindFile(none, elsewhere, result));
    EXPECT_FALSE(m_pRegistry->FindFile(none, "One.fun", result));
    // Failure again clears the result.
    EXPECT_EQ("", result);
}

TEST_F(PathRegistryTest, FoldersCountAsFound)
{
    std::string const app = m_device.TitlePath();
    // Only a folder is made; no file named Brushes exists.
    testsupport::MakeFolders(app + "/Textures/Brushes");
    std::string result;
    ASSERT_TRUE(m_pRegistry->FindFile(m_pRegistry->m_TexturePaths, "Brushes", result));
    EXPECT_EQ(app + "/Textures/Brushes", result);

    // An empty name finds the last existing folder itself.
    testsupport::MakeFolders(app + "/Audio/SFX");
    ASSERT_TRUE(m_pRegistry->FindFile(m_pRegistry->m_AudioPaths, "", result));
    // SFX is the last audio folder that exists, since Dialogue and Memory were never made, and
    // joining the empty name leaves a trailing slash.
    EXPECT_EQ(app + "/Audio/SFX/", result);
}

TEST_F(PathRegistryTest, NameAndResultMayBeOneString)
{
    Put(m_device.TitlePath() + "/Fonts", "Debug_7.fdata");
    std::string text = "Debug_7.fdata";
    // Passing one string as both name and result checks that the name is still read correctly
    // while the result is written into it.
    ASSERT_TRUE(m_pRegistry->FindFile(m_pRegistry->m_FontPaths, text, text));
    EXPECT_EQ(m_device.TitlePath() + "/Fonts/Debug_7.fdata", text);
}

}  // namespace
