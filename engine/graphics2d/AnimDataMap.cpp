/*
 * Implements the hash-keyed cache: a lookup miss builds and stores a new TileAnimData, SetAnimData
 * adds only under a free hash, and the destructor frees what the map holds.
 */
#include "engine/graphics2d/AnimDataMap.h"

#include "engine/core/HashString.h"
#include "engine/graphics2d/TileAnimData.h"

namespace ka {

AnimDataMap::AnimDataMap() = default;

AnimDataMap::~AnimDataMap()
{
    // The map holds raw pointers, so each data is deleted here by hand.
    for (auto& entry : m_Data) {
        delete entry.second;
    }
}

TileAnimData* AnimDataMap::GetAnimData(std::string const& name)
{
    std::uint32_t const hash = HashString(name.c_str());
    auto const found = m_Data.find(hash);
    if (found != m_Data.end()) {
        return found->second;
    }
    // A miss builds the data at once, so the first lookup of a name pays its loading cost.
    TileAnimData* const data = new TileAnimData(name.c_str(), false, false);
    m_Data.emplace(hash, data);
    return data;
}

void AnimDataMap::SetAnimData(std::string const& name, TileAnimData* data)
{
    m_Data.emplace(HashString(name.c_str()), data);
}

}  // namespace ka
