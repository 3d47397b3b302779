// The host program's operator new: malloc, noted by HeapCount. The other
// forms of new in the C++ library come here, and its operator delete frees
// with free, so this one replacement covers them all. The loaded deliverables
// bind to it as well, since the program's definition comes first.
#include "host/HeapCount.h"

#include <cstdlib>
#include <new>

void* operator new(std::size_t bytes)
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
