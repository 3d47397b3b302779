// Passes the same play record to every child slot in order: all of them
// sound together.
#pragma once

#include "widget/Src/Sound/SoundNodeBase.h"

class SoundNodeMixer : public SoundNodeBase {
public:
    explicit SoundNodeMixer(SoundCue& cue) : SoundNodeBase(cue, 1) {}

protected:
    void doLoad(rapidxml::xml_node<char>*) override {}
};
