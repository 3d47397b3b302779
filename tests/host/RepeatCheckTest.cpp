// The repeat check itself: it must see a difference wherever one lies, and
// only there.
#include "tests/host/RepeatCheck.h"

#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Each run that Write makes lies in a folder of its own under the fixture's temporary root.
class RepeatCheck : public ::testing::Test {
protected:
    // A run's files in folder name: digests and one screenshot (none for "").
    hosttest::RunRecord Write(std::string const& name, std::string const& digests, std::string const& shot,
                              std::string const& output, std::string const& printed = "Enter Pavlet\n")
    {
        std::string const folder = m_device.Root() + "/" + name;
        // The shots folder is made even when no screenshot is written, so an empty folder can be
        // tested.
        std::filesystem::create_directories(folder + "/shots");
        // The temporary stream is flushed and closed at the end of the statement, before
        // ExpectRunsRepeat reads the file.
        std::ofstream(folder + "/digests.txt") << digests;
        if (!shot.empty()) {
            // The screenshot's bytes are never decoded, only compared, so any text will do; "png"
            // against "PNG" is a byte difference.
            std::ofstream(folder + "/shots/frame-000010.png") << shot;
        }
        return {folder + "/digests.txt", folder + "/shots", output, printed};
    }

    testsupport::TempDeviceRoot m_device;
};

TEST_F(RepeatCheck, FindsEachKindOfDifferenceAndIgnoresObjectAddressesAndTheDriversHeapCounts)
{
    // Two different digests keep the check that rejects a digest repeated on every frame from
    // firing here.
    std::string const digests = "1 00000000000000aa\n2 00000000000000bb\n";
    // The GL driver's shader compiler counts in a window as its disk cache stands.
    std::string const measured = "host: measured frames 10 to 19: 22830 heap allocations\n"
                                 "host: measured frames 20 to 29: 0 heap allocations\n";
    std::string const output = "Enter\nSoundCategoryData::Add GVNA001 [0xdc3fe190]\nExit\n" + measured;
    hosttest::RunRecord const first = Write("first", digests, "png", output);

    struct Case {
        char const* what;
        std::string digests, shot, output, printed;
        char const* failure;  // nullptr: the runs repeat
    };
    std::string const printed = "Enter Pavlet\n";
    Case const cases[] = {
        {"the same", digests, "png", output, printed, nullptr},
        {"another address", digests, "png", "Enter\nSoundCategoryData::Add GVNA001 [0x4600e90]\nExit\n" + measured,
         printed, nullptr},
        {"another count of a window that allocates", digests, "png",
         "Enter\nSoundCategoryData::Add GVNA001 [0xdc3fe190]\nExit\n"
         "host: measured frames 10 to 19: 19657 heap allocations\nhost: measured frames 20 to 29: 0 heap allocations\n",
         printed, nullptr},
        {"a window that allocated none", digests, "png",
         "Enter\nSoundCategoryData::Add GVNA001 [0xdc3fe190]\nExit\n"
         "host: measured frames 10 to 19: 22830 heap allocations\nhost: measured frames 20 to 29: 3 heap allocations\n",
         printed, "debug outputs differ at line 5"},
        {"another window", digests, "png",
         "Enter\nSoundCategoryData::Add GVNA001 [0xdc3fe190]\nExit\n"
         "host: measured frames 10 to 18: 22830 heap allocations\nhost: measured frames 20 to 29: 0 heap allocations\n",
         printed, "debug outputs differ at line 4"},
        {"a frame", "1 00000000000000aa\n2 00000000000000bc\n", "png", output, printed,
         "frame digests differ at line 2"},
        {"a frame more", digests + "3 00000000000000cc\n", "png", output, printed, "one run has more lines"},
        {"a screenshot", digests, "PNG", output, printed, "frame-000010.png differ"},
        {"a line", digests, "png", "Enter\nSoundCategoryData::Add GVNA002 [0xdc3fe190]\nExit\n" + measured, printed,
         "debug outputs differ at line 2"},
        {"a printed line", digests, "png", output, "Exit Pavlet\n", "standard outputs differ at line 1"},
    };
    // index gives each case a folder of its own, so files from earlier cases never mix into a
    // later one.
    int index = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        hosttest::RunRecord const second =
            Write("second" + std::to_string(index++), c.digests, c.shot, c.output, c.printed);
        if (c.failure == nullptr) {
            hosttest::ExpectRunsRepeat(first, second);
        } else {
            // The macro passes only when exactly one nonfatal failure containing the text is
            // raised, so each case must fail one check and only that one.
            EXPECT_NONFATAL_FAILURE(hosttest::ExpectRunsRepeat(first, second), c.failure);
        }
    }

    // Two runs that agree only because their digests say nothing.
    std::string const still = "1 00000000000000aa\n2 00000000000000aa\n";
    // Both digests are the same, so the set of distinct digests holds one and the run is rejected
    // even though both runs agree.
    hosttest::RunRecord const blind = Write("blind", still, "png", output);
    EXPECT_NONFATAL_FAILURE(hosttest::ExpectRunsRepeat(blind, Write("blind2", still, "png", output)),
                            "the same digest on every frame");
}

TEST_F(RepeatCheck, FailsAFirstRunThatWroteNoScreenshots)
{
    std::string const digests = "1 00000000000000aa\n2 00000000000000bb\n";
    // Two runs that agree because neither wrote a screenshot, into an empty
    // folder or none at all; a run that should write none passes.
    hosttest::RunRecord empty = Write("empty", digests, "", "Exit\n");
    // Both shots folders exist but hold nothing: the empty listing fails, while the equal name
    // lists and the empty loop add nothing more.
    EXPECT_NONFATAL_FAILURE(hosttest::ExpectRunsRepeat(empty, Write("empty2", digests, "", "Exit\n")),
                            "no screenshots in");
    hosttest::RunRecord missing = empty;
    missing.shots = m_device.Root() + "/absent";
    // A folder that does not exist lists as empty through the error_code, so it fails the same
    // way.
    EXPECT_NONFATAL_FAILURE(hosttest::ExpectRunsRepeat(missing, missing), "no screenshots in");
    empty.shots.clear();
    // With the shots path cleared, ExpectRunsRepeat returns before any screenshot check, and the
    // run passes.
    hosttest::ExpectRunsRepeat(empty, empty);
}

}  // namespace
