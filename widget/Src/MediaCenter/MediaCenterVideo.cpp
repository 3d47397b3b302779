// Video resources: AVI files captured into the store's temporary video file,
// their play length from the AVI main header, and the first compressed
// frame copied out into a file of its own.
#include "widget/Src/MediaCenter/MediaCenter.h"

#include "widget/Src/Base/PvAssert.h"
#include "widget/Src/MediaCenter/FileMove.h"
#include "widget/Src/MediaCenter/StdioStream.h"

#include "platform/AtomicFile.h"

#include <cstdio>
#include <memory>

namespace {

// Four-character codes as little-endian 32-bit values.
constexpr std::uint32_t FourCC(char const (&code)[5])
{
    // For example "RIFF" puts 'R' in the low byte, matching a word that ReadWord reads from the
    // file's first four bytes.
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[0])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[3])) << 24;
}

const std::uint32_t kRiff = FourCC("RIFF");
const std::uint32_t kAvi = FourCC("AVI ");
const std::uint32_t kJunk = FourCC("JUNK");
const std::uint32_t kList = FourCC("LIST");
const std::uint32_t kMovi = FourCC("movi");
const std::uint32_t kAvih = FourCC("avih");
// The AVI main header: microseconds per frame first, total frames fifth.
const std::uint32_t kMainAVIHeaderSize = 56;
// Bytes copied per read and write when the first frame is saved.
const std::size_t kCopyPiece = 512;

// Reads four bytes as a little-endian word, comparable with the FourCC values; false at the end of
// the file or on a short read.
bool ReadWord(std::FILE* file, std::uint32_t& value)
{
    std::uint8_t bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4) {
        return false;
    }
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
}


// The frame copy of ExtractAVIFrame: null on success, else why it failed.
char const* CopyFirstFrame(std::FILE* source, std::string const& output)
{
    // The file must open with "RIFF", a size word that is passed over, and "AVI ".
    std::uint32_t word = 0;
    if (!ReadWord(source, word) || word != kRiff) {
        return "Not a RIFF file.";
    }
    if (!ReadWord(source, word) || !ReadWord(source, word) || word != kAvi) {
        return "Not an AVI file.";
    }
    // Top-level blocks after the header: JUNK is skipped by its size, a LIST other than "movi" is
    // skipped to its end, and the first "movi" LIST ends the walk with the stream just after its
    // type word. Any other block stops the copy.
    for (;;) {
        std::uint32_t block = 0;
        if (!ReadWord(source, block)) {
            return "Can't read block type.";
        }
        if (block == kJunk) {
            std::uint32_t size = 0;
            if (!ReadWord(source, size)) {
                return "Error reading JUNK size.";
            }
            ::fseeko(source, static_cast<off_t>(size), SEEK_CUR);
        } else if (block == kList) {
            std::uint32_t size = 0;
            if (!ReadWord(source, size)) {
                return "Error reading LIST size.";
            }
            // The LIST size counts from its type word, so its end is measured from just after the
            // size word.
            off_t const end = ::ftello(source) + static_cast<off_t>(size);
            std::uint32_t type = 0;
            if (!ReadWord(source, type)) {
                return "Error reading LIST item type.";
            }
            if (type == kMovi) {
                break;
            }
            ::fseeko(source, end, SEEK_SET);
        } else {
            return "Unknown block type. Expect JUNK or LIST.";
        }
    }
    // Words are passed over four bytes at a time until one ends in "dc".
    for (;;) {
        std::uint32_t item = 0;
        if (!ReadWord(source, item)) {
            return "Error reading MOVI item type.";
        }
        // Only the upper two bytes, the "dc" of a compressed-frame chunk id, are compared; the
        // stream number in the lower two is not.
        if ((item >> 16) == (FourCC("00dc") >> 16)) {
            break;
        }
    }
    // The chunk's data size: the number of bytes copied into the output file.
    std::uint32_t size = 0;
    if (!ReadWord(source, size)) {
        return "Error reading image content size.";
    }
    std::FILE* const target = fopenAtomic(output.c_str(), "wb");
    if (target == nullptr) {
        return "Error creating image file.";
    }
    std::uint8_t piece[kCopyPiece];
    // Copied in pieces of at most 512 bytes; a 1300-byte frame goes as 512, 512 and 276.
    for (std::uint32_t left = size; left > 0;) {
        std::size_t const want = left < kCopyPiece ? left : kCopyPiece;
        // A frame cut short leaves no output file behind.
        if (std::fread(piece, 1, want, source) != want) {
            fabandonAtomic(target);
            return "Error reading image content.";
        }
        if (std::fwrite(piece, 1, want, target) != want) {
            fabandonAtomic(target);
            return "Error writing image file.";
        }
        left -= static_cast<std::uint32_t>(want);
    }
    // A close that fails counts as a write failure.
    if (fcloseAtomic(target) != 0) {
        return "Error writing image file.";
    }
    return nullptr;
}

}  // namespace

