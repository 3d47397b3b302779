/*
 * Tests for the BaseUtils singleton against a temporary device root from the DeviceTest fixture.
 * The tests build files and folders under that root, then check the file and folder queries,
 * folder creation and removal, callback-driven folder listing, version comparison, reading a
 * version from a package's meta.inf, and free-byte reporting. The free-byte test relies on
 * PlatformControl to override the reported value and later to clear that override.
 */
#include "platform/BaseUtils.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BaseUtilsTest = testsupport::DeviceTest;

TEST_F(BaseUtilsTest, TellsFilesFromFolders)
{
    BaseUtils const* utils = BaseUtils::Instance();
    std::string const file = m_device.MakePath("Title/Data/file.bin");
    ASSERT_TRUE(testsupport::WriteTextFile(file, "x"));
    std::string const folder = m_device.Root() + "/Title/Data";
    std::string const missing = m_device.Root() + "/Title/None";

    // FileExists is true for a folder as well as a file, so only FileIsDir and DirectoryExists
    // tell the two apart.
    EXPECT_TRUE(utils->FileExists(file));
    EXPECT_TRUE(utils->FileExists(folder));
    EXPECT_FALSE(utils->FileExists(missing));
    EXPECT_FALSE(utils->FileIsDir(file));
    EXPECT_TRUE(utils->FileIsDir(folder));
    EXPECT_TRUE(utils->DirectoryExists(folder));
    EXPECT_FALSE(utils->DirectoryExists(file));
    EXPECT_FALSE(utils->DirectoryExists(missing));
}

TEST_F(BaseUtilsTest, CreatesAndRemovesFoldersAndFiles)
{
    BaseUtils const* utils = BaseUtils::Instance();
    std::string const nested = m_device.Root() + "/LocalData/0/GAME/Audio/";
    EXPECT_TRUE(utils->CreateDirectory(nested));
    EXPECT_TRUE(utils->DirectoryExists(nested));
    // A second CreateDirectory on a folder that already exists still returns true.
    EXPECT_TRUE(utils->CreateDirectory(nested));  // already there

    std::string const file = nested + "Recording.wav";
    ASSERT_TRUE(testsupport::WriteTextFile(file, "RIFF"));
    // RemoveDirectory refuses a folder that still holds a file, so the file is removed first.
    EXPECT_FALSE(utils->RemoveDirectory(nested));  // not empty
    EXPECT_EQ(0, utils->RM(file));
    // RM returns 0 when it removes a file and -1 when the file is already gone.
    EXPECT_EQ(-1, utils->RM(file));
    EXPECT_TRUE(utils->RemoveDirectory(nested));
    EXPECT_FALSE(utils->DirectoryExists(nested));
}

// Collects what EnumFolder reports. stopAfter is compared with the count after each push, so 0
// never matches and the walk runs to the end.
struct Listing {
    std::vector<std::string> paths;
    std::size_t stopAfter = 0;  // 0: never stop
};

int Collect(Glib::ustring const& path, void* context)
{
    Listing& listing = *static_cast<Listing*>(context);
    listing.paths.push_back(path.raw());
    // Returning 0 asks EnumFolder to stop. With stopAfter 2, the second path pushed makes the size
    // 2, and the walk ends there.
    return listing.paths.size() == listing.stopAfter ? 0 : 1;
}

TEST_F(BaseUtilsTest, EnumFolderListsSortedFullPaths)
{
    std::string const folder = m_device.Root() + "/LocalData/Shared/Music";
    // Thumb/c.png also creates the Thumb folder. The expected lists never contain c.png, so the
    // listing does not go down into subfolders.
    for (char const* name : {"b.wav", "a.wav", "Thumb/c.png"}) {
        ASSERT_TRUE(testsupport::WriteTextFile(m_device.MakePath(std::string("LocalData/Shared/Music/") + name), "x"));
    }
    struct {
        BaseUtils::tFileSelect select;
        std::size_t stopAfter;
        std::vector<std::string> expected;
    } const cases[] = {
        {BaseUtils::kFileSelectAll, 0, {folder + "/Thumb", folder + "/a.wav", folder + "/b.wav"}},
        {BaseUtils::kFileSelectFiles, 0, {folder + "/a.wav", folder + "/b.wav"}},
        {BaseUtils::kFileSelectFolders, 0, {folder + "/Thumb"}},
        {BaseUtils::kFileSelectAll, 2, {folder + "/Thumb", folder + "/a.wav"}},
    };
    for (auto const& c : cases) {
        // Tags each case with select times 10 plus stopAfter, so a failing case can be found in
        // the output.
        SCOPED_TRACE(static_cast<int>(c.select) * 10 + static_cast<int>(c.stopAfter));
        Listing listing;
        listing.stopAfter = c.stopAfter;
        // EnumFolder still returns true when the callback stops it early, as in the stopAfter 2
        // case.
        EXPECT_TRUE(BaseUtils::Instance()->EnumFolder(folder + "/", Collect, c.select, &listing));
        EXPECT_EQ(c.expected, listing.paths);
    }
    Listing none;
    // A missing folder returns false and never calls the callback.
    EXPECT_FALSE(BaseUtils::Instance()->EnumFolder(folder + "/Missing", Collect, BaseUtils::kFileSelectAll, &none));
    EXPECT_TRUE(none.paths.empty());
}

TEST_F(BaseUtilsTest, CompareVersionOrdersPartsNumerically)
{
    struct {
        char const* a;
        char const* b;
        int expected;
    } const cases[] = {
        {"2.4.9", "2.4.10", -1}, {"2.4.10", "2.4.10", 0}, {"2.5", "2.4.10", 1},  {"2.4", "2.4.0", 0},
        {"10.0", "9.9", 1},      {"", "0.1", -1},         {"2.4.10b", "2.4.10a", 1}, {"007", "7", 0},
        {"99999999999999999999.1", "99999999999999999999.2", -1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        int const order = BaseUtils::CompareVersion(c.a, c.b);
        // Only the sign of CompareVersion's result is checked, folded to -1, 0 or 1.
        EXPECT_EQ(c.expected, order < 0 ? -1 : (order > 0 ? 1 : 0));
    }
}

TEST_F(BaseUtilsTest, ReadsAPackageVersionFromItsMetaInformation)
{
    ASSERT_TRUE(testsupport::WriteTextFile(m_device.MakePath("Widgets/Pavlet/meta.inf"), "PackageVersion=2.4.12\n"));
    EXPECT_EQ("2.4.12", BaseUtils::Instance()->ReadVersionFromMeta(m_device.Root() + "/Widgets/Pavlet/").raw());
    // A package folder without a meta.inf gives an empty version.
    EXPECT_EQ("", BaseUtils::Instance()->ReadVersionFromMeta(m_device.Root() + "/Widgets/Fotrel/").raw());
}

TEST_F(BaseUtilsTest, FreeBytesComeFromTheRootOrTheControl)
{
    EXPECT_GT(BaseUtils::Instance()->GetBulkFreeBytes(), 0u);
    PlatformControl::SetBulkFreeBytes(400ll * 1024 * 1024);
    EXPECT_EQ(400ull * 1024 * 1024, BaseUtils::Instance()->GetBulkFreeBytes());
    PlatformControl::Reset();
    // After Reset, the fixture's root is set again so the last reading measures that folder
    // instead of the 400 MiB override.
    PlatformControl::SetDeviceRoot(m_device.Root());
    EXPECT_NE(400ull * 1024 * 1024, BaseUtils::Instance()->GetBulkFreeBytes());
}

}  // namespace
