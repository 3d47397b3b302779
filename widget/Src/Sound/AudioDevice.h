// The widget library's one sound service: an abstract singleton that owns
// the loaded sound project and the music and voice volumes. Cues are played
// by name through the project's node trees; one sound at a time can be
// played by path without a cue. Times and fade lengths are float seconds.
#pragma once

#include "widget/Src/Sound/SoundParams.h"

#include <cstdint>
#include <string>

class SoundCue;
class SoundProject;

class AudioDevice {
public:
    virtual ~AudioDevice();

    virtual void playSoundCue(std::string const& name, float fadeInTime) = 0;
    virtual void stopSoundCue(std::string const& name, float fadeOutTime) = 0;
    virtual void stopSoundCue(SoundCue const* cue) = 0;
    virtual void update(float deltaTime) = 0;
    virtual bool isSoundCuePlaying(std::string const& name) const = 0;
    virtual bool isSoundCuePlaying(SoundCue const* cue) const = 0;
    virtual bool isAnySoundPlaying() const = 0;
    virtual void pauseAll() = 0;
    virtual void unPauseAll() = 0;
    virtual void pauseAllVoice() = 0;
    virtual void unPauseAllVoice() = 0;
    virtual void stopAll() = 0;
    virtual void stopAllFirm() = 0;
    virtual void stopAllWithoutBGM() = 0;
    virtual void stopBGM() = 0;
    // Called by the leaf nodes while a cue play runs its node tree.
    virtual void playSound(std::string const& fileName, SoundParams const& params) = 0;
    virtual void playSoundWithoutCue(std::string const& path) = 0;
    virtual void pauseSoundWithoutCue() = 0;
    virtual void unPauseSoundWithoutCue() = 0;
    virtual void stopSoundWithoutCue() = 0;
    virtual bool isSoundWithOutCuePlaying() = 0;
    virtual std::uint32_t getSoundTime() = 0;
    // time in the platform's audio unit (milliseconds here).
    virtual void setSoundTime(unsigned int time) = 0;

    // The instance; one must exist.
    static AudioDevice* sInstance();
    // The instance or null, for callers that run whether or not one was made.
    static AudioDevice* sInstancePtr() { return sAudioDevice; }
    // Deletes the instance when there is one.
    static void sDestroy();

    // Loads the sound project; its loader's exceptions reach the caller.
    void Initialize(std::string const& path);
    void Destroy();

    SoundCue* getSoundCue(std::string const& name) const;
    bool existSoundCue(std::string const& name) const;
    std::string getSoundCueNameByHashValue(unsigned int hash) const;

    std::int32_t getMusicVolume() const { return mMusicVolume; }
    std::int32_t getVoiceVolume() const { return mVoiceVolume; }
    // Clamped to 0 .. 100.
    void setMusicVolume(std::int32_t volume);
    void setVoiceVolume(std::int32_t volume);

protected:
    AudioDevice();

    SoundProject* mSoundProject;  // owned; null until Initialize
    std::int32_t mMusicVolume;    // 100 until set
    std::int32_t mVoiceVolume;

    static AudioDevice* sAudioDevice;
};

// "res/Sound/" + name.
std::string gGetRelativePathFromSoundCueName(std::string const& name);
