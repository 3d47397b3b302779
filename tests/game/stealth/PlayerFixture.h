// The player on the stealth bench: a level of the test's making (with walls
// if asked) around a player spawn, the player's animations written with the
// geometry tests compute with, its sounds and voice lines as files, the
// tutorials spent (a test arms the ones it watches) and list shuffling off.
//
// Player animations: every direction base with the walk, throw ("_Spitball")
// and, for the four straight bases, activation ("_Activate") sequences, plus
// "YUF_Captured" and "YUF_Captured_Loop"; all with the bench geometry (hull
// centred 8 pixels above the origin). A throw raises "Trigger" = "Spitball"
// on its frame kThrowFrame, with the point "Spitball" kThrowPoint from the
// origin. The idles hold "Idle1" to "Idle4" and "Roar1" to "Roar3"; "Idle1"
// raises the sound callback for "GVPL085" on its frame 1. The dots show
// "Dot" and "End". Rugs and lamps have tiles, so taps hit them once drawn.
#pragma once

#include "engine/core/EventListener.h"
#include "game/stealth/Player.h"
#include "tests/game/stealth/PropFixture.h"

#include <cstdint>
#include <vector>

namespace playerbench {

constexpr int kThrowFrame = 1;
constexpr std::int16_t kThrowPointX = 4;
constexpr std::int16_t kThrowPointY = -10;

// Every event type the player fires, in order.
class PlayerEvents : public ka::EventListener<game::Player> {
public:
    void OnEventOccurred(game::Player*, ka::EventData const* data) override { types.push_back(data->m_uType); }
    std::size_t Count(std::uint32_t type) const;
    std::vector<std::uint32_t> types;
};

struct Wall {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

class PlayerFixture : public propbench::PropFixture {
protected:
    typedef ka::FixedPoint<long, 16u> Fixed;

    void SetUp() override;
    void TearDown() override;

    // The level (scene sceneId) with the player spawned at (x, y), enemies
    // and the automatic arena's entries; drawn once so that taps hit tiles.
    // The recorder listens to the player; the audio log starts empty.
    game::Player& EnterWithPlayer(int x, int y, std::vector<Entry> const& automatic,
                                  std::vector<Entry> const& enemies = {}, std::vector<Wall> const& walls = {},
                                  std::uint32_t sceneId = kFirstLevelId, std::vector<PathRecord> const& paths = {});
    game::Player& ThePlayer() const { return *m_pScene->GetPlayer(); }
    // The position of the player's origin (what paths start from).
    ka::Vector2 PlayerAt() const;
    // Frames until done() holds, at most limit; true when it did.
    template <class F>
    bool FramesUntil(F done, int limit = 200)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }
    // A stroke from the player through the points, one held touch each, then released.
    void Stroke(std::vector<ka::Vector2> const& points);
    // The tutorial playable again (tutorials are spent by SetUp).
    static void ArmTutorial(std::uint32_t id);
    static bool TutorialSpent(std::uint32_t id);
    static ka::Vector2 At(double x, double y);

    PlayerEvents m_Events;
};

}  // namespace playerbench
