/*
 * Loads one frame of a per-frame animation whose texel file the data holds in memory. The frame's
 * block is first checked against that buffer, then either inflated (packed formats) or pointed at
 * where it lies, so a raw frame copies nothing and stays valid only while the data's buffer does.
 */
#include "engine/graphics2d/StreamedMemoryAnimFrame.h"

#include "engine/graphics2d/TADTexFormat.h"
#include "engine/graphics2d/TileAnimData.h"

namespace ka {

StreamedMemoryAnimFrame::StreamedMemoryAnimFrame(TileAnimData& data) : CartAnimFrame(data)
{
}

StreamedMemoryAnimFrame::~StreamedMemoryAnimFrame() = default;

bool StreamedMemoryAnimFrame::LoadToBuffer(std::uint16_t sequence, std::uint16_t frame)
{
    AnimFile::FrameEntry const* const entry = m_Data.GetFrameEntry(sequence, frame);
    if (entry == nullptr || !CheckStoredSize(*entry)) {
        return false;
    }
    std::uint8_t const* const texels = m_Data.GetTexelBuffer();
    // The sum is taken in 64 bits so a large offset plus size cannot wrap past the buffer check.
    if (texels == nullptr || std::uint64_t(entry->m_uOffset) + entry->m_uStoredSize > m_Data.GetTexelBufferSize()) {
        ReportFailure(entry, "it lies past the end of the texel file");
        return false;
    }
    if (IsPackedTADFormat(m_Data.GetHeader().m_uFormat)) {
        return Inflate(*entry, texels + entry->m_uOffset, entry->m_uStoredSize);
    }
    m_pBlock = texels + entry->m_uOffset;
    m_uUnpackedSize = entry->m_uStoredSize;
    return true;
}

}  // namespace ka
