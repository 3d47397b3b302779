/*
 * Exercises ConfigFile's two loaders: an XML form for .xml files and a binary form for .par files.
 * It also exercises the typed getters, which resolve dotted paths through the node tree a load
 * builds. Each test writes a file under the temporary device root with the Write helpers and loads
 * it into the fixture's m_config. It then queries properties or walks getRoot, firstChild and
 * nextSibling directly. The failure cases pin down how much of a tree survives a failed load: all
 * of it, part of it, or none. The truncation cases cut valid files at many lengths and expect a
 * plain false for each cut.
 */
#include "widget/Src/ConfigSystem/ConfigFile.h"

#include "tests/support/BinaryWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

namespace {

using testsupport::BinaryWriter;
using testsupport::WriteFile;

// One tree that holds a property for each typed getter, a nested child, a second top-level node,
// and an element whose nodeType is neither childNode nor nodeProperty, which loading passes over.
// Matrix elements are named vRC by row and column, and m3 and m4 leave most of them unset.
char const* const kEveryType = R"(<?xml version="1.0"?>
<Config>
  <Node name="Archive" nodeType="childNode">
    <Group nodeType="nodeProperty">
      <Property name="ArchiveDataFileName" type="string" value="ArchiveData.bin"/>
      <Property name="flag" type="bool" value="true"/>
      <Property name="letter" type="char" value="xyz"/>
      <Property name="uletter" type="unsigned char" value="Q"/>
      <Property name="short" type="short" value="-12"/>
      <Property name="ushort" type="unsigned short" value="65535"/>
      <Property name="int" type="int" value="-70000"/>
      <Property name="uint" type="unsigned int" value="4000000000"/>
      <Property name="long" type="long" value="-5"/>
      <Property name="ulong" type="unsigned long" value="4294967295"/>
      <Property name="float" type="float" value="0.25"/>
      <Property name="v2" type="vector2" v0="1" v1="2"/>
      <Property name="v3" type="vector3" v0="1.5" v1="-2" v2="3"/>
      <Property name="v4" type="vector4" v0="1" v1="2" v2="3" v3="4"/>
      <Property name="m2" type="matrix2X2" v00="1" v01="2" v10="3" v11="4"/>
      <Property name="m3" type="matrix3X3" v00="1" v11="5" v22="9" v21="8"/>
      <Property name="m4" type="matrix4X4" v03="4" v30="13" v33="16"/>
    </Group>
    <Ignored nodeType="other"/>
    <Child name="Inner" nodeType="childNode">
      <Group nodeType="nodeProperty">
        <Property name="depth" type="int" value="2"/>
      </Group>
    </Child>
  </Node>
  <Node name="Second" nodeType="childNode">
    <Group nodeType="nodeProperty">
      <Property name="depth" type="int" value="1"/>
    </Group>
  </Node>
</Config>
)";

