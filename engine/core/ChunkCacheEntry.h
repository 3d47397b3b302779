// One cache slot of a streamed file: which chunk its buffer holds and how
// many users still hold it.
#pragma once

#include <cstdint>

namespace ka {

struct ChunkCacheEntry {
    static constexpr std::uint32_t kNoChunk = 0xFFFFFFFFu;

    std::uint32_t m_uId = kNoChunk;     // the chunk held; kNoChunk when none
    std::uint32_t m_uSize = 0;          // the chunk's unpacked size in bytes
    unsigned char* m_pBuffer = nullptr; // chunk-buffer-size bytes inside the slot block
    std::uint32_t m_uRefCount = 0;      // 0: free for reuse, still holding its chunk
};

}  // namespace ka
