// A stealth level scene (scene 13) on the stealth bench with its collision
// pools set up and a level of the test's making read by the scroller scene
// alone: the scene's own population stays out, so tests drive sight and the
// path graph directly. Hulls a test drops into a pool are fixed rectangles.
#pragma once

#include "engine/physics/CollisionNotifier.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "framework/level/WallAgent.h"
#include "game/stealth/A1Scene.h"
#include "tests/support/StealthBench.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sighttest {

// A rectangle in whole pixels.
struct Box {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct Point {
    std::int32_t x;
    std::int32_t y;
};

class SightFixture : public stealthbench::StealthBench {
protected:
    void TearDown() override;

    // A new scene, its pools set up; graph points (in that order) in the main
    // arena, walls and pass-through platforms as level geometry.
    game::A1Scene& Load(std::vector<Point> const& graphPoints, std::vector<Box> const& walls = {},
                        std::vector<Box> const& passThroughs = {});
    // A switched-on hull in the named pool of the scene, kept until TearDown,
    // with an owner of its own; its particle is fixed unless told otherwise.
    ka::RectangleHull& AddHull(char const* pool, Box const& box, bool fixed = true,
                               ka::CollisionNotifier* notifier = nullptr);
    void RemoveHull(char const* pool, ka::RectangleHull& hull);

    std::unique_ptr<game::A1Scene> m_pA1;

private:
    std::vector<std::unique_ptr<ka::Particle>> m_Particles;
    std::vector<std::unique_ptr<ka::RectangleHull>> m_Hulls;
    std::vector<std::unique_ptr<kafw::WallAgent>> m_Owners;  // hulls of one owner never meet
};

}  // namespace sighttest
