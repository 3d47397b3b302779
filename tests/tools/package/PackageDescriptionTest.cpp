/*
 * Tests the package tool's description. Text is parsed into a Description with errors collected,
 * CheckDescription lists what would break the game, and the builders turn a description into
 * animations, pictures and package files. Most tests start from the checked-in description, change
 * one line and look for an expected substring in the joined messages, so a message's wording
 * matters but not its position.
 */
#include "engine/core/HashString.h"
#include "tools/package/Description.h"
#include "tools/package/Generator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string CheckedInDescription()
{
    // KA_PACKAGE_DESCRIPTION names the file; if it cannot be opened, the text comes back empty.
    std::ifstream in(KA_PACKAGE_DESCRIPTION);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Joined(std::vector<std::string> const& lines)
{
    std::string out;
    for (std::string const& line : lines) {
        // A newline after each message keeps the messages apart in failure output.
        out += line + "\n";
    }
    return out;
}

// The description with the first line starting with `prefix` replaced.
std::string Replaced(std::string text, std::string const& prefix, std::string const& line)
{
    // Searching for the newline before prefix matches only at line starts, so the text's first
    // line is never matched. The trailing space most prefixes carry keeps "anim YesButton " from
    // matching a longer name.
    std::string::size_type const at = text.find("\n" + prefix);
    EXPECT_NE(std::string::npos, at) << prefix;
    // On a miss the failure is already recorded, and the text comes back unchanged.
    if (at == std::string::npos) {
        return text;
    }
    std::string::size_type const end = text.find('\n', at + 1);
    // Replaces from the line's first character up to its newline, leaving the newline in place.
    return text.replace(at + 1, end - at - 1, line);
}

// The one animation a description line gives, built.
testsupport::AnimDescription BuiltAnim(std::string const& line)
{
    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(line, errors);
    // A parse error is reported, but the build still runs on what was parsed.
    EXPECT_TRUE(errors.empty()) << Joined(errors);
    // With no anim parsed, the default AnimDescription comes back, so the caller's size ASSERTs
    // fail rather than index an empty vector.
    return description.anims.empty() ? testsupport::AnimDescription() : package::BuildAnim(description.anims[0]);
}

TEST(PackageDescriptionTest, TheCheckedInDescriptionIsAccepted)
{
    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(CheckedInDescription(), errors);
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    // The checked-in description must both parse and pass every check.
    EXPECT_TRUE(package::CheckDescription(description).empty()) << Joined(package::CheckDescription(description));
}

TEST(PackageDescriptionTest, ADescriptionBreakingTheGameIsRefused)
{
    struct Case {
        char const* prefix;
        char const* line;
        char const* expected;
    };
    // prefix picks the line, line replaces it, and expected must appear among the check's
    // messages.
    Case const cases[] = {
        {"anim RewardPopUp ", "anim RewardPopUp card size=240x160 seq=Badge:1:wait point=BadgeText:1,1",
         "needs 2 frames or more and no loop"},
        {"anim RewardPopUp ", "anim RewardPopUp card size=240x160 seq=Badge:12:wait:loop point=BadgeText:1,1",
         "needs 2 frames or more and no loop"},
        {"anim RewardPopUp ", "anim RewardPopUp card size=240x160 seq=Badge:12 point=BadgeText:1,1",
         "is waited on: mark it"},
        {"anim RewardPopUp ", "anim RewardPopUp card size=240x160 seq=Badge:12:wait", "no point \"BadgeText\""},
        {"anim RewardPopUpText ", "anim RewardPopUpText strip seq=Achieved:19", "needs 20 frames"},
        {"anim ExitPopUp ", "anim ExitPopUp card seq=Idle:1 point=YesButton:1,1 point=NoButton:1,1",
         "no point \"Text\""},
        {"anim YesButton ", "anim YesButton button rect=Hotspot0:-40,0,20,20",
         "has no tile under all of \"Hotspot0\""},
        {"anim YesButton ", "anim YesButton button seq=Inactive:1 seq=Active:1", "no sequence \"Select\""},
        {"anim GameIntro ", "anim GameIntro clip seq=Idle:1", "no sequence \"Intro1\""},
        {"anim M1_Background ", "anim M1_Background background point=Story:1,1 point=MicroMod:1,1",
         "no point \"Badge\""},
        {"anim M1_StoryButton ", "# gone", "M1_StoryButton: the game opens it"},
        {"font Debug 7", "font Debug 9", "font Debug 7"},
        {"wav SFX_TintChange ", "wav SFX_TintChange SFX 200 720", "Audio/Memory/SFX_TintChange.wav"},
        {"ogg MUS_Gorvath_MenuMX ", "ogg MUS_Gorvath_MenuMX Dialogue 4000", "Audio/Music/MUS_Gorvath_MenuMX.ogg"},
        {"anim NoButton ", "anim YesButton button", "anim YesButton: given twice"},
        {"anim LevelUpText ", "anim LevelUpText strip size=1024x512 seq=Achieved:40",
         "do not fit one 2048 x 2048 texture"},
        {"anim A1_HUD_Tov ", "anim A1_HUD_Tov hud seq=Back:1 at=Pause:1,1", "hud sequence \"Back\" has no at="},
        {"anim A1_Pello ", "anim A1_Pello card seq=Right:4 seq=Left:4 seq=Up:4 seq=Down:4 rect=Collision:1,1,9,9",
         "A1_Pello: no sequence \"0x22a6c07b\""},
        {"texture yellowGlow_train ", "# gone", "texture yellowGlow_train is opened"},
        {"wav SFX_XBuzzer ", "# gone", "Audio/Memory/SFX_XBuzzer.wav"},
        {"anim A1_Rival2 ", "# gone", "A1_Rival2: the enemy factory hands it out"},
        {"anim A1_Judge ", "anim A1_Judge card seq=Right:4 seq=Left:4 seq=Up:4 seq=Down:4 rect=Collision:1,1,9,9",
         "A1_Judge: no sequence \"Right_Lunge\""},
        {"anim A1_PopUp_Brumm ", "anim A1_PopUp_Brumm card seq=Up:6:wait seq=GVBR041:8:wait seq=GVBR042:8:wait",
         "A1_PopUp_Brumm: no sequence \"GVBR043\""},
        {"anim A1_PopUp_Pello ", "anim A1_PopUp_Pello card seq=Up:6:wait seq=GVPL046:8:wait call=K:GVPL046:8:V",
         "call K on frame 8 of \"GVPL046\", which has no such frame"},
        {"path A1_Level1 ", "path A1_Level1 200,30 200,30", "A1_Level1: path 0 has no length"},
        {"path A1_Level1 ", "path A1_Level1 0,0 30000,0 0,0", "does not fit the level file's whole units"},
        {"path A1_Level1 ", "# gone", "A1_Level1: the Enemy at 200,130 follows path 0, but the level has 0"},
        {"anim A1_Sparkle ", "anim A1_Sparkle card seq=Idle:4:wait",
         "A1_Sparkle: \"Idle\" must draw nothing on its last frame"},
        {"anim Stylus_TovTap ", "anim Stylus_TovTap card seq=Blank:1:emptyend seq=Tap:4:wait seq=Show:1",
         "Stylus_TovTap: \"Blank\" must draw nothing: mark it \"empty\""},
    };
    // Each case changes a fresh copy of the checked-in description, so the cases do not affect
    // each other.
    for (Case const& c : cases) {
        std::vector<std::string> errors;
        package::Description const description =
            package::ParseDescription(Replaced(CheckedInDescription(), c.prefix, c.line), errors);
        // The replaced line must parse, so the expected message comes from CheckDescription and
        // not from the parser. The "# gone" lines must parse cleanly while the check reports what
        // their item's absence breaks.
        ASSERT_TRUE(errors.empty()) << c.line << "\n" << Joined(errors);
        std::string const found = Joined(package::CheckDescription(description));
        // Only a substring is needed, for example "anim YesButton: given twice" when NoButton's
        // line is replaced by a second YesButton.
        EXPECT_NE(std::string::npos, found.find(c.expected)) << c.line << "\n" << found;
    }
}

TEST(PackageDescriptionTest, MalformedLinesAreReportedWithTheirNumbers)
{
    struct Case {
        char const* text;
        char const* expected;
    };
    Case const cases[] = {
        {"anim A nosuchtemplate", "line 1: unknown template"},
        {"\nanim A card size=0x10", "line 2: size 0x10"},
        {"anim A card seq=Idle", "line 1: seq Idle: not NAME:FRAMES"},
        {"anim A card seq=Idle:257", "seq Idle:257: not NAME:FRAMES"},
        {"anim A card seq=Idle:2:bounce", "unknown flag bounce"},
        {"anim A card seq=Idle:2:emptyEnd", "unknown flag emptyEnd"},
        {"anim A card point=P:1", "not NAME:X,Y"},
        {"anim A card rect=R:1,2,3", "not NAME:X0,Y0,X1,Y1"},
        {"anim A strip mark=P:Idle", "not NAME:SEQ:F,F"},
        {"anim A strip mark=P:Idle:1,x", "not NAME:SEQ:F,F"},
        {"anim A strip mark=P:Idle:256", "not NAME:SEQ:F,F"},
        {"anim A card colour=12345G", "not RRGGBB"},
        {"anim A card ink=white", "ink white: not RRGGBB"},
        {"anim A/B card", "anim needs a name"},
        {"font Debug", "font needs"},
        {"font Debug 99", "font needs"},
        {"wav S Memory 200", "wav needs"},
        {"wav S ../up 200 440", "wav needs"},
        {"ogg S . 5", "ogg needs"},
        {"level L 10", "level needs"},
        {"texture T 10x10 shade=1", "unknown attribute"},
        {"picture P", "unknown item \"picture\""},
        {"anim H hud at=Idle:1", "at Idle:1: not SEQUENCE:X,Y"},
        {"anim C card at=Idle:1,1", "unknown attribute at=Idle:1,1"},
        {"anim C card origin=1", "origin 1: not X,Y"},
        {"anim C panel origin=1,1", "unknown attribute origin=1,1"},
        {"anim C strip arrow", "unknown attribute arrow"},
        {"level L 15x9 player=1", "player=1: not player=X,Y"},
        {"element L global Pennant 1,1", "element: no level L above it"},
        {"level L 15x9\nelement L middle Pennant 1,1", "line 2: element needs LEVEL global|automatic"},
        {"level L 15x9\nelement L global Pennant 1", "element needs"},
        {"level L 15x9\nelement L global Pennant 1,1 attr=exit", "unknown attribute attr=exit"},
        {"level L 15x9\nelement L global Pennant 1,1 attr=exit:No/Yes", "not KEY:NUMBER or KEY:NAME"},
        {"level L 15x9\nelement L global Pennant 1,1 size=2", "unknown attribute size=2"},
        {"level L 15x9\nwall L 10,10,5,20", "wall needs LEVEL X0,Y0,X1,Y1"},
        {"wall L 1,1,5,5", "wall: no level L above it"},
        {"path L 1,1 5,5", "path: no level L above it"},
        {"level L 15x9\npath L 1,1", "line 2: path needs LEVEL X,Y X,Y"},
        {"level L 15x9\npath L 1,1 5", "path needs LEVEL X,Y X,Y"},
        {"anim A card call=K:Idle:0", "call K:Idle:0: not KEY:SEQ:FRAME:VALUE"},
        {"anim A card call=K:Idle:256:V", "not KEY:SEQ:FRAME:VALUE"},
    };
    for (Case const& c : cases) {
        std::vector<std::string> errors;
        package::ParseDescription(c.text, errors);
        // Flags are matched with case: "emptyEnd" is refused here, while "emptyend" builds in
        // EmptyFramesHaveNoTiles.
        EXPECT_NE(std::string::npos, Joined(errors).find(c.expected)) << c.text << "\n" << Joined(errors);
    }
}

// What a cell draws stays inside its box: no label runs past a border onto
// the screen around it (the rest of the cell is transparent and drawn too).
TEST(PackageDescriptionTest, EveryCellDrawsInsideItsBox)
{
    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(CheckedInDescription(), errors);
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    for (package::AnimDesc const& anim : description.anims) {
        for (package::SequenceDesc const& sequence : anim.sequences) {
            // Only strips draw one cell per frame; other templates are checked on frame 0 only.
            int const frames = anim.templateName == "strip" ? sequence.frames : 1;
            for (int frame = 0; frame < frames; ++frame) {
                package::Picture const cell = package::DrawCell(anim, sequence, frame);
                int outside = 0;
                for (int y = 0; y < cell.Height(); ++y) {
                    for (int x = 0; x < cell.Width(); ++x) {
                        // Counts visible pixels right of the width or below the height. The cell
                        // may be larger than the box, but everything past the box must have alpha
                        // 0.
                        outside += (x >= anim.width || y >= anim.height) && cell.At(x, y).a != 0 ? 1 : 0;
                    }
                }
                EXPECT_EQ(0, outside) << anim.name << " " << sequence.name << " frame " << frame;
            }
        }
    }
}

// Names the game knows only by hash are written as "0x" and the hash, with
// any suffix appended to it as the game appends one.
TEST(PackageDescriptionTest, RawHashNamesKeepTheirHash)
{
    struct Case {
        char const* name;
        std::uint32_t hash;
    };
    // "0x" followed by eight hex digits is the hash itself, and any suffix is added with
    // HashAppend. "0x22a6c0" (six digits) and "0x22a6c0zz" (not hex) are hashed as plain text.
    Case const cases[] = {
        {"Right", ka::HashString("Right")},
        {"0x22a6c07b", 0x22a6c07bu},
        {"0x22a6c07b_Spitball", ka::HashAppend(0x22a6c07bu, "_Spitball")},
        {"0x0e2dbd26Collect", ka::HashAppend(0x0e2dbd26u, "Collect")},
        {"0x22a6c0", ka::HashString("0x22a6c0")},
        {"0x22a6c0zz", ka::HashString("0x22a6c0zz")},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(c.hash, package::NameHash(c.name)) << c.name;
    }
}

// Elements, paths and walls land in the level file's arenas, "Path" and
// "Wall" chunks, the player's spawn point first, attribute values as numbers
// or hashed names, each path point with the way on and its distance so far.
TEST(PackageDescriptionTest, ALevelsElementsAndWallsAreWritten)
{
    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(
        "level L 15x9 player=50,60\n"
        "element L global GraphPoint 10,20\n"
        "element L automatic LevelDoor 30,40 attr=exit:True attr=light:-1\n"
        "wall L 1,2,3,4\n"
        "path L 10,20 40,60 40,70\n"
        "path L 5,5 5,1\n",
        errors);
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    // Stays empty if no such file is built, so the comparison below fails.
    std::string fun;
    // Only Levels/L.fun is compared; the other built files are ignored.
    for (package::PackageFile const& file : package::BuildPackage(description)) {
        if (file.path == "Levels/L.fun") {
            fun.assign(file.bytes.begin(), file.bytes.end());
        }
    }
    // Each path point lists its x and y, the way on, and the distance so far as its last number.
    // From 10,20 to 40,60 the way is (30, 40), length 50, so 40,60 has 50. The last point, 40,70,
    // keeps the way (0, 10) into it and has 60. In the second path, 5,5 to 5,1 gives way (0, -4)
    // and 4.
    std::string const expected = "3042847670\nArena 0\n0 480 0 288\n2 1 0 0\n"
                                 "3477998904 Element 0 1 50 60 5863474 -900379022\n"
                                 "1592886433 Element 0 0 10 20\n"
                                 "3347187379\nAutomatic 0\n0 480 0 288\n1 2 0 0\n"
                                 "734110545 Element 0 2 30 40 2090237503 2089620421 266120797 -1\n"
                                 "2089458130\nPaths 0 2\n"
                                 "3\n10 20 30 40 0 0\n40 60 0 10 0 50\n40 70 0 10 0 60\n0\n"
                                 "2\n5 5 0 -4 0 0\n5 1 0 -4 0 4\n0\n"
                                 "2089709429\nGeometry 0 0\n1\n4 1 2 3 2 3 4 1 4\n";
    EXPECT_EQ(expected, fun);
}

// A call is raised on its one frame of its one sequence, with the value's hash.
TEST(PackageDescriptionTest, ACallIsRaisedOnItsFrameOnly)
{
    // Frames count from 0, and Talk has 3 frames. Frame 1's value therefore sits at index 1 and
    // frame 2's at index 2, with 0 on frames without a call.
    testsupport::AnimDescription const anim =
        BuiltAnim("anim A card seq=Idle:1 seq=Talk:3 call=0x0451252c:Talk:1:GVBR041 call=Key:Talk:2:Other\n");
    ASSERT_EQ(2u, anim.sequences.size());
    EXPECT_TRUE(anim.sequences[0].callbacks.empty());
    ASSERT_EQ(2u, anim.sequences[1].callbacks.size());
    // A "0x" name is taken as its hash rather than hashed.
    EXPECT_EQ(0x0451252cu, anim.sequences[1].callbacks[0].nameHash);
    EXPECT_EQ((std::vector<std::uint32_t>{0u, ka::HashString("GVBR041"), 0u}), anim.sequences[1].callbacks[0].values);
    EXPECT_EQ(ka::HashString("Key"), anim.sequences[1].callbacks[1].nameHash);
    EXPECT_EQ((std::vector<std::uint32_t>{0u, 0u, ka::HashString("Other")}), anim.sequences[1].callbacks[1].values);
}

// An empty sequence has no tile on any frame, an emptyend one none on its
// last frame only; the others keep theirs.
TEST(PackageDescriptionTest, EmptyFramesHaveNoTiles)
{
    testsupport::AnimDescription const anim =
        BuiltAnim("anim A card seq=Blank:2:empty seq=Sparkle:3:wait:emptyend seq=Idle:1:emptyend seq=Show:2\n");
    std::vector<std::vector<bool>> drawn;
    for (testsupport::AnimSequence const& sequence : anim.sequences) {
        drawn.emplace_back();
        for (testsupport::AnimFrame const& frame : sequence.frames) {
            // Each frame has exactly one layer, and drawn records whether that layer has tiles.
            ASSERT_EQ(1u, frame.layers.size());
            drawn.back().push_back(!frame.layers[0].tiles.empty());
        }
    }
    // Blank (empty) has no tiles on either frame, and Sparkle and Idle (emptyend) have none on
    // their last frame. Show has tiles on every frame, and Idle's only frame is also its last.
    EXPECT_EQ((std::vector<std::vector<bool>>{{false, false}, {true, true, false}, {false}, {true, true}}), drawn);
}

// A light look names itself in its ink, not in the default white.
TEST(PackageDescriptionTest, TheNameIsDrawnInItsInk)
{
    std::vector<std::string> errors;
    package::Description const description =
        package::ParseDescription("anim A background colour=C8DCF0 ink=1E2A3C\n", errors);
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    package::AnimDesc const& anim = description.anims[0];
    package::Picture const cell = package::DrawCell(anim, anim.sequences[0], 0);
    // Counts pixels in the exact ink and pure white ones: the name must show in ink, and no pixel
    // may be white.
    int inked = 0;
    int white = 0;
    for (int y = 0; y < cell.Height(); ++y) {
        for (int x = 0; x < cell.Width(); ++x) {
            package::Colour const c = cell.At(x, y);
            inked += c.r == 0x1E && c.g == 0x2A && c.b == 0x3C ? 1 : 0;
            white += c.r == 255 && c.g == 255 && c.b == 255 ? 1 : 0;
        }
    }
    EXPECT_LT(0, inked);
    EXPECT_EQ(0, white);
}

TEST(PackageDescriptionTest, TheSameDescriptionBuildsTheSameBytes)
{
    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(CheckedInDescription(), errors);
    std::vector<package::PackageFile> const first = package::BuildPackage(description);
    std::vector<package::PackageFile> const second = package::BuildPackage(description);
    // Two builds of one Description must give the same files in the same order, path for path and
    // byte for byte.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].path, second[i].path);
        EXPECT_TRUE(first[i].bytes == second[i].bytes) << first[i].path;
    }
}

}  // namespace