// Each test gets a fresh device root and ConfigFile. The Write overloads all end in the
// byte-vector one, which reports a failed write as a test failure but still returns the path.
class ConfigFileTest : public testsupport::DeviceTest {
protected:
    std::string Write(char const* name, std::string const& text)
    {
        return Write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::string Write(char const* name, BinaryWriter const& bytes) { return Write(name, bytes.Data()); }
    std::string Write(char const* name, std::vector<std::uint8_t> const& bytes)
    {
        std::string const path = m_device.Root() + "/" + name;
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }

    // Some tests load into it several times, so they also show whether a new load replaces the
    // previous tree or keeps it.
    ConfigFile m_config;
};

TEST_F(ConfigFileTest, ReadsEveryTypeOfTheXmlForm)
{
    ASSERT_TRUE(m_config.load(Write("every.xml", kEveryType).c_str()));
    std::string text;
    EXPECT_TRUE(m_config.getProperty_String("Archive.ArchiveDataFileName", text));
    EXPECT_EQ("ArchiveData.bin", text);
    bool flag = false;
    EXPECT_TRUE(m_config.getProperty_Bool("Archive.flag", flag));
    EXPECT_TRUE(flag);
    char letter = 0;
    // A char property takes the first character of its value: "xyz" reads as 'x'.
    EXPECT_TRUE(m_config.getProperty_Char("Archive.letter", letter));
    EXPECT_EQ('x', letter);
    unsigned char uletter = 0;
    EXPECT_TRUE(m_config.getProperty_UChar("Archive.uletter", uletter));
    EXPECT_EQ('Q', uletter);
    std::int16_t shortValue = 0;
    std::uint16_t ushortValue = 0;
    std::int32_t intValue = 0;
    std::uint32_t uintValue = 0;
    // long and unsigned long land in 32-bit integers, so the ulong value 4294967295 fills every
    // bit of its field.
    std::int32_t longValue = 0;
    std::uint32_t ulongValue = 0;
    float floatValue = 0;
    double realValue = 0;
    EXPECT_TRUE(m_config.getProperty_Short("Archive.short", shortValue));
    EXPECT_TRUE(m_config.getProperty_UShort("Archive.ushort", ushortValue));
    EXPECT_TRUE(m_config.getProperty_Int("Archive.int", intValue));
    EXPECT_TRUE(m_config.getProperty_UInt("Archive.uint", uintValue));
    EXPECT_TRUE(m_config.getProperty_Long("Archive.long", longValue));
    EXPECT_TRUE(m_config.getProperty_ULong("Archive.ulong", ulongValue));
    EXPECT_TRUE(m_config.getProperty_Float("Archive.float", floatValue));
    // The same float property serves both getProperty_Float and getProperty_Real, so Real is not
    // limited to a type of its own the way Int and Long are.
    EXPECT_TRUE(m_config.getProperty_Real("Archive.float", realValue));
    EXPECT_EQ(-12, shortValue);
    EXPECT_EQ(65535, ushortValue);
    EXPECT_EQ(-70000, intValue);
    EXPECT_EQ(4000000000u, uintValue);
    EXPECT_EQ(-5, longValue);
    EXPECT_EQ(0xFFFFFFFFu, ulongValue);
    EXPECT_EQ(0.25f, floatValue);
    EXPECT_EQ(0.25, realValue);

    ConfigDefine::tVector<2> v2;
    EXPECT_TRUE(m_config.getProperty_Vec2("Archive.v2", v2));
    EXPECT_EQ(2.0, v2.v[1]);
    Math3D::vec3 v3{};
    EXPECT_TRUE(m_config.getProperty_Vec3("Archive.v3", v3));
    EXPECT_EQ(1.5f, v3.x);
    EXPECT_EQ(-2.0f, v3.y);
    EXPECT_EQ(3.0f, v3.z);
    Math3D::vec4 v4{};
    // Vec4 on a vector3 property fails, so the vector getters check the stored dimension, not only
    // that the value is a vector.
    EXPECT_FALSE(m_config.getProperty_Vec4("Archive.v3", v4));
    EXPECT_TRUE(m_config.getProperty_Vec4("Archive.v4", v4));
    EXPECT_EQ(4.0f, v4.w);
    ConfigDefine::tMatrix<2> m2;
    EXPECT_TRUE(m_config.getProperty_Matrix2X2("Archive.m2", m2));
    EXPECT_EQ(2.0, m2.m[0][1]);
    EXPECT_EQ(3.0, m2.m[1][0]);
    ConfigDefine::tMatrix<3> m3;
    EXPECT_TRUE(m_config.getProperty_Matrix3X3("Archive.m3", m3));
    EXPECT_EQ(8.0, m3.m[2][1]);
    EXPECT_EQ(0.0, m3.m[1][2]);  // a missing element reads as 0
    ConfigDefine::tMatrix<4> m4;
    EXPECT_TRUE(m_config.getProperty_Matrix4X4("Archive.m4", m4));
    EXPECT_EQ(4.0, m4.m[0][3]);
    EXPECT_EQ(13.0, m4.m[3][0]);

    // getProperty gives a non-null pointer for the matrix and the string entries, but nullptr for
    // the int one.
    EXPECT_NE(nullptr, m_config.getProperty("Archive.m4"));
    EXPECT_NE(nullptr, m_config.getProperty("Archive.ArchiveDataFileName"));
    EXPECT_EQ(nullptr, m_config.getProperty("Archive.int"));
}

TEST_F(ConfigFileTest, GettersTakeOnlyTheirOwnType)
{
    ASSERT_TRUE(m_config.load(Write("every.xml", kEveryType).c_str()));
    std::int32_t value = 77;
    // A failed getter leaves its output untouched, so value still holds 77 afterwards.
    EXPECT_FALSE(m_config.getProperty_Int("Archive.flag", value));
    EXPECT_EQ(77, value);
    EXPECT_FALSE(m_config.getProperty_Int("Archive.long", value));  // "long" is its own type
    EXPECT_FALSE(m_config.getProperty_Long("Archive.int", value));
    std::uint32_t unsignedValue = 0;
    EXPECT_FALSE(m_config.getProperty_UInt("Archive.ulong", unsignedValue));
    std::string text;
    // A char property is not a string, even though its value text would be one.
    EXPECT_FALSE(m_config.getProperty_String("Archive.letter", text));
    // A missing path fails like a type mismatch, again leaving 77 in place.
    EXPECT_FALSE(m_config.getProperty_Int("Archive.missing", value));
    EXPECT_EQ(77, value);
}

TEST_F(ConfigFileTest, PathsAreDottedOrBelowTheCurrentPath)
{
    ASSERT_TRUE(m_config.load(Write("every.xml", kEveryType).c_str()));
    struct Case {
        char const* current;
        char const* path;
        std::int32_t depth;  // 0: not found
    };
    // Each row sets the current path, then looks up depth. A path with no "." is joined below the
    // current path, so "" plus "depth" becomes ".depth". "Archive" alone names a node, not a
    // property. "Second.Inner.depth" fails because Inner lives only under Archive.
    Case const cases[] = {
        {"", "Archive.Inner.depth", 2},
        {"", "Second.depth", 1},
        {"Second", "depth", 1},
        {"Second", "Archive.Inner.depth", 2},  // a "." ignores the current path
        {"Archive.Inner", "depth", 2},
        {"", "depth", 0},                      // ".depth": no top-level node without a name
        {"", "Archive", 0},
        {"", "Archive.Missing.depth", 0},
        {"", "Second.Inner.depth", 0},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(testing::Message() << '"' << test.current << "\" + \"" << test.path << '"');
        m_config.setCurrentPath(test.current);
        // The current path comes back from getCurrentPath exactly as it was set.
        EXPECT_EQ(test.current, m_config.getCurrentPath());
        std::int32_t depth = 0;
        // A lookup should succeed exactly when the row expects a non-zero depth; a miss must leave
        // depth at 0.
        EXPECT_EQ(test.depth != 0, m_config.getProperty_Int(test.path, depth));
        EXPECT_EQ(test.depth, depth);
    }
}

TEST_F(ConfigFileTest, FailedXmlNodes)
{
    // A child with an unknown property type keeps what it read; its parent goes on.
    char const* const failedChild = R"(<C>
  <N name="Top" nodeType="childNode">
    <K name="Bad" nodeType="childNode">
      <P nodeType="nodeProperty"><V name="kept" type="int" value="1"/><V name="x" type="double" value="2"/></P>
    </K>
    <P nodeType="nodeProperty"><V name="after" type="int" value="3"/></P>
  </N>
</C>)";
    ASSERT_TRUE(m_config.load(Write("child.xml", failedChild).c_str()));
    std::int32_t value = 0;
    // kept is read before the unknown "double" type, so it stays in Bad. after is still read into
    // Top, and load reports true.
    EXPECT_TRUE(m_config.getProperty_Int("Top.Bad.kept", value));
    EXPECT_TRUE(m_config.getProperty_Int("Top.after", value));
    EXPECT_EQ(3, value);

