// A player's profile: the school grade and the badges earned, kept in
// "<device root>/Profiles/Player<id>.txt".
//
// File format (ours): UTF-8 text, one "key=value" a line:
//   Grade=<decimal 0 .. 4294967295>
//   Badges=<badge ids in decimal, separated by single spaces, in the order earned>
// A missing file is a fresh profile (grade 0, no badges). Unknown keys and
// empty lines are skipped. A malformed number, a line without '=' or a file
// over 64 KiB is reported through the debug output and read as a fresh
// profile. The file is always rewritten whole (atomically).
#pragma once

#include "platform/PlatformTypes.h"

#include <cstdint>
#include <vector>

namespace RAZ {

class CPlayerProfile {
public:
    // Reads the player's profile; a player below 0 has none (a fresh profile
    // that is never written).
    explicit CPlayerProfile(tPlayerID player);
    ~CPlayerProfile();

    std::uint32_t GetGrade() const { return m_uGrade; }
    std::vector<std::uint32_t> const& GetBadges() const { return m_vecBadges; }

    // Adds the badge unless the profile holds it already, and writes the
    // profile at once.
    void AddBadge(std::uint32_t id);
    // Writes the profile; false (and a debug line) when it cannot be written.
    bool Save();

private:
    tPlayerID m_player;
    std::uint32_t m_uGrade;
    std::vector<std::uint32_t> m_vecBadges;
};

}  // namespace RAZ
