// Internal to the stand-in: the curriculum content file (format described in
// platform/Cyo.h), shared by RAZ::CCyo and the control interface.
#pragma once

#include "platform/control/PlatformControl.h"

#include <cstdint>
#include <string>

namespace CyoFile {

typedef PlatformControl::CyoEntry Entry;
typedef PlatformControl::CyoContent Data;

// More entries than this make a file malformed.
const std::uint32_t kMaxEntries = 4096;

// "<root>/Curriculum/Cyo<type>.txt", or empty while no device root is set.
std::string PathOf(std::int32_t type);
// True with data filled when the file holds content; false for a missing
// file and, with a debug line, for a malformed one.
bool Read(std::string const& path, Data& data);
// Writes the whole file atomically (creating its folder); false on failure.
bool Write(std::string const& path, Data const& data);

}  // namespace CyoFile