    // A failed first node leaves the old tree.
    char const* const badFirst = R"(<C><N name="New" nodeType="leaf"/></C>)";
    // The top-level node's nodeType is leaf rather than childNode, and that is what fails this
    // load.
    EXPECT_FALSE(m_config.load(Write("first.xml", badFirst).c_str()));
    EXPECT_TRUE(m_config.getProperty_Int("Top.after", value));

    // A failed later node releases the whole tree.
    char const* const badLater = R"(<C>
  <N name="New" nodeType="childNode"/>
  <N name="Bad" nodeType="childNode"><P nodeType="nodeProperty"><V name="b" type="bool" value="yes"/></P></N>
</C>)";
    // The bool value "yes" is rejected. Because New had already been read, the whole tree is
    // released, the old one included.
    EXPECT_FALSE(m_config.load(Write("later.xml", badLater).c_str()));
    EXPECT_EQ(nullptr, m_config.getRoot());

    // No root, or a root without children: true, tree as it was.
    ASSERT_TRUE(m_config.load(Write("every.xml", kEveryType).c_str()));
    EXPECT_TRUE(m_config.load(Write("empty-root.xml", "<C/>").c_str()));
    EXPECT_TRUE(m_config.getProperty_Int("Second.depth", value));
    // An empty file and a missing file fail. So does valid XML text saved under a .txt name or
    // with no extension.
    EXPECT_FALSE(m_config.load(Write("not-xml.xml", "").c_str()));
    EXPECT_FALSE(m_config.load((m_device.Root() + "/missing.xml").c_str()));
    EXPECT_FALSE(m_config.load(Write("every.txt", kEveryType).c_str()));
    EXPECT_FALSE(m_config.load(Write("noextension", kEveryType).c_str()));
}

