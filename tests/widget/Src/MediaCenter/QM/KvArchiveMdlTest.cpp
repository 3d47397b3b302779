/*
 * Tests for how the archive builds one descriptor per downloaded package of a known kind, applies
 * stored package states from the data file named in the camera configuration, and writes those
 * states back. The fixture loads a camera configuration that names MdlData.bin, creates the
 * texture manager, then initialises the archive. Each Package call writes a package folder, tags
 * it with its kind and any extra tags, and registers the whole folder list as downloaded. Load
 * runs TryToLoadMdl with its output captured, and States reads the descriptors' states in list
 * order.
 */
#include "widget/Src/MediaCenter/QM/KvArchive.h"

#include "platform/MetaInfo.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/PackageFolder.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/Base/singleton.h"
#include "widget/Src/ConfigSystem/CameraConfig.h"
#include "widget/Src/MediaCenter/MicroMods.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include <gtest/gtest.h>

namespace {

using testsupport::BinaryWriter;
using testsupport::ReadFile;
using testsupport::WriteTextFile;

// Manual singletons that the fixture creates in set-up and destroys in reverse order in teardown.
typedef Singleton<CameraConfig, Tag_Singleton_Manual> CameraConfigSingleton;
typedef Singleton<GLTextureManager, Tag_Singleton_Manual> TextureSingleton;

class KvArchiveMdlTest : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        CameraConfigSingleton::sCreate();
        TextureSingleton::sCreate();
        std::string const config = m_device.MakePath("Title/res/CamCfg.xml");
        // The configuration names MdlData.bin as the data file, which DataFile finds in the
        // archive's file index folder.
        ASSERT_TRUE(WriteTextFile(config, R"(<CamCfg>
  <Node name="Archive" nodeType="childNode">
    <P nodeType="nodeProperty"><V name="ArchiveDataFileName" type="string" value="MdlData.bin"/></P>
  </Node>
</CamCfg>)"));
        ASSERT_TRUE(CameraConfigSingleton::sInstance().load(config.c_str()));
        m_archive.Initialize(0);
    }
    void TearDown() override
    {
        // Teardown undoes set-up in reverse order.
        m_archive.Destroy();
        TextureSingleton::sDestroy();
        CameraConfigSingleton::sDestroy();
        DeviceTest::TearDown();
    }

    // A downloaded package of the kind, with extra tags; its folder.
    std::string Package(std::string const& id, std::string const& kind,
                        std::vector<std::pair<std::string, std::string>> const& tags = {})
    {
        std::string const folder = m_device.Root() + "/Downloads/" + id;
        EXPECT_TRUE(testsupport::WritePackageFolder(folder, id, id, false));
        RAZ::CMetaInfo meta(folder);
        // An empty kind leaves the package without a type tag.
        if (!kind.empty()) {
            EXPECT_TRUE(meta.SetTagString("RuzaviType", kind));
        }
        for (auto const& tag : tags) {
            EXPECT_TRUE(meta.SetTagString(tag.first, tag.second));
        }
        m_folders.push_back(folder);
        // The whole list is registered on each call, so earlier packages stay downloaded.
        PlatformControl::SetDownloadedPackages(m_folders);
        return folder;
    }
    std::string DataFile() const { return m_archive.mFileIndexPath + "MdlData.bin"; }
    std::vector<std::int32_t> States()
    {
        std::vector<std::int32_t> states;
        for (MicroMod* mod : m_archive.MicroMods()) {
            states.push_back(mod->mState);
        }
        return states;
    }
    void Load()
    {
        widgettest::StdoutCapture capture;
        m_archive.TryToLoadMdl();
    }

    KvArchive m_archive;
    std::vector<std::string> m_folders;
};

TEST_F(KvArchiveMdlTest, OneDescriptorPerPackageOfAKnownKind)
{
    Package("PLONK", "Plonkit");
    Package("OTHER", "Gizmo");
    Package("PLAIN", "");
    std::string const wembry = Package("WEMB", "Wembry");
    Load();
    std::vector<MicroMod*> const& mods = m_archive.MicroMods();
    // Only Plonkit and Wembry are known kinds here, so the Gizmo and untagged packages get no
    // descriptor. A Wembry package gets a Snorrel descriptor with a Templates folder.
    ASSERT_EQ(2u, mods.size());
    EXPECT_EQ(eMMT_Plonkit, mods[0]->mType);
    EXPECT_EQ("PLONK", mods[0]->mPackageId);
    EXPECT_EQ(eMMT_Snorrel, mods[1]->mType);
    EXPECT_EQ(wembry + "/Templates/", static_cast<MicroModSnorrel*>(mods[1])->mTemplatePath);
    EXPECT_EQ((std::vector<std::int32_t>{1, 1}), States());  // no archive data file
    std::vector<MicroMod*> out;
    // The output of GetMicroModes starts with the Snorrel, although the list holds the Plonkit
    // first.
    ASSERT_TRUE(m_archive.GetMicroModes(out));
    EXPECT_EQ(eMMT_Snorrel, out.front()->mType);
}

