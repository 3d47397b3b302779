/*
 * Turns the caller's JSON parameter object into RecorderParams on entry and writes the recorded
 * file's name back on exit. Positions are clamped and the time limit is capped. Destination paths
 * pass IsPathInsideFolder, plus the WAVE name check for a file, or they count as absent; an
 * accepted file destination clears any folder. RecordingLengthMs reads a file's header as
 * little-endian words and derives its length through WaveHeaderLengthMs. RecordPath and
 * RecordedFileName look the finished recording up in the media store by destination type.
 */
#include "widget/src/RecorderParams.h"

#include "platform/JSonFile.h"
#include "widget/Src/MediaCenter/MediaCenter.h"
#include "widget/Src/MediaCenter/StorePath.h"

#include <cstdio>
#include <cstring>

namespace {

std::int32_t Clamp(std::int32_t value, std::int32_t upper)
{
    // Negative values become 0 and values above upper become upper: -5 gives 0, and 500 with upper
    // 436 gives 436.
    return value < 0 ? 0 : (value > upper ? upper : value);
}

void ReadClamped(RAZ::Value const& root, char const* key, std::int32_t upper, std::int32_t& out)
{
    // An absent key leaves out at its default.
    if (root.isMember(key)) {
        out = Clamp(root[key].asInt(), upper);
    }
}

// The text of the key when it is a path the widget may write to, else empty.
std::string ReadPath(RAZ::Value const& root, char const* key, std::string const& playerFolder, bool isFolder)
{
    if (!root.isMember(key)) {
        return std::string();
    }
    std::string const path = root[key].asString().raw();
    // An empty text passes through unchecked and means no destination. A folder may be the player
    // folder itself, while a file must be a WAVE name below it.
    if (path.empty() ||
        (isFolder ? IsPathInsideFolder(path, playerFolder, true) : IsRecordingPath(path, playerFolder))) {
        return path;
    }
    std::printf("RecordVoiceScene::EnterScene(): %s not a recording's place in the player's folder, ignored: %s\n",
                key, path.c_str());
    return std::string();
}

std::uint32_t Word(unsigned char const* header, int index)
{
    // Reads a little-endian word at byte 4 × index, so bytes 01 02 03 04 give 0x04030201. The top
    // byte is widened first so that shifting it by 24 stays unsigned.
    unsigned char const* const b = header + 4 * index;
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace

RecorderParams ReadRecorderParams(RAZ::CJSonFile const* params, std::string const& playerFolder)
{
    RecorderParams out;
    if (params == nullptr) {
        return out;
    }
    RAZ::Value const& root = params->GetRoot();
    ReadClamped(root, "positionX", 436, out.positionX);
    ReadClamped(root, "positionY", 228, out.positionY);
    ReadClamped(root, "positionPX", 228, out.positionPX);
    ReadClamped(root, "positionPY", 436, out.positionPY);
    if (root.isMember("limittime")) {
        // There is no lower bound, so 0 or a negative limit is kept as read.
        out.timeLimit = static_cast<float>(root["limittime"].asInt());
        if (out.timeLimit >= 100.0f) {
            out.timeLimit = 100.0f;
        }
    }
    if (root.isMember("folderpath")) {
        out.destFolder = ReadPath(root, "folderpath", playerFolder, true);
        std::printf("RecordVoiceScene::EnterScene(): destfolder:%s\n", out.destFolder.c_str());
    }
    if (root.isMember("audiofilename")) {
        out.destName = ReadPath(root, "audiofilename", playerFolder, false);
        // Reading audiofilename after folderpath lets an accepted file name clear the folder,
        // which keeps the never-both rule. A rejected name comes back empty and leaves the folder
        // in place.
        if (!out.destName.empty()) {
            out.destFolder.clear();
            std::printf("RecordVoiceScene::EnterScene() -- DestName: %s\n", out.destName.c_str());
        }
    }
    return out;
}

bool IsPathInsideFolder(std::string const& path, std::string const& folder, bool isFolder)
{
    // Only absolute paths are considered, and a file path ending in '/' is refused before the
    // split.
    if (path.empty() || path[0] != '/' || (!isFolder && path.back() == '/')) {
        return false;
    }
    // A caller's text with empty, "." or ".." parts is no plain destination.
    std::string const rest = isFolder ? StorePath::WithoutTrailingSeparators(path) : path;
    // Parts are taken from index 1, past the leading '/'. "/a//b" yields "a" and then an empty
    // part, so it fails; "/" alone has nothing to split. The loop stops once begin passes the end
    // after the last part.
    for (std::string::size_type begin = 1; rest.size() > 1 && begin <= rest.size();) {
        std::string::size_type end = rest.find('/', begin);
        if (end == std::string::npos) {
            end = rest.size();
        }
        std::string const part = rest.substr(begin, end - begin);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        begin = end + 1;
    }
    // Where it leads, links resolved, is the media store's question.
    int const parts = StorePath::PartsBelow(path, folder);
    // Any positive count of parts below folder is accepted. A count of 0, the folder itself, is
    // accepted only when isFolder.
    return parts > 0 || (isFolder && parts == 0);
}

bool IsRecordingPath(std::string const& path, std::string const& playerFolder)
{
    // The name check runs first, and a path that passes it is still checked as a file, never as a
    // folder.
    return StorePath::IsWaveName(path) && IsPathInsideFolder(path, playerFolder, false);
}

std::uint32_t WaveHeaderLengthMs(std::uint32_t dataBytes, std::uint32_t sampleRate, std::uint32_t bitsPerSample,
                                 std::uint32_t channels)
{
    // Bytes per second are rate × bits × channels / 8, computed in 64 bits. For example, 44100 Hz,
    // 16 bits and 2 channels give 176400, so 176400 data bytes last 1000 ms. A product below 8
    // shifts down to 0.
    std::uint64_t const bytesPerSecond =
        (static_cast<std::uint64_t>(sampleRate) * bitsPerSample * channels) >> 3;
    if (bytesPerSecond == 0) {
        return 0;
    }
    // dataBytes × 1000 can exceed 32 bits, which is why the arithmetic is 64-bit. A quotient above
    // the 32-bit range is saturated.
    std::uint64_t const msecs = static_cast<std::uint64_t>(dataBytes) * 1000u / bytesPerSecond;
    return msecs > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(msecs);
}

std::uint32_t RecordingLengthMs(std::string const& path)
{
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        std::printf("Can't open audio file %s\n", path.c_str());
        return 0;
    }
    unsigned char header[48];
    // Zeroing means a file shorter than the header reads as zeros, so it either fails the check
    // below or yields length 0.
    std::memset(header, 0, sizeof header);
    std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    std::uint32_t const riff = Word(header, 0);
    std::uint32_t const wave = Word(header, 2);
    // Words 0 and 2 must equal the expected constants. On a mismatch, both the found and the
    // expected values are printed.
    if (riff != 0x46464952u || wave != 0x45564157u) {
        std::puts("Bad RIFF or WAVE.");
        std::printf("RIFF = 0x%08x, Expects 0x%08x\n", riff, 0x46464952u);
        std::printf("WAVE = 0x%08x, Expects 0x%08x\n", wave, 0x45564157u);
        return 0;
    }
    // Takes the data size from bytes 40–43 and the rate from 24–27. Bits come from the upper half
    // of word 8 (bytes 34–35) and channels from the upper half of word 5 (bytes 22–23).
    std::uint32_t const length =
        WaveHeaderLengthMs(Word(header, 10), Word(header, 6), Word(header, 8) >> 16, Word(header, 5) >> 16);
    if (length != 0) {
        std::printf("Audio Length: %d ms\n", static_cast<int>(length));
    }
    return length;
}

bool RecordPath(MediaCenter& store, std::string const& musicFolder, ResID recordId, std::string const& destFolder,
                std::string const& destName, std::string& path)
{
    // With no destination, the record is an eRT_Audio one joined to the music folder. With either
    // destination, it is an eRT_SpecificFolderAudio one whose name is the whole path. path is left
    // untouched when false is returned.
    if (destFolder.empty() && destName.empty()) {
        if (ResInfo const* const record = store.GetResInfo(eRT_Audio, recordId, false)) {
            path = musicFolder + record->mResName;
            return true;
        }
    } else if (ResInfo const* const record = store.GetResInfo(eRT_SpecificFolderAudio, recordId, false)) {
        path = record->mResName;
        return true;
    }
    return false;
}

std::string RecordedFileName(MediaCenter& store, std::string const& musicFolder, ResID recordId,
                             std::string const& destFolder, std::string const& destName)
{
    // -1 marks that nothing was recorded, so the caller's destName, possibly empty, comes back
    // unchanged.
    if (recordId == -1) {
        return destName;
    }
    std::string name;
    // The result is ignored because name starts empty and stays empty when no record is found.
    RecordPath(store, musicFolder, recordId, destFolder, destName, name);
    std::printf("voicename:%s\n", name.c_str());
    return name;
}

void WriteBackFileName(RAZ::CJSonFile* params, std::string const& fileName)
{
    if (params != nullptr) {
        // Stored as a Glib::ustring text member.
        params->GetRoot()["filename"] = Glib::ustring(fileName);
    }
}
