/*
 * Runs the host twice from the same starting device root and checks that the two runs repeat.
 * RunHostTwice copies the device root aside and runs once with --frame-digests added. It then
 * moves what that run wrote into first/, puts the copy in its place and runs again at the very
 * same paths, so the paths printed in the output match. Finally it moves the files so that folder
 * holds the first run and again holds the second. ExpectRunsRepeat compares the digests and both
 * outputs line by line after masking, and the screenshots byte for byte.
 */
#include "tests/host/RepeatCheck.h"

#include "tests/host/HostProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <vector>

namespace hosttest {

namespace {

// The output with the object addresses the sound engine prints ("[0x...]")
// masked: they follow where the loader put the heap, not what the run did.
std::string WithoutAddresses(std::string text)
{
    std::string const open = "[0x";
    // Each hit is rewritten in place: "[0xdc3fe190]" becomes "[address]". The search then resumes
    // one past the '[', so the replacement is never matched again. "[0x]" with no digits, or a run
    // with no closing bracket, is left as it is.
    for (std::size_t at = 0; (at = text.find(open, at)) != std::string::npos; ++at) {
        std::size_t end = at + open.size();
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        if (end < text.size() && text[end] == ']' && end > at + open.size()) {
            text.replace(at + 1, end - at - 1, "address");
        }
    }
    return text;
}

// The output with each measured window's heap count told only as none or
// some: the counts take in the GL driver's, whose shader compiler allocates
// as much as its disk cache, filled by the runs before, leaves it to do.
// Whether a window allocates at all is the run's own.
std::string WithoutHeapCounts(std::string const& text)
{
    std::string const lead = "host: measured frames ";
    std::string const tail = " heap allocations";
    std::string out;
    for (std::string const& line : Lines(text)) {
        // The count lies after the last ": ". In "host: measured frames 10 to 19: 22830 heap
        // allocations" it is "22830", which becomes "some"; only an exact "0" becomes "none".
        std::string::size_type const colon = line.rfind(": ");
        if (line.compare(0, lead.size(), lead) == 0 && colon != std::string::npos &&
            line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
            std::string const count = line.substr(colon + 2, line.size() - tail.size() - colon - 2);
            out += line.substr(0, colon + 2) + (count == "0" ? "none" : "some") + tail + "\n";
        } else {
            // Every line is rebuilt with a trailing newline, which both sides get alike.
            out += line + "\n";
        }
    }
    return out;
}

// The first line where the two texts differ, shown from both sides.
void ExpectSameLines(std::string const& what, std::string const& first, std::string const& second)
{
    std::vector<std::string> const a = Lines(first);
    std::vector<std::string> const b = Lines(second);
    // Only the shared lines are compared, and the first difference is reported 1-based before
    // returning, so each text adds at most one failure. When no shared line differs, the line
    // counts are compared instead.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) {
            ADD_FAILURE() << what << " differ at line " << i + 1 << ":\n  first:  " << a[i] << "\n  second: " << b[i];
            return;
        }
    }
    EXPECT_EQ(a.size(), b.size()) << what << ": one run has more lines";
}

