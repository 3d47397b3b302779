// The stealth bench: a device whose title holds a tile animation for every
// name a stealth level opens (StealthBenchFiles), the light textures and the
// bench's level files; the game's services (frame clock, screen 0 on the
// headless GL context, input, settings with the game's registered, style
// manager, sound player, the game's sound manager, save game and scene
// manager); and the stealth level scene (game::A1Scene, headless) entered
// on a level of the test's making. Level objects are fetched by type record from the scene's arenas.
// A frame is 50 ms, which takes 3276 raw (16.16 seconds) off a timer.
#pragma once

#include "engine/core/AgentContainer.h"
#include "framework/level/ScrollerScene.h"
#include "tests/support/SoundFixture.h"
#include "tests/support/StealthBenchFiles.h"
#include "tests/support/StealthBenchScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stealthbench {

class StealthBench : public soundtest::SoundFixture {
protected:
    typedef ka::FixedPoint<long, 16u> Fixed;
    typedef BenchScene Scene;

    static constexpr std::uint32_t kFrameMs = 50u;
    static constexpr std::int32_t kFrameRaw = 3276;  // 50 ms as 16.16 seconds, rounded down
    static constexpr std::uint32_t kFirstLevelId = 13u;

    void SetUp() override;
    void TearDown() override;

    // The level file name of a stealth scene id 13 to 40 ("A1_Level1" for 13,
    // "A1_Level1b" for 37).
    static std::string LevelName(std::uint32_t sceneId);
    // Writes the level (and its light texture) under the scene id's name,
    // then builds the scene for that id (replacing any earlier one) and enters it.
    Scene& EnterLevel(BenchLevel const& level, std::uint32_t sceneId = kFirstLevelId);
    // The scene's context pool, for objects a test builds itself.
    ka::ContextPool& Pool() const { return *m_pScene->GetContextPool(); }

    // Every object of type T (by its type record) in the main arena, then in
    // the automatic arena, each in arena order.
    template <class T>
    std::vector<T*> Objects() const
    {
        std::vector<T*> found;
        if (m_pScene != nullptr) {
            for (ka::AgentContainer* arena : Arenas()) {
                arena->GetAgentsByType<T>(found);
            }
        }
        return found;
    }
    // The index-th of them, or null.
    template <class T>
    T* Object(std::size_t index = 0) const
    {
        std::vector<T*> const found = Objects<T>();
        return index < found.size() ? found[index] : nullptr;
    }

    // count frames of 50 ms: the clock and the sound player's delivery, the
    // frame clock, the scene, the sound manager.
    void Frame(int count = 1);

    std::unique_ptr<Scene> m_pScene;

private:
    std::vector<ka::AgentContainer*> Arenas() const;
};

}  // namespace stealthbench
