/*
 * Builds the overlay animations and the two sparkle helpers that props and pickups share. The
 * constructor picks the engine for the layer first. It then makes the animation from the pool's
 * animation-data cache, hidden and anchored at the origin point, and adds it to that engine if
 * there is one. The destructor removes it again. SetRandomSparklePeriod and PlaySparkle work only
 * on a timer and an animation that the caller owns.
 */
#include "game/stealth/OverlayAnimation.h"

#include "engine/core/ContextPool.h"
#include "engine/core/GameHost.h"
#include "engine/core/HashString.h"
#include "engine/graphics2d/AnimDataMap.h"
#include "engine/graphics2d/AnimationEngine.h"
#include "engine/graphics2d/TileAnimation.h"
#include "game/stealth/LevelObjectConstants.h"

#include <algorithm>

namespace game {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

}  // namespace

OverlayAnimation::OverlayAnimation(ka::ContextPool& pool, std::string const& name)
    : OverlayAnimation(pool, name, kOverlay)
{
}

OverlayAnimation::OverlayAnimation(ka::ContextPool& pool, std::string const& name, Layer layer)
    : m_pAnimation(),
      m_pEngine(layer == kWorld ? pool.GetAnimationEngine() : pool.GetSecondAnimationEngine())
{
    // The engine is already chosen here, so without the cache m_pAnimation stays null while
    // m_pEngine may be set; the destructor checks both before removing anything.
    ka::AnimDataMap* const map = pool.GetAnimDataMap();
    if (map == nullptr) {
        return;
    }
    m_pAnimation.reset(new ka::TileAnimation(map->GetAnimData(name)));
    m_pAnimation->SetVisible(false);
    m_pAnimation->SetAnchor(kOriginPoint);
    if (m_pEngine != nullptr) {
        m_pEngine->AddAnimation(m_pAnimation.get());
    }
}

OverlayAnimation::~OverlayAnimation()
{
    // This body runs before the unique_ptr member is destroyed, so the engine drops the pointer
    // before the animation is freed.
    if (m_pAnimation != nullptr && m_pEngine != nullptr) {
        m_pEngine->RemoveAnimation(m_pAnimation.get());
    }
}

void SetRandomSparklePeriod(ka::Timer& timer)
{
    // 5.0 plus a random 16.16 value below 4.0.
    timer.m_rPeriod = Fixed(5) + Fixed::FromRaw(static_cast<std::int32_t>(ka::GameHost::GetRandomU32(0x40000u)));
    // Keeps the countdown from outlasting a shorter new period: remaining 8.0 with a new period of
    // 6.5 becomes 6.5, while remaining 3.0 stays 3.0.
    timer.m_rRemaining = std::min(timer.m_rRemaining, timer.m_rPeriod);
}

void PlaySparkle(ka::TileAnimation* sparkle, ka::Vector3 const& at)
{
    if (sparkle == nullptr) {
        return;
    }
    sparkle->SetPosition(at);
    sparkle->SetDepth(Fixed(10));
    sparkle->SetVisible(true);
    sparkle->Play(ka::HashString("Idle"), 0);
}

}  // namespace game
