/*
 * Closes the held stream through FileSystem::FileClose when the guard is destroyed, unless it is
 * null.
 */
#include "engine/core/SCOPEDKAFILE.h"

#include "engine/core/FileSystem.h"

namespace ka {

SCOPEDKAFILE::SCOPEDKAFILE(FILE* file) : m_pFile(file) {}

SCOPEDKAFILE::~SCOPEDKAFILE()
{
    if (m_pFile != nullptr) {
        FileSystem::FileClose(m_pFile);
    }
}

}  // namespace ka
