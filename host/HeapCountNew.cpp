// The host program's operator new and delete: malloc and free, each new
// noted by HeapCount. Every plain form is replaced together, so that a block
// is always freed by the family that allocated it (with the sanitizers too);
// the loaded deliverables bind to these as well, since the program's
// definitions come first.
#include "host/HeapCount.h"

#include <cstdlib>
#include <new>

namespace {

void* Allocate(std::size_t bytes)
{
    host::HeapCount::Note();
    for (;;) {
        if (void* const block = std::malloc(bytes != 0 ? bytes : 1)) {
            return block;
        }
        std::new_handler const handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* AllocateOrNull(std::size_t bytes) noexcept
{
    try {
        return Allocate(bytes);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t bytes)
{
    return Allocate(bytes);
}

void* operator new[](std::size_t bytes)
{
    return Allocate(bytes);
}

void* operator new(std::size_t bytes, std::nothrow_t const&) noexcept
{
    return AllocateOrNull(bytes);
}

void* operator new[](std::size_t bytes, std::nothrow_t const&) noexcept
{
    return AllocateOrNull(bytes);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::nothrow_t const&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::nothrow_t const&) noexcept
{
    std::free(block);
}
