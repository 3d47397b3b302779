/*
 * A relaxed flag gates a relaxed counter: Note adds one only between Start and Stop. Total is
 * never reset, so each window's allocations add to those of the earlier ones.
 */
#include "host/HeapCount.h"

#include <atomic>

namespace host {

namespace {

std::atomic<bool> s_bCounting{false};
std::atomic<std::uint64_t> s_uTotal{0};

}  // namespace

void HeapCount::Start()
{
    s_bCounting.store(true, std::memory_order_relaxed);
}

void HeapCount::Stop()
{
    s_bCounting.store(false, std::memory_order_relaxed);
}

std::uint64_t HeapCount::Total()
{
    return s_uTotal.load(std::memory_order_relaxed);
}

void HeapCount::Note()
{
    if (s_bCounting.load(std::memory_order_relaxed)) {
        s_uTotal.fetch_add(1, std::memory_order_relaxed);
    }
}

}  // namespace host
