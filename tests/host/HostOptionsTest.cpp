/*
 * Tests host::ParseHostOptions and host::HostUsage. The Parse helper puts a program name in front
 * as argv[0], as on a real command line, and passes the rest to the parser. One test fills every
 * option, one checks the defaults and that a later flag overrides an earlier one, one table of bad
 * command lines checks that each is refused with a reason that names the fault, and one checks
 * that --help works without --app and that the usage text documents input keys and script lines.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Parse(std::vector<char const*> arguments, host::HostOptions& options, std::string& error)
{
    // Without this entry, the parser would take the first real option as the program name.
    arguments.insert(arguments.begin(), "host");
    return host::ParseHostOptions(static_cast<int>(arguments.size()), arguments.data(), options, error);
}

TEST(HostOptions, ReadsEveryOption)
{
    host::HostOptions options;
    std::string error;
    // --screenshot-every takes two values, the interval and the folder. --measure takes a first
    // frame and a count and may repeat. --capability also repeats, and its values are kept in the
    // order given.
    ASSERT_TRUE(Parse({"--app", "libApp.so", "--root", "/tmp/dev", "--screen", "480x272", "--frames", "25",
                       "--frame-ms", "50", "--calendar-start", "1000000000", "--window", "--input", "in.txt", "--screenshot-every", "5", "shots",
                       "--screenshot-end", "end.png", "--cheats", "--capability", "4", "--capability", "6",
                       "--params", "in.json", "--params-out", "out.json", "--free-bytes", "419430400",
                       "--no-microphone", "--measure", "300", "100", "--measure", "1240", "60"},
                      options, error))
        << error;
    EXPECT_EQ("libApp.so", options.appPath);
    EXPECT_EQ("/tmp/dev", options.rootPath);
    EXPECT_EQ(480, options.screenWidth);
    EXPECT_EQ(272, options.screenHeight);
    EXPECT_EQ(25u, options.frames);
    EXPECT_EQ(50u, options.frameMs);
    EXPECT_EQ(1000000000, options.calendarStart);
    EXPECT_TRUE(options.window);
    EXPECT_EQ("in.txt", options.inputScript);
    EXPECT_EQ(5u, options.screenshotEvery);
    EXPECT_EQ("shots", options.screenshotDir);
    EXPECT_EQ("end.png", options.screenshotEnd);
    EXPECT_TRUE(options.cheats);
    EXPECT_EQ((std::vector<int>{4, 6}), options.capabilities);
    EXPECT_EQ("in.json", options.paramsPath);
    EXPECT_EQ("out.json", options.paramsOutPath);
    EXPECT_EQ(419430400, options.freeBytes);
    EXPECT_TRUE(options.noMicrophone);
    ASSERT_EQ(2u, options.measures.size());
    EXPECT_EQ(300u, options.measures[0].first);
    EXPECT_EQ(100u, options.measures[0].count);
    EXPECT_EQ(1240u, options.measures[1].first);
    EXPECT_EQ(60u, options.measures[1].count);
}

TEST(HostOptions, DefaultsToAHeadless480x272RunWithoutEnd)
{
    host::HostOptions options;
    std::string error;
    ASSERT_TRUE(Parse({"--app", "libApp.so"}, options, error)) << error;
    EXPECT_EQ(480, options.screenWidth) << "the sample package's screen";
    EXPECT_EQ(272, options.screenHeight);
    EXPECT_EQ(0u, options.frames);
    EXPECT_EQ(0u, options.frameMs) << "the real clock";
    EXPECT_FALSE(options.window);
    EXPECT_FALSE(options.cheats);
    EXPECT_EQ(0u, options.screenshotEvery);
    EXPECT_EQ("", options.paramsPath);
    EXPECT_EQ(-1, options.freeBytes) << "measured";
    EXPECT_FALSE(options.noMicrophone);
    // Reuses the options from the previous parse. --window followed by --headless must leave the
    // window off.
    EXPECT_TRUE(Parse({"--app", "a.so", "--window", "--headless"}, options, error));
    EXPECT_FALSE(options.window) << "the last of --window and --headless counts";
}

TEST(HostOptions, RejectsMisuseWithAReason)
{
    struct Case {
        std::vector<char const*> arguments;
        char const* reasonPart;
    };
    // The two calendar-start limits come from the usage limit 9223372036850480840, which is the
    // largest 64-bit value minus 4,294,967 s, the 2^32 ms that the message calls 49.7 days. The
    // first case is one above that limit.
    Case const cases[] = {
        {{}, "--app is required"},
        {{"--app"}, "--app needs a value"},
        {{"--app", "a.so", "--screen", "640x480"}, "320x240 or 480x272"},
        {{"--app", "a.so", "--frames", "-3"}, "not a frame count"},
        {{"--app", "a.so", "--frames", "12x"}, "not a frame count"},
        {{"--app", "a.so", "--frames", "99999999999"}, "not a frame count"},
        {{"--app", "a.so", "--screenshot-every", "0", "dir"}, "above 0"},
        {{"--app", "a.so", "--frame-ms", "0"}, "above 0"},
        {{"--app", "a.so", "--frame-ms", "fast"}, "not a number of milliseconds"},
        {{"--app", "a.so", "--frame-ms"}, "--frame-ms needs a value"},
        {{"--app", "a.so", "--screenshot-every", "5"}, "needs 2 values"},
        {{"--app", "a.so", "--frame-ms", "50", "--calendar-start", "-5"}, "not a number of seconds"},
        {{"--app", "a.so", "--frame-ms", "50", "--calendar-start", "9223372036850480841"}, "49.7 days"},
        {{"--app", "a.so", "--frame-ms", "50", "--calendar-start", "9223372036854775807"}, "49.7 days"},
        {{"--app", "a.so", "--calendar-start", "0"}, "--calendar-start needs --frame-ms"},
        {{"--app", "a.so", "--capability", "32"}, "0 to 31"},
        {{"--app", "a.so", "--root", ""}, "needs a folder"},
        {{"--app", "a.so", "--fast"}, "unknown option --fast"},
        {{"--app", "a.so", "--free-bytes", "-1"}, "not a number of bytes"},
        {{"--app", "a.so", "--free-bytes", "9223372036854775808"}, "not a number of bytes"},
        {{"--app", "a.so", "--params"}, "--params needs a value"},
        {{"--app", "a.so", "--params-out", "out.json"}, "--params-out needs --params"},
        {{"--app", "a.so", "--measure", "300"}, "needs 2 values"},
        {{"--app", "a.so", "--measure", "300", "0"}, "a frame count above 0"},
        {{"--app", "a.so", "--measure", "4294967295", "2"}, "a frame count above 0"},
    };
    for (Case const& c : cases) {
        // Joins the arguments into one line for SCOPED_TRACE, so a failure names its case. The
        // empty case traces as an empty line.
        std::string line;
        for (char const* argument : c.arguments) {
            line += std::string(argument) + " ";
        }
        SCOPED_TRACE(line);
        host::HostOptions options;
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, options, error));
        EXPECT_NE(std::string::npos, error.find(c.reasonPart)) << error;
    }
}

TEST(HostOptions, HelpNeedsNoApplicationAndDocumentsTheKeyMapAndScript)
{
    host::HostOptions options;
    std::string error;
    // --help is accepted alone, which shows that the --app requirement does not apply to it.
    ASSERT_TRUE(Parse({"--help"}, options, error));
    EXPECT_TRUE(options.help);
    std::string const usage = host::HostUsage();
    // The usage text must describe the script syntax (touch PEN X Y, buttons MASK), the key map
    // and the calendar limit shown in the rejection cases above.
    for (char const* part : {"--app", "--input", "touch PEN X Y", "buttons MASK", "Escape = home", "stylus",
                             "--frame-ms N", "--calendar-start S", "at most 9223372036850480840"}) {
        EXPECT_NE(std::string::npos, usage.find(part)) << part;
    }
}

}  // namespace
