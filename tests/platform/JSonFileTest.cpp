/*
 * Tests RAZ::Value and its CJSonFile wrapper. Members are created by non-const indexing and read
 * back with neutral defaults. Save followed by Load must return the same object. Load must refuse
 * any file that is not a readable object within the size and depth limits, and keep the current
 * root when it does. Numbers, nulls, arrays and strings convert to int and string as the cases
 * show.
 */
#include "platform/JSonFile.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using RAZ::CJSonFile;
using RAZ::Value;
using JSonFile = testsupport::DeviceTest;

// Writes the text byte for byte to a file under the device root and returns its path; the stream
// closes at the end of the statement, so the file is complete before it is read.
std::string WriteText(testsupport::TempDeviceRoot const& device, std::string const& name, std::string const& text)
{
    std::string const path = device.MakePath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(JSonValue, MembersAreMadeOnWriteAndReadWithNeutralResults)
{
    CJSonFile params;
    Value& root = params.GetRoot();
    EXPECT_FALSE(root.isMember("limittime"));
    root["limittime"] = 5;
    root["usedopengl"] = true;
    root["folderpath"] = "/a/Audio/";
    root["basename"] = std::string("Recording.wav");
    root["filename"] = Glib::ustring("x.wav");
    Value const& constRoot = root;

    struct Case {
        char const* key;
        std::int32_t asInt;
        char const* asString;
    };
    // asInt of a bool gives 1 and of a string gives 0, asString of an int gives its decimal
    // digits, and a missing member reads as 0 and as an empty string.
    Case const cases[] = {
        {"limittime", 5, "5"},
        {"usedopengl", 1, "true"},
        {"folderpath", 0, "/a/Audio/"},
        {"basename", 0, "Recording.wav"},
        {"filename", 0, "x.wav"},
        {"missing", 0, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.asInt, constRoot[c.key].asInt());
        EXPECT_EQ(c.asString, constRoot[c.key].asString().raw());
    }
    // A const read never adds the member it asks for.
    EXPECT_FALSE(root.isMember("missing"));
    // Member names come back in insertion order, not sorted.
    EXPECT_EQ((std::vector<std::string>{"limittime", "usedopengl", "folderpath", "basename", "filename"}),
              root.getMemberNames());

    // Members keep their addresses while others are added, and a write replaces.
    Value& limit = root["limittime"];
    root["another"] = 1;
    limit = 7;
    EXPECT_EQ(7, root["limittime"].asInt());
    root["limittime"] = "text";
    EXPECT_EQ(Value::stringValue, root["limittime"].type());

    // Assigning a value's parent into it copies the parent as it stood, with
    // the new member still null.
    root["self"] = root;
    EXPECT_EQ(7, root["self"]["another"].asInt() + 6);
    EXPECT_EQ(Value::nullValue, root["self"]["self"].type());
}

TEST_F(JSonFile, SaveAndLoadKeepTheObject)
{
    CJSonFile out;
    out.GetRoot()["limittime"] = 5;
    out.GetRoot()["usedopengl"] = false;
    out.GetRoot()["folderpath"] = "/p/Audio/\xc3\xa9";
    out.GetRoot()["nested"]["viewmode"] = 1;
    std::string const path = m_device.MakePath("params.json");
    ASSERT_TRUE(out.Save(path));

    CJSonFile in;
    ASSERT_TRUE(in.Load(path));
    EXPECT_EQ(5, in.GetRoot()["limittime"].asInt());
    EXPECT_EQ(Value::booleanValue, in.GetRoot()["usedopengl"].type());
    EXPECT_FALSE(in.GetRoot()["usedopengl"].asBool());
    // The folder path ends in two bytes above 0x7F, and both must come back unchanged.
    EXPECT_EQ("/p/Audio/\xc3\xa9", in.GetRoot()["folderpath"].asString().raw());
    EXPECT_EQ(1, in.GetRoot()["nested"]["viewmode"].asInt());
}

TEST_F(JSonFile, BadFilesLeaveTheRootAsItWas)
{
    struct Case {
        char const* name;
        std::string text;
    };
    Case const cases[] = {
        {"empty", ""},
        {"truncated", "{\"limittime\": 5, \"folderpath\": \"/a"},
        {"not an object", "[1, 2, 3]"},
        {"a number", "17"},
        {"garbage", "\x01\x02{{"},
        {"too deep", std::string(200, '[') + std::string(200, ']')},
        {"deep objects", [] {
             std::string s;
             for (int i = 0; i < 100; ++i) {
                 s += "{\"a\":";
             }
             s += "1";
             for (int i = 0; i < 100; ++i) {
                 s += "}";
             }
             return s;
         }()},
        {"too large", "{\"a\":\"" + std::string(CJSonFile::kMaxFileBytes, 'x') + "\"}"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CJSonFile file;
        file.GetRoot()["keep"] = 1;
        EXPECT_FALSE(file.Load(WriteText(m_device, "bad.json", c.text)));
        EXPECT_EQ(1, file.GetRoot()["keep"].asInt());
    }
    CJSonFile file;
    EXPECT_FALSE(file.Load(m_device.Root() + "/missing.json"));
}

TEST_F(JSonFile, OtherJsonTypesReadNeutrally)
{
    CJSonFile file;
    ASSERT_TRUE(file.Load(WriteText(m_device, "types.json",
                                    "{\"big\": 99999999999, \"neg\": -99999999999, \"real\": 2.75,"
                                    " \"list\": [1], \"none\": null, \"text\": \"12\"}")));
    Value const& root = file.GetRoot();
    // Numbers beyond 32 bits clamp to the int32 maximum and minimum, 2.75 reads as 2, and both an
    // array and the numeric-looking string "12" read as 0.
    EXPECT_EQ(2147483647, root["big"].asInt());
    EXPECT_EQ(-2147483647 - 1, root["neg"].asInt());
    EXPECT_EQ(2, root["real"].asInt());
    EXPECT_TRUE(root.isMember("list"));
    EXPECT_EQ(0, root["list"].asInt());
    EXPECT_EQ("", root["none"].asString().raw());
    EXPECT_EQ(0, root["text"].asInt());
}

}  // namespace
