/*
 * Tests RAZ::CMetaInfo, which reads a package folder's meta.inf as Key=Value lines and writes it
 * back through its setters. The fixture makes Downloads/Pack under the device root, and WriteMeta
 * replaces the file there. Reading accepts comments, blank lines, spaces around the equals sign
 * and any line-end style, and the last of a repeated key wins. A bad line, a bad ProductId or an
 * oversized file makes the whole object invalid, with empty values and a debug line. Setters
 * refuse text that would break the line format.
 */
#include "platform/MetaInfo.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MetaInfo : public testsupport::DeviceTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs before m_device.Root() is read.
        testsupport::DeviceTest::SetUp();
        m_folder = m_device.Root() + "/Downloads/Pack";
        testsupport::MakeFolders(m_folder);
    }

    void WriteMeta(std::string const& text) const
    {
        ASSERT_TRUE(testsupport::WriteTextFile(m_folder + "/meta.inf", text));
    }

    std::string m_folder;
};

TEST_F(MetaInfo, ReadsEveryField)
{
    WriteMeta("# a package\r\n"
              "PackageId = ZDK-PKG-0001-0000-000004-EN\r\n"
              "ShortName=Spooky Hats\n"
              "\n"
              "PartNumber=PN-77\n"
              "PackageVersion=2.4.10\n"
              "ProductId=4294967295\n"
              "DeviceType=Tablet\n"
              "PackageType=Audio\n"
              "RuzaviType=Flibbo\n"
              "ShortName=Scary Hats");  // a repeated key keeps its last value; no final newline
    // The folder is given with a trailing slash here and without one elsewhere, and both forms
    // must work.
    RAZ::CMetaInfo const meta(m_folder + "/");
    ASSERT_TRUE(meta.IsValid());
    EXPECT_EQ("ZDK-PKG-0001-0000-000004-EN", meta.GetPackageId().raw());
    EXPECT_EQ("Scary Hats", meta.GetShortName().raw());
    EXPECT_EQ("PN-77", meta.GetPartNumber().raw());
    EXPECT_EQ("2.4.10", meta.GetPackageVersion().raw());
    // 4294967295 is the largest 32-bit unsigned value and is accepted, whereas the cases below
    // refuse 4294967296.
    EXPECT_EQ(4294967295u, meta.GetProductId());
    EXPECT_EQ("Tablet", meta.GetDeviceType().raw());
    EXPECT_EQ("Audio", meta.GetPackageType().raw());
    EXPECT_EQ("Flibbo", meta.GetTagString("RuzaviType").raw());
    EXPECT_EQ("", meta.GetTagString("OptionalUpload").raw());
}

