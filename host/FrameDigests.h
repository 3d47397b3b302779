// A line per frame with a digest of the presented picture: two runs that
// repeat frame for frame write the same file, at a fraction of the cost of a
// screenshot per frame.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace host {

class FrameDigests {
public:
    FrameDigests() = default;
    ~FrameDigests();
    FrameDigests(FrameDigests const&) = delete;
    FrameDigests& operator=(FrameDigests const&) = delete;

    // False when the file cannot be written.
    bool Open(std::string const& path);
    bool IsOpen() const { return m_pFile != nullptr; }
    // "FRAME DIGEST" for the last presented frame ("FRAME -" before the first);
    // FRAME counts the frames run, as the screenshot names do.
    void Write(std::uint32_t frame);
    // 64-bit FNV-1a of the bytes.
    static std::uint64_t Digest(std::vector<std::uint8_t> const& bytes);

private:
    std::FILE* m_pFile = nullptr;
    std::vector<std::uint8_t> m_rgba;
};

}  // namespace host
