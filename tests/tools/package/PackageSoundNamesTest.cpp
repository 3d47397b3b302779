// Every sound name that the game and the framework can ask for has an item in
// the checked-in package description. The names come from the sources at test
// time (literals and the stealth banks' numbered runs) and from the menus'
// dialogue tables that compose their names, so a line added anywhere is seen.
#include "game/menus/LevelSelect.h"
#include "game/menus/M3Dialogue.h"
#include "game/menus/M6Dialogue.h"
#include "game/menus/M7Dialogue.h"
#include "game/menus/M8Dialogue.h"
#include "tests/support/BinaryWriter.h"
#include "tests/tools/package/SourceSoundNames.h"
#include "tools/package/Description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

// Reads through the shared byte reader and copies the bytes into a string, so both the source
// files and the package description come in as plain text.
std::string ReadAll(fs::path const& path)
{
    std::vector<std::uint8_t> const bytes = testsupport::ReadFile(path.string());
    return std::string(bytes.begin(), bytes.end());
}

// Files that compose names from a stem, and how their names are collected.
std::map<std::string, char const*> const kComposers = {
    {"game/stealth/A1Dialogue.cpp", "the banks' numbered runs, read from the source"},
    {"game/menus/M3Dialogue.cpp", "the table below"},
    {"game/menus/M6Dialogue.cpp", "the table below"},
    {"game/menus/M7Dialogue.cpp", "the table below"},
    {"game/menus/M8Dialogue.h", "the level lines below"},
};

// The narrator's numbers and spelling: their names count only once the game calls them.
char const* const kNarrationFiles[] = {"game/shell/GameUtil.h", "game/shell/GameUtil.cpp"};
// Each of these names is looked for as a plain substring of comment-stripped code in every file
// outside kNarrationFiles. A hit fails the test, because the numbers' names built by these helpers
// never appear as literals the reader could see.
char const* const kNarrationCalls[] = {"NumberToSoundStringNa", "CharToSoundStringNa", "LettersToSoundStringNa",
                                       "SeqReadTimeNa", "kAlertSound"};

// Literals shaped like sound names that name something else.
std::map<std::string, char const*> const kNotSounds = {
    {"SFX_BrummScratchTop", "an idle animation's callback value; it plays SFX_BrummoScratchTop"},
    {"SFX_BrummScratchSide", "an idle animation's callback value; it plays SFX_BrummoScratchSide"},
};

// Gathers the names that the dialogue objects hold in their tables, plus M8's line for each level
// from 1 through kLevels inclusive.
std::set<std::string> ComposedByTheMenus()
{
    std::set<std::string> names;
    game::M3Dialogue const badges;
    names.insert(std::begin(badges.m_Entries), std::end(badges.m_Entries));
    game::M6Dialogue const room;
    names.insert(std::begin(room.m_Entries), std::end(room.m_Entries));
    game::M7Dialogue const campus;
    names.insert(std::begin(campus.m_Lines), std::end(campus.m_Lines));
    for (int level = 1; level <= game::LevelSelect::kLevels; ++level) {
        names.insert(game::M8Dialogue::LevelLine(level));
    }
    // Table entries may be empty strings; without this erase, "" would be reported as a sound
    // missing from the description.
    names.erase("");
    return names;
}

