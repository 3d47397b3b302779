// What code keeps for a whole program run (a flag set by the run's first
// how-to-play, a function-local "first time" static) cannot be reset between
// tests. A test that needs it as at program start runs its body through
// ExpectInFreshRun: GoogleTest's threadsafe death-test style starts the test
// program again for just this test, which sets the test up afresh and runs
// body there, so the test passes alike when the whole program runs in one
// process and when each test runs in its own.
#pragma once

#include <functional>

namespace testsupport {

// Runs body in a new run of this test program; a failure there (its messages
// come from the new run) fails the test here. The new run's temporary files
// (TMPDIR) go to a folder removed afterwards.
void ExpectInFreshRun(std::function<void()> const& body);

}  // namespace testsupport
