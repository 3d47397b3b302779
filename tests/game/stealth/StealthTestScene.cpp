/*
 * Builds a test scroller scene that also provides the stealth services to level objects. It loads
 * three light textures, adds the stealth collision pools and factories on top of the base scene's
 * own, and hands out a 160 x 120 RGB565 light buffer with a scale of one half. WriteLightTextures
 * produces the files the constructor reads, so it has to run first.
 */
#include "tests/game/stealth/StealthTestScene.h"

#include "game/stealth/LevelElementFactories.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/TextureFileWriter.h"

namespace stealthtest {

StealthTestScene::StealthTestScene(std::string const& texturePath)
    : leveltest::TestScrollerScene("Level"), m_Lights(160, 120, ka::PixelFormat::eRGB565)
{
    for (int i = 0; i < 3; ++i) {
        // The file names are texturePath + "light" + index + ".tex", the same names
        // WriteLightTextures writes.
        m_Textures[i].Load(texturePath + "light" + std::to_string(i) + ".tex");
    }
}

StealthTestScene::~StealthTestScene()
{
    // Members are destroyed after this body runs, so the level unloads while m_Lights still
    // exists.
    UnloadLevel();
}

void StealthTestScene::SetupPhysics()
{
    leveltest::TestScrollerScene::SetupPhysics();
    for (char const* name : {"Candle", "InteractableBase", "InteractableCollidable", "PickupBase", "EnemyPausePoint"}) {
        // All five pools get the same mask and flag.
        m_CollisionPoolMap.AddDefinition(name, 0xff00ff00u, false);
    }
}

void StealthTestScene::RegisterFactories()
{
    leveltest::TestScrollerScene::RegisterFactories();
    game::RegisterStealthFactories(m_AgentFactoryManager);
}

ka::Vector2 StealthTestScene::GetLightScale() const
{
    // Raw 0x8000 in 16.16 is 0.5 on each axis.
    return ka::Vector2(ka::FixedPoint<long, 16u>::FromRaw(0x8000), ka::FixedPoint<long, 16u>::FromRaw(0x8000));
}

ka::TextureFile* StealthTestScene::GetLightTexture(std::uint32_t index)
{
    // Only indexes 0 to 2 name a texture; any other index gives nullptr.
    return index < 3u ? &m_Textures[index] : nullptr;
}

void WriteLightTextures(std::string const& folder)
{
    for (int i = 0; i < 3; ++i) {
        testsupport::TextureFileFixture fixture;
        fixture.format = 3;
        fixture.width = 16;
        fixture.height = 16;
        // Two bytes per texel: 16 x 16 x 2 = 512 bytes, all set to 0xFF.
        fixture.texels.assign(16 * 16 * 2, 0xFF);
        testsupport::WriteFile(folder + "light" + std::to_string(i) + ".tex", testsupport::TextureFileBytes(fixture));
    }
}

}  // namespace stealthtest
