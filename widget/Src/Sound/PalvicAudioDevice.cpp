/*
 * Plays sound cues on the platform audio service. playSoundCue builds an entry and points
 * mSoundCueToPlay at it while the cue's node tree runs, so each leaf's playSound call records an
 * audio ID and file kind in it; a copy is then stored in the playing list. update, run each frame
 * with elapsed seconds, advances each entry's clock and recomputes its volume from fades and the
 * music or voice level. It then removes entries whose fade-out ended or whose sounds all stopped,
 * lowering the wave and ogg counts. One sound started by path without a cue is tracked separately
 * by its ID.
 */
#include "widget/Src/Sound/PalvicAudioDevice.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/Sound/SoundCue.h"
#include "widget/Src/Sound/SoundNodeBase.h"

#include "platform/AudioMPI.h"
#include "platform/SystemData.h"

#include <cstdio>

using namespace Zendrak::Ostral;

namespace {

const std::uint32_t kNoSound = 0xFFFFFFFFu;
const std::int32_t kMaxWaveSounds = 15;
const std::int32_t kMaxOggSounds = 2;
const tAudioPayload kEndlessLoopPayload = 0x40000000u;
// Selectors for ForEachId: every cue, the cues that are not music, and the music cues.
const int kAllCues = -1;
const int kVoiceCues = 0;
const int kMusicCues = 1;

}  // namespace

PalvicAudioDevice* PalvicAudioDevice::sCreate()
{
    PalvicAudioDevice* const device = new PalvicAudioDevice();
    sAudioDevice = device;
    return device;
}

PalvicAudioDevice::PalvicAudioDevice()
    : mSystem(nullptr),
      mSoundCueToPlay(nullptr),
      mNumWaveSounds(0),
      mNumOggSounds(0),
      mSoundWithoutCue(kNoSound),
      mIsPaused(false)
{
    mSystem = new CAudioMPI(nullptr);
    ResetAudioDefaultPath();
}

PalvicAudioDevice::~PalvicAudioDevice()
{
    mSystem->ResumeAllAudio();
    mIsPaused = false;
    stopAllFirm();
    delete mSystem;
}

void PalvicAudioDevice::ResetAudioDefaultPath()
{
    PV_ASSERT(mSystem);
    mSystem->SetAudioResourcePath(CSystemData::Instance()->GetCurrentTitlePath());
}

// Cue volume times fade-in, fade-out and the music or voice level over 100, truncated. Example:
// cue 80, music 50, fade-in 2 s at 0.5 s elapsed gives 80 × 0.25 × 1 × 0.5 = 10.
std::int32_t PalvicAudioDevice::CueVolume(PlayingSoundCue const& entry) const
{
    float const classFactor = (entry.mSoundCue->isMusic() ? mMusicVolume : mVoiceVolume) / 100.0f;
    float fadeIn = 1.0f;
    if (entry.mFadeInTime != 0.0f && entry.mFadeInTime >= entry.mElapsedTime) {
        fadeIn = entry.mElapsedTime / entry.mFadeInTime;
    }
    float fadeOut = 1.0f;
    // Outside the fade-out window the factor stays 1; update removes the entry once elapsed time
    // passes the end.
    if (entry.mFadeOutStart != -1.0f && entry.mFadeOutEnd != -1.0f && entry.mFadeOutStart <= entry.mElapsedTime &&
        entry.mElapsedTime <= entry.mFadeOutEnd) {
        float const length = entry.mFadeOutEnd - entry.mFadeOutStart;
        // A fade of length 0 is silent while the elapsed time stands at its end.
        fadeOut = length > 0.0f ? 1.0f - (entry.mElapsedTime - entry.mFadeOutStart) / length : 0.0f;
    }
    return static_cast<std::int32_t>(static_cast<float>(entry.mSoundCue->getVolume()) * fadeIn * fadeOut *
                                      classFactor);
}

void PalvicAudioDevice::playSoundCue(std::string const& name, float fadeInTime)
{
    // A cue is refused only once a count is above its limit, and a cue whose tree starts several
    // sounds can take a count past it.
    if (mNumWaveSounds > kMaxWaveSounds || mNumOggSounds > kMaxOggSounds) {
        return;
    }
    SoundCue const* const cue = getSoundCue(name);
    if (cue == nullptr) {
        if (!name.empty()) {
            // An empty name is ignored silently.
            std::printf("\nSoundCue: %s is not found!\n", name.c_str());
        }
        return;
    }
    if (cue->getFirstNode() == nullptr) {
        return;
    }
    PlayingSoundCue entry = {cue, fadeInTime, -1.0f, -1.0f, 0.0f, false, false, {}};
    // Points at the local entry only while the node tree plays, so leaf calls to playSound fill it
    // before the copy below.
    mSoundCueToPlay = &entry;
    SoundParams params;
    params.mLoopCount = 0;
    // With a fade-in the first volume is 0 because elapsed time is 0; update raises it.
    params.mVolume = CueVolume(entry);
    params.mPan = 0;
    SoundNodeBase::play(*cue->getFirstNode(), params);
    // An entry that got no IDs is dropped by the next update, because none of its IDs is playing.
    mPlayingSoundCues.push_back(entry);
    mSoundCueToPlay = nullptr;
}