// Moves the captured temporary video to its record's file in the video folder and, once moved,
// adds it to the upload list. The record must already be in the video list.
void MediaCenter::StoreVideoToDisk(std::int32_t id)
{
    ResInfoListIt const it = GetResInfoIt(eRT_Video, id);
    ResInfo* const resInfo = it != mResInfoLists[eRT_Video].end() ? &*it : nullptr;
    PV_ASSERT(resInfo);
    PV_ASSERT(resInfo->mResType == eRT_Video);
    std::string const target = mResFolders[eRT_Video] + resInfo->mResName;
    std::printf("StoreVideo:%s to Disk!\n", target.c_str());
    if (!MoveMediaFile(temporaryVideoName(), target)) {
        // The record stays (the next start prunes it); a missing file is not offered for upload.
        std::printf("StoreVideo:%s not stored, capture file missing or not movable.\n", target.c_str());
        return;
    }
    WriteUploadFileIncreased(resInfo);
}

// Play length in seconds of a stored video; 0 for id -1, an unknown id or a file without a
// readable 56-byte main header.
float MediaCenter::GetVideoLengthByResId(std::int32_t id)
{
    if (id == -1) {
        return 0.0f;
    }
    ResInfo* const record = GetResInfo(eRT_Video, id, true);
    if (record == nullptr) {
        return 0.0f;
    }
    return GetVideoLength(mResFolders[eRT_Video] + record->mResName);
}

float MediaCenter::GetVideoLength(std::string const& path)
{
    StdioStream const stream(std::fopen(path.c_str(), "rb"));
    // DescendToSpecificFourCC leaves the stream at the "avih" tag, which is read again here
    // together with its size.
    if (stream.get() == nullptr || !DescendToSpecificFourCC(stream.get(), kAvih)) {
        return 0.0f;
    }
    std::uint32_t tag = 0;
    std::uint32_t chunkSize = 0;
    if (!ReadWord(stream.get(), tag) || tag != kAvih || !ReadWord(stream.get(), chunkSize) ||
        chunkSize != kMainAVIHeaderSize) {
        std::printf("[MediaCenter] %s: no 56-byte AVI main header.\n", path.c_str());
        return 0.0f;
    }
    std::uint32_t header[kMainAVIHeaderSize / 4];
    for (std::uint32_t& field : header) {
        if (!ReadWord(stream.get(), field)) {
            return 0.0f;
        }
    }
    // Microseconds per frame over one million gives seconds per frame, times total frames the
    // length: 33333 and 300 give 0.033333 x 300, about 10 seconds.
    float const secondsPerFrame = static_cast<float>(header[0] / 1000000.0);
    return secondsPerFrame * static_cast<float>(header[4]);
}

// Scans byte by byte for fourCC and, when found, moves the stream back to the tag's first byte so
// the caller reads the tag itself; false at the end of the file.
bool MediaCenter::DescendToSpecificFourCC(std::FILE* stream, std::uint32_t fourCC)
{
    if (stream == nullptr) {
        return false;
    }
    for (;;) {
        int const first = std::fgetc(stream);
        if (first == EOF) {
            return false;
        }
        // Only a byte equal to the tag's first character starts a four-byte comparison.
        if (static_cast<std::uint32_t>(first) != (fourCC & 0xFFu)) {
            continue;
        }
        std::uint32_t value = static_cast<std::uint32_t>(first);
        long read = 1;
        // Bytes past the end of the file are not added, and read counts only the bytes actually
        // taken.
        for (int shift = 8; shift < 32; shift += 8) {
            int const next = std::fgetc(stream);
            if (next != EOF) {
                value |= static_cast<std::uint32_t>(next) << shift;
                ++read;
            }
        }
        if (value == fourCC) {
            // Rewinds by the bytes read, four for a full tag.
            std::fseek(stream, -read, SEEK_CUR);
            return true;
        }
    }
}

// Copies the first compressed frame of source into output; true only when the whole frame was
// written, otherwise the reason is logged.
bool MediaCenter::ExtractAVIFrame(std::string const& source, std::string const& output)
{
    std::printf("[MediaCenter][ExtractAVIFrame]\nSource: %s\nOutput: %s\n", source.c_str(), output.c_str());
    char const* failure = nullptr;
    {
        // The stream's scope ends before the result is logged.
        StdioStream const stream(std::fopen(source.c_str(), "rb"));
        failure = stream.get() == nullptr ? "Can't open AVI file." : CopyFirstFrame(stream.get(), output);
    }
    if (failure != nullptr) {
        std::printf("[MediaCenter][ExtractAVIFrame] Extract failed: %s\n", failure);
        return false;
    }
    return true;
}
