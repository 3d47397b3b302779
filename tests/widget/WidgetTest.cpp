/*
 * Implements the widget fixture and its helpers. SetUp records the resolved working directory
 * before the device is set up, then writes the recorder's sound project and copies its layouts
 * into the title. TearDown changes back to that directory before the base teardown runs.
 * StdoutCapture wraps googletest's stdout capture and splits it into lines, which InOrder and
 * Count then search.
 */
#include "tests/widget/WidgetTest.h"

#include "tests/support/BinaryWriter.h"

#include <filesystem>
#include <fstream>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace widgettest {

void WidgetTest::SetUp()
{
    // Taken before DeviceTest::SetUp, so TearDown returns to the directory the test started in.
    m_workingPath = CurrentDirectory();
    DeviceTest::SetUp();
    WritePavletSoundProject(m_device.TitlePath());
    CopyRecorderLayouts(m_device.TitlePath());
}

void WidgetTest::EnterTitle()
{
    // On failure the ASSERT returns from EnterTitle only, not from the calling test.
    ASSERT_EQ(0, ::chdir(m_device.TitlePath().c_str()));
}

void WritePavletSoundProject(std::string const& titlePath)
{
    std::string text = "<SoundProject><Group>";
    for (char const* cue : {"h_WK_OopsYrOtOfMmryVstYrGllryT_3", "HL_ToRecord", "HL_ToSave", "SFX_RECORD", "SFX_STOP",
                            "SFX_PLAY", "SFX_PAUSE", "SFX_BACK"}) {
        // Each cue gets a wave node named after it, for example SFX_STOP with SFX_STOP.wav; no
        // wave file is written here.
        text += std::string("<Cue Name='") + cue + "'><Node Name='Wave' FileName='" + cue + ".wav'/></Cue>";
    }
    text += "</Group></SoundProject>";
    std::string const folder = titlePath + "/res/Sound";
    if (!testsupport::MakeFolders(folder) || !testsupport::WriteTextFile(folder + "/Pavlet.soundproject", text)) {
        ADD_FAILURE() << "cannot write the sound project under " << folder;
    }
}

void CopyRecorderLayouts(std::string const& titlePath)
{
    std::string const folder = titlePath + "/res/UI/Page";
    if (!testsupport::MakeFolders(folder)) {
        ADD_FAILURE() << "cannot make " << folder;
        return;
    }
    for (char const* name : {"menu_mic_widget.xml", "menu_mic_widget_vert.xml", "menu_pop_up_gall_full_hori.xml",
                             "menu_pop_up_gall_full_vert.xml", "menu_paint_save.xml"}) {
        std::ifstream in(std::string(KA_WIDGET_RES_DIR "/UI/Page/") + name, std::ios::binary);
        std::ofstream out(folder + "/" + name, std::ios::binary);
        // If the source failed to open, the insertion sets the output's failbit, so the check
        // below catches both a missing source and a failed write. The loop goes on with the next
        // file either way.
        out << in.rdbuf();
        if (!in || !out) {
            ADD_FAILURE() << "cannot copy the layout " << name;
        }
    }
}

void CopyPackageResources(std::string const& package, std::string const& titlePath)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // Removing first leaves only the package's files under res.
    fs::remove_all(titlePath + "/res", error);
    fs::copy(package + "/res", titlePath + "/res", fs::copy_options::recursive, error);
    if (error) {
        ADD_FAILURE() << "cannot copy " << package << "/res: " << error.message();
    }
}

void WidgetTest::TearDown()
{
    // An empty path means getcwd failed in SetUp, so there is nothing to return to.
    if (!m_workingPath.empty() && ::chdir(m_workingPath.c_str()) != 0) {
        ADD_FAILURE() << "cannot restore the working directory " << m_workingPath;
    }
    DeviceTest::TearDown();
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX] = {};
    return ::getcwd(buffer, sizeof buffer) != nullptr ? RealPath(buffer) : std::string();
}

std::string RealPath(std::string const& path)
{
    char buffer[PATH_MAX] = {};
    // If realpath fails, the path comes back unchanged.
    return ::realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

}  // namespace widgettest

namespace widgettest {

StdoutCapture::StdoutCapture() : m_capturing(true)
{
    testing::internal::CaptureStdout();
}

// Ends a capture that Lines never collected, since googletest's capture must end before another
// can begin.
StdoutCapture::~StdoutCapture()
{
    if (m_capturing) {
        testing::internal::GetCapturedStdout();
    }
}

// The captured text can be taken only once; later calls return an empty list. "a\nb\n" splits into
// {"a", "b"} because a trailing newline adds no empty line, while "a\n\nb" keeps the empty middle
// line.
std::vector<std::string> StdoutCapture::Lines()
{
    std::vector<std::string> lines;
    if (!m_capturing) {
        return lines;
    }
    m_capturing = false;
    std::string const text = testing::internal::GetCapturedStdout();
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool InOrder(std::vector<std::string> const& lines, std::vector<std::string> const& want)
{
    // A greedy subsequence match: lines {x, a, y, b} hold want {a, b} but not {b, a}. An empty
    // want always matches.
    std::size_t next = 0;
    for (std::string const& line : lines) {
        if (next < want.size() && line == want[next]) {
            ++next;
        }
    }
    return next == want.size();
}

int Count(std::vector<std::string> const& lines, std::string const& line)
{
    int count = 0;
    for (std::string const& each : lines) {
        // Counts only whole lines equal to line.
        count += each == line ? 1 : 0;
    }
    return count;
}

}  // namespace widgettest
