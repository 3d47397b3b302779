/*
 * Checks ka::DownloadManager, a singleton that Create builds from the package folders
 * PlatformControl reports under the device's Downloads folder. Each folder's meta.inf id supplies
 * a six-character key, characters 16 to 21, which maps to the folder's path. When a package has a
 * Files subfolder, that subfolder is also appended to all ten PathRegistry lists in ascending key
 * order, so registry lookups can reach the package's files. The fixture supplies the registry and
 * a temporary device root and destroys the manager after each test.
 */
#include "engine/core/DownloadManager.h"

#include "engine/core/PathRegistry.h"

#include "platform/control/PlatformControl.h"
#include "tests/support/PathRegistryFixture.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PackageFolder.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A package identifier whose characters 16..21 are key.
std::string PackageId(std::string const& key)
{
    // The prefix is 16 characters, so the key fills positions 16 to 21 and the whole id is 25
    // characters.
    return "ZDK-PKG-0001-00-" + key + "-EN";
}

class DownloadManagerTest : public testsupport::PathRegistryFixture {
protected:
    void TearDown() override
    {
        // Destroy runs before the base TearDown, so the singleton goes before the registry and
        // device root it was built against.
        ka::DownloadManager::Destroy();
        PathRegistryFixture::TearDown();
    }

    std::string Downloads() const { return m_device.Root() + "/Downloads/"; }

    // All ten lists of the registry.
    std::vector<ka::PathRegistry::PathList const*> Lists() const
    {
        return {&m_pRegistry->m_WorldPaths,   &m_pRegistry->m_ModelPaths,   &m_pRegistry->m_AnimDataPaths,
                &m_pRegistry->m_VideoPaths,   &m_pRegistry->m_AudioPaths,   &m_pRegistry->m_TexturePaths,
                &m_pRegistry->m_ScriptPaths,  &m_pRegistry->m_FontPaths,    &m_pRegistry->m_DataPaths,
                &m_pRegistry->m_LevelPaths};
    }

    // The folders the manager appended to a list (those outside the title).
    std::vector<std::string> Added(ka::PathRegistry::PathList const& list) const
    {
        std::vector<std::string> added;
        for (std::string const& folder : list) {
            // Entries under the title path come from the registry's own setup; anything else was
            // appended by the manager.
            if (folder.compare(0, m_device.TitlePath().size(), m_device.TitlePath()) != 0) {
                added.push_back(folder);
            }
        }
        return added;
    }
};

TEST_F(DownloadManagerTest, NoPackagesNoTable)
{
    ka::DownloadManager* const manager = ka::DownloadManager::Create();
    ASSERT_EQ(manager, ka::DownloadManager::Get());
    EXPECT_EQ(0u, manager->GetNumDownloads());
    EXPECT_FALSE(manager->IsDownloaded("000001"));
    EXPECT_EQ(nullptr, manager->GetPath("000001"));
    for (ka::PathRegistry::PathList const* list : Lists()) {
        EXPECT_TRUE(Added(*list).empty());
    }
    // Calling Create again returns the existing instance instead of making a second one.
    EXPECT_EQ(manager, ka::DownloadManager::Create());
    ka::DownloadManager::Destroy();
    EXPECT_EQ(nullptr, ka::DownloadManager::Get());
}

