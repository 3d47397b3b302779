/*
 * Tests for reading package descriptor configurations. They cover GetTextElementValue pulling
 * numbers from XML child text, the plonkit, tamsel and yarrib loaders reading MicroModsConfig.xml
 * from their package path, an application kept without its menu textures, and the MdlStateFile
 * records of package id and state. The fixture makes a new numbered package folder on each call,
 * so configurations never overwrite each other. A state file is a 32-bit count followed by records
 * of a 32-bit name length, the name bytes and a signed 32-bit state, all little-endian.
 */
#include "widget/Src/MediaCenter/MicroMods.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"
#include "tests/widget/WidgetTest.h"
#include "widget/Src/External/tinyXml/tinyxmlAdd.h"
#include "widget/Src/MediaCenter/MdlStateFile.h"
#include "widget/Src/Texture/GLTextureManager.h"

#include <gtest/gtest.h>

namespace {

using testsupport::WriteTextFile;

class MicroModConfigTest : public testsupport::DeviceTest {
protected:
    // folder/ with its MicroModsConfig.xml holding text.
    std::string Package(std::string const& text)
    {
        // The counter is incremented before use, so the folders are pkg1, pkg2 and so on.
        std::string const folder = m_device.Root() + "/Downloads/pkg" + std::to_string(++m_packages) + "/";
        EXPECT_TRUE(testsupport::MakeFolders(folder));
        EXPECT_TRUE(WriteTextFile(folder + "MicroModsConfig.xml", text));
        return folder;
    }
    int m_packages = 0;
};

TEST(GetTextElementValue, ReadsLeadingIntegers)
{
    struct Case {
        char const* xml;
        bool found;
        int value;
    };
    // Leading spaces are skipped and trailing text is ignored. Text with no number, or a number
    // beyond the int range, leaves the value at 99 but still counts as found. An empty or missing
    // element counts as not found, and of several matches the first wins.
    Case const cases[] = {
        {"<R><N> 12abc</N></R>", true, 12},
        {"<R><N>-7</N></R>", true, -7},
        {"<R><N>abc</N></R>", true, 99},  // no number: unchanged
        {"<R><N>99999999999</N></R>", true, 99},
        {"<R><N></N></R>", false, 99},
        {"<R><M>5</M></R>", false, 99},
        {"<R><N>1</N><N>2</N></R>", true, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.xml);
        TiXmlDocument document;
        document.Parse(c.xml);
        ASSERT_NE(nullptr, document.RootElement());
        int value = 99;
        EXPECT_EQ(c.found, GetTextElementValue<int>(document.RootElement(), "N", value));
        EXPECT_EQ(c.value, value);
    }
}

TEST_F(MicroModConfigTest, PlonkitCounts)
{
    MicroModPlonkit plonkit;
    EXPECT_EQ(eMMT_Plonkit, plonkit.mType);
    EXPECT_EQ(0, plonkit.mState);
    // The package path is the folder with its trailing slash.
    plonkit.SetMicroModPath(Package("<MicroMods><BrushNumber>4</BrushNumber><StampNumber> 9</StampNumber></MicroMods>"));
    EXPECT_TRUE(plonkit.LoadMicroModFromFile());
    EXPECT_EQ(4, plonkit.GetBrushNum());
    EXPECT_EQ(9, plonkit.GetStampNum());
    EXPECT_EQ(0, plonkit.GetFrameNum());  // missing: unchanged

    // A root element other than MicroMods makes the load fail and keeps the counts from the
    // earlier load.
    plonkit.SetMicroModPath(Package("<Other><BrushNumber>1</BrushNumber></Other>"));
    EXPECT_FALSE(plonkit.LoadMicroModFromFile());
    EXPECT_EQ(4, plonkit.GetBrushNum());
    // A folder without the configuration file also makes the load fail.
    plonkit.SetMicroModPath(m_device.Root() + "/none/");
    EXPECT_FALSE(plonkit.LoadMicroModFromFile());
}

TEST_F(MicroModConfigTest, MissionAndStoryListsInDocumentOrder)
{
    MicroModTamsel tamsel;
    EXPECT_EQ(eMMT_Tamsel, tamsel.mType);
    // The item element names do not matter, and the name and number may come in either order.
    tamsel.SetMicroModPath(Package(R"(<MissionList>
  <A><MissionName>Harbour</MissionName><ElementNumber>3</ElementNumber></A>
  <B><ElementNumber>8</ElementNumber><MissionName>Lighthouse</MissionName></B>
  <C><ElementNumber>5</ElementNumber></C>
  <D><MissionName>Reef</MissionName></D>
</MissionList>)"));
    {
        widgettest::StdoutCapture capture;
        EXPECT_TRUE(tamsel.LoadMicroModFromFile());
    }
    ASSERT_EQ(3u, tamsel.GetMissionNum());  // the item without a name is skipped
    EXPECT_EQ("Harbour", tamsel.GetMissionVec()[0].mMissionName);
    EXPECT_EQ(3, tamsel.GetMissionVec()[0].mElementNumber);
    EXPECT_EQ("Lighthouse", tamsel.GetMissionVec()[1].mMissionName);
    EXPECT_EQ(8, tamsel.GetMissionVec()[1].mElementNumber);
    // Reef, which has a name but no element number, gets 0.
    EXPECT_EQ(0, tamsel.GetMissionVec()[2].mElementNumber);
    // A second load starts from an empty list.
    {
        widgettest::StdoutCapture capture;
        EXPECT_TRUE(tamsel.LoadMicroModFromFile());
    }
    EXPECT_EQ(3u, tamsel.GetMissionNum());

    MicroModYarrib yarrib;
    EXPECT_EQ(eMMT_Yarrib, yarrib.mType);
    yarrib.SetMicroModPath(Package("<StoryList><S><StoryName>Moon</StoryName><PageNumber>12</PageNumber></S>"
                                   "<S><StoryName>Sun</StoryName><PageNumber>4</PageNumber></S></StoryList>"));
    EXPECT_TRUE(yarrib.LoadMicroModFromFile());
    ASSERT_EQ(2u, yarrib.GetStoryNum());
    EXPECT_EQ("Sun", yarrib.GetStoryVec()[1].mStoryName);
    EXPECT_EQ(4, yarrib.GetStoryVec()[1].mPageNumber);

    // An empty list loads and gives no stories, while unclosed XML makes the load fail.
    yarrib.SetMicroModPath(Package("<StoryList/>"));
    EXPECT_TRUE(yarrib.LoadMicroModFromFile());
    EXPECT_EQ(0u, yarrib.GetStoryNum());
    yarrib.SetMicroModPath(Package("<StoryList><S>"));
    EXPECT_FALSE(yarrib.LoadMicroModFromFile());
}

TEST_F(MicroModConfigTest, ApplicationWithoutMenuPicturesIsKept)
{
    // The texture manager must exist while the descriptor loads and while it is destroyed.
    GLTextureManager::sCreate();
    {
        MicroModApplication application;
        EXPECT_EQ(eMMT_Application, application.mType);
        application.mPackageId = "APP";
        std::vector<std::string> lines;
        {
            widgettest::StdoutCapture capture;
            EXPECT_FALSE(application.LoadMenuTexFrom(m_device.Root() + "/Downloads/app/"));
            lines = capture.Lines();
        }
        EXPECT_EQ(nullptr, application.mTexFontDesc);
        EXPECT_EQ(nullptr, application.mTexThumbnail);
        EXPECT_EQ(nullptr, application.mTexAnimation);
        // Exactly one missing-file line names TexThumbnail, together with the folder and the
        // package id.
        EXPECT_EQ(1, widgettest::Count(lines, "[MicroModApplication] " + m_device.Root() +
                                                  "/Downloads/app/TexThumbnail missing in package APP"));
    }
    GLTextureManager::sDestroy();
}

TEST(MdlStateFile, RecordsAreBoundByTheBytesPresent)
{
    typedef std::vector<std::uint8_t> Bytes;
    // Builds a state file from name and state pairs, with a count that may differ from the number
    // of records.
    auto file = [](std::vector<std::pair<std::string, std::int32_t>> const& records, std::uint32_t count) {
        testsupport::BinaryWriter w;
        w.U32(count);
        for (auto const& record : records) {
            w.U32(static_cast<std::uint32_t>(record.first.size())).Text(record.first).S32(record.second);
        }
        return w.Data();
    };
    // The names are abcd and then ab, so reading the shorter name must not keep the longer name's
    // tail.
    Bytes const good = file({{"abcd", 0}, {"ab", 5}}, 2);
    testsupport::BinaryWriter longName;
    // One record claiming a 1024-byte name. It is refused even though all 1024 bytes are present.
    longName.U32(1).U32(1024).Zeros(1024).U32(3);
    struct Case {
        char const* name;
        Bytes bytes;
        bool whole;
        std::vector<std::string> ids;
    };
    // Parse returns true only when the bytes hold exactly the counted records, and records read
    // before a fault stay in the output. For example, a count of 0x7FFFFFFF with one record yields
    // that record and false.
    Case const cases[] = {
        {"two records", good, true, {"abcd", "ab"}},
        {"shorter name after a longer", good, true, {"abcd", "ab"}},
        {"empty file", {}, false, {}},
        {"count only", file({}, 0), true, {}},
        {"count larger than its records", file({{"x", 1}}, 0x7FFFFFFF), false, {"x"}},
        {"ends inside a name", Bytes(good.begin(), good.begin() + 10), false, {}},
        {"ends before the last state", Bytes(good.end() - 2 - 4 - 4 - 2, good.end() - 2), false, {}},
        {"name of 1024 bytes", longName.Data(), false, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MdlStateFile::Record> records;
        EXPECT_EQ(c.whole, MdlStateFile::Parse(c.bytes.data(), c.bytes.size(), records));
        std::vector<std::string> ids;
        for (MdlStateFile::Record const& record : records) {
            ids.push_back(record.packageId);
        }
        EXPECT_EQ(c.ids, ids);
    }
    std::vector<MdlStateFile::Record> records;
    MdlStateFile::Parse(good.data(), good.size(), records);
    // The second record's state is read as 5.
    EXPECT_EQ(5, records[1].state);
}

TEST(MdlStateFile, WrittenFieldByField)
{
    MicroMod x(eMMT_Snorrel, "x");
    x.mState = 1;
    // A descriptor's state starts at 0, so yz writes 0.
    MicroMod yz(eMMT_Plonkit, "yz");
    // Count 2, then x with name length 1 and state 1, then yz with name length 2 and state 0.
    std::vector<std::uint8_t> const expected = {2, 0, 0, 0, 1, 0, 0, 0, 'x', 1, 0, 0, 0,
                                                2, 0, 0, 0, 'y', 'z', 0, 0, 0, 0};
    EXPECT_EQ(expected, MdlStateFile::Serialize({&x, &yz}));
}

}  // namespace
