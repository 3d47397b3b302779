/*
 * Shared part of the sound service: the single-instance pointer, ownership of the loaded sound
 * project, name and hash lookups forwarded to it, and volumes clamped to 0..100 (150 becomes 100).
 * A derived device sets the instance pointer. The destructor clears it only while it still points
 * at this object, and sDestroy clears it before deleting.
 */
#include "widget/Src/Sound/AudioDevice.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Sound/SoundProject.h"

#include <algorithm>
#include <memory>

AudioDevice* AudioDevice::sAudioDevice = nullptr;

namespace {

std::int32_t Clamp100(std::int32_t volume)
{
    return std::max(0, std::min(volume, 100));
}

}  // namespace

AudioDevice::AudioDevice() : mSoundProject(nullptr), mMusicVolume(100), mVoiceVolume(100) {}

AudioDevice::~AudioDevice()
{
    delete mSoundProject;
    if (sAudioDevice == this) {
        sAudioDevice = nullptr;
    }
}

AudioDevice* AudioDevice::sInstance()
{
    PV_ASSERT(sAudioDevice != __null);
    return sAudioDevice;
}

void AudioDevice::sDestroy()
{
    AudioDevice* const device = sAudioDevice;
    sAudioDevice = nullptr;
    delete device;
}

void AudioDevice::Initialize(std::string const& path)
{
    // Frees any earlier project first. If loading throws, unique_ptr deletes the new project and
    // mSoundProject stays null.
    Destroy();
    std::unique_ptr<SoundProject> project(new SoundProject);
    project->loadFromFile(path);
    mSoundProject = project.release();
}

void AudioDevice::Destroy()
{
    delete mSoundProject;
    mSoundProject = nullptr;
}

SoundCue* AudioDevice::getSoundCue(std::string const& name) const
{
    return mSoundProject != nullptr ? mSoundProject->getSoundCueByName(name) : nullptr;
}

bool AudioDevice::existSoundCue(std::string const& name) const
{
    return getSoundCue(name) != nullptr;
}

std::string AudioDevice::getSoundCueNameByHashValue(unsigned int hash) const
{
    return mSoundProject != nullptr ? mSoundProject->getSoundCueNameByHashValue(hash) : std::string();
}

void AudioDevice::setMusicVolume(std::int32_t volume)
{
    mMusicVolume = Clamp100(volume);
}

void AudioDevice::setVoiceVolume(std::int32_t volume)
{
    mVoiceVolume = Clamp100(volume);
}

std::string gGetRelativePathFromSoundCueName(std::string const& name)
{
    return "res/Sound/" + name;
}
