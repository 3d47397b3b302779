/*
 * Writes one line per Write call to the file opened by Open: the frame number and a hash of the
 * platform's last presented picture, which is fetched into the reused m_rgba buffer. Without an
 * open file, Write does nothing.
 */
#include "host/FrameDigests.h"

#include "platform/control/PlatformControl.h"

#include <cinttypes>

namespace host {

FrameDigests::~FrameDigests()
{
    if (m_pFile != nullptr) {
        std::fclose(m_pFile);
    }
}

bool FrameDigests::Open(std::string const& path)
{
    m_pFile = std::fopen(path.c_str(), "w");
    return m_pFile != nullptr;
}

void FrameDigests::Write(std::uint32_t frame)
{
    if (m_pFile == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    if (!PlatformControl::GetLastFrame(m_rgba, width, height)) {
        std::fprintf(m_pFile, "%u -\n", static_cast<unsigned>(frame));
        return;
    }
    std::fprintf(m_pFile, "%u %016" PRIx64 "\n", static_cast<unsigned>(frame), Digest(m_rgba));
}

std::uint64_t FrameDigests::Digest(std::vector<std::uint8_t> const& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint8_t byte : bytes) {
        // Each byte is XORed in and then multiplied, so the order of the bytes changes the digest,
        // and an empty picture gives the starting value.
        hash = (hash ^ byte) * 0x100000001b3ull;
    }
    return hash;
}

}  // namespace host
