/*
 * Turns argv into a HostOptions in one pass, with each option consuming the values that follow it,
 * then checks the combinations that depend on several options. Numbers go through ParseNumber,
 * which accepts only plain decimal digits up to a maximum set per option; ParseCount and
 * ParseNonNegative narrow its result to the field's type. Any misuse stops the parse at once,
 * writes a one-line reason into error and returns false, leaving options partly filled. HostUsage
 * returns the help text, whose defaults and limits mirror HostOptions and CalendarClock.
 */
#include "host/HostOptions.h"

#include "host/CalendarClock.h"

#include <cerrno>
#include <cstdlib>

namespace host {

namespace {

// The calendar clock's bound, as the parser compares.
constexpr unsigned long long kLatestCalendarStart = CalendarClock::kLatestStart;

// A decimal number from 0 to max.
bool ParseNumber(std::string const& text, unsigned long long max, unsigned long long& value)
{
    // The leading-digit test is needed because strtoull on its own skips leading spaces and
    // accepts a sign: "-1" would wrap to the largest value and " 7" would pass.
    if (text.empty() || text[0] < '0' || text[0] > '9') {
        return false;
    }
    // errno is cleared first because strtoull sets it only on failure, so an old value would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    unsigned long long const parsed = std::strtoull(text.c_str(), &end, 10);
    // errno catches ERANGE beyond the unsigned long long range, *end rejects trailing text such as
    // "12ms", and max bounds the rest: "4294967296" against 0xFFFFFFFF fails.
    if (errno != 0 || *end != '\0' || parsed > max) {
        return false;
    }
    value = parsed;
    return true;
}

// The 0xFFFFFFFF bound makes the cast to 32 bits lossless. 0 is accepted here, and callers that
// need a value above 0 check that themselves.
bool ParseCount(std::string const& text, std::uint32_t& value)
{
    unsigned long long parsed = 0;
    if (!ParseNumber(text, 0xFFFFFFFFull, parsed)) {
        return false;
    }
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

// With the default bound of the int64 maximum, the cast never yields a negative value, which keeps
// -1 free as the fields' "not given" marker.
bool ParseNonNegative(std::string const& text, std::int64_t& value, unsigned long long max = 0x7FFFFFFFFFFFFFFFull)
{
    unsigned long long parsed = 0;
    if (!ParseNumber(text, max, parsed)) {
        return false;
    }
    value = static_cast<std::int64_t>(parsed);
    return true;
}

// The device's two screens.
bool ParseScreen(std::string const& text, std::uint16_t& width, std::uint16_t& height)
{
    // Only these two exact spellings match; "480X272" or "480x272 " is rejected.
    if (text == "320x240") {
        width = 320;
        height = 240;
        return true;
    }
    if (text == "480x272") {
        width = 480;
        height = 272;
        return true;
    }
    return false;
}

}  // namespace

bool ParseHostOptions(int argc, char const* const* argv, HostOptions& options, std::string& error)
{
    // Starts from the defaults, so nothing from an earlier parse survives.
    options = HostOptions();
    for (int i = 1; i < argc; ++i) {
        std::string const option = argv[i];
        // Values of the option: the next `count` arguments.
        auto values = [&](int count) {
            // Checks that count more arguments follow i. With argc 3 and i 2, one value would need
            // index 3, so 3 >= 3 fails with, for example, "--app needs a value"; two missing
            // values read "needs 2 values".
            if (i + count >= argc) {
                error = option + " needs " + (count == 1 ? "a value" : std::to_string(count) + " values");
                return false;
            }
            return true;
        };
        if (option == "--help" || option == "-h") {
            // Help does not stop the loop, so later bad options still fail; it only lifts the
            // --app requirement after the loop.
            options.help = true;
        } else if (option == "--app") {
            if (!values(1)) return false;
            // ++i consumes the value, so the loop's own ++i moves on to the next option.
            options.appPath = argv[++i];
        } else if (option == "--root") {
            if (!values(1)) return false;
            options.rootPath = argv[++i];
            // An empty --root value is refused here, whereas an empty --app value is caught by the
            // check after the loop.
            if (options.rootPath.empty()) {
                error = "--root needs a folder";
                return false;
            }
        } else if (option == "--screen") {
            if (!values(1)) return false;
            std::string const size = argv[++i];
            if (!ParseScreen(size, options.screenWidth, options.screenHeight)) {
                error = "--screen " + size + ": the device has 320x240 or 480x272";
                return false;
            }
        } else if (option == "--frames") {
            if (!values(1)) return false;
            std::string const count = argv[++i];
            // --frames 0 is accepted; it means run until the application ends or the window
            // closes.
            if (!ParseCount(count, options.frames)) {
                error = "--frames " + count + ": not a frame count";
                return false;
            }
        } else if (option == "--frame-ms") {
            if (!values(1)) return false;
            std::string const msecs = argv[++i];
            // 0 is refused because a frameMs of 0 is the value that means the real clock.
            if (!ParseCount(msecs, options.frameMs) || options.frameMs == 0) {
                error = "--frame-ms " + msecs + ": not a number of milliseconds above 0";
                return false;
            }
        } else if (option == "--calendar-start") {
            if (!values(1)) return false;
            std::string const seconds = argv[++i];
            // The bound is CalendarClock::kLatestStart, 9223372036854775807 - 4294967 =
            // 9223372036850480840, the same number the usage text quotes.
            if (!ParseNonNegative(seconds, options.calendarStart, kLatestCalendarStart)) {
                error = "--calendar-start " + seconds + ": not a number of seconds since 1970 from 0 to " +
                        std::to_string(kLatestCalendarStart) + " (the calendar must count on for the manual "
                        "clock's 49.7 days)";
                return false;
            }
        } else if (option == "--headless") {
            // --headless and --window set the same flag, so whichever comes last wins.
            options.window = false;
        } else if (option == "--window") {
            options.window = true;
        } else if (option == "--input") {
            if (!values(1)) return false;
            options.inputScript = argv[++i];
        } else if (option == "--screenshot-every") {
            if (!values(2)) return false;
            // Two values in order: the frame interval, then the folder, which is taken as given.
            std::string const count = argv[++i];
            if (!ParseCount(count, options.screenshotEvery) || options.screenshotEvery == 0) {
                error = "--screenshot-every " + count + ": not a frame count above 0";
                return false;
            }
            options.screenshotDir = argv[++i];
        } else if (option == "--screenshot-end") {
            if (!values(1)) return false;
            options.screenshotEnd = argv[++i];
        } else if (option == "--frame-digests") {
            if (!values(1)) return false;
            options.frameDigests = argv[++i];
        } else if (option == "--cheats") {
            options.cheats = true;
        } else if (option == "--capability") {
            if (!values(1)) return false;
            std::string const number = argv[++i];
            std::uint32_t capability = 0;
            if (!ParseCount(number, capability) || capability > 31) {
                error = "--capability " + number + ": capabilities are 0 to 31";
                return false;
            }
            // Repeated capabilities accumulate in order, duplicates included.
            options.capabilities.push_back(static_cast<int>(capability));
        } else if (option == "--params") {
            if (!values(1)) return false;
            options.paramsPath = argv[++i];
        } else if (option == "--params-out") {
            if (!values(1)) return false;
            options.paramsOutPath = argv[++i];
        } else if (option == "--free-bytes") {
            if (!values(1)) return false;
            std::string const count = argv[++i];
            // Accepts any value from 0 to the int64 maximum; leaving the option out keeps -1,
            // which means the free space is measured.
            if (!ParseNonNegative(count, options.freeBytes)) {
                error = "--free-bytes " + count + ": not a number of bytes";
                return false;
            }
        } else if (option == "--no-microphone") {
            options.noMicrophone = true;
        } else if (option == "--measure") {
            if (!values(2)) return false;
            std::string const from = argv[++i];
            std::string const count = argv[++i];
            MeasureWindow window = {0, 0};
            // The last test keeps first + count within 32 bits: with count 10, first may go up to
            // 4294967285, and first 4294967295 with count 1 fails.
            if (!ParseCount(from, window.first) || !ParseCount(count, window.count) || window.count == 0 ||
                window.first > 0xFFFFFFFFu - window.count) {
                error = "--measure " + from + " " + count + ": not a first frame and a frame count above 0";
                return false;
            }
            // Windows are kept in command-line order.
            options.measures.push_back(window);
        } else {
            // Anything else, including a stray value, ends the parse: "--app a b" fails on "b".
            error = "unknown option " + option;
            return false;
        }
    }
    // These checks run after the loop so that options may come in any order.
    if (!options.paramsOutPath.empty() && options.paramsPath.empty()) {
        error = "--params-out needs --params";
        return false;
    }
    // calendarStart stays -1 unless the option is given, so >= 0 means it was used; 0 itself
    // counts as given.
    if (options.calendarStart >= 0 && options.frameMs == 0) {
        error = "--calendar-start needs --frame-ms: without it the calendar is the real one";
        return false;
    }
    // An --app given as an empty string also fails here.
    if (!options.help && options.appPath.empty()) {
        error = "--app is required";
        return false;
    }
    return true;
}

std::string HostUsage()
{
    // This text is a literal, so keep it in step by hand with the defaults in HostOptions and the
    // bounds checked above.
    return "usage: host --app LIB [options]\n"
           "Runs a deliverable library (its exported CreateApp) as the device's application manager does:\n"
           "Enter, one Update per frame (the application paces itself), Suspend/Resume around an application\n"
           "it pushes, Exit at the end.\n"
           "\n"
           "  --app LIB                  the deliverable library to run (required)\n"
           "  --root DIR                 device root folder, created when missing (default: device)\n"
           "  --screen 320x240|480x272   screen size (default: 480x272)\n"
           "  --frames N                 stop after N frames; 0 runs until the application ends itself\n"
           "                             or the window is closed (default: 0); SIGINT or SIGTERM ends a\n"
           "                             run as closing the window does\n"
           "  --frame-ms N               deterministic clock: the device clock is manual, starts at 0 and\n"
           "                             moves exactly N ms per frame, so a run repeats frame for frame;\n"
           "                             the calendar time (time()) starts at --calendar-start and moves\n"
           "                             with it\n"
           "  --calendar-start S         with --frame-ms: the calendar time at frame 0, in seconds since\n"
           "                             1970-01-01 00:00:00 UTC (default: 1767225600, 2026-01-01 00:00:00),\n"
           "                             at most 9223372036850480840 (so that it counts on for the manual\n"
           "                             clock's whole range, 2^32 ms or 49.7 days)\n"
           "  --headless                 draw off screen (default)\n"
           "  --window                   draw in an SDL2 window (needs a display server)\n"
           "  --input FILE               input script, see below\n"
           "  --screenshot-every N DIR   write the last presented frame to DIR/frame-NNNNNN.png every N frames\n"
           "  --screenshot-end FILE      write the last presented frame to FILE at the end\n"
           "  --frame-digests FILE       write a line per frame to FILE: the frame number and a digest of\n"
           "                             its picture (two runs that repeat write the same file)\n"
           "  --cheats                   turn the device's debug features on\n"
           "  --capability N             give the device capability N (0-31); repeatable\n"
           "  --params FILE              a JSON object handed to CreateApp as the widget parameter object\n"
           "                             (the address of a boost::shared_ptr to an RAZ::CJSonFile)\n"
           "  --params-out FILE          write that object, as the run left it, to FILE at the end\n"
           "  --free-bytes N             the free bytes the device reports for its storage (default:\n"
           "                             those of the file system holding the root)\n"
           "  --no-microphone            the device has no camera, and so no microphone\n"
           "  --measure FROM COUNT       frames FROM .. FROM+COUNT-1: print the heap allocations (operator new,\n"
           "                             any thread) made while they run; each runs inside host_measured_frame,\n"
           "                             for callgrind's --toggle-collect; repeatable\n"
           "  --help                     this text\n"
           "\n"
           "Input script: one event per line, '#' starts a comment. Frame 0 is the first Update; a line's\n"
           "event reaches the device just before that frame's Update. Bad lines are reported and skipped.\n"
           "  FRAME touch PEN X Y        a touch sample: PEN 0 = lifted, else pressed; X, Y in screen pixels\n"
           "  FRAME buttons MASK         the buttons held from this frame on, hexadecimal (0x optional):\n"
           "                             0x1 up, 0x2 down, 0x4 right, 0x8 left, 0x10 A, 0x20 B,\n"
           "                             0x40 left shoulder, 0x80 right shoulder, 0x100 home, 0x200 hint,\n"
           "                             0x400 pause, 0x800 twelfth button\n"
           "\n"
           "Window: the left mouse button is the stylus. Keys: arrows = direction pad, Z = A, X = B,\n"
           "Q = left shoulder, W = right shoulder, Escape = home, H = hint, P = pause, T = twelfth button.\n"
           "Closing the window ends the run.\n"
           "\n"
           "While an application from ROOT/Widgets/NAME/ is in front, the title path is that folder.\n"
           "\n"
           "Exit status: 0 done, 1 the run failed, 2 bad command line.\n";
}

}  // namespace host
