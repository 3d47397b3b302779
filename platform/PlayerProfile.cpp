/*
 * Loads a player's grade and badges from the profile file at construction and writes both back
 * whole on each Save. Players below 0 have no path, so they read as fresh and every Save fails.
 */
#include "platform/PlayerProfile.h"

#include "platform/DebugMPI.h"
#include "platform/internal/ProfileFile.h"

#include <algorithm>

namespace RAZ {

namespace {

std::string PathOf(tPlayerID player)
{
    // Negative ids map to an empty path, which both the constructor and Save take to mean that
    // there is no file.
    return player < 0 ? std::string() : ProfileFile::PathOf(static_cast<std::uint32_t>(player));
}

}  // namespace

CPlayerProfile::CPlayerProfile(tPlayerID player) : m_player(player), m_uGrade(0)
{
    std::string const path = PathOf(player);
    if (path.empty()) {
        return;
    }
    ProfileFile::Data data;
    // The result of Read is not checked; whatever it leaves in data becomes the profile.
    ProfileFile::Read(path, data);
    m_uGrade = data.grade;
    m_vecBadges = data.badges;
}

CPlayerProfile::~CPlayerProfile() = default;

void CPlayerProfile::AddBadge(std::uint32_t id)
{
    if (std::find(m_vecBadges.begin(), m_vecBadges.end(), id) == m_vecBadges.end()) {
        m_vecBadges.push_back(id);
    }
    // The file is rewritten even when the badge was already held, and the result of Save is
    // discarded.
    Save();
}

bool CPlayerProfile::Save()
{
    std::string const path = PathOf(m_player);
    if (path.empty()) {
        Zendrak::Ostral::CDebugMPI(0x400).DebugOut(1, "CPlayerProfile: no profile for player %d (or no device root)\n",
                                                     static_cast<int>(m_player));
        return false;
    }
    ProfileFile::Data data;
    data.grade = m_uGrade;
    data.badges = m_vecBadges;
    return ProfileFile::Write(path, data);
}

}  // namespace RAZ