// Walks every .h and .cpp under game and framework, collects literal and run names, and adds the
// menu tables. Every collected name must then be a sound item in the description or be listed in
// kNotSounds.
TEST(PackageSoundNamesTest, EverySoundTheSourcesCanAskForIsDescribed)
{
    fs::path const root(KA_SOURCE_DIR);
    std::set<std::string> wanted = ComposedByTheMenus();
    for (char const* top : {"game", "framework"}) {
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(root / top)) {
            std::string const extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            // The path is made relative, with forward slashes, so that it compares equal to the
            // keys of kComposers and kNarrationFiles.
            std::string const path = fs::relative(entry.path(), root).generic_string();
            std::string const text = ReadAll(entry.path());
            bool const narration =
                std::find(std::begin(kNarrationFiles), std::end(kNarrationFiles), path) != std::end(kNarrationFiles);
            // Narration files are skipped entirely: neither checked for calls nor read for names.
            if (narration) {
                continue;
            }
            std::string const code = packagetest::StripComments(text);
            for (char const* call : kNarrationCalls) {
                EXPECT_EQ(std::string::npos, code.find(call))
                    << path << " calls the narration (" << call << "): collect its numbers' names here";
            }
            // Given the raw text: ReadSoundNames strips the comments itself.
            packagetest::SourceSoundNames const found = packagetest::ReadSoundNames(text);
            // A file that builds names from a stem must be listed in kComposers, whose names this
            // test gathers some other way. Only the first stem is reported.
            if (!found.stems.empty() && kComposers.count(path) == 0) {
                ADD_FAILURE() << path << " composes sound names from \"" << found.stems.front()
                              << "\": collect them in this test";
            }
            wanted.insert(found.names.begin(), found.names.end());
        }
    }
    // If the source root were wrong, the walk would find next to nothing and every name would
    // trivially be described. The floor of 100 turns that into a failure.
    ASSERT_GT(wanted.size(), 100u) << "the sources were not read from " << KA_SOURCE_DIR;

    std::vector<std::string> errors;
    package::Description const description = package::ParseDescription(ReadAll(KA_PACKAGE_DESCRIPTION), errors);
    // Shows only the first parse error.
    ASSERT_TRUE(errors.empty()) << errors.front();
    std::set<std::string> described;
    for (package::SoundDesc const& sound : description.sounds) {
        described.insert(sound.name);
    }
    // The missing names are joined with spaces, so one failure lists them all instead of stopping
    // at the first.
    std::string missing;
    for (std::string const& name : wanted) {
        if (described.count(name) == 0 && kNotSounds.count(name) == 0) {
            missing += " " + name;
        }
    }
    EXPECT_TRUE(missing.empty()) << "sounds the game can ask for without an item in the description:" << missing;
}

// What the source reader takes for a name, a stem, or neither.
TEST(PackageSoundNamesTest, TheReaderTakesNamesFromCodeNotFromComments)
{
    // Names are compared as a set, so their order does not matter. Stems are compared as a vector,
    // in the order the literals appear.
    struct Case {
        char const* text;
        std::vector<std::string> names;
        std::vector<std::string> stems;
    };
    // Traced example: AddRange(m_Lines, "GVBR", 41, 43) yields GVBR041, GVBR042 and GVBR043
    // through the %03d format. "GVNA%03d" and "GVNA" are stems. "GVPennant" is neither, because a
    // lowercase letter follows GV, and "SFX Volume" lacks the underscore.
    Case const cases[] = {
        {"Play(\"GVNA313\"); Play(\"SFX_DoorOpen\"); x = \"MUS_Grimbolt_LIB_B\";",
         {"GVNA313", "MUS_Grimbolt_LIB_B", "SFX_DoorOpen"},
         {}},
        {"// Play(\"GVNA001\")\n/* \"GVNA002\" */ Play(\"GVPL002A\"); // \"GVNA003\"", {"GVPL002A"}, {}},
        {"s = \"// not a comment\"; t = \"GVNA004\";", {"GVNA004"}, {}},
        {"c = '\"'; Play(\"SLNA0003\"); d = \"CANA0061b\";", {"CANA0061b", "SLNA0003"}, {}},
        {"AddRange(m_Lines, \"GVBR\", 41, 43);\nAddRange(bank, \"GVPL\", 5, 5);",
         {"GVBR041", "GVBR042", "GVBR043", "GVPL005"},
         {}},
        {"snprintf(id, sizeof id, \"GVNA%03d\", 10 + i); x = \"GVNA\" + std::to_string(n);", {}, {"GVNA%03d", "GVNA"}},
        {"snprintf(name, sizeof name, \"%s%03d\", prefix, n);", {}, {"%s%03d"}},
        {"point(\"GVPennant\"); seq(\"Idle\"); f(\"A1_Rival1\"); g(\"SFX Volume\");", {}, {}},
    };
    // SCOPED_TRACE labels any failure with the case's source text.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        packagetest::SourceSoundNames const found = packagetest::ReadSoundNames(c.text);
        EXPECT_EQ(std::set<std::string>(c.names.begin(), c.names.end()), found.names);
        EXPECT_EQ(c.stems, found.stems);
    }
}

}  // namespace
