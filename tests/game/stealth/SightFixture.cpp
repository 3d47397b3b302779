/*
 * Writes a level file made of graph points, walls and pass-through platforms, together with light
 * textures, under the bench title path. It then builds an A1Scene, sets up its physics and stealth
 * factories, and reads the file through ScrollerScene::LoadLevel. After Load, tests can drop
 * rectangle hulls into the scene's named pools. The fixture owns each hull's particle, hull and
 * owner until TearDown, which destroys the scene first. AddHull and RemoveHull dereference m_pA1,
 * so Load must come before them.
 */
#include "tests/game/stealth/SightFixture.h"

#include "engine/core/HashString.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/Particle.h"
#include "engine/physics/RectangleHull.h"
#include "game/stealth/LevelElementFactories.h"

#include <gtest/gtest.h>

namespace sighttest {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;
using testsupport::LevelTextWriter;

// Lists the corners top-left, top-right, bottom-right, then bottom-left.
LevelTextWriter::Shape Corners(Box const& box)
{
    return {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
}

}  // namespace

void SightFixture::TearDown()
{
    // The pools go with the scene, before the hulls they list.
    m_pA1.reset();
    // Hulls are cleared before particles and owners, because each hull was built with pointers to
    // both.
    m_Hulls.clear();
    m_Particles.clear();
    m_Owners.clear();
    StealthBench::TearDown();
}

game::A1Scene& SightFixture::Load(std::vector<Point> const& graphPoints, std::vector<Box> const& walls,
                                  std::vector<Box> const& passThroughs)
{
    stealthbench::BenchLevel level;
    for (Point const& point : graphPoints) {
        LevelTextWriter::Entry entry;
        // Each graph point becomes an entry in the global list, kept in the order the caller gave.
        entry.type = game::GraphPointFactory::kElementTypeId;
        entry.x = point.x;
        entry.y = point.y;
        level.global.push_back(entry);
    }
    // The walls and platforms below are added to the text made from the bench level before it is
    // saved.
    LevelTextWriter text = stealthbench::BenchLevelText(level);
    for (Box const& wall : walls) {
        text.AddGeometry(LevelTextWriter::kWall, 0, {Corners(wall)});
    }
    for (Box const& platform : passThroughs) {
        text.AddGeometry(LevelTextWriter::kPassThrough, 0, {Corners(platform)});
    }
    std::string const folder = m_device.TitlePath() + "/Levels";
    std::string const name = LevelName(kFirstLevelId);
    // Failures are reported through EXPECT, so a write that fails does not stop the load.
    EXPECT_TRUE(stealthbench::WriteLightTextures(m_device.TitlePath(), {name}));
    EXPECT_TRUE(text.Save(folder, name));

    // Resetting first destroys the old scene before the new one is built, so two scenes never
    // exist at once.
    m_pA1.reset();
    m_pA1.reset(new game::A1Scene(kFirstLevelId, true));
    // Physics and factories are set up before the level is read, so the pools and element
    // factories exist when its contents are created. Calling ScrollerScene::LoadLevel directly
    // keeps out A1Scene's own loading.
    m_pA1->SetupPhysics();
    game::RegisterStealthFactories(*m_pA1->GetAgentFactoryManagerPtr());
    m_pA1->kafw::ScrollerScene::LoadLevel(folder + "/" + name + ".fun");
    return *m_pA1;
}

ka::RectangleHull& SightFixture::AddHull(char const* pool, Box const& box, bool fixed,
                                         ka::CollisionNotifier* notifier)
{
    m_Particles.emplace_back(new ka::Particle());
    ka::Particle& particle = *m_Particles.back();
    // The particle sits at the box centre. For {0, 0, 20, 10} that is (10, 5); left + right is
    // added as int32 before the conversion.
    particle.m_vPosition = ka::Vector3(Fixed(box.left + box.right) / Fixed(2), Fixed(box.top + box.bottom) / Fixed(2),
                                       Fixed());
    // Setting the previous position to the current one means the particle starts with no
    // displacement between steps.
    particle.m_vPreviousPosition = particle.m_vPosition;
    particle.m_bFixed = fixed;
    // Each hull gets an owner of its own, because hulls that share an owner never meet.
    m_Owners.emplace_back(new kafw::WallAgent());
    // Width and height come from the box, so {0, 0, 20, 10} gives 20 by 10.
    m_Hulls.emplace_back(new ka::RectangleHull(&particle, Fixed(box.right - box.left), Fixed(box.bottom - box.top),
                                               Fixed(), Fixed(), notifier, m_Owners.back().get(), Fixed(256)));
    ka::RectangleHull& hull = *m_Hulls.back();
    ka::CollisionPool* const found = m_pA1->GetCollisionPoolMap().GetPool(ka::HashString(pool));
    // If the pool is missing, this is reported, and the hull is still returned and kept but sits
    // in no pool.
    EXPECT_NE(found, nullptr) << pool;
    if (found != nullptr) {
        found->addHull(&hull);
    }
    return hull;
}

void SightFixture::RemoveHull(char const* pool, ka::RectangleHull& hull)
{
    // An unknown pool is ignored here. The hull stays owned by the fixture until TearDown either
    // way.
    if (ka::CollisionPool* const found = m_pA1->GetCollisionPoolMap().GetPool(ka::HashString(pool))) {
        found->removeHull(&hull);
    }
}

}  // namespace sighttest
