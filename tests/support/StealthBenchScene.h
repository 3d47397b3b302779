// The bench's scene: the real stealth level scene, headless, which also logs
// the scare items it is told of (and passes them on). Until the scene defines
// its collision pools and registers its factories itself, the bench adds the
// ones it lacks (the stealth scene's pools, the spawn-point factory and the 21
// level element factories); once the scene has them this adds nothing.
#pragma once

#include "game/stealth/A1Scene.h"

#include <cstdint>
#include <vector>

namespace stealthbench {

class BenchScene : public game::A1Scene {
public:
    BenchScene(std::uint32_t sceneId, bool firstVisit) : game::A1Scene(sceneId, firstVisit) {}

    void SetupPhysics() override;
    void RegisterFactories() override;
    void ScareItemActivated(std::int32_t amount) override;

    std::vector<std::int32_t> m_ScareItems;  // every amount, in order
};

}  // namespace stealthbench
