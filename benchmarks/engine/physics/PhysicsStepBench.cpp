// One physics step of a pool of moving boxes that resolves against itself, at
// 100, 200 and 400 boxes. The boxes stand in rows of ten at a fixed spacing,
// so the world widens with their number as a level does, and each step starts
// from the same positions and velocities.
#include "engine/core/TypeInfo.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/Particle.h"
#include "engine/physics/PhysicsEngine.h"
#include "engine/physics/RectangleHull.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace {

using ka::Fixed;

const int kRows = 10;
const int kSpacing = 10;  // between box centres; the boxes are 8 x 8
const int kBoxSize = 8;

struct Owner : ka::RTTIBase {
};

class BoxScene {
public:
    explicit BoxScene(int count)
        : m_Pool(m_Engine, 0xFFFFFFFFu, false)
        , m_Start(static_cast<std::size_t>(count))
        , m_Owners(static_cast<std::size_t>(count))
    {
        m_Engine.AddPool(&m_Pool);
        m_Pool.interactsWith(m_Pool, ka::InteractionType::Resolve);
        std::uint32_t seed = 12345u;
        for (int i = 0; i < count; ++i) {
            ka::Particle& particle = m_Start[static_cast<std::size_t>(i)];
            particle.m_vPosition = ka::Vector3(Fixed((i / kRows) * kSpacing), Fixed((i % kRows) * kSpacing), Fixed());
            // Velocities up to 1.5 in x and y, from a fixed sequence.
            seed = seed * 1103515245u + 12345u;
            Fixed const vx = Fixed::FromRaw(static_cast<std::int32_t>((seed >> 8) % 0x30000u) - 0x18000);
            seed = seed * 1103515245u + 12345u;
            Fixed const vy = Fixed::FromRaw(static_cast<std::int32_t>((seed >> 8) % 0x30000u) - 0x18000);
            particle.m_vPreviousPosition = particle.m_vPosition - ka::Vector3(vx, vy, Fixed());
        }
        m_Particles = m_Start;
        for (std::size_t i = 0; i < m_Particles.size(); ++i) {
            m_Hulls.emplace_back(&m_Particles[i], Fixed(kBoxSize), Fixed(kBoxSize), Fixed::FromRaw(0x8000), Fixed(),
                                 nullptr, &m_Owners[i], Fixed(1));
            m_Pool.addHull(&m_Hulls.back());
            m_Engine.AddParticle(&m_Particles[i]);
        }
    }

    ~BoxScene() { m_Engine.RemovePool(&m_Pool); }

    // Back to the first positions and velocities; the pool's list keeps the
    // order of the last pass, as it would from frame to frame.
    void Reset()
    {
        for (std::size_t i = 0; i < m_Particles.size(); ++i) {
            m_Particles[i] = m_Start[i];
        }
    }

    void Step() { m_Engine.step(1); }

private:
    ka::PhysicsEngine m_Engine{Fixed(1), 825u};
    ka::CollisionPool m_Pool;
    std::vector<ka::Particle> m_Start;
    std::vector<ka::Particle> m_Particles;
    std::vector<Owner> m_Owners;
    std::deque<ka::RectangleHull> m_Hulls;
};

void BM_PhysicsStep(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    BoxScene scene(count);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset();
        state.ResumeTiming();
        scene.Step();
    }
    state.SetComplexityN(count);
}

BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(200)->Arg(400)->Complexity();

}  // namespace
