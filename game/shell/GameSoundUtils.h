// Sound helpers of the game: pausing and resuming the background music and
// runs of sound categories (the exit prompt, the application's suspend, the
// activities and their wrong-input window), and one-off streamed effects.
// Nothing happens without a sound manager.
#pragma once

#include <cstdint>

namespace game {

const std::uint32_t kNoSkippedCategory = 0xFFFFFFFFu;

// The music is paused when it plays and is not paused.
void PauseBackgroundMusic();
// The music is resumed when it plays and is paused (a paused sound still plays).
void ResumeBackgroundMusic();
// Categories first to last in ascending order, but skipped.
void PauseCategories(std::uint32_t first, std::uint32_t last, std::uint32_t skipped = kNoSkippedCategory);
void ResumeCategories(std::uint32_t first, std::uint32_t last, std::uint32_t skipped = kNoSkippedCategory);

// A copy of the streamed sound that the category plays to its end.
void PlayStreamedCopy(char const* name, std::uint32_t category);

}  // namespace game
