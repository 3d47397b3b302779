// A sound streamed by the platform from an ".ogg" file, found by name in the
// audio folders at every play.
#pragma once

#include "engine/sound/Sound.h"

namespace ka {

class StreamingSound : public Sound {
public:
    StreamingSound();  // bound
    StreamingSound(std::string const& name, bool bind);
    StreamingSound(StreamingSound const& other);

    Sound* Copy() const override;
    bool Play() override;
    // Stops and takes the name; reports "Failed to find audio" when no such
    // file is in the audio folders (it is looked for again at each play).
    virtual void Load(std::string const& name);
};

}  // namespace ka