void PalvicAudioDevice::playSound(std::string const& fileName, SoundParams const& params)
{
    if (fileName.empty()) {
        return;
    }
    // playSound is only valid while playSoundCue is running a tree.
    PV_ASSERT(mSoundCueToPlay != 0);
    // The extension comes from the last dot and is compared case-sensitively, so "a.WAV" is
    // rejected.
    std::size_t const dot = fileName.rfind('.');
    std::string const extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    std::string path;
    if (extension == ".wav") {
        path = "res/Sound/" + fileName;
        // Each call overwrites the kind flags, so the entry keeps the kind of its last sound.
        mSoundCueToPlay->mIsWave = true;
        mSoundCueToPlay->mIsOgg = false;
        ++mNumWaveSounds;
    } else if (extension == ".ogg") {
        path = gGetRelativePathFromSoundCueName(fileName);
        mSoundCueToPlay->mIsWave = false;
        mSoundCueToPlay->mIsOgg = true;
        ++mNumOggSounds;
    } else {
        // Leaves pass nothing else; a name of another kind is not the device's.
        std::printf("\nSoundCue: %s is neither a wave nor an ogg file!\n", fileName.c_str());
        return;
    }
    tAudioPayload payload = 0;
    tAudioOptionsFlags flags = 0;
    // A loop count of -1 loops endlessly, 0 plays once, and any other count is passed as the
    // payload.
    if (params.mLoopCount == -1) {
        payload = kEndlessLoopPayload;
        flags = kAudioOptionsLooped;
    } else if (params.mLoopCount != 0) {
        payload = static_cast<tAudioPayload>(params.mLoopCount);
        flags = kAudioOptionsLooped;
    }
    // Volume and pan keep only their low 8 bits, so a pan of -1 is passed as 255.
    tAudioID const id = mSystem->StartAudio(Glib::ustring(path), static_cast<tAudioVolume>(params.mVolume & 0xFF), 0,
                                            static_cast<tAudioPan>(params.mPan & 0xFF), nullptr, payload, flags);
    mSoundCueToPlay->mAudioIDs.push_back(id);
}

// Lowers the wave or ogg count once per recorded ID, using the entry's kind flags.
void PalvicAudioDevice::LowerCounts(PlayingSoundCue const& entry)
{
    for (std::size_t i = 0; i < entry.mAudioIDs.size(); ++i) {
        if (entry.mIsWave) {
            --mNumWaveSounds;
        }
        if (entry.mIsOgg) {
            --mNumOggSounds;
        }
    }
}

void PalvicAudioDevice::update(float deltaTime)
{
    for (auto it = mPlayingSoundCues.begin(); it != mPlayingSoundCues.end();) {
        PlayingSoundCue& entry = *it;
        entry.mElapsedTime += deltaTime;
        // An entry past its fade-out end is stopped and erased without a volume update.
        if (entry.mFadeOutStart != -1.0f && entry.mFadeOutEnd != -1.0f && entry.mElapsedTime > entry.mFadeOutEnd) {
            for (std::uint32_t const id : entry.mAudioIDs) {
                mSystem->StopAudio(id, false);
            }
            LowerCounts(entry);
            it = mPlayingSoundCues.erase(it);
            continue;
        }
        tAudioVolume const volume = static_cast<tAudioVolume>(CueVolume(entry) & 0xFF);
        bool anyPlaying = false;
        for (std::uint32_t const id : entry.mAudioIDs) {
            if (mSystem->IsAudioPlaying(id) != 0) {
                mSystem->SetAudioVolume(id, volume);
                anyPlaying = true;
            } else {
                mSystem->StopAudio(id, true);
            }
        }
        if (anyPlaying) {
            ++it;
        } else {
            LowerCounts(entry);
            it = mPlayingSoundCues.erase(it);
        }
    }
    // Releases the cueless sound's ID once the platform reports it stopped.
    if (mSoundWithoutCue != kNoSound && mSystem->IsAudioPlaying(mSoundWithoutCue) == 0) {
        mSystem->StopAudio(mSoundWithoutCue, false);
        mSoundWithoutCue = kNoSound;
    }
}

// Only the first entry with this name gets the fade. With fadeOutTime 0, CueVolume makes it silent
// and the next update with a positive delta removes it.
void PalvicAudioDevice::stopSoundCue(std::string const& name, float fadeOutTime)
{
    for (PlayingSoundCue& entry : mPlayingSoundCues) {
        if (entry.mSoundCue->getName() == name) {
            entry.mFadeOutStart = entry.mElapsedTime;
            entry.mFadeOutEnd = entry.mElapsedTime + fadeOutTime;
            return;
        }
    }
}