TEST_F(KvArchiveMdlTest, EachKindTakesItsFoldersAndSettings)
{
    std::string const flibbo = Package("FLIB", "Flibbo");
    std::string const quenlow = Package("QUEN", "Quenlow");
    // The Quenlow descriptor lists the file names found in its Musics folder.
    ASSERT_TRUE(WriteTextFile(m_device.MakePath("Downloads/QUEN/Musics/a.ogg"), "x"));
    std::string const tamsel = Package("TAMS", "Tamsel");
    ASSERT_TRUE(WriteTextFile(tamsel + "/MicroModsConfig.xml",
                              "<MissionList><M><MissionName>One</MissionName><ElementNumber>2</ElementNumber></M>"
                              "<M><MissionName>Two</MissionName></M></MissionList>"));
    Package("YARR", "Yarrib");  // no configuration file: still listed, with no stories
    std::string const application = Package("APPL", "Application", {{"AppSo", "libGame.so"}});
    Load();
    std::vector<MicroMod*> const& mods = m_archive.MicroMods();
    ASSERT_EQ(5u, mods.size());
    MicroModFlibbo const* const ships = static_cast<MicroModFlibbo*>(mods[0]);
    EXPECT_EQ(flibbo + "/GameBG/", ships->mBackgroundPath);
    EXPECT_EQ(flibbo + "/GameShip/UserShip/", ships->mUserShipPath);
    EXPECT_EQ(flibbo + "/GameShip/EnemyShip/", ships->mEnemyShipPath);
    MicroModQuenlow const* const music = static_cast<MicroModQuenlow*>(mods[1]);
    EXPECT_EQ(quenlow + "/Musics/", music->mMusicFolder);
    EXPECT_EQ(std::vector<std::string>{"a.ogg"}, music->mMusicFiles);
    MicroModTamsel* const missions = static_cast<MicroModTamsel*>(mods[2]);
    EXPECT_EQ(tamsel + "/", missions->GetMicroModPath());
    // Both missions load, the second one without an element number.
    EXPECT_EQ(2u, missions->GetMissionNum());
    EXPECT_EQ(0u, static_cast<MicroModYarrib*>(mods[3])->GetStoryNum());
    MicroModApplication const* const program = static_cast<MicroModApplication*>(mods[4]);
    EXPECT_EQ(eMMT_Application, program->mType);
    // The AppSo tag is joined to the package folder.
    EXPECT_EQ(application + "/libGame.so", program->mAppSoPath);
    EXPECT_EQ("APPL", program->mPackageId);
    EXPECT_EQ(nullptr, program->mTexThumbnail);  // kept without its menu pictures
}

TEST_F(KvArchiveMdlTest, ProgramsOutsideTheirPackageAreRefused)
{
    // Paths that climb out of the package and empty paths get no descriptor, and only the plain
    // file name is kept.
    Package("APP1", "Application", {{"AppSo", "../../bin/evil.so"}});
    Package("APP2", "Application", {{"AppSo", ""}});
    Package("APP3", "Application", {{"AppSo", ".."}});
    Package("APP4", "Application", {{"AppSo", "ok.so"}});
    Load();
    ASSERT_EQ(1u, m_archive.MicroMods().size());
    EXPECT_EQ("APP4", m_archive.MicroMods()[0]->mPackageId);
}

TEST_F(KvArchiveMdlTest, StoredStatesApplyByPackageName)
{
    Package("A", "Plonkit");
    Package("ab", "Wembry");
    Package("B", "Wembry");
    // Records match packages by exact name. A record whose name belongs to no package is skipped
    // without shifting the states of the others.
    BinaryWriter file;
    file.U32(4);
    file.U32(1).Text("A").S32(0);
    file.U32(4).Text("abcd").S32(7);  // no such package
    file.U32(2).Text("ab").S32(3);     // matched by its own bytes only
    file.U32(1).Text("B").S32(5);
    ASSERT_TRUE(file.Save(DataFile()));
    Load();
    EXPECT_EQ((std::vector<std::int32_t>{0, 3, 5}), States());

    // A damaged file: the states before the damage count, the rest stay 1.
    BinaryWriter damaged;
    // Count 3 with one whole record for A, then a name length of 5000 followed by one byte. A
    // takes state 4 and the other packages keep the default 1.
    damaged.U32(3).U32(1).Text("A").S32(4).U32(5000).Text("B");
    ASSERT_TRUE(damaged.Save(DataFile()));
    Load();
    EXPECT_EQ((std::vector<std::int32_t>{4, 1, 1}), States());
}

TEST_F(KvArchiveMdlTest, StatesAreWrittenBackAsAWhole)
{
    Package("x", "Wembry");
    Package("yz", "Plonkit");
    Load();
    m_archive.MicroMods()[1]->mState = 0;
    // The file is rewritten as a whole from the descriptors, in list order.
    m_archive.WriteMdlInformation();
    std::vector<std::uint8_t> const expected = {2, 0, 0, 0, 1, 0, 0, 0, 'x', 1, 0, 0, 0,
                                                2, 0, 0, 0, 'y', 'z', 0, 0, 0, 0};
    EXPECT_EQ(expected, ReadFile(DataFile()));
    // Reloading reads the written states back.
    Load();
    EXPECT_EQ((std::vector<std::int32_t>{1, 0}), States());
}

TEST_F(KvArchiveMdlTest, WithoutAConfiguredFileNothingIsReadOrWritten)
{
    Package("x", "Wembry");
    // Releasing the configuration leaves no data file name, so the default state 1 stays and
    // nothing is written.
    CameraConfigSingleton::sInstance().release();
    Load();
    EXPECT_EQ((std::vector<std::int32_t>{1}), States());
    m_archive.WriteMdlInformation();
    EXPECT_TRUE(ReadFile(DataFile()).empty());
}

}  // namespace
