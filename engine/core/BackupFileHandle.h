// What the platform-half open operations of BackupFile hand back: a stdio
// stream or a POSIX descriptor, each filled only by its own kind of open.
#pragma once

#include <cstdio>

namespace ka {

struct BackupFileHandle {
    FILE* m_pFile = nullptr;  // null when the stream did not open
    int m_iDescriptor = -1;   // -1 when the descriptor did not open
};

}  // namespace ka