void PalvicAudioDevice::stopSoundCue(SoundCue const* cue)
{
    // cue must not be null.
    stopSoundCue(cue->getName(), 0.0f);
}

bool PalvicAudioDevice::isSoundCuePlaying(std::string const& name) const
{
    for (PlayingSoundCue const& entry : mPlayingSoundCues) {
        if (entry.mSoundCue->getName() == name) {
            return true;
        }
    }
    return false;
}

bool PalvicAudioDevice::isSoundCuePlaying(SoundCue const* cue) const
{
    return isSoundCuePlaying(cue->getName());
}

template <typename Action>
void PalvicAudioDevice::ForEachId(Action action, int cues)
{
    for (PlayingSoundCue const& entry : mPlayingSoundCues) {
        if (cues == kAllCues || entry.mSoundCue->isMusic() == (cues == kMusicCues)) {
            for (std::uint32_t const id : entry.mAudioIDs) {
                action(id);
            }
        }
    }
}

void PalvicAudioDevice::pauseAll()
{
    mSystem->PauseAllAudio();
    mIsPaused = true;
}

void PalvicAudioDevice::unPauseAll()
{
    mSystem->ResumeAllAudio();
    mIsPaused = false;
}

void PalvicAudioDevice::pauseAllVoice()
{
    // Pauses only the IDs of non-music cues and leaves mIsPaused unchanged.
    ForEachId([this](std::uint32_t id) { mSystem->PauseAudio(id); }, kVoiceCues);
}

void PalvicAudioDevice::unPauseAllVoice()
{
    ForEachId([this](std::uint32_t id) { mSystem->ResumeAudio(id); }, kVoiceCues);
}

// Stops every ID but keeps the entries; the next update finds them stopped and erases them.
void PalvicAudioDevice::stopAll()
{
    ForEachId([this](std::uint32_t id) { mSystem->StopAudio(id, false); }, kAllCues);
    stopSoundWithoutCue();
    mSystem->StopAllAudio();
}

void PalvicAudioDevice::stopAllFirm()
{
    std::printf("PalvicAudioDevice::stopAllFirm()\n");
    stopAll();
    // Every sound is stopped, so one pass empties the list; the bound only
    // guards against a sound the platform keeps reporting as playing.
    for (int pass = 0; pass < 1000 && !mPlayingSoundCues.empty(); ++pass) {
        update(0.0f);
    }
}

void PalvicAudioDevice::stopAllWithoutBGM()
{
    // Music keeps playing; voice cues and the cueless sound are stopped.
    ForEachId([this](std::uint32_t id) { mSystem->StopAudio(id, false); }, kVoiceCues);
    stopSoundWithoutCue();
}

void PalvicAudioDevice::stopBGM()
{
    ForEachId([this](std::uint32_t id) { mSystem->StopAudio(id, false); }, kMusicCues);
}

void PalvicAudioDevice::playSoundWithoutCue(std::string const& path)
{
    // Stopping the previous sound first keeps at most one cueless sound tracked.
    stopSoundWithoutCue();
    mSoundWithoutCue = mSystem->StartAudio(Glib::ustring(path), 100, 255, 0, nullptr, 0, 0);
}

void PalvicAudioDevice::pauseSoundWithoutCue()
{
    if (mSoundWithoutCue != kNoSound) {
        mSystem->PauseAudio(mSoundWithoutCue);
    }
}

void PalvicAudioDevice::unPauseSoundWithoutCue()
{
    if (mSoundWithoutCue != kNoSound) {
        mSystem->ResumeAudio(mSoundWithoutCue);
    }
}

void PalvicAudioDevice::stopSoundWithoutCue()
{
    if (mSoundWithoutCue != kNoSound) {
        mSystem->StopAudio(mSoundWithoutCue, false);
        mSoundWithoutCue = kNoSound;
    }
}

bool PalvicAudioDevice::isSoundWithOutCuePlaying()
{
    return mSoundWithoutCue != kNoSound && mSystem->IsAudioPlaying(mSoundWithoutCue) != 0;
}

std::uint32_t PalvicAudioDevice::getSoundTime()
{
    // Gives 0 when no cueless sound is tracked.
    return mSoundWithoutCue == kNoSound ? 0u : mSystem->GetAudioTime(mSoundWithoutCue);
}

void PalvicAudioDevice::setSoundTime(unsigned int time)
{
    if (mSoundWithoutCue != kNoSound) {
        mSystem->SeekAudioTime(mSoundWithoutCue, time);
    }
}

// Pauses all platform audio but resets mIsPaused, so only an application pause is recorded. If the
// application has already paused, nothing is done.
void PalvicAudioDevice::suspend()
{
    if (!mIsPaused) {
        pauseAll();
        mIsPaused = false;
    }
}

// Resumes only when the application has not paused, so an application pause survives a system
// resume.
void PalvicAudioDevice::resume()
{
    if (!mIsPaused) {
        unPauseAll();
    }
}