TEST_F(DownloadManagerTest, KeysPackagesByTheSixIdCharactersAndSkipsBadFolders)
{
    // A path far over 63 characters must still find its files.
    std::string const longName = "Pack_" + std::string(80, 'L');
    struct Package {
        std::string folder;
        std::string id;  // empty: no meta.inf
        bool files;
    };
    // NoMeta has no id and ShortId has a 21-character id, too short for a six-character key, so
    // both are skipped, while Exact at 22 characters is just long enough. SecondOne, reported
    // after FirstOne, takes key 000001. NoFiles counts but has no Files folder, which leaves five
    // downloads.
    std::vector<Package> const packages = {
        {"NoMeta", "", true},
        {"ShortId", std::string("ZDK-PKG-0001-00-00000"), true},  // 21 characters
        {"Four", PackageId("000004"), true},
        {"FirstOne", PackageId("000001"), true},
        {"Exact", std::string("ZDK-PKG-0001-00-000007"), true},  // 22 characters
        {"NoFiles", PackageId("000009"), false},
        {longName, PackageId("000003"), true},
        {"SecondOne", PackageId("000001"), true},  // same key as FirstOne: wins
    };
    std::vector<std::string> folders;
    for (Package const& package : packages) {
        // Writes the folder with its id (no meta.inf when the id is empty), a name, and a Files
        // subfolder only when files is true.
        ASSERT_TRUE(testsupport::WritePackageFolder(Downloads() + package.folder, package.id, "Mod", package.files));
        folders.push_back(package.folder);
    }
    // The manager reads this list at Create, so it must be set first.
    PlatformControl::SetDownloadedPackages(folders);

    ka::DownloadManager* const manager = ka::DownloadManager::Create();
    EXPECT_EQ(5u, manager->GetNumDownloads());
    struct Expect {
        char const* key;
        bool present;
        std::string folder;
    };
    // Lookups need the exact six-character key: a five-character prefix or a shifted six-character
    // window matches nothing, and 000005 was never written.
    Expect const expects[] = {
        {"000001", true, "SecondOne"}, {"000003", true, longName}, {"000004", true, "Four"},
        {"000007", true, "Exact"},     {"000009", true, "NoFiles"}, {"00000", false, ""},
        {"000005", false, ""},         {"00001-", false, ""},
    };
    for (Expect const& e : expects) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(e.present, manager->IsDownloaded(e.key));
        char const* const path = manager->GetPath(e.key);
        if (e.present) {
            ASSERT_NE(nullptr, path);
            EXPECT_EQ(Downloads() + e.folder, path);
        } else {
            EXPECT_EQ(nullptr, path);
        }
    }

    // "Files" folders join every list in ascending key order; the package
    // without one, and the losing duplicate, add nothing.
    std::vector<std::string> const expectedAdded = {Downloads() + "SecondOne/Files", Downloads() + longName + "/Files",
                                                    Downloads() + "Four/Files", Downloads() + "Exact/Files"};
    // Each list gains the same four folders in key order 000001, 000003, 000004, 000007; NoFiles
    // and the losing FirstOne add none.
    for (ka::PathRegistry::PathList const* list : Lists()) {
        EXPECT_EQ(expectedAdded, Added(*list));
    }
}

TEST_F(DownloadManagerTest, AFileInTwoPackagesComesFromTheGreaterKey)
{
    ASSERT_TRUE(testsupport::WritePackageFolder(Downloads() + "Four", PackageId("000004"), "Four", true));
    ASSERT_TRUE(testsupport::WritePackageFolder(Downloads() + "One", PackageId("000001"), "One", true));
    // The same file exists under the title and in both packages' Files folders.
    std::string const title = m_device.MakePath("Title/Levels/Level1.fun");
    for (std::string const& path :
         {title, Downloads() + "Four/Files/Level1.fun", Downloads() + "One/Files/Level1.fun"}) {
        ASSERT_TRUE(testsupport::WriteTextFile(path, "1 2\n"));
    }
    PlatformControl::SetDownloadedPackages({"Four", "One"});
    ka::DownloadManager::Create();

    std::string found;
    ASSERT_TRUE(m_pRegistry->FindFile(m_pRegistry->m_LevelPaths, "Level1.fun", found));
    // The lookup returns Four's copy, key 000004, over both One's copy and the title's.
    EXPECT_EQ(Downloads() + "Four/Files/Level1.fun", found);
}

TEST_F(DownloadManagerTest, AnIdThatIsNotTextIsSkippedAndLongNamesAreTaken)
{
    // The short name is cut to 31 bytes at a character boundary.
    std::string const name = std::string(30, 'n') + "\xC3\xA9" + "tail";
    // The 31st and 32nd bytes of this name form one character, so a plain 31-byte cut would split
    // it; the package is still accepted.
    ASSERT_TRUE(testsupport::WritePackageFolder(Downloads() + "Named", PackageId("000002"), name, false));
    // Two non-text bytes sit inside this id's key positions, so the id is rejected and only 000002
    // is counted.
    ASSERT_TRUE(testsupport::WritePackageFolder(Downloads() + "BadId", "ZDK-PKG-0001-00-\xFF\xFE" "0002-EN", "x",
                                                false));
    PlatformControl::SetDownloadedPackages({"Named", "BadId"});
    ka::DownloadManager* const manager = ka::DownloadManager::Create();
    EXPECT_EQ(1u, manager->GetNumDownloads());
    EXPECT_TRUE(manager->IsDownloaded("000002"));
}

}  // namespace
