// The table of named sound cues the audio device plays, read once from an
// XML sound project file of four levels (root, groups, cues, nodes; element
// names carry no meaning). Cues are keyed by a 31-multiplier hash of their
// name; cues whose names share a hash are told apart by the name itself.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class SoundCue;

class SoundProject {
public:
    SoundProject() = default;
    // Deletes every cue in key order.
    ~SoundProject();
    SoundProject(SoundProject const&) = delete;
    SoundProject& operator=(SoundProject const&) = delete;

    // Replaces the table with the file's cues. Throws std::runtime_error
    // ("cannot open file " + path) for a file that does not open or nests
    // too deeply, and rapidxml::parse_error for malformed XML. A cue whose
    // name repeats an earlier one is dropped; a cue with a node of unknown
    // type is left out with a message.
    void loadFromFile(std::string const& path);

    // Null when no cue has that name (exactly, letter case counts).
    SoundCue* getSoundCueByName(std::string const& name) const;
    // The name of the first cue under that key; empty when there is none.
    std::string getSoundCueNameByHashValue(unsigned int hash) const;
    std::size_t getNumSoundCues() const { return mSoundCues.size(); }

    // h = h x 31 + byte over the name's bytes up to the first zero byte.
    static std::uint32_t HashName(std::string const& name);

private:
    void Clear();

    std::multimap<std::uint32_t, SoundCue*> mSoundCues;
};

// Deepest element nesting a project file may have; deeper files are refused
// before parsing, so that the parser's recursion stays small.
const int kSoundProjectMaxNesting = 256;
