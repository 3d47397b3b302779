// The game's services as the benches of the activities start them: screen 0
// on the headless GL context, the frame clock, input for one player, the
// settings the title registers, the game's sound manager, a read save game
// and the game's scene manager. The caller's sound fixture is up first.
#pragma once

#include <cstdint>

namespace ka {
class Scene;
}

namespace testsupport {

// False when the headless GL context is missing.
bool StartGameServices();
void StopGameServices();
// One frame after the clock moved: the frame clock, the scene (when given)
// and the sound manager.
void UpdateGameServices(ka::Scene* scene, std::uint32_t ms);
// Ends every play the audio stand-in has running, as if each had played out,
// so that steps waiting on sounds move on.
void FinishPlayingSounds();

}  // namespace testsupport
