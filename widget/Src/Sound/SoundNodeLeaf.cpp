/*
 * Leaf nodes start one sound each. doLoad keeps the FileName only when its text from the last dot
 * equals the subclass's extension, and parse hands that name and the play's params to the audio
 * device.
 */
#include "widget/Src/Sound/SoundNodeLeaf.h"

#include "widget/Src/Base/ColorPrintf.h"
#include "widget/Src/Sound/AudioDevice.h"
#include "widget/Src/Sound/SoundCue.h"
#include "widget/Src/Sound/SoundText.h"

SoundNodeLeaf::SoundNodeLeaf(SoundCue& cue, char const* extension, char const* kind)
    : SoundNodeBase(cue, 0), mExtension(extension), mKind(kind)
{
}

void SoundNodeLeaf::parse(SoundParams& params)
{
    if (mFileName.empty()) {
        colorPrintf(EPC_Warning, "Sound cue [%s] did not set any %s\n", mSoundCue.getName().c_str(), mKind);
        return;
    }
    AudioDevice::sInstance()->playSound(mFileName, params);
}

void SoundNodeLeaf::doLoad(rapidxml::xml_node<char>* element)
{
    std::string const name = SoundAttributeText(element, "FileName");
    std::size_t const dot = name.rfind('.');
    // The match is exact: "a.WAV" is refused for ".wav".
    mFileName = dot != std::string::npos && name.compare(dot, std::string::npos, mExtension) == 0 ? name : "";
}
