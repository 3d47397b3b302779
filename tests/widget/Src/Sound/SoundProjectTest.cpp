// Sound project files: groups, cues and nodes by depth, attribute defaults
// and volume arithmetic, repeated names and shared hashes, child slots, and
// files that do not load.
#include "tests/support/BinaryWriter.h"
#include "tests/widget/Src/Sound/SoundTestSupport.h"
#include "widget/Src/Sound/SoundCue.h"
#include "widget/Src/Sound/SoundNodeLeaf.h"
#include "widget/Src/Sound/SoundNodeLoop.h"
#include "widget/Src/Sound/SoundNodeRandom.h"
#include "widget/Src/Sound/SoundProject.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <stdexcept>

namespace {

using soundtest::OneGroup;

// Load writes the text and reads it into this fixture's own SoundProject, separate from the
// device's.
class SoundProjectTest : public soundtest::SoundTest {
protected:
    SoundProject& Load(std::string const& text)
    {
        Project(text);
        m_project.loadFromFile("res/Sound/Pavlet.soundproject");
        return m_project;
    }
    // Name lookup into the project last loaded; returns null for an unknown name.
    SoundCue* Cue(std::string const& name) const { return m_project.getSoundCueByName(name); }

    SoundProject m_project;
};

TEST_F(SoundProjectTest, GroupAndCueVolumesCombineAndClamp)
{
    struct Case {
        char const* group;
        char const* cue;
        // Worked case: group 50 and cue 80 give 50 x 80 / 100 = 40; results are held to 100, as
        // with 100 and 300 or with 50 and a cue volume past 32 bits. With no Volume on either the
        // cue stores 100, and the text 'abc' gives 0.
        std::int32_t stored;
    } const cases[] = {
        {"", "", 100},          {"Volume='150'", "", 100}, {"Volume='-5'", "", 100},
        {"Volume='abc'", "", 0}, {"Volume='50'", "Volume='80'", 40}, {"Volume='100'", "Volume='300'", 100},
        {"Volume=' 33xyz'", "Volume='-20'", 0}, {"Volume='50'", "Volume='99999999999'", 100},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " / " + c.cue);
        Load(OneGroup(std::string("<Cue Name='c' ") + c.cue + "/>", c.group));
        ASSERT_NE(nullptr, Cue("c"));
        EXPECT_EQ(c.stored, Cue("c")->getVolume());
    }
}

TEST_F(SoundProjectTest, CueAttributesAndDefaults)
{
    // Element names do not matter and cues are found two levels down; IsMusic='3' counts as set.
    Load("<!-- any names --><a><b><c Name='m' Pan='-7' IsMusic='3' IsWukSpeaking='1' FirstNode='1'>"
         "<n Name='Wave' FileName='x.wav'/><n Name='Ogg' FileName='y.ogg'/></c>"
         "<c Name='plain'/></b></a>");
    SoundCue* const music = Cue("m");
    ASSERT_NE(nullptr, music);
    EXPECT_EQ(-7, music->getPan());
    EXPECT_TRUE(music->isMusic());
    EXPECT_TRUE(music->isWukSpeaking());
    ASSERT_EQ(2, music->getNumSoundNodes());
    // FirstNode picks the entry node by its position in the cue's node list.
    EXPECT_EQ(music->getNodeByIndex(1), music->getFirstNode());
    // The cue's file name is x.wav from node 0, although the entry node is node 1.
    EXPECT_EQ("x.wav", music->getFileName());

    SoundCue* const plain = Cue("plain");
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(0, plain->getPan());
    EXPECT_FALSE(plain->isMusic());
    EXPECT_FALSE(plain->isWukSpeaking());
    EXPECT_EQ(nullptr, plain->getFirstNode());
    EXPECT_EQ("", plain->getFileName());
    // Cue names are matched case sensitively.
    EXPECT_EQ(nullptr, Cue("M"));
    EXPECT_EQ(nullptr, Cue("PLAIN"));
}

