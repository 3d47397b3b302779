// The bench's scene until the stealth level scene can stand in a test: a
// scroller scene with the stealth scene's collision pools, the spawn-point
// factory and the 21 level element factories, a light map at half the screen
// with the light textures and scale the level objects ask for, and a log of
// the scare items used.
#pragma once

#include "engine/graphics3d/TextureFile.h"
#include "framework/level/ScrollerScene.h"
#include "game/stealth/LightBuffer.h"
#include "game/stealth/StealthSceneServices.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stealthbench {

class BenchScene : public kafw::ScrollerScene, public game::StealthSceneServices {
public:
    // The level file and light textures are found through the path registry.
    BenchScene(std::uint32_t sceneId, std::string level);
    // The level goes before the light map: its light sources switch their lights as they leave.
    ~BenchScene() override;

    std::uint32_t GetNumViews() override { return 1u; }
    std::string GetLevelFunFile(std::uint32_t) const override { return m_Level; }
    std::string GetLevelBackgroundFile(std::uint32_t) const override { return m_Level; }
    void SetupPhysics() override;
    void RegisterFactories() override;

    game::LightBuffer* GetLightBuffer() override { return m_pLightBuffer.get(); }
    ka::Vector2 GetLightScale() const override { return m_vLightScale; }
    ka::TextureFile* GetLightTexture(std::uint32_t index) override;
    void ScareItemActivated(std::int32_t amount) override { m_ScareItems.push_back(amount); }

    std::unique_ptr<game::LightBuffer> m_pLightBuffer;
    ka::Vector2 m_vLightScale;  // light-map pixels per screen pixel
    ka::TextureFile m_GlowTexture;
    ka::TextureFile m_TrainGlowTexture;
    ka::TextureFile m_AlarmTexture;
    std::vector<std::int32_t> m_ScareItems;

private:
    std::string m_Level;
};

}  // namespace stealthbench
