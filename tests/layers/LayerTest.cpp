// Every quoted include of the product code keeps to the layer table: lower
// layers never include higher ones, and only the host reaches the stand-in's
// control interface and internals.
#include "tests/layers/LayerTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary; carriage returns are left for the table code's trimming to
// strip.
std::string ReadAll(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

layers::Table const& TestTable()
{
    // Parsed once and shared by the tests; parse errors are dropped because this text has a colon
    // on every line. It covers a comment line, an empty list for "platform", a trailing comment
    // and a listed subfolder ("platform/control") beside its parent.
    static layers::Table const table = [] {
        std::vector<std::string> errors;
        return layers::ParseTable("# comment\n"
                                  "platform :\n"
                                  "platform/control : platform platform/internal\n"
                                  "platform/internal : platform\n"
                                  "engine/core : platform   # trailing comment\n"
                                  "engine/graphics2d : platform engine/core\n"
                                  "framework/app : platform engine\n"
                                  "widget : platform\n"
                                  "host : platform platform/control\n",
                                  errors);
    }();
    return table;
}

TEST(LayerTable, IncludesAreCheckedAgainstTheTable)
{
    struct Case {
        char const* file;
        char const* include;
        bool allowed;
    };
    // Each case pairs a file with one include and says whether the table lets it through. The
    // comments mark the rules at work: climbing to a higher layer, a non-listed entry opening its
    // subfolders, the own subtree, and an include that names no top folder.
    Case const cases[] = {
        {"engine/core/Agent.cpp", "engine/core/Entity.h", true},
        {"engine/core/Agent.cpp", "platform/KernelMPI.h", true},
        {"engine/core/Agent.cpp", "engine/graphics2d/Animation.h", false},  // climbs
        {"engine/core/Agent.cpp", "platform/control/PlatformControl.h", false},
        {"engine/core/Agent.cpp", "platform/internal/PlatformState.h", false},
        {"engine/core/Agent.cpp", "tests/support/AnimWriter.h", false},
        {"engine/graphics2d/Screen.cpp", "engine/core/Input.h", true},
        {"framework/app/Title.cpp", "engine/graphics2d/Screen.h", true},  // "engine" opens its folders
        {"framework/app/Title.cpp", "framework/level/Scroller.h", false},
        {"widget/Src/Base/Kv.cpp", "widget/Src/Base/Kv.h", true},  // own subtree
        {"widget/Src/Base/Kv.cpp", "Base/Kv.h", true},            // on its own include paths
        {"widget/Src/Base/Kv.cpp", "engine/core/FixedPoint.h", false},
        {"host/Main.cpp", "platform/control/PlatformControl.h", true},
        {"host/Main.cpp", "platform/internal/PlatformState.h", false},
        {"platform/control/Input.cpp", "platform/internal/EventThread.h", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " <- " + c.include);
        // Each text also holds a line comment and a system include, which must not cause problems,
        // and puts spaces before and after '#' to exercise the trimming.
        std::string const text = std::string("// x\n#include <vector>\n  #  include \"") + c.include + "\"\n";
        // An include counts as allowed exactly when CheckFile reports nothing for the file.
        EXPECT_EQ(c.allowed, layers::CheckFile(TestTable(), c.file, text).empty());
    }
}

TEST(LayerTable, FilesOutsideTheTableAndBadLinesAreReported)
{
    // "game" has no line in the test table, so even an empty file gets the single "not in the
    // layer table" problem.
    std::vector<std::string> const problems = layers::CheckFile(TestTable(), "game/shell/Save.cpp", "");
    ASSERT_EQ(1u, problems.size());
    EXPECT_NE(std::string::npos, problems[0].find("not in the layer table"));
    // The deeper listed folder is chosen over any shorter prefix.
    EXPECT_EQ("engine/graphics2d", layers::OwnerOf(TestTable(), "engine/graphics2d/sub/File.h"));

    std::vector<std::string> errors;
    // A line with no colon is reported once and otherwise skipped.
    layers::ParseTable("engine/core platform\n", errors);
    EXPECT_EQ(1u, errors.size());
}

TEST(LayerTable, TheTreeKeepsToItsLayers)
{
    // KA_SOURCE_DIR is the source tree's root, supplied by the build; layers.txt lies at its top.
    fs::path const root(KA_SOURCE_DIR);
    std::vector<std::string> errors;
    layers::Table const table = layers::ParseTable(ReadAll(root / "layers.txt"), errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_FALSE(table.allowed.empty());

    std::vector<std::string> problems;
    std::size_t checked = 0;
    // Only the product folders are walked; tests, tools and benchmarks are not, and a folder
    // missing from the tree is skipped.
    for (char const* top : {"platform", "engine", "framework", "game", "widget", "host", "app"}) {
        if (!fs::exists(root / top)) {
            continue;
        }
        for (fs::directory_entry const& entry : fs::recursive_directory_iterator(root / top)) {
            std::string const extension = entry.path().extension().string();
            // Directories and files that are not C or C++ sources or headers are passed over.
            if (!entry.is_regular_file() ||
                (extension != ".h" && extension != ".hpp" && extension != ".cpp" && extension != ".c")) {
                continue;
            }
            // Paths are made relative to the root with '/' separators so they match the table's
            // folder keys on every platform.
            std::string const path = fs::relative(entry.path(), root).generic_string();
            for (std::string const& problem : layers::CheckFile(table, path, ReadAll(entry.path()))) {
                problems.push_back(problem);
            }
            ++checked;
        }
    }
    // Guards against a pass that only looks clean because no file was found.
    EXPECT_GT(checked, 0u);
    for (std::string const& problem : problems) {
        // Each problem becomes its own failure, so one run lists every bad include.
        ADD_FAILURE() << problem;
    }
}

}  // namespace
