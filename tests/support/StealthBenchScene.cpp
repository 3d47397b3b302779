#include "tests/support/StealthBenchScene.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/ScreenManager.h"
#include "framework/level/SpawnPointFactory.h"
#include "game/stealth/LevelElementFactories.h"

namespace stealthbench {

namespace {

typedef ka::FixedPoint<long, 16u> Fixed;

void LoadTexture(ka::TextureFile& texture, std::string const& name)
{
    std::string path;
    if (ka::PathRegistry::sm_pInstance != nullptr
        && ka::PathRegistry::sm_pInstance->FindFile(ka::PathRegistry::sm_pInstance->m_TexturePaths, name, path)) {
        texture.Load(path);
    }
}

}  // namespace

BenchScene::BenchScene(std::uint32_t sceneId, std::string level)
    : kafw::ScrollerScene(sceneId), m_pLightBuffer(), m_vLightScale(), m_Level(std::move(level))
{
    ka::Rectangle screen;
    ka::ScreenManager::Get()->GetVirtualPixelMapping(screen);
    std::int32_t const width = (screen.right - screen.left).ToInt();
    std::int32_t const height = (screen.bottom - screen.top).ToInt();
    std::uint32_t const mapWidth = static_cast<std::uint32_t>(width < 0 ? -width : width) / 2u;
    std::uint32_t const mapHeight = static_cast<std::uint32_t>(height < 0 ? -height : height) / 2u;
    m_pLightBuffer.reset(new game::LightBuffer(mapWidth, mapHeight, ka::PixelFormat::eRGB565));
    m_vLightScale = ka::Vector2(Fixed(static_cast<std::int32_t>(mapWidth)) / Fixed(width),
                                Fixed(static_cast<std::int32_t>(mapHeight)) / Fixed(height));
    LoadTexture(m_GlowTexture, "yellowGlow.tex");
    LoadTexture(m_TrainGlowTexture, "yellowGlow_train.tex");
    LoadTexture(m_AlarmTexture, "parentAlarm.tex");
}

BenchScene::~BenchScene()
{
    UnloadLevel();
}

void BenchScene::SetupPhysics()
{
    for (char const* name : {"PlayerCollision", "Wall", "PassThrough", "Candle", "Gong", "Spitball", "PickupBase",
                             "LevelDoor", "Trigger", "InteractableBase", "InteractableCollidable", "ActivityDoor",
                             "Bed", "Train", "Enemy", "EnemyPausePoint"}) {
        m_CollisionPoolMap.AddDefinition(name, 0xff00ff00u, false);
    }
}

void BenchScene::RegisterFactories()
{
    m_AgentFactoryManager.Register(new kafw::SpawnPointFactory());
    game::RegisterStealthFactories(m_AgentFactoryManager);
}

ka::TextureFile* BenchScene::GetLightTexture(std::uint32_t index)
{
    switch (index) {
    case 0u:
        return &m_GlowTexture;
    case 1u:
        return &m_TrainGlowTexture;
    case 2u:
        return &m_AlarmTexture;
    default:
        return nullptr;
    }
}

}  // namespace stealthbench
