// Runs the host program itself, headless, on the HostCheck deliverable.
#include "tests/host/HostCheckParams.h"
#include "tests/host/HostProcess.h"
#include "tests/support/FileTree.h"
#include "tests/support/PngReader.h"
#include "tests/support/TempDeviceRoot.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each run writes standard error to the same host-stderr.txt under the temporary device root, and
// the spawn truncates that file, so m_errors always holds only the latest run's text.
class HostRun : public ::testing::Test {
protected:
    // Runs the host with the arguments; its exit status, stderr in m_errors.
    int RunHost(std::vector<std::string> const& arguments)
    {
        int const status = hosttest::RunHost(arguments, m_device.Root() + "/host-stderr.txt", m_errors);
        // -1 means the host could not start or did not exit normally. ADD_FAILURE records this
        // without aborting, so the caller's own check still reports the status.
        if (status == -1) {
            ADD_FAILURE() << m_errors;
        }
        return status;
    }

    // Checks a HostCheck frame of width x height: blue background, yellow quad.
    void ExpectHostCheckPicture(std::string const& png, int expectedWidth, int expectedHeight)
    {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string error;
        ASSERT_TRUE(testsupport::PngReader::Read(png, rgba, width, height, error)) << error;
        ASSERT_EQ(expectedWidth, width);
        ASSERT_EQ(expectedHeight, height);
        auto pixel = [&](int x, int y) {
            // Rows are packed RGBA, four bytes a pixel. For example, pixel (120, 68) of a 480-wide
            // frame starts at (68 * 480 + 120) * 4 = 131040.
            std::size_t const at = (static_cast<std::size_t>(y) * width + x) * 4;
            return std::vector<std::uint8_t>(rgba.begin() + at, rgba.begin() + at + 4);
        };
        std::vector<std::uint8_t> const blue = {0, 0, 255, 255};
        // The quad's colour is taken from the shared HostCheck parameters rather than written out
        // here.
        std::vector<std::uint8_t> const yellow(kHostCheckQuadRgba, kHostCheckQuadRgba + 4);
        struct Probe {
            int x, y;
            bool inQuad;
        };
        // The quad covers width/4 to width/2 - 1 across and height/4 to height/2 - 1 down. At 320
        // x 240 that is (80, 60) to (159, 119), and the last probe lands at (200, 90).
        Probe const probes[] = {
            {0, 0, false},
            {width - 1, height - 1, false},
            {width / 4, height / 4, true},            // the quad's top-left pixel
            {width / 2 - 1, height / 2 - 1, true},    // its bottom-right pixel
            {width / 4 - 1, height / 4, false},       // just left of it
            {width / 4, height / 2, false},           // just below it
            {width * 5 / 8, height * 3 / 8, false},   // where a flipped picture would put it
        };
        for (Probe const& probe : probes) {
            SCOPED_TRACE(testing::Message() << "pixel " << probe.x << "," << probe.y);
            EXPECT_EQ(probe.inQuad ? yellow : blue, pixel(probe.x, probe.y));
        }
    }

    testsupport::TempDeviceRoot m_device;
    std::string m_errors;
};

TEST_F(HostRun, HeadlessRunWritesWhatTheDeliverableDrew)
{
    // Both cases write the same file, so each check reads the screenshot of the run just made.
    std::string const png = m_device.Root() + "/last-frame.png";
    struct Case {
        char const* screen;
        int width;
        int height;
    };
    for (Case const& c : {Case{"320x240", 320, 240}, Case{"480x272", 480, 272}}) {
        SCOPED_TRACE(c.screen);
        // --screenshot-end writes only the last frame's picture, here after frame 3.
        ASSERT_EQ(0, RunHost({"--app", KA_HOSTCHECK_PATH, "--root", m_device.Root() + "/device", "--screen",
                              c.screen, "--frames", "3", "--headless", "--screenshot-end", png}))
            << m_errors;
        ExpectHostCheckPicture(png, c.width, c.height);
    }
}

TEST_F(HostRun, ScreenshotsEveryNFramesAreNumberedByFrame)
{
    std::string const folder = m_device.Root() + "/shots/run";
    ASSERT_EQ(0, RunHost({"--app", KA_HOSTCHECK_PATH, "--root", m_device.Root() + "/device", "--frames", "4",
                          "--screenshot-every", "2", folder}))
        << m_errors;
    // Shots are named by their six-digit frame number. With no --screen the frames are 480 x 272.
    ExpectHostCheckPicture(folder + "/frame-000002.png", 480, 272);
    ExpectHostCheckPicture(folder + "/frame-000004.png", 480, 272);
    // access returns nonzero when the file does not exist: odd frames are skipped with
    // --screenshot-every 2.
    EXPECT_NE(0, access((folder + "/frame-000003.png").c_str(), F_OK));
}

TEST_F(HostRun, ReportsBadScriptLinesAndRunsOn)
{
    std::string const script = m_device.MakePath("input.txt");
    // The second line names an unknown event. The host must report it with the file and line
    // number and still exit with status 0.
    std::ofstream(script) << "0 touch 100 5 5\n1 wiggle\n";
    ASSERT_EQ(0, RunHost({"--app", KA_HOSTCHECK_PATH, "--root", m_device.Root() + "/device", "--frames", "2",
                          "--input", script}))
        << m_errors;
    EXPECT_NE(std::string::npos, m_errors.find(script + ":2: unknown event 'wiggle', line skipped")) << m_errors;
}