std::vector<std::string> FileNames(std::string const& folder)
{
    std::vector<std::string> names;
    // With the error_code overload, a missing folder gives an empty list rather than an exception.
    // Sorting removes the unspecified order of directory entries, so two listings compare equal.
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void ExpectRunsRepeat(RunRecord const& first, RunRecord const& second)
{
    std::string const digests = ReadText(first.digests);
    EXPECT_FALSE(digests.empty()) << "no frame digests in " << first.digests;
    // Digests that never change would repeat whatever the runs showed.
    std::set<std::string> seen;
    for (std::string const& line : Lines(digests)) {
        // The frame number before the first space is dropped: "1 00000000000000aa" keeps
        // "00000000000000aa". A line without a space has npos + 1 wrap to 0, so the whole line is
        // kept.
        seen.insert(line.substr(line.find(' ') + 1));
    }
    EXPECT_LT(1u, seen.size()) << "the same digest on every frame in " << first.digests;
    ExpectSameLines("the frame digests", digests, ReadText(second.digests));
    // The debug output is masked for both addresses and heap counts, while the standard output is
    // masked only for addresses.
    ExpectSameLines("the debug outputs", WithoutHeapCounts(WithoutAddresses(first.output)),
                    WithoutHeapCounts(WithoutAddresses(second.output)));
    ExpectSameLines("the standard outputs", WithoutAddresses(first.printed), WithoutAddresses(second.printed));
    // An empty shots path skips every screenshot check; RunHostTwice passes one when the arguments
    // never asked for screenshots.
    if (first.shots.empty()) {
        return;
    }
    std::vector<std::string> const names = FileNames(first.shots);
    EXPECT_FALSE(names.empty()) << "no screenshots in " << first.shots;
    EXPECT_EQ(names, FileNames(second.shots));
    for (std::string const& name : names) {
        // Files are compared as whole byte strings, and the loop stops at the first pair that
        // differs, so it adds one failure at most.
        if (ReadText(first.shots + "/" + name) != ReadText(second.shots + "/" + name)) {
            ADD_FAILURE() << "the screenshots " << name << " differ";
            return;
        }
    }
}

int RunHostTwice(std::string const& folder, HostArguments const& arguments, std::string& output)
{
    namespace fs = std::filesystem;
    std::string const again = folder + "/again";
    std::string const first = folder + "/first";
    std::error_code error;
    // Errors from creating the folders are not checked here; only the copy's error is.
    fs::create_directories(again, error);
    fs::create_directories(first, error);
    // The copy is taken before the first run, so the second run starts from the device root
    // exactly as it stood before.
    fs::copy(folder + "/device", again + "/device", fs::copy_options::recursive, error);
    EXPECT_FALSE(error) << "copying the device root: " << error.message();
    // This listing lets the names the first run adds be found afterwards. It already holds device,
    // again and first.
    std::vector<std::string> const before = FileNames(folder);

    bool shoots = false;
    auto run = [&](std::string& errors, std::string& printed) {
        // Both runs get arguments(folder), never a path of their own, so any path the host prints
        // is the same in each.
        std::vector<std::string> withDigests = arguments(folder);
        shoots = std::find(withDigests.begin(), withDigests.end(), "--screenshot-every") != withDigests.end();
        withDigests.insert(withDigests.end(), {"--frame-digests", folder + "/digests.txt"});
        int const status = RunHost(withDigests, folder + "/host-stderr.txt", errors, folder + "/host-stdout.txt");
        printed = ReadText(folder + "/host-stdout.txt");
        return status;
    };
    // What a run leaves in folder: its device root and whatever it wrote.
    std::vector<std::string> written = {"device"};
    auto move = [&](std::string const& from, std::string const& to) {
        for (std::string const& name : written) {
            fs::rename(from + "/" + name, to + "/" + name, error);
        }
    };

    std::string printed;
    // The first run's debug output goes straight into the caller's output, which is what the
    // caller keeps.
    int const status = run(output, printed);
    // Anything new in folder is the run's own, such as digests.txt, host-stderr.txt,
    // host-stdout.txt and the shots folder. device was there before and is already listed.
    for (std::string const& name : FileNames(folder)) {
        if (std::find(before.begin(), before.end(), name) == before.end()) {
            written.push_back(name);
        }
    }
    // Rename errors are ignored. The first run's files go to first/, which clears the same paths
    // for the second run.
    move(folder, first);
    fs::rename(again + "/device", folder + "/device", error);
    std::string outputAgain;
    std::string printedAgain;
    // The second run must end with the same status as the first.
    EXPECT_EQ(status, run(outputAgain, printedAgain)) << outputAgain;
    move(folder, again);
    // Moving the second run away before moving the first back leaves folder with the first run's
    // files, as the header promises.
    move(first, folder);
    // fs::remove deletes only an empty folder; first/ is empty once its files are moved back.
    fs::remove(first, error);

    // The second record always names again/shots, but it is read only when the first has a shots
    // path.
    ExpectRunsRepeat({folder + "/digests.txt", shoots ? folder + "/shots" : "", output, printed},
                     {again + "/digests.txt", again + "/shots", outputAgain, printedAgain});
    return status;
}

}  // namespace hosttest
