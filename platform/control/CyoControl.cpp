// Curriculum part of the control interface: the content files RAZ::CCyo reads.
#include "platform/control/PlatformControl.h"

#include "platform/internal/CyoFile.h"

#include <cstdio>

namespace PlatformControl {

bool SetCyoContent(std::int32_t type, CyoContent const& content)
{
    // An empty path from PathOf makes this return false before any file is touched; GetCyoContent
    // does the same.
    std::string const path = CyoFile::PathOf(type);
    return !path.empty() && CyoFile::Write(path, content);
}

bool GetCyoContent(std::int32_t type, CyoContent& content)
{
    std::string const path = CyoFile::PathOf(type);
    return !path.empty() && CyoFile::Read(path, content);
}

void RemoveCyoContent(std::int32_t type)
{
    std::string const path = CyoFile::PathOf(type);
    if (!path.empty()) {
        // The result of std::remove is ignored, so removing a type that has no file does nothing
        // and reports nothing.
        std::remove(path.c_str());
    }
}

}  // namespace PlatformControl
