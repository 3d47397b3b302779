// The audio device on the platform audio service. It registers no listener:
// update, once per frame, polls every started sound, applies fades and the
// music or voice volume, and drops the cues whose sounds all ended. A new
// cue starts only while at most 15 wave and 2 streamed sounds are counted.
#pragma once

#include "widget/Src/Sound/AudioDevice.h"

#include <cstdint>
#include <vector>

namespace Zendrak {
namespace Ostral {
class CAudioMPI;
}
}  // namespace Zendrak

class PalvicAudioDevice : public AudioDevice {
public:
    struct PlayingSoundCue {
        SoundCue const* mSoundCue;
        float mFadeInTime;    // 0: none
        float mFadeOutStart;  // elapsed time the fade-out began; -1: none
        float mFadeOutEnd;    // -1: none
        float mElapsedTime;
        bool mIsWave;  // of the last sound started for the entry
        bool mIsOgg;
        std::vector<std::uint32_t> mAudioIDs;  // in start order
    };

    // Creates the device and makes it the instance.
    static PalvicAudioDevice* sCreate();

    PalvicAudioDevice();
    // Resumes all platform audio, then stops everything firmly.
    ~PalvicAudioDevice() override;

    void playSoundCue(std::string const& name, float fadeInTime) override;
    void stopSoundCue(std::string const& name, float fadeOutTime) override;
    void stopSoundCue(SoundCue const* cue) override;
    void update(float deltaTime) override;
    bool isSoundCuePlaying(std::string const& name) const override;
    bool isSoundCuePlaying(SoundCue const* cue) const override;
    bool isAnySoundPlaying() const override { return false; }
    void pauseAll() override;
    void unPauseAll() override;
    void pauseAllVoice() override;
    void unPauseAllVoice() override;
    void stopAll() override;
    void stopAllFirm() override;
    void stopAllWithoutBGM() override;
    void stopBGM() override;
    void playSound(std::string const& fileName, SoundParams const& params) override;
    void playSoundWithoutCue(std::string const& path) override;
    void pauseSoundWithoutCue() override;
    void unPauseSoundWithoutCue() override;
    void stopSoundWithoutCue() override;
    bool isSoundWithOutCuePlaying() override;
    std::uint32_t getSoundTime() override;
    void setSoundTime(unsigned int time) override;

    // Relative cue paths resolve against the title path.
    void ResetAudioDefaultPath();
    // The system's pause, which leaves the application's pause alone.
    void suspend();
    void resume();

    std::vector<PlayingSoundCue> const& getPlayingSoundCues() const { return mPlayingSoundCues; }
    std::int32_t getNumWaveSounds() const { return mNumWaveSounds; }
    std::int32_t getNumOggSounds() const { return mNumOggSounds; }
    bool isPaused() const { return mIsPaused; }

private:
    std::int32_t CueVolume(PlayingSoundCue const& entry) const;
    void LowerCounts(PlayingSoundCue const& entry);
    // action(id) for every id of the entries of all cues, the voice cues or the music cues.
    template <typename Action>
    void ForEachId(Action action, int cues);

    Zendrak::Ostral::CAudioMPI* mSystem;  // owned
    std::vector<PlayingSoundCue> mPlayingSoundCues;
    PlayingSoundCue* mSoundCueToPlay;
    std::int32_t mNumWaveSounds;
    std::int32_t mNumOggSounds;
    std::uint32_t mSoundWithoutCue;  // 0xFFFFFFFF: none
    bool mIsPaused;
};
