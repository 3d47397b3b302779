/*
 * Builds the benchmark scene once: start particles on a grid with pseudo-random velocities, copied
 * into the live particles, each live particle given a hull in the self-resolving pool and a place
 * in the engine. Reset and PositionHash then only read or overwrite those same particles, so the
 * addresses the hulls and engine hold stay valid for the scene's life.
 */
#include "benchmarks/engine/physics/BoxScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace physicsbench {

namespace {

using ka::Fixed;

const int kSpacing = 10;  // between box centres; the boxes are 8 x 8
const int kBoxSize = 8;
const std::uint32_t kSceneProjections = 825;  // what a scene gives its engine

int RowsFor(Layout layout, int count)
{
    // Square takes the rounded square root, at least 1: 400 boxes give 20 rows and 1600 give 40;
    // rows of ten give 10 whatever the count.
    return layout == Layout::RowsOfTen ? 10 : std::max(1, static_cast<int>(std::lround(std::sqrt(count))));
}

}  // namespace

BoxScene::BoxScene(Layout layout, int count)
    : m_Engine(Fixed(1), std::max<std::uint32_t>(kSceneProjections, static_cast<std::uint32_t>(count)))
    , m_Pool(m_Engine, 0xFFFFFFFFu, false)
    , m_Start(static_cast<std::size_t>(count))
    , m_Owners(static_cast<std::size_t>(count))
{
    m_Engine.AddPool(&m_Pool);
    m_Pool.interactsWith(m_Pool, ka::InteractionType::Resolve);
    int const rows = RowsFor(layout, count);
    std::uint32_t seed = 12345u;
    for (int i = 0; i < count; ++i) {
        ka::Particle& particle = m_Start[static_cast<std::size_t>(i)];
        // Column i / rows and row i % rows: with 10 rows, box 23 starts at (20, 30).
        particle.m_vPosition = ka::Vector3(Fixed((i / rows) * kSpacing), Fixed((i % rows) * kSpacing), Fixed());
        // Velocities up to 1.5 in x and y, from a fixed sequence.
        seed = seed * 1103515245u + 12345u;
        // (seed >> 8) % 0x30000 spans 0 to 0x2FFFF; taking off 0x18000 centres the raw value on 0.
        Fixed const vx = Fixed::FromRaw(static_cast<std::int32_t>((seed >> 8) % 0x30000u) - 0x18000);
        seed = seed * 1103515245u + 12345u;
        Fixed const vy = Fixed::FromRaw(static_cast<std::int32_t>((seed >> 8) % 0x30000u) - 0x18000);
        // Velocity is position minus previous position, so the previous position is set back by
        // the velocity.
        particle.m_vPreviousPosition = particle.m_vPosition - ka::Vector3(vx, vy, Fixed());
    }
    m_Particles = m_Start;
    for (std::size_t i = 0; i < m_Particles.size(); ++i) {
        // A deque, because adding at its back leaves the earlier hulls where the pool already
        // points at them.
        m_Hulls.emplace_back(&m_Particles[i], Fixed(kBoxSize), Fixed(kBoxSize), Fixed::FromRaw(0x8000), Fixed(), nullptr,
                             &m_Owners[i], Fixed(1));
        m_Pool.addHull(&m_Hulls.back());
        m_Engine.AddParticle(&m_Particles[i]);
    }
}

BoxScene::~BoxScene()
{
    m_Engine.RemovePool(&m_Pool);
}

void BoxScene::Reset()
{
    for (std::size_t i = 0; i < m_Particles.size(); ++i) {
        // Element by element, so no particle moves in memory.
        m_Particles[i] = m_Start[i];
    }
}

std::uint32_t BoxScene::PositionHash() const
{
    std::uint32_t hash = 2166136261u;
    for (ka::Particle const& particle : m_Particles) {
        for (Fixed const value : {particle.m_vPosition.x, particle.m_vPosition.y, particle.m_vPosition.z}) {
            std::uint32_t const raw = static_cast<std::uint32_t>(value.GetRaw());
            for (int shift = 0; shift < 32; shift += 8) {
                // Each coordinate's four bytes go in from the lowest up.
                hash = (hash ^ ((raw >> shift) & 0xFFu)) * 16777619u;
            }
        }
    }
    return hash;
}

}  // namespace physicsbench
