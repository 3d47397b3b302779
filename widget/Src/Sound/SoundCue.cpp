/*
 * Owns a cue's sound nodes and deletes each one on destruction. Index lookups are bounds-checked
 * or found by linear search, and getFileName returns the first leaf's file or a shared empty
 * string.
 */
#include "widget/Src/Sound/SoundCue.h"

#include "widget/Src/Sound/SoundNodeBase.h"

#include <algorithm>

SoundCue::~SoundCue()
{
    for (SoundNodeBase* node : mSoundNodes) {
        delete node;
    }
    mSoundNodes.clear();
}

void SoundCue::setVolume(std::int32_t volume)
{
    mVolume = std::max(0, std::min(volume, 100));
}

void SoundCue::addSoundNode(SoundNodeBase* node)
{
    mSoundNodes.push_back(node);
}

SoundNodeBase* SoundCue::getNodeByIndex(int index) const
{
    return index >= 0 && index < getNumSoundNodes() ? mSoundNodes[static_cast<std::size_t>(index)] : nullptr;
}

int SoundCue::getNodeIndex(SoundNodeBase* node) const
{
    auto const found = std::find(mSoundNodes.begin(), mSoundNodes.end(), node);
    return found == mSoundNodes.end() ? -1 : static_cast<int>(found - mSoundNodes.begin());
}

std::string const& SoundCue::getFileName() const
{
    for (SoundNodeBase* node : mSoundNodes) {
        if (node != nullptr && node->isLeafNode()) {
            return node->getFileName();
        }
    }
    // A function-local static, so the returned reference stays valid after the call.
    static std::string const none;
    return none;
}
