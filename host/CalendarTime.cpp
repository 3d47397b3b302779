// The C library's time(), as the device's system library answers it to the
// applications this host loads. The host executable exports this definition,
// so it comes before the C library's in every loaded library's lookups
// (ELF interposition): the deliverables keep calling time() as they would on
// the device, and the host decides what calendar they see.
#include "host/CalendarClock.h"

#include <ctime>

extern "C" time_t time(time_t* out)
{
    time_t const now = static_cast<time_t>(host::CalendarClock::Now());
    if (out != nullptr) {
        *out = now;
    }
    return now;
}
