// A named sound of the project: volume, pan, music and speaking flags, and
// the nodes it owns, of which one is the entry point of playback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SoundNodeBase;

class SoundCue {
public:
    SoundCue() = default;
    // Deletes each node in list order.
    ~SoundCue();
    SoundCue(SoundCue const&) = delete;
    SoundCue& operator=(SoundCue const&) = delete;

    std::string const& getName() const { return mName; }
    void setName(std::string const& name) { mName = name; }
    std::int32_t getVolume() const { return mVolume; }
    // Clamped to 0 .. 100.
    void setVolume(std::int32_t volume);
    std::int32_t getPan() const { return mPan; }
    void setPan(std::int32_t pan) { mPan = pan; }
    SoundNodeBase* getFirstNode() const { return mFirstNode; }
    void setFirstNode(SoundNodeBase* node) { mFirstNode = node; }
    bool isMusic() const { return mIsMusic == 1; }
    void setMusic(bool music) { mIsMusic = music ? 1 : 0; }
    bool isWukSpeaking() const { return mIsWukSpeaking; }
    void setWukSpeaking(bool speaking) { mIsWukSpeaking = speaking; }

    // Takes ownership.
    void addSoundNode(SoundNodeBase* node);
    // Null when index is negative or not below the node count.
    SoundNodeBase* getNodeByIndex(int index) const;
    // The first index holding node, or -1.
    int getNodeIndex(SoundNodeBase* node) const;
    int getNumSoundNodes() const { return static_cast<int>(mSoundNodes.size()); }
    // The file of the first leaf in list order; empty for a cue without one.
    std::string const& getFileName() const;

private:
    std::string mName;
    std::int32_t mVolume = 100;
    std::int32_t mPan = 0;
    SoundNodeBase* mFirstNode = nullptr;
    std::vector<SoundNodeBase*> mSoundNodes;
    std::int32_t mIsMusic = 0;
    bool mIsWukSpeaking = false;
};
