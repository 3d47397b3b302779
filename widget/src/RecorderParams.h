// The widget parameter object as the record-voice scene reads it on entry
// and writes it back on exit, and the header check of a recording file left
// at the caller's destination.
//
// The destination paths come from the caller and end in a rename that
// replaces any file there, so they are only taken when they lie inside the
// current player's local-data folder (a title's folder below it included),
// as written and with links resolved, and have no empty, "." or ".." part;
// a file must be a WAVE file (".wav"), never a save game or a data file.
// Any other path counts as absent. The microphone checks the file it will
// write once more, its folder joined to the generated name, by the media
// store's rule for a recording's place as well.
#pragma once

#include "widget/Src/MediaCenter/ResInfo.h"

#include <cstdint>
#include <string>

class MediaCenter;
namespace RAZ {
class CJSonFile;
}

struct RecorderParams {
    // Panel positions, clamped when read: horizontal layout x 0..436, y 0..228;
    // vertical layout x 0..228, y 0..436.
    std::int32_t positionX = 0;
    std::int32_t positionY = 0;
    std::int32_t positionPX = 0;
    std::int32_t positionPY = 0;
    // Seconds; 100 and more become 100, no lower limit.
    float timeLimit = 100.0f;
    // A destination folder or a destination file, never both.
    std::string destFolder;
    std::string destName;
};

// Reads the keys in the caller's order, printing the destination lines;
// without an object every default stays. playerFolder: the current player's
// local-data folder, ending in a separator.
RecorderParams ReadRecorderParams(RAZ::CJSonFile const* params, std::string const& playerFolder);

// True for an absolute path below folder (or folder itself, when isFolder),
// also with links resolved (the media store's check), without empty-name,
// "." or ".." parts; a file path must not end in a separator.
bool IsPathInsideFolder(std::string const& path, std::string const& folder, bool isFolder);

// A file the recorder may write: a WAVE file's name that IsPathInsideFolder
// takes as a file of playerFolder.
bool IsRecordingPath(std::string const& path, std::string const& playerFolder);

// Length in milliseconds of the WAVE file at path from its 44-byte header,
// or 0 (with the messages) when it cannot be opened, is not RIFF WAVE or its
// format gives no length.
std::uint32_t RecordingLengthMs(std::string const& path);
// The header's length from its words: data bytes x 1000 / (rate x bits x
// channels / 8), in 64 bits; 0 for a zero divisor.
std::uint32_t WaveHeaderLengthMs(std::uint32_t dataBytes, std::uint32_t sampleRate, std::uint32_t bitsPerSample,
                                 std::uint32_t channels);

// The file of the record recordId into path, by the destination's type rule
// (the music folder and the name of an eRT_Audio record when folder and name
// are empty, else the name of the eRT_SpecificFolderAudio one); false
// without such a record.
bool RecordPath(MediaCenter& store, std::string const& musicFolder, ResID recordId, std::string const& destFolder,
                std::string const& destName, std::string& path);
// The value of "filename" at exit: destName when nothing was recorded
// (recordId -1); else the record's path (the music folder and the name of an
// eRT_Audio record; the name of an eRT_SpecificFolderAudio one), empty
// without the record.
std::string RecordedFileName(MediaCenter& store, std::string const& musicFolder, ResID recordId,
                             std::string const& destFolder, std::string const& destName);
// Stores "filename" as a text member; nothing without an object.
void WriteBackFileName(RAZ::CJSonFile* params, std::string const& fileName);
