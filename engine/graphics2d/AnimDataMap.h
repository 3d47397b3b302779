// A scene's cache of loaded animation assets by name hash, so that every
// animation of one name in the scene shares one TileAnimData. It owns the
// data it holds and keeps each loaded until it is destroyed.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ka {

class TileAnimData;

class AnimDataMap {
public:
    AnimDataMap();
    // Deletes every data; the owner deletes the animations that use them first.
    virtual ~AnimDataMap();
    AnimDataMap(AnimDataMap const&) = delete;
    AnimDataMap& operator=(AnimDataMap const&) = delete;

    // The data cached under HashString(name), else a new one loaded now and
    // cached; never null (a data whose files failed to load draws nothing).
    // Two names with the same hash share one data. Not owned by the caller.
    TileAnimData* GetAnimData(std::string const& name);
    // Caches data under the name's hash and takes it over when nothing is
    // cached there; otherwise nothing changes and the caller keeps it.
    void SetAnimData(std::string const& name, TileAnimData* data);

    std::size_t GetCount() const { return m_Data.size(); }

private:
    std::map<std::uint32_t, TileAnimData*> m_Data;  // owned
};

}  // namespace ka
