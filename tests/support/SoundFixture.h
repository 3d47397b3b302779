// Fixture for sound tests: a fresh device with the path registry, the
// settings the ducking ramp reads and an initialised sound player; wave and
// ".ogg" files written into the title's audio folder.
#pragma once

#include "engine/core/Settings.h"
#include "engine/sound/SoundPlayer.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/PathRegistryFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundtest {

class SoundFixture : public testsupport::PathRegistryFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Title/Audio/<name>, its folders made.
    std::string AudioPath(std::string const& name) const;
    // A 16-bit mono PCM file of bytes / 2 samples of a tone.
    void WriteWave(std::string const& name, std::uint32_t bytes) const;
    void WriteOgg(std::string const& name, std::uint32_t msecs) const;
    // Debug lines captured since the start of the test that equal line.
    std::size_t CountLines(std::string const& line) const;

    ka::SoundPlayer* Player() const { return ka::SoundPlayer::m_pSoundPlayer; }
    // The latest play the audio service was asked for.
    PlatformControl::AudioPlay LastPlay() const;
    // Moves the manual clock, then runs the player's main-loop delivery.
    void Advance(std::uint32_t msecs) const;
};

}  // namespace soundtest