TEST_F(ConfigFileTest, TruncatedXmlFailsCleanly)
{
    std::string const text = kEveryType;
    // Every cut from just past "<Config>" (its 8 characters) up to the closing tag leaves the root
    // unclosed. Steps of 7 spread the cuts across tags, attribute values and text.
    std::size_t const rootEnd = text.find("</Config>");
    // Cut anywhere after the root element opens (before it, there is no root: nothing to read).
    for (std::size_t length = text.find("<Config>") + 8; length < rootEnd; length += 7) {
        SCOPED_TRACE(length);
        ConfigFile config;
        // A new ConfigFile for each length keeps each load independent of the previous one.
        EXPECT_FALSE(config.load(Write("cut.xml", text.substr(0, length)).c_str()));
    }
}

// A ".par" node record and its property records.
BinaryWriter& ParName(BinaryWriter& out, std::string const& name)
{
    // A name is a signed 32-bit length followed by that many bytes, with no terminator. Node
    // records and property records both begin this way.
    return out.S32(static_cast<std::int32_t>(name.size())).Text(name);
}

BinaryWriter ParFile()
{
    BinaryWriter out;
    // A node record is its name, a child count and a property count. Its properties follow, then
    // its children, so Archive's three properties come before Sub. Top-level nodes carry no count:
    // Second is read only because the file goes on.
    ParName(out, "Archive").S32(1).S32(3);
    // A property record is its name, a type code, and a payload whose layout depends on the code;
    // here it is a length-prefixed text.
    ParName(out, "ArchiveDataFileName").S32(17).S32(8).Text("data.bin");
    // count stores the double 42.9, which getProperty_Int later returns as 42.
    ParName(out, "count").S32(6).F64(42.9);
    ParName(out, "on").S32(1).U8(1);
    ParName(out, "Sub").S32(0).S32(1);
    ParName(out, "v").S32(11).F64(0.5).F64(-1.0);
    ParName(out, "Second").S32(0).S32(1);
    ParName(out, "f").S32(10).F64(0.1);
    return out;
}

TEST_F(ConfigFileTest, ReadsTheCompactForm)
{
    ASSERT_TRUE(m_config.load(Write("tree.par", ParFile()).c_str()));
    std::string text;
    EXPECT_TRUE(m_config.getProperty_String("Archive.ArchiveDataFileName", text));
    EXPECT_EQ("data.bin", text);
    std::int32_t count = 0;
    EXPECT_TRUE(m_config.getProperty_Int("Archive.count", count));
    EXPECT_EQ(42, count);
    bool on = false;
    EXPECT_TRUE(m_config.getProperty_Bool("Archive.on", on));
    EXPECT_TRUE(on);
    Math3D::vec2 v{};
    EXPECT_TRUE(m_config.getProperty_Vec2("Archive.Sub.v", v));
    EXPECT_EQ(-1.0f, v.y);
    float f = 0;
    EXPECT_TRUE(m_config.getProperty_Float("Second.f", f));
    // 0.1 is stored as a double and compared with 0.1f, so the getter narrows it to float.
    EXPECT_EQ(0.1f, f);
}