TEST_F(MetaInfo, MissingOrMalformedFileGivesEmptyValues)
{
    struct {
        char const* name;
        std::string text;
        bool reported;
    } const cases[] = {
        {"missing", "", false},
        {"line without equals", "PackageId=ZDK\njust words\n", true},
        {"empty key", "PackageId=ZDK\n=value\n", true},
        {"NUL byte", std::string("PackageId=Z\0K\n", 14), true},
        {"product id not a number", "PackageId=ZDK\nProductId=12x\n", true},
        {"product id too large", "PackageId=ZDK\nProductId=4294967296\n", true},
        {"too large", "PackageId=ZDK\n" + std::string(70000, '#'), true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformControl::ClearDebugLines();
        // An empty text means no file at all, and only that case must stay silent.
        if (c.text.empty()) {
            std::remove((m_folder + "/meta.inf").c_str());
        } else {
            WriteMeta(c.text);
        }
        // One bad line voids the whole object, not just that line, so the PackageId on the first
        // line also reads empty.
        RAZ::CMetaInfo const meta(m_folder);
        EXPECT_FALSE(meta.IsValid());
        EXPECT_EQ("", meta.GetPackageId().raw());
        EXPECT_EQ(0u, meta.GetProductId());
        EXPECT_EQ(c.reported, !PlatformControl::GetDebugLines().empty());
    }
}

TEST_F(MetaInfo, SettersStoreValuesThatReadBack)
{
    {
        RAZ::CMetaInfo meta(m_folder);
        // The setters work on a folder that has no meta.inf yet, and the object is valid once they
        // have stored values.
        EXPECT_FALSE(meta.IsValid());
        EXPECT_TRUE(meta.SetDeviceType("Tablet"));
        EXPECT_TRUE(meta.SetPackageType(RAZ::tPackageType("Audio")));
        EXPECT_TRUE(meta.SetPackageId("ZDK-TITLE"));
        EXPECT_TRUE(meta.SetProductId(99));
        EXPECT_TRUE(meta.SetTagString("PathToUploadContentList", "/dev/root/Upload/MusicPkg/UploadAudioList.txt"));
        EXPECT_TRUE(meta.SetTagString("OptionalUpload", "1"));
        EXPECT_TRUE(meta.IsValid());
    }
    // A separate object reads the file after the writer is gone, so every value must already be in
    // meta.inf.
    RAZ::CMetaInfo const again(m_folder);
    ASSERT_TRUE(again.IsValid());
    EXPECT_EQ("Tablet", again.GetDeviceType().raw());
    EXPECT_EQ("Audio", again.GetPackageType().raw());
    EXPECT_EQ("ZDK-TITLE", again.GetPackageId().raw());
    EXPECT_EQ(99u, again.GetProductId());
    EXPECT_EQ("/dev/root/Upload/MusicPkg/UploadAudioList.txt", again.GetTagString("PathToUploadContentList").raw());
    EXPECT_EQ("1", again.GetTagString("OptionalUpload").raw());
}

// Whatever the line ends, values come without them, and a rewrite keeps them.
TEST_F(MetaInfo, EveryLineEndIsStrippedSoARewriteKeepsEveryValue)
{
    struct {
        char const* what;
        char const* text;
    } const cases[] = {
        {"\\n", "ShortName=Ducks\nDeviceType=Tablet\n"},
        {"\\r\\n", "ShortName=Ducks\r\nDeviceType=Tablet\r\n"},
        {"\\r alone", "ShortName=Ducks\rDeviceType=Tablet\r"},
        {"\\r before \\r\\n", "ShortName=Ducks\r\r\nDeviceType=Tablet\r\r\n"},
        {"mixed, last line open", "ShortName=Ducks\n\r\rDeviceType=Tablet"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        WriteMeta(c.text);
        {
            RAZ::CMetaInfo meta(m_folder);
            ASSERT_TRUE(meta.IsValid());
            EXPECT_EQ("Ducks", meta.GetShortName().raw());
            EXPECT_EQ("Tablet", meta.GetDeviceType().raw());
            // Adding a tag rewrites the file, and the fresh read below checks that both earlier
            // values and the new one are still there.
            ASSERT_TRUE(meta.SetTagString("Added", "1"));
        }
        RAZ::CMetaInfo const again(m_folder);
        ASSERT_TRUE(again.IsValid());
        EXPECT_EQ("Ducks", again.GetShortName().raw());
        EXPECT_EQ("Tablet", again.GetDeviceType().raw());
        EXPECT_EQ("1", again.GetTagString("Added").raw());
    }
}

TEST_F(MetaInfo, RefusesValuesThatWouldBreakTheFile)
{
    WriteMeta("PackageId=ZDK\n");
    RAZ::CMetaInfo meta(m_folder);
    // A newline or carriage return in a value is refused, as is a key that is empty, contains = or
    // starts with #, and the file keeps its earlier content.
    EXPECT_FALSE(meta.SetPackageId("two\nlines"));
    EXPECT_FALSE(meta.SetTagString("Key=Value", "x"));
    EXPECT_FALSE(meta.SetTagString("", "x"));
    EXPECT_FALSE(meta.SetTagString("#comment", "x"));
    EXPECT_FALSE(meta.SetTagString("Tag", "carriage\rreturn"));
    EXPECT_EQ("ZDK", RAZ::CMetaInfo(m_folder).GetPackageId().raw());
    EXPECT_EQ("", RAZ::CMetaInfo(m_folder).GetTagString("Tag").raw());
}

TEST_F(MetaInfo, SetterInAMissingFolderFails)
{
    RAZ::CMetaInfo meta(m_device.Root() + "/Downloads/Nowhere");
    // Unlike a missing file, a missing folder makes the setters fail.
    EXPECT_FALSE(meta.SetPackageId("ZDK"));
    EXPECT_FALSE(meta.IsValid());
}

}  // namespace
