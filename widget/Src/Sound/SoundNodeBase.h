// One node of a sound cue's graph. Inner nodes pass a play's SoundParams on
// to their child slots; leaves start a platform sound each. The nodes belong
// to their cue; a slot only points at a node of the same cue (or is null).
#pragma once

#include "widget/Src/Sound/SoundParams.h"

#include <string>
#include <vector>

namespace rapidxml {
template <class Ch>
class xml_node;
}

class SoundCue;

class SoundNodeBase {
public:
    explicit SoundNodeBase(SoundCue& cue, int slots = 0);
    // Frees the slot list only: the cue deletes every node.
    virtual ~SoundNodeBase();
    SoundNodeBase(SoundNodeBase const&) = delete;
    SoundNodeBase& operator=(SoundNodeBase const&) = delete;

    // Each non-null child in slot order.
    virtual void parse(SoundParams& params);
    // Only leaves have a file name; the base answers an empty one.
    virtual std::string const& getFileName() const;
    virtual bool isLeafNode() const { return false; }

    // "Children" (node indices of the cue, each followed by ";"), then doLoad.
    void load(rapidxml::xml_node<char>* element);

    std::vector<SoundNodeBase*>& getChildNodes() { return mChildNodes; }
    int getNumChild() const { return static_cast<int>(mChildNodes.size()); }
    // Require 0 <= index < getNumChild().
    SoundNodeBase* getChild(int index) const;
    void setChild(int index, SoundNodeBase* node);
    SoundCue& getSoundCue() const { return mSoundCue; }

    // One play of a cue from its entry node: every node it passes counts
    // towards kSoundNodeMaxVisits, beyond which the rest of the play is
    // skipped with a message.
    static void play(SoundNodeBase& first, SoundParams& params);

protected:
    virtual void doLoad(rapidxml::xml_node<char>* element) = 0;

    // Parses node unless the play under way has passed its share of nodes:
    // slots that name one node twice on every level would otherwise double
    // the work with each level.
    void parseChild(SoundNodeBase& node, SoundParams& params);

    std::vector<SoundNodeBase*> mChildNodes;
    SoundCue& mSoundCue;
};

// Longest "Children" text read; the rest of a longer one is ignored.
const std::size_t kSoundNodeChildrenMaxChars = 48;
// Nodes one play may pass through: it ends every play, also one through
// nodes that name each other in a ring, and bounds how deep a play nests.
const int kSoundNodeMaxVisits = 256;
