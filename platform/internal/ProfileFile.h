// Internal to the stand-in: a player profile's file (format described in
// platform/PlayerProfile.h), shared by RAZ::CPlayerProfile and the control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ProfileFile {

struct Data {
    std::uint32_t grade = 0;
    std::vector<std::uint32_t> badges;  // no repeats, in the order earned
};

// "<root>/Profiles/Player<id>.txt", or empty while no device root is set.
std::string PathOf(std::uint32_t player);
// A missing file gives a fresh profile and true; a malformed one a fresh
// profile, a debug line and false.
bool Read(std::string const& path, Data& data);
// Writes the whole file atomically (creating its folder); false on failure.
bool Write(std::string const& path, Data const& data);

}  // namespace ProfileFile
