// Pickups and exits of a stealth level on the stealth bench: a level of the
// test's entries entered under a chosen scene id (the scene manager's current
// id too, which the level collectable table is read by), the save record
// loaded from the save-record writer, contacts fed from the player's own
// hull, and the save bytes a collection changed.
#pragma once

#include "engine/physics/CollisionInfo.h"
#include "tests/game/stealth/PropFixture.h"
#include "tests/support/SaveRecordWriter.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace ka {
class AbstractHull;
}

namespace game {
class PickupBase;
}

namespace pickupbench {

class PickupFixture : public propbench::PropFixture {
protected:
    void SetUp() override;

    // The level with a player spawn at (400, 40) and the entries in the
    // automatic arena, as scene id (13 to 40), which also becomes the scene
    // manager's current id; the level result and the audio log are cleared
    // (the sounds of an earlier level having played out first).
    void EnterAs(std::uint32_t sceneId, std::vector<Entry> const& automatic);
    // The record as the writer makes it from fields.
    static void LoadSave(testsupport::SaveRecordFields const& fields);
    static std::uint8_t SavedByte(std::size_t offset);
    // Every byte of the record.
    static std::vector<std::uint8_t> SaveBytes();
    // The offsets at which the record differs from before, but for the
    // scene's tutorial flags (a taken collectable's report may play a
    // tutorial, once per run).
    static std::set<std::size_t> ChangedSince(std::vector<std::uint8_t> const& before);
    // A notified contact of the player's own hull with self, as the physics
    // step reports it to self's owner.
    ka::CollisionInfo PlayerContact(ka::AbstractHull const& self) const;
    // The pickup's current state id; 0 before its machine starts.
    static std::uint32_t StateOf(game::PickupBase const& pickup);
    // Hulls in the named pool (records included that wait to be dropped).
    std::uint32_t HullsIn(std::uint32_t pool) const;
    static std::uint8_t LevelFlag(int flag);
    // Updates of the object for count frames, after the scene's frame.
    template <class T>
    void FramesOf(T& object, int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
            object.Update(kFrameMs);
        }
    }
};

}  // namespace pickupbench