TEST_F(ConfigFileTest, CompactFormEdges)
{
    // A first name length of 0: one empty top-level node.
    ASSERT_TRUE(m_config.load(Write("zero.par", BinaryWriter().S32(0)).c_str()));
    // Four zero bytes make one node named "" with no counts after it, and load still succeeds.
    ASSERT_NE(nullptr, m_config.getRoot());
    EXPECT_EQ("", m_config.getRoot()->name);
    EXPECT_EQ(nullptr, m_config.getRoot()->nextSibling);

    // Empty or missing: false.
    EXPECT_FALSE(m_config.load(Write("empty.par", BinaryWriter()).c_str()));
    EXPECT_FALSE(m_config.load((m_device.Root() + "/missing.par").c_str()));

    // A first record with an unknown type fails the load, with what it read.
    BinaryWriter badFirst;
    // Of Top's two declared properties, only ok is read before code 99 stops the load. That leaves
    // exactly one property on the root.
    ParName(badFirst, "Top").S32(0).S32(2);
    ParName(badFirst, "ok").S32(6).F64(1.0);
    ParName(badFirst, "bad").S32(99).F64(1.0);
    EXPECT_FALSE(m_config.load(Write("bad.par", badFirst).c_str()));
    ASSERT_NE(nullptr, m_config.getRoot());
    EXPECT_EQ(1u, m_config.getRoot()->properties.size());

    // A failed child stays; the next child is read from where it stopped.
    BinaryWriter badChild;
    // Top declares two children and no properties. Bad declares one property, whose record ends
    // after its type. Reading resumes at Good as Top's second child, and load returns true.
    ParName(badChild, "Top").S32(2).S32(0);
    ParName(badChild, "Bad").S32(0).S32(1);
    ParName(badChild, "x").S32(99);  // unknown type: the child stops here
    ParName(badChild, "Good").S32(0).S32(0);
    EXPECT_TRUE(m_config.load(Write("child.par", badChild).c_str()));
    ASSERT_NE(nullptr, m_config.getRoot()->firstChild);
    EXPECT_EQ("Bad", m_config.getRoot()->firstChild->name);
    EXPECT_TRUE(m_config.getRoot()->firstChild->properties.empty());
    ASSERT_NE(nullptr, m_config.getRoot()->firstChild->nextSibling);
    EXPECT_EQ("Good", m_config.getRoot()->firstChild->nextSibling->name);

    // A later record that fails ends the reading: the first stays.
    BinaryWriter badLater = ParFile();
    // Third follows the complete ParFile tree as a third top-level node.
    ParName(badLater, "Third").S32(0).S32(1);
    ParName(badLater, "n").S32(0);  // type 0: unknown
    EXPECT_TRUE(m_config.load(Write("later.par", badLater).c_str()));
    EXPECT_NE(nullptr, m_config.findPropertyNodeFrom("Second.f"));
    EXPECT_EQ(nullptr, m_config.findPropertyNodeFrom("Third.n"));

    // Property names of 255 bytes and more are refused.
    BinaryWriter longName;
    ParName(longName, "Top").S32(0).S32(1);
    // A name of 255 'n' bytes, the shortest refused length, in an otherwise valid record.
    ParName(longName, std::string(255, 'n')).S32(6).F64(1.0);
    EXPECT_FALSE(m_config.load(Write("long.par", longName).c_str()));
}

TEST_F(ConfigFileTest, EveryTruncationOfACompactFileFailsCleanly)
{
    std::vector<std::uint8_t> const bytes = ParFile().Data();
    // firstRecord is the byte length of the whole Archive subtree. That is its name (4+7) and
    // counts (8), then ArchiveDataFileName 39, count 21, on 11, and Sub with v 40, for 130 in all.
    // A cut at 130 or later damages only Second, and load reports true; any shorter cut fails.
    std::size_t const firstRecord = 4 + 7 + 8 + (4 + 19 + 4 + 4 + 8) + (4 + 5 + 4 + 8) + (4 + 2 + 4 + 1) +
                                    (4 + 3 + 8 + 4 + 1 + 4 + 16);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ConfigFile config;
        std::string const path = m_device.Root() + "/cut.par";
        ASSERT_TRUE(WriteFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + length)));
        bool const loaded = config.load(path.c_str());
        EXPECT_EQ(length >= firstRecord, loaded);
    }
}

TEST_F(ConfigFileTest, DeepNestingIsCutNotFollowed)
{
    BinaryWriter deep;
    // Each of the 10000 "n" nodes declares one child and no properties, so every record nests one
    // level deeper.
    for (int i = 0; i < 10000; ++i) {
        ParName(deep, "n").S32(1).S32(0);
    }
    ParName(deep, "leaf").S32(0).S32(0);
    // The load result is not checked. The test only requires that nesting stops at kMaxDepth
    // levels below the root rather than following every record.
    m_config.load(Write("deep.par", deep).c_str());
    int depth = 0;
    // Follows firstChild from the root and counts nodes; the root itself accounts for the 1 in
    // kMaxDepth + 1.
    for (ConfigTreeNode* node = m_config.getRoot(); node != nullptr; node = node->firstChild) {
        ++depth;
    }
    EXPECT_LE(depth, ConfigFile::kMaxDepth + 1);
}

TEST_F(ConfigFileTest, RemovesNodesFromTheTree)
{
    ASSERT_TRUE(m_config.load(Write("every.xml", kEveryType).c_str()));
    ConfigTreeNode* archive = m_config.getRoot();
    // Archive's only child is Inner, so the static getTheLastChildItem returns it.
    ConfigTreeNode* inner = ConfigFile::getTheLastChildItem(archive);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ("Inner", inner->name);
    EXPECT_TRUE(m_config.remove(inner));
    EXPECT_EQ(nullptr, ConfigFile::getTheLastChildItem(archive));
    EXPECT_TRUE(m_config.remove(archive));
    ASSERT_NE(nullptr, m_config.getRoot());
    // Removing the first top-level node makes its sibling Second the root.
    EXPECT_EQ("Second", m_config.getRoot()->name);
    m_config.release();
    EXPECT_EQ(nullptr, m_config.getRoot());
}

}  // namespace
