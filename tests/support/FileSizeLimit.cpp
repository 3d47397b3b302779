/*
 * Lowers the soft file-size limit for the object's lifetime with SIGXFSZ ignored, and the
 * destructor restores both; a limit is restored only if setrlimit succeeded.
 */
#include "tests/support/FileSizeLimit.h"

namespace testsupport {

FileSizeLimit::FileSizeLimit(std::size_t bytes) : m_saved(), m_previousHandler(std::signal(SIGXFSZ, SIG_IGN)), m_set(false)
{
    if (::getrlimit(RLIMIT_FSIZE, &m_saved) != 0) {
        return;
    }
    struct rlimit limited = m_saved;
    limited.rlim_cur = bytes;
    m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_set) {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
    }
    std::signal(SIGXFSZ, m_previousHandler);
}

}  // namespace testsupport
