// Makes file writes of this process fail past a size, for tests of what a
// failed write leaves behind: while it lives, the file-size limit is set and
// SIGXFSZ ignored, so a write beyond the limit fails with EFBIG instead of
// killing the process. Both are restored when it goes.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(FileSizeLimit const&) = delete;
    FileSizeLimit& operator=(FileSizeLimit const&) = delete;

    // False when the limit could not be set (the writes would not fail).
    bool IsSet() const { return m_set; }

private:
    struct rlimit m_saved;
    void (*m_previousHandler)(int);
    bool m_set;
};

}  // namespace testsupport
