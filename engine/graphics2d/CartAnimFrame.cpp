/*
 * Loads one frame of a tile animation at a time from the data's texel file. LoadToBuffer reads the
 * frame block into a 16-byte aligned unpack buffer, inflating it with zlib when the format is
 * packed. LoadFrame then checks the layer blocks and the image inside the block, and uploads the
 * image to the shared texture or to the frame's own. m_pFrameEntry marks the block the buffer
 * holds, so a repeat request, or an entry with the same file offset, skips the read. ReportFailure
 * prints refused blocks, with repeats for one entry printed once, and LoadFrame forgets the held
 * frame after a failed read or check.
 */
#include "engine/graphics2d/CartAnimFrame.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/graphics2d/TADTexFormat.h"
#include "engine/graphics2d/TileAnimData.h"

#include <zlib.h>

namespace ka {

namespace {

std::uint32_t RoundUp(std::uint32_t value, std::uint32_t multiple)
{
    // The sum is taken in 64 bits so it cannot wrap. Example: 13 rounded up to a multiple of 4
    // gives 16.
    return static_cast<std::uint32_t>((std::uint64_t(value) + multiple - 1u) / multiple * multiple);
}

// (tile size - 0.25) / image size, in 16.16.
FixedPoint<long, 16u> TileExtent(std::uint8_t tile, std::uint16_t image)
{
    // Example: a 16-texel tile in a 64-texel image gives 15.75 / 64 = 0.24609375, a quarter texel
    // short of the tile's width.
    return (FixedPoint<long, 16u>(tile) - FixedPoint<long, 16u>::FromRaw(0x4000)) / FixedPoint<long, 16u>(image);
}

}  // namespace

CartAnimFrame::CartAnimFrame(TileAnimData& data)
    : TileAnimFrame(data),
      m_bUsesSharedTexture(data.IsSharedTexture()),
      m_pUnpackBuffer(nullptr),
      m_uUnpackCapacity(data.GetHeader().m_uMaxUnpackedFrameSize),
      m_pBlock(nullptr),
      m_uUnpackedSize(0),
      m_pTexture(nullptr),
      m_OwnTexture(TextureFormat::eRGBA),
      m_pImage(nullptr),
      m_pFailedEntry(nullptr)
{
    // The data refused headers whose sizes the texel file cannot hold.
    m_UnpackAllocation.resize(std::size_t(RoundUp(m_uUnpackCapacity, 16u)) + 16u);
    std::uintptr_t const start = reinterpret_cast<std::uintptr_t>(m_UnpackAllocation.data());
    // Advances to the next 16-byte boundary: a start ending in 4 moves 12 bytes, and an aligned
    // start moves 0. The extra 16 bytes keep the full capacity available after the move.
    m_pUnpackBuffer = m_UnpackAllocation.data() + ((16u - (start & 15u)) & 15u);
    // Packed blocks are read here before inflating, and CheckStoredSize keeps every read within
    // this size.
    m_ReadBuffer.resize(RoundUp(data.GetHeader().m_uMaxStoredFrameSize, 4u));

    if (m_bUsesSharedTexture) {
        m_pTexture = &data.GetSharedTexture();
    } else {
        // Only the packed luminance-alpha format gets a luminance-alpha texture; every other
        // format is uploaded as RGBA.
        m_OwnTexture.Initialize(data.GetHeader().m_uFormat == eTADPackedLumAlpha ? TextureFormat::eLuminanceAlpha
                                                                                 : TextureFormat::eRGBA);
        m_OwnTexture.Allocate();
        m_pTexture = &m_OwnTexture;
    }
}

CartAnimFrame::~CartAnimFrame()
{
    m_OwnTexture.Free();
}

bool CartAnimFrame::LoadFrame(std::uint16_t sequence, std::uint16_t frame)
{
    AnimFile::FrameEntry const* const entry = m_Data.GetFrameEntry(sequence, frame);
    if (entry == nullptr) {
        return false;
    }
    AnimFile::SequenceEntry const* const sequenceEntry = m_Data.GetSequenceEntry(sequence);
    // This entry is already loaded, so only the cursor restarts.
    if (entry == m_pFrameEntry) {
        ResetCursor();
        return true;
    }
    // An entry of another sequence may point at the same block. Its bytes are kept, but the walk
    // below still uses this sequence's layer count.
    bool const reuse = m_pFrameEntry != nullptr && m_pFrameEntry->m_uOffset == entry->m_uOffset;
    if (!reuse && !LoadToBuffer(sequence, frame)) {
        // A failed read may have overwritten the frame held before.
        ForgetFrame();
        return false;
    }

    // The sequence decides how many layer blocks the block holds; the block
    // must hold them, and the image after them.
    std::uint32_t end = 0;
    std::uint32_t tiles = 0;
    if (!TexFile::WalkLayerBlocks(m_pBlock, m_uUnpackedSize, sequenceEntry->m_uLayerBlockCount, end, tiles)) {
        ReportFailure(entry, "its tiles run past the block");
        ForgetFrame();
        return false;
    }
    std::uint32_t const imageOffset = TexFile::ImageOffset(end);
    if (tiles != 0) {
        // Taken in 64 bits so that width × height × bytes per texel cannot wrap before the
        // comparison.
        std::uint64_t const imageBytes = std::uint64_t(entry->m_uWidth) * entry->m_uHeight *
                                         GetTADFormatInfo(m_Data.GetHeader().m_uFormat)->m_uBytesPerTexel;
        if (entry->m_uWidth == 0 || entry->m_uHeight == 0 || imageOffset + imageBytes > m_uUnpackedSize) {
            ReportFailure(entry, "its image does not fit the block");
            ForgetFrame();
            return false;
        }
    }

    // Clearing the failed entry lets a later failure of this same entry be reported again.
    // m_pFrameEntry and m_pImage are set before UploadTextures, which reads them.
    m_pFailedEntry = nullptr;
    m_pFrameEntry = entry;
    m_pSequenceEntry = sequenceEntry;
    m_pTileData = m_pBlock;
    if (tiles != 0) {
        m_pImage = m_pBlock + imageOffset;
        UploadTextures();
        m_TileUSize = TileExtent(m_Data.GetTileWidth(), entry->m_uWidth);
        m_TileVSize = TileExtent(m_Data.GetTileHeight(), entry->m_uHeight);
    } else {
        m_pImage = nullptr;
        m_TileUSize = FixedPoint<long, 16u>();
        m_TileVSize = FixedPoint<long, 16u>();
    }
    ResetCursor();
    return true;
}

bool CartAnimFrame::LoadToBuffer(std::uint16_t sequence, std::uint16_t frame)
{
    AnimFile::FrameEntry const* const entry = m_Data.GetFrameEntry(sequence, frame);
    if (entry == nullptr || !CheckStoredSize(*entry)) {
        return false;
    }
    FILE* const stream = m_Data.GetTexelStream();
    if (stream == nullptr) {
        return false;
    }
    // Example: offset 1000 with size 200 against an 1100-byte file is refused.
    if (std::uint64_t(entry->m_uOffset) + entry->m_uStoredSize > m_Data.GetTexelFileSize()) {
        ReportFailure(entry, "it lies past the end of the texel file");
        return false;
    }
    if (FileSystem::FileSeek(stream, static_cast<std::int32_t>(entry->m_uOffset), SEEK_SET) != 0) {
        ReportFailure(entry, "the texel file cannot seek to it");
        return false;
    }
    if (IsPackedTADFormat(m_Data.GetHeader().m_uFormat)) {
        if (FileSystem::FileRead(m_ReadBuffer.data(), 1, entry->m_uStoredSize, stream) != entry->m_uStoredSize) {
            ReportFailure(entry, "the texel file is cut short");
            return false;
        }
        return Inflate(*entry, m_ReadBuffer.data(), entry->m_uStoredSize);
    }
    // Unpacked blocks go straight into the unpack buffer, so only its capacity bounds them.
    if (entry->m_uStoredSize > m_uUnpackCapacity) {
        ReportFailure(entry, "it is larger than the unpack buffer");
        return false;
    }
    if (FileSystem::FileRead(m_pUnpackBuffer, 1, entry->m_uStoredSize, stream) != entry->m_uStoredSize) {
        ReportFailure(entry, "the texel file is cut short");
        return false;
    }
    m_pBlock = m_pUnpackBuffer;
    m_uUnpackedSize = entry->m_uStoredSize;
    return true;
}

bool CartAnimFrame::CheckStoredSize(AnimFile::FrameEntry const& entry)
{
    if (entry.m_uStoredSize > m_Data.GetHeader().m_uMaxStoredFrameSize) {
        ReportFailure(&entry, "it is larger than the header's largest frame block");
        return false;
    }
    return true;
}

bool CartAnimFrame::Inflate(AnimFile::FrameEntry const& entry, std::uint8_t const* packed, std::uint32_t size)
{
    // uncompress reads length as the output capacity and fails when the data needs more; on
    // success, length holds the bytes written.
    uLongf length = m_uUnpackCapacity;
    int const result = uncompress(m_pUnpackBuffer, &length, packed, size);
    if (result != Z_OK) {
        ReportFailure(&entry, "it does not unpack");
        return false;
    }
    m_pBlock = m_pUnpackBuffer;
    m_uUnpackedSize = static_cast<std::uint32_t>(length);
    return true;
}

void CartAnimFrame::UploadTextures()
{
    if (m_pFrameEntry == nullptr || m_pImage == nullptr || m_pFrameEntry->m_uWidth == 0 ||
        m_pFrameEntry->m_uHeight == 0) {
        return;
    }
    UploadTADTexels(*m_pTexture, m_pFrameEntry->m_uWidth, m_pFrameEntry->m_uHeight, m_Data.GetHeader().m_uFormat,
                    m_pImage);
}

GLTexture* CartAnimFrame::GetTexture()
{
    return m_pTexture;
}

void CartAnimFrame::UnloadOffscreenResources()
{
    // With no entry held, the next LoadFrame reads and uploads again, even for the same frame. A
    // shared texture is left to the data.
    m_pFrameEntry = nullptr;
    m_OwnTexture.Free();
}

void CartAnimFrame::ReportFailure(AnimFile::FrameEntry const* entry, char const* reason)
{
    // Repeats of the last failed entry print nothing; a failure of another entry in between makes
    // it print again.
    if (entry == m_pFailedEntry) {
        return;
    }
    m_pFailedEntry = entry;
    AutomationPrintf("Animation %s: frame block at %u (%u bytes) refused: %s\n", m_Data.GetName().c_str(),
                     entry->m_uOffset, entry->m_uStoredSize, reason);
}

}  // namespace ka
