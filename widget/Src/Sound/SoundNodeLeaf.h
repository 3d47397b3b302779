// What the two leaf kinds share: a file name under "res/Sound/" that must end
// in the kind's extension, and starting it through the audio device.
#pragma once

#include "widget/Src/Sound/SoundNodeBase.h"

#include <string>

class SoundNodeLeaf : public SoundNodeBase {
public:
    // Without a usable file name, prints the kind's message with the cue's
    // name each time it is reached and starts nothing.
    void parse(SoundParams& params) override;
    std::string const& getFileName() const override { return mFileName; }
    bool isLeafNode() const override { return true; }

protected:
    SoundNodeLeaf(SoundCue& cue, char const* extension, char const* kind);

    // "FileName", kept only when its extension (from the last ".") is the
    // kind's, exactly.
    void doLoad(rapidxml::xml_node<char>* element) override;

    std::string mFileName;

private:
    char const* mExtension;
    char const* mKind;
};

class SoundNodeWave : public SoundNodeLeaf {
public:
    explicit SoundNodeWave(SoundCue& cue) : SoundNodeLeaf(cue, ".wav", "wave") {}
};

class SoundNodeOgg : public SoundNodeLeaf {
public:
    explicit SoundNodeOgg(SoundCue& cue) : SoundNodeLeaf(cue, ".ogg", "ogg") {}
};
