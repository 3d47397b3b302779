// Counts the C++ heap allocations (operator new) made by any thread of the
// process while counting is on: the host's --measure windows. The count only
// moves in a program that links HeapCountNew.cpp (the host does); elsewhere it
// stays 0.
#pragma once

#include <cstdint>

namespace host {

class HeapCount {
public:
    static void Start();
    static void Stop();
    // Allocations counted since the program started (across every window).
    static std::uint64_t Total();

    // Called by the replacement operator new for each allocation.
    static void Note();
};

}  // namespace host
