// One key-frame cache slot of a streamed model: the block it holds and how
// many users hold it. A slot with no users is free but keeps its block, so a
// block used again soon is found without reading.
#pragma once

#include <cstdint>

namespace ka {

struct FileFrame {
    std::uint32_t m_uOffset;  // file offset of the block held; 0 when it never held one
    std::uint32_t m_uSize;    // bytes of that block
    std::uint8_t* m_pBuffer;  // the slot's buffer: the largest key-frame size
    std::uint32_t m_uRefCount;
};

}  // namespace ka