TEST_F(SoundProjectTest, FirstNodeOutsideTheListLeavesNoEntryNode)
{
    std::string const nodes = "<n Name='Mixer'/><n Name='Mixer'/><n Name='Mixer'/>";
    Load(OneGroup("<c Name='two' FirstNode='2'>" + nodes + "</c><c Name='three' FirstNode='3'>" + nodes +
                  "</c><c Name='minus' FirstNode='-1'>" + nodes + "</c>"));
    EXPECT_EQ(Cue("two")->getNodeByIndex(2), Cue("two")->getFirstNode());
    EXPECT_EQ(nullptr, Cue("three")->getFirstNode());
    EXPECT_EQ(nullptr, Cue("minus")->getFirstNode());
}

TEST_F(SoundProjectTest, FirstOfTwoEqualNamesStaysWithItsOwnGroupVolume)
{
    Load("<p><g Volume='50'><c Name='same' Volume='100'/></g><g><c Name='same' Volume='10'/><c Name='other'/></g></p>");
    // Both cues named same are counted, but lookup finds the first one.
    EXPECT_EQ(2u, m_project.getNumSoundCues());
    // The first cue keeps its own group volume: 50 x 100 / 100 = 50.
    EXPECT_EQ(50, Cue("same")->getVolume());
}

TEST_F(SoundProjectTest, NamesSharingAHashStayApart)
{
    // "Aa" and "BB" hash alike (65 x 31 + 97 = 66 x 31 + 66).
    ASSERT_EQ(SoundProject::HashName("Aa"), SoundProject::HashName("BB"));
    Load(OneGroup("<c Name='Aa' Volume='10'/><c Name='BB' Volume='20'/>"));
    ASSERT_NE(nullptr, Cue("Aa"));
    ASSERT_NE(nullptr, Cue("BB"));
    EXPECT_EQ(10, Cue("Aa")->getVolume());
    EXPECT_EQ(20, Cue("BB")->getVolume());
    // The hash lookup returns the first cue loaded with that hash, and an unknown hash gives the
    // empty string.
    EXPECT_EQ("Aa", m_project.getSoundCueNameByHashValue(SoundProject::HashName("BB")));
    EXPECT_EQ("", m_project.getSoundCueNameByHashValue(12345u));
    EXPECT_EQ(0u, SoundProject::HashName(""));
    // Each character is added after multiplying by 31, e.g. "ab" is 97 x 31 + 98, and the empty
    // name hashes to 0.
    EXPECT_EQ(97u * 31u + 98u, SoundProject::HashName("ab"));
}

