// A scroller scene that offers the stealth scene's services to level
// objects: a light map at half the 320 x 240 test screen, three light
// textures (16 x 16 in format 3), the stealth pools and factories; it logs
// the scare items used.
#pragma once

#include "engine/graphics3d/TextureFile.h"
#include "game/stealth/LightBuffer.h"
#include "game/stealth/StealthSceneServices.h"
#include "tests/framework/level/LevelSceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace stealthtest {

class StealthTestScene : public leveltest::TestScrollerScene, public game::StealthSceneServices {
public:
    // Textures are read from texturePath + "0.tex" .. "2.tex" when given.
    explicit StealthTestScene(std::string const& texturePath);
    // The level goes before the light map: its light sources switch their lights as they leave.
    ~StealthTestScene() override;

    void SetupPhysics() override;
    void RegisterFactories() override;

    game::LightBuffer* GetLightBuffer() override { return &m_Lights; }
    ka::Vector2 GetLightScale() const override;
    ka::TextureFile* GetLightTexture(std::uint32_t index) override;
    void ScareItemActivated(std::int32_t amount) override { m_ScareItems.push_back(amount); }

    game::LightBuffer m_Lights;
    ka::TextureFile m_Textures[3];
    std::vector<std::int32_t> m_ScareItems;
};

// Writes the three light textures into folder as light0.tex .. light2.tex.
void WriteLightTextures(std::string const& folder);

}  // namespace stealthtest
