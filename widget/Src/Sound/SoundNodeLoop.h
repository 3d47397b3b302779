// Sets the play's loop count, then passes the play to its one child slot.
#pragma once

#include "widget/Src/Sound/SoundNodeBase.h"

#include <cstdint>

class SoundNodeLoop : public SoundNodeBase {
public:
    explicit SoundNodeLoop(SoundCue& cue) : SoundNodeBase(cue, 1) {}

    void parse(SoundParams& params) override;
    std::int32_t getLoopCount() const { return mLoopCount; }

protected:
    // "LoopCount": 0 once, -1 without end, n loops; absent 0.
    void doLoad(rapidxml::xml_node<char>* element) override;

private:
    std::int32_t mLoopCount = -1;
};
