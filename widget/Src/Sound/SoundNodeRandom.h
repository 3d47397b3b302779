// Passes the play to one child slot, chosen uniformly on the widget's random
// sequence and never the slot chosen last time. The weights are read and kept
// but take no part in the choice.
#pragma once

#include "widget/Src/Sound/SoundNodeBase.h"

#include <cstdint>
#include <vector>

class SoundNodeRandom : public SoundNodeBase {
public:
    explicit SoundNodeRandom(SoundCue& cue) : SoundNodeBase(cue, 2) {}

    // A null slot is chosen again; a node with no slot, or none but null
    // ones, plays nothing, and with one slot plays that one every time.
    void parse(SoundParams& params) override;
    std::vector<float> const& getWeights() const { return mWeights; }
    std::int32_t getLastIndex() const { return mLastIndex; }

protected:
    // "Weights": numbers separated by ";", 1.0 for each slot without one.
    void doLoad(rapidxml::xml_node<char>* element) override;

private:
    std::int32_t Choose(std::size_t count);

    std::vector<float> mWeights;
    std::int32_t mLastIndex = -1;
};

// Longest "Weights" text read; the rest of a longer one is ignored.
const std::size_t kSoundNodeWeightsMaxChars = 199;