// The calendar seconds the deliverable read at its Update number update.
long long CalendarAt(std::string const& errors, unsigned update)
{
    // The trailing space keeps update 2 from matching the text of update 20.
    std::string const mark = "HostCheck calendar " + std::to_string(update) + " ";
    std::string::size_type const at = errors.find(mark);
    // atoll reads the digits that follow the mark. -1 marks an update that never printed.
    return at == std::string::npos ? -1 : std::atoll(errors.c_str() + at + mark.size());
}

TEST_F(HostRun, TheCalendarFollowsTheManualClockFromItsStartAndIsRealOtherwise)
{
    std::string const root = m_device.Root() + "/device";
    struct Case {
        std::vector<std::string> start;
        long long seconds;  // at Update 1
    };
    // The expected value is the calendar's second at Update 1. With 50-ms frames, Update 20 runs
    // at 950 ms (same second), Update 21 at 1000 ms (+1), and Update 45 at 2200 ms (+2).
    for (Case const& c : {Case{{}, 1767225600}, Case{{"--calendar-start", "1000000000"}, 1000000000},
                          Case{{"--calendar-start", "9223372036850480840"}, 9223372036850480840}}) {
        std::vector<std::string> arguments = {"--app", KA_HOSTCHECK_PATH, "--root", root, "--frames", "45",
                                              "--frame-ms", "50"};
        arguments.insert(arguments.end(), c.start.begin(), c.start.end());
        ASSERT_EQ(0, RunHost(arguments)) << m_errors;
        // 50 ms a frame: Update n runs at (n - 1) * 50 ms.
        EXPECT_EQ(c.seconds, CalendarAt(m_errors, 1));
        EXPECT_EQ(c.seconds, CalendarAt(m_errors, 20));
        EXPECT_EQ(c.seconds + 1, CalendarAt(m_errors, 21));
        EXPECT_EQ(c.seconds + 2, CalendarAt(m_errors, 45));
    }
    // Without --frame-ms the host runs on the real clock, so the calendar should be near this
    // program's own time.
    ASSERT_EQ(0, RunHost({"--app", KA_HOSTCHECK_PATH, "--root", root, "--frames", "2"})) << m_errors;
    // The real calendar: this test program's time() answers the test calendar.
    double const now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // A 60-second tolerance allows for start-up and for the two clocks being read at different
    // moments.
    EXPECT_NEAR(now, static_cast<double>(CalendarAt(m_errors, 2)), 60.0)
        << "without --frame-ms the calendar is the real one";
}

TEST_F(HostRun, AnInterruptEndsARunAsClosingTheWindowDoes)
{
    std::string const root = m_device.Root() + "/device";
    // Both signals must end the run with status 0 and still write the end screenshot.
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        std::string const png = m_device.Root() + "/end-" + std::to_string(signal) + ".png";
        // No --frames: only the signal ends it.
        EXPECT_EQ(0, hosttest::RunHostUntil({"--app", KA_HOSTCHECK_PATH, "--root", root, "--screenshot-end", png},
                                            m_device.Root() + "/host-stderr.txt", "HostCheck calendar 3 ", signal,
                                            m_errors))
            << m_errors;
        // The host marks a run ended by a signal with "(interrupted)" in its standard error.
        EXPECT_NE(std::string::npos, m_errors.find("(interrupted)")) << m_errors;
        ExpectHostCheckPicture(png, 480, 272);
    }
}

TEST_F(HostRun, NamesAnEmptyTitleFolderUnlessTheApplicationIsAWidget)
{
    std::string const root = m_device.Root() + "/device";
    ASSERT_EQ(0, RunHost({"--app", KA_HOSTCHECK_PATH, "--root", root, "--frames", "1"})) << m_errors;
    // A plain application with no title package makes the host name the empty Title folder it
    // looked in.
    std::string const line = "host: no title package in " + root + "/Title";
    EXPECT_NE(std::string::npos, m_errors.find(line)) << m_errors;

    // The same deliverable staged as a widget brings its own title folder.
    std::string const widget = root + "/Widgets/HostCheck";
    ASSERT_TRUE(testsupport::MakeFolders(widget));
    // copy_file returns true only when it copied; a file already at the target path would make it
    // throw.
    ASSERT_TRUE(std::filesystem::copy_file(KA_HOSTCHECK_PATH, widget + "/libHostCheck.so"));
    ASSERT_EQ(0, RunHost({"--app", widget + "/libHostCheck.so", "--root", root, "--frames", "1"})) << m_errors;
    // Loaded from under Widgets, the same library gets no complaint about a missing title package.
    EXPECT_EQ(std::string::npos, m_errors.find("no title package")) << m_errors;
}

TEST_F(HostRun, StopsWithAReasonWhenItCannotRun)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        char const* reasonPart;
    };
    std::string const root = m_device.Root() + "/device";
    // Status 1 comes from failures found while running (a missing CreateApp, an unreadable
    // script). Status 2 comes from rejected arguments.
    Case const cases[] = {
        {{"--app", KA_NOCREATEAPP_PATH, "--root", root, "--frames", "1"}, 1, "exports no CreateApp"},
        {{"--app", KA_HOSTCHECK_PATH, "--root", root, "--input", root + "/absent.txt"}, 1, "cannot be read"},
        {{"--app", KA_HOSTCHECK_PATH, "--screen", "100x100"}, 2, "320x240 or 480x272"},
        {{"--root", root}, 2, "--app is required"},
        {{"--app", KA_HOSTCHECK_PATH, "--frame-ms", "50", "--calendar-start", "9223372036854775807"}, 2, "49.7 days"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.reasonPart);
        // None of these statuses is -1, so RunHost adds no failure of its own here.
        EXPECT_EQ(c.status, RunHost(c.arguments));
        EXPECT_NE(std::string::npos, m_errors.find(c.reasonPart)) << m_errors;
    }
}

}  // namespace