TEST_F(SoundProjectTest, ChildrenSetTheSlots)
{
    struct Case {
        char const* kind;
        char const* children;
        // The outcomes listed: a Random always has at least two slots, padded with null; an
        // unterminated last entry is dropped for a Mixer ("1;2" gives one slot) but kept for a
        // Loop ("3"); "1;;2;" gives 1, 2 and a null; a name that does not exist gives null; "x"
        // gives node 0; twenty-five entries give twenty-four slots.
        std::vector<int> slots;  // node index per slot, -1 for null
    } const cases[] = {
        {"Mixer", "1;2;", {1, 2}},      {"Mixer", "1;2", {1}},         {"Loop", "3", {3}},
        {"Mixer", "1;;2;", {1, 2, -1}}, {"Random", "", {-1, -1}},      {"Mixer", "9;0;", {-1, 0}},
        {"Random", "2", {2, -1}},       {"Wave", "1;", {1}},           {"Loop", "x;", {0}},
        {"Mixer", "1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.children);
        // The node under test comes after the nodes its slots name.
        Load(OneGroup(std::string("<c Name='c'><n Name='Mixer'/><n Name='Mixer'/><n Name='Mixer'/><n Name='Mixer'/>"
                                  "<n Name='") + c.kind + "' Children='" + c.children + "'/></c>"));
        SoundCue* const cue = Cue("c");
        ASSERT_NE(nullptr, cue);
        // Index 4 is the node under test, after the four plain mixers.
        SoundNodeBase* const node = cue->getNodeByIndex(4);
        ASSERT_EQ(static_cast<int>(c.slots.size()), node->getNumChild());
        for (int i = 0; i < node->getNumChild(); ++i) {
            EXPECT_EQ(c.slots[static_cast<std::size_t>(i)] < 0 ? nullptr : cue->getNodeByIndex(c.slots[static_cast<std::size_t>(i)]),
                      node->getChild(i))
                << "slot " << i;
        }
    }
}

TEST_F(SoundProjectTest, NodeAttributes)
{
    // Nodes 0 to 3 are two loops and two randoms; nodes 4 to 9 are the six leaves checked against
    // files below.
    Load(OneGroup("<c Name='c'>"
                  "<n Name='Loop'/><n Name='Loop' LoopCount='-1'/>"
                  "<n Name='Random' Children='1;3;4;' Weights='2.5;;1'/><n Name='Random' Weights='0.5;7;9;'/>"
                  "<n Name='Wave' FileName='a.wav'/><n Name='Wave' FileName='a.WAV'/><n Name='Wave' FileName='a.ogg'/>"
                  "<n Name='Wave' FileName='nodot'/><n Name='Ogg' FileName='dir.v2/b.ogg'/><n Name='Ogg'/>"
                  "</c>"));
    SoundCue* const cue = Cue("c");
    ASSERT_EQ(10, cue->getNumSoundNodes());
    EXPECT_EQ(0, static_cast<SoundNodeLoop*>(cue->getNodeByIndex(0))->getLoopCount());
    EXPECT_EQ(-1, static_cast<SoundNodeLoop*>(cue->getNodeByIndex(1))->getLoopCount());
    // With three children, "2.5;;1" gives 2.5, 1 and 1; with no Children, "0.5;7;9;" gives two
    // weights.
    EXPECT_EQ((std::vector<float>{2.5f, 1.0f, 1.0f}),
              static_cast<SoundNodeRandom*>(cue->getNodeByIndex(2))->getWeights());
    EXPECT_EQ((std::vector<float>{0.5f, 7.0f}), static_cast<SoundNodeRandom*>(cue->getNodeByIndex(3))->getWeights());
    // A Wave leaf keeps only a file ending in lowercase .wav; a.WAV, a.ogg and nodot give ""; an
    // Ogg leaf keeps dir.v2/b.ogg, whose folder name holds a dot.
    char const* const files[] = {"a.wav", "", "", "", "dir.v2/b.ogg", ""};
    for (int i = 0; i < 6; ++i) {
        SoundNodeBase* const leaf = cue->getNodeByIndex(4 + i);
        EXPECT_TRUE(leaf->isLeafNode());
        EXPECT_EQ(files[i], leaf->getFileName()) << "node " << 4 + i;
    }
    EXPECT_FALSE(cue->getNodeByIndex(0)->isLeafNode());
    EXPECT_EQ(4, cue->getNodeIndex(cue->getNodeByIndex(4)));
    // A node not in the list, here null, has index -1.
    EXPECT_EQ(-1, cue->getNodeIndex(nullptr));
}

TEST_F(SoundProjectTest, EmptyProjectsFindNothing)
{
    // A root with no cues, only a declaration and a comment, an empty file or plain text: each
    // loads without throwing and finds no cue.
    for (char const* text : {"<root/>", "<?xml version='1.0'?><!-- nothing -->", "", "<root>text only</root>"}) {
        SCOPED_TRACE(text);
        Load(text);
        EXPECT_EQ(0u, m_project.getNumSoundCues());
        EXPECT_EQ(nullptr, Cue(""));
    }
}

TEST_F(SoundProjectTest, CueWithAnUnknownNodeTypeIsLeftOut)
{
    widgettest::StdoutCapture out;
    // The node name is matched case sensitively, so 'wave' is an unknown type and the first cue
    // named bad is dropped with a message.
    Load(OneGroup("<c Name='bad'><n Name='Wave'/><n Name='wave'/></c><c Name='good'><n Name='Wave'/></c>"
                  "<c Name='bad'><n Name='Mixer'/></c>"));
    std::vector<std::string> const lines = out.Lines();
    EXPECT_EQ(1, widgettest::Count(lines, "Sound cue [bad] has a node of unknown type [wave] and is left out"));
    EXPECT_NE(nullptr, Cue("good"));
    ASSERT_NE(nullptr, Cue("bad"));  // the later cue of the name takes its place
    // The later cue named bad has one Mixer node, so its node count shows which of the two was
    // kept.
    EXPECT_EQ(1, Cue("bad")->getNumSoundNodes());
}

TEST_F(SoundProjectTest, CuesWhoseNodesLeadBackToThemselvesLoadAsWritten)
{
    // Each case: the nodes, then one slot of the ring and the node it names.
    struct Case {
        char const* nodes;
        int node;
        int slot;
        int names;
    } const cases[] = {
        {"<n Name='Mixer' Children='0;'/>", 0, 0, 0},
        {"<n Name='Random' Children='0;1;'/><n Name='Wave' FileName='a.wav'/>", 0, 0, 0},
        {"<n Name='Loop' Children='1'/><n Name='Mixer' Children='2;0;'/><n Name='Wave' FileName='a.wav'/>", 1, 1, 0},
        {"<n Name='Wave'/><n Name='Random' Children='2;3;'/><n Name='Loop' Children='3'/><n Name='Mixer' Children='1;'/>",
         3, 0, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.nodes);
        widgettest::StdoutCapture out;
        Load(OneGroup(std::string("<c Name='c'>") + c.nodes + "</c>"));
        SoundCue* const cue = Cue("c");
        ASSERT_NE(nullptr, cue);
        // The slot points back at the given earlier node, and loading prints nothing.
        EXPECT_EQ(cue->getNodeByIndex(c.names), cue->getNodeByIndex(c.node)->getChild(c.slot));
        EXPECT_EQ(std::vector<std::string>{}, out.Lines());
    }
}

TEST_F(SoundProjectTest, FilesThatDoNotLoadThrow)
{
    // A file that cannot be opened throws runtime_error.
    EXPECT_THROW(m_project.loadFromFile("res/Sound/missing.soundproject"), std::runtime_error);
    try {
        m_project.loadFromFile("res/Sound/missing.soundproject");
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ("cannot open file res/Sound/missing.soundproject", error.what());
    }
    // Unclosed elements, an unterminated attribute and trailing text are rejected by the XML
    // parser.
    for (char const* text : {"<a><b>", "<a x='1></a>", "<a><b/></a><"}) {
        SCOPED_TRACE(text);
        Project(text);
        EXPECT_THROW(m_project.loadFromFile("res/Sound/Pavlet.soundproject"), rapidxml::parse_error);
    }
    std::string deep;
    // 100000 nested elements throw runtime_error rather than a parse error.
    for (int i = 0; i < 100000; ++i) {
        deep += "<a>";
    }
    Project(deep);
    EXPECT_THROW(m_project.loadFromFile("res/Sound/Pavlet.soundproject"), std::runtime_error);
}

TEST_F(SoundProjectTest, ALaterLoadReplacesTheCues)
{
    Load(OneGroup("<c Name='first'/>"));
    // A second load on the same project replaces the cues of the first.
    Load(OneGroup("<c Name='second'/>"));
    EXPECT_EQ(nullptr, Cue("first"));
    EXPECT_NE(nullptr, Cue("second"));
}

}  // namespace
