// One tile of the mods menu: the mod's picture, locked or downloaded, and for
// a downloaded switchable mod a check and a cross that switch it on and off
// in the save record. Main thread only.
#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {
class AnimDataMap;
class AnimationEngine;
class TileAnimation;
}  // namespace ka

namespace game {

class MicroMod {
public:
    static const std::uint32_t kNumMods = 6;
    // Save-record offset of mod index 0's switch.
    static const std::uint32_t kFirstSwitchOffset = 1504;

    // The tile (and, downloaded and switchable, the switch in its saved
    // state) in engine; the engine and the map must outlive the tile.
    MicroMod(ka::AnimationEngine& engine, ka::AnimDataMap& animDataMap, std::uint32_t index, bool downloaded,
             bool toggleable);
    virtual ~MicroMod();
    MicroMod(MicroMod const&) = delete;
    MicroMod& operator=(MicroMod const&) = delete;

    // The tile; a switch moves to the tile's points, one nearer.
    void SetPosition(ka::Vector3 position);
    // A hit on the check or the cross of a switch sets it (again) and says so.
    bool Touch(ka::Vector2 point);
    // The switch as the save record holds it.
    bool IsSwitchedOnInRecord() const;

    ka::TileAnimation* m_pModAnim;
    ka::TileAnimation* m_pCheckAnim;  // null unless downloaded and switchable
    ka::TileAnimation* m_pCrossAnim;  // null unless downloaded and switchable
    ka::AnimDataMap* m_pAnimDataMap;
    ka::AnimationEngine* m_pAnimEngine;
    bool m_bDownloaded;
    bool m_bToggleable;
    bool m_bEnabled;
    std::uint32_t m_uIndex;

private:
    bool HasSwitch() const { return m_bDownloaded && m_bToggleable; }
    void ShowSwitch(bool on);
    void SetSwitch(bool on);
};

}  // namespace game
