/*
 * Loads a tile animation from its two files. The .anim file is checked whole in a first pass, then
 * decoded into flat vectors (layers, sequences, frame entries, and the point, rect and callback
 * series with their values), each sequence holding pointers into them. The .tex file is then
 * handled by its storage mode: held whole in memory for a shared texture or for streamed memory,
 * otherwise kept open as a stream. When the constructor's sharedTexture is false, the data also
 * creates and uploads its own texture from the shared image; lookups check their indices and give
 * null or 0 for anything outside the tables.
 */
#include "engine/graphics2d/TileAnimData.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Loader.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics2d/CartAnimFrame.h"
#include "engine/core/LittleEndian.h"
#include "engine/graphics2d/StreamedMemoryAnimFrame.h"
#include "engine/graphics2d/TADTexFormat.h"
#include "engine/graphics2d/TexFile.h"
#include "engine/graphics2d/TileAnimation.h"
#include "engine/graphics2d/VRAMAnimFrame.h"

#include <zlib.h>

namespace ka {

// Starting values: a sequence with no frames or series keeps null pointers in its data.
AnimFile::SequenceEntry const TileAnimData::s_NoSequence = {0, 0, 0, 0, 0, 0, 0};
TileAnimData::SequenceData const TileAnimData::s_NoSequenceData = {nullptr, nullptr, nullptr, nullptr};

namespace {

using LittleEndian::ReadS16;
using LittleEndian::ReadS32;
using LittleEndian::ReadU16;
using LittleEndian::ReadU32;

// Texture sizes beyond the 16.16 range cannot be turned into texel steps.
constexpr std::uint16_t kMaxTextureSize = 0x7FFF;

// Bytes of one sequence's frame table and series.
std::uint64_t SequenceTablesSize(AnimFile::SequenceEntry const& entry)
{
    // Counted in 64 bits. After the frame table, each series is a name followed by one value per
    // frame: a sequence of 3 frames with one point series takes 3 frame entries, one series name
    // and 3 point entries.
    std::uint64_t const frames = entry.m_uFrameCount;
    return AnimFile::kFrameEntrySize * frames +
           entry.m_uPointSeriesCount * (AnimFile::kSeriesNameSize + AnimFile::kPointEntrySize * frames) +
           entry.m_uRectSeriesCount * (AnimFile::kSeriesNameSize + AnimFile::kRectEntrySize * frames) +
           entry.m_uCallbackSeriesCount * (AnimFile::kSeriesNameSize + AnimFile::kCallbackValueSize * frames);
}

AnimFile::Header ReadHeader(std::uint8_t const* at)
{
    // Fields sit at fixed little-endian offsets up to byte 35; the caller has already checked that
    // the block holds a whole header.
    AnimFile::Header header;
    header.m_uUnused = ReadU32(at + 0);
    header.m_uTexelFileSize = ReadU32(at + 4);
    header.m_uMaxStoredFrameSize = ReadU32(at + 8);
    header.m_uMaxUnpackedFrameSize = ReadU32(at + 12);
    header.m_uSequenceCount = ReadU32(at + 16);
    header.m_uImageOffset = ReadU32(at + 20);
    header.m_uLayerCount = ReadU16(at + 24);
    header.m_uTextureWidth = ReadU16(at + 26);
    header.m_uTextureHeight = ReadU16(at + 28);
    header.m_uTileWidth = ReadU16(at + 30);
    header.m_uTileHeight = ReadU16(at + 32);
    header.m_uFormat = at[34];
    header.m_uStorageMode = at[35];
    return header;
}

AnimFile::SequenceEntry ReadSequenceEntry(std::uint8_t const* at)
{
    // The three series counts are single bytes, so a sequence holds at most 255 series of each
    // kind.
    AnimFile::SequenceEntry entry;
    entry.m_uNameHash = ReadU32(at);
    entry.m_uUnused = ReadU32(at + 4);
    entry.m_uFrameCount = ReadU32(at + 8);
    entry.m_uLayerBlockCount = at[12];
    entry.m_uPointSeriesCount = at[13];
    entry.m_uRectSeriesCount = at[14];
    entry.m_uCallbackSeriesCount = at[15];
    return entry;
}

// Decodes count series of frames values each from at (moved past them) onto
// the two tables, which were reserved so that no pointer into them moves.
// Returns the first new series, or null when count is 0.
template <typename Series, typename Value, typename ReadValue>
Series const* DecodeSeries(std::uint8_t const*& at, std::uint32_t count, std::uint32_t frames, std::uint32_t valueSize,
                           std::vector<Series>& series, std::vector<Value>& values, ReadValue read)
{
    // The first series' address is taken before any push. It stays valid only because of the
    // reserve made from the first pass's totals, since a reallocation would move every stored
    // pointer.
    Series const* const first = count != 0 ? series.data() + series.size() : nullptr;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Each series points at where its values are about to be appended, one per frame, in frame
        // order.
        series.push_back(Series{ReadU32(at), values.data() + values.size()});
        at += AnimFile::kSeriesNameSize;
        for (std::uint32_t f = 0; f < frames; ++f, at += valueSize) {
            values.push_back(read(at));
        }
    }
    return first;
}

// The first of count series named hash, or null.
template <typename Series>
Series const* FindSeries(Series const* series, std::uint8_t count, std::uint32_t hash)
{
    for (std::uint8_t i = 0; i < count; ++i) {
        if (series[i].m_uNameHash == hash) {
            return &series[i];
        }
    }
    return nullptr;
}

FixedPoint<long, 16u> QuarterTexel(std::uint16_t size)
{
    // A zero size would divide by zero and an oversized one cannot be represented, so both give 0.
    if (size == 0 || size > kMaxTextureSize) {
        return FixedPoint<long, 16u>();
    }
    // 0.25 (raw 0x4000) divided by the size, giving a quarter texel in normalised coordinates: 256
    // texels gives raw 64, that is 1/1024.
    return FixedPoint<long, 16u>::FromRaw(0x4000) / FixedPoint<long, 16u>(size);
}

}  // namespace

// A null name is taken as the empty one.
TileAnimData::TileAnimData(char const* name, bool streamedMemory, bool sharedTexture)
    : m_strName(name != nullptr ? name : ""),
      m_bSharedTexture(sharedTexture),
      m_bStreamedMemory(streamedMemory),
      m_bAnimLoaded(false),
      m_bTexelsLoaded(false),
      m_pTexelStream(nullptr),
      m_uTexelFileSize(0),
      m_Header(),
      m_pImage(nullptr),
      m_SharedTexture(TextureFormat::eRGBA),
      m_QuarterTexelU(),
      m_QuarterTexelV(),
      m_uMaxCallbackSeries(0)
{
    // The texel file is read only after the animation file parsed, since its checks use the header
    // and frame tables; a failed texel load keeps the parsed tables and leaves m_bTexelsLoaded
    // false.
    m_bAnimLoaded = LoadAnimFile();
    if (!m_bAnimLoaded) {
        return;
    }
    m_bTexelsLoaded = LoadTexFile();
    // Only when sharedTexture is false does the data create and upload the texture here; AllocVRAM
    // and LoadVRAM both do nothing without an image.
    if (!m_bSharedTexture) {
        AllocVRAM();
        LoadVRAM();
    }
}

TileAnimData::~TileAnimData()
{
    // The stream is open only in per-frame mode without streamed memory.
    if (m_pTexelStream != nullptr) {
        FileSystem::FileClose(m_pTexelStream);
        m_pTexelStream = nullptr;
    }
    FreeVRAM();
}

TileAnimation* TileAnimData::CreateCellAnimation()
{
    // Returns a new object on each call; the data keeps no pointer to it.
    return new TileAnimation(this);
}

bool TileAnimData::LoadAnimFile()
{
    AutomationPrintf("Load animation: %s\n", m_strName.c_str());
    std::string const fileName = m_strName + ".anim";
    std::string path;
    // Without a path registry the file counts as not found.
    if (PathRegistry::sm_pInstance == nullptr ||
        !PathRegistry::sm_pInstance->FindFile(PathRegistry::sm_pInstance->m_AnimDataPaths, fileName, path)) {
        AutomationPrintf("Animation %s: %s not found\n", m_strName.c_str(), fileName.c_str());
        return false;
    }
    std::uint32_t size = 0;
    void* const block = Loader::LoadFile(path, &size);
    if (block == nullptr) {
        AutomationPrintf("Animation %s: %s could not be read\n", m_strName.c_str(), path.c_str());
        return false;
    }
    // The loaded block is freed whether or not parsing succeeded; everything kept has been copied
    // out of it.
    bool const parsed = ParseAnimFile(static_cast<std::uint8_t const*>(block), size);
    Loader::UnloadFile(block);
    if (!parsed) {
        // Every parse failure happens before the second pass, so the tables are still empty;
        // resetting the header leaves nothing of the file behind.
        m_Header = AnimFile::Header();
        return false;
    }

    // Only code 42 gives a luminance-alpha texture; every other code, unknown ones included, gives
    // RGBA.
    m_SharedTexture.Initialize(m_Header.m_uFormat == eTADPackedLumAlpha ? TextureFormat::eLuminanceAlpha
                                                                        : TextureFormat::eRGBA);
    m_QuarterTexelU = QuarterTexel(m_Header.m_uTextureWidth);
    m_QuarterTexelV = QuarterTexel(m_Header.m_uTextureHeight);
    return true;
}

bool TileAnimData::ParseAnimFile(std::uint8_t const* bytes, std::uint32_t size)
{
    char const* const name = m_strName.c_str();
    if (size < AnimFile::kHeaderSize) {
        AutomationPrintf("Animation %s: %u bytes are too short for the header\n", name, size);
        return false;
    }
    m_Header = ReadHeader(bytes);
    std::uint32_t const layerCount = m_Header.m_uLayerCount;
    std::uint32_t const sequenceCount = m_Header.m_uSequenceCount;
    // Sequence indices are 16-bit.
    if (sequenceCount > 0xFFFFu) {
        AutomationPrintf("Animation %s: %u sequences are too many\n", name, sequenceCount);
        return false;
    }
    // Layer entries follow the header and sequence entries follow the layers. position starts at
    // the first sequence's tables, and is kept in 64 bits so large counts cannot wrap.
    std::uint64_t const sequenceTable = AnimFile::kHeaderSize + std::uint64_t(AnimFile::kLayerEntrySize) * layerCount;
    std::uint64_t position = sequenceTable + std::uint64_t(AnimFile::kSequenceEntrySize) * sequenceCount;
    if (position > size) {
        AutomationPrintf("Animation %s: %u layers and %u sequences do not fit %u bytes\n", name, layerCount,
                         sequenceCount, size);
        return false;
    }

    // First pass: every sequence's tables must lie inside the file.
    std::uint64_t frames = 0, points = 0, rects = 0, callbacks = 0;
    std::uint32_t pointSeries = 0, rectSeries = 0, callbackSeries = 0;
    for (std::uint32_t s = 0; s < sequenceCount; ++s) {
        AnimFile::SequenceEntry const entry = ReadSequenceEntry(bytes + sequenceTable + AnimFile::kSequenceEntrySize * s);
        // Frame indices are 16-bit throughout, so a longer sequence could not be addressed.
        if (entry.m_uFrameCount > 0xFFFFu) {
            AutomationPrintf("Animation %s: sequence %u has %u frames, more than frame numbers reach\n", name, s,
                             entry.m_uFrameCount);
            return false;
        }
        // The tables follow one another in sequence order, so the bound is checked on the running
        // total; one sequence past the end fails the whole file.
        position += SequenceTablesSize(entry);
        if (position > size) {
            AutomationPrintf("Animation %s: the tables of sequence %u run past the end of the file (%u bytes)\n",
                             name, s, size);
            return false;
        }
        // These totals size the reserves of the second pass.
        frames += entry.m_uFrameCount;
        points += std::uint64_t(entry.m_uPointSeriesCount) * entry.m_uFrameCount;
        rects += std::uint64_t(entry.m_uRectSeriesCount) * entry.m_uFrameCount;
        callbacks += std::uint64_t(entry.m_uCallbackSeriesCount) * entry.m_uFrameCount;
        pointSeries += entry.m_uPointSeriesCount;
        rectSeries += entry.m_uRectSeriesCount;
        callbackSeries += entry.m_uCallbackSeriesCount;
    }

    // Second pass: decode. The vectors are sized first so that the pointers
    // into them stay valid.
    m_Layers.reserve(layerCount);
    for (std::uint32_t l = 0; l < layerCount; ++l) {
        std::uint8_t const* const at = bytes + AnimFile::kHeaderSize + AnimFile::kLayerEntrySize * l;
        m_Layers.push_back(AnimFile::LayerEntry{ReadU32(at), FixedPoint<long, 16u>::FromRaw(ReadS32(at + 4))});
    }
    m_Sequences.reserve(sequenceCount);
    m_SequenceData.reserve(sequenceCount);
    m_Frames.reserve(frames);
    m_Points.reserve(points);
    m_Rects.reserve(rects);
    m_CallbackValues.reserve(callbacks);
    m_PointSeries.reserve(pointSeries);
    m_RectSeries.reserve(rectSeries);
    m_CallbackSeries.reserve(callbackSeries);

    // at walks the same tables in the same order as the first pass, which has already shown that
    // every read lies inside the file.
    std::uint8_t const* at = bytes + sequenceTable + std::uint64_t(AnimFile::kSequenceEntrySize) * sequenceCount;
    for (std::uint32_t s = 0; s < sequenceCount; ++s) {
        AnimFile::SequenceEntry const entry = ReadSequenceEntry(bytes + sequenceTable + AnimFile::kSequenceEntrySize * s);
        m_Sequences.push_back(entry);
        std::uint32_t const frameCount = entry.m_uFrameCount;
        SequenceData data = s_NoSequenceData;

        // A sequence with no frames keeps a null frame pointer rather than one to the end of the
        // table.
        if (frameCount != 0) {
            data.m_pFrames = m_Frames.data() + m_Frames.size();
        }
        for (std::uint32_t f = 0; f < frameCount; ++f, at += AnimFile::kFrameEntrySize) {
            // Offset and stored size of the frame's block, then two 16-bit values.
            m_Frames.push_back(AnimFile::FrameEntry{ReadU32(at), ReadU32(at + 4), ReadU16(at + 8), ReadU16(at + 10)});
        }

        data.m_pPointSeries = DecodeSeries(at, entry.m_uPointSeriesCount, frameCount, AnimFile::kPointEntrySize,
                                           m_PointSeries, m_Points, [](std::uint8_t const* value) {
                                               return AnimFile::PointEntry{ReadS16(value), ReadS16(value + 2)};
                                           });
        data.m_pRectSeries = DecodeSeries(at, entry.m_uRectSeriesCount, frameCount, AnimFile::kRectEntrySize,
                                          m_RectSeries, m_Rects, [](std::uint8_t const* value) {
                                              return AnimFile::RectEntry{ReadS16(value), ReadS16(value + 2),
                                                                         ReadS16(value + 4), ReadS16(value + 6)};
                                          });
        data.m_pCallbackSeries = DecodeSeries(at, entry.m_uCallbackSeriesCount, frameCount,
                                              AnimFile::kCallbackValueSize, m_CallbackSeries, m_CallbackValues,
                                              [](std::uint8_t const* value) { return ReadU32(value); });

        m_SequenceData.push_back(data);
        // This is the largest callback series count of any one sequence, not the total.
        if (entry.m_uCallbackSeriesCount > m_uMaxCallbackSeries) {
            m_uMaxCallbackSeries = entry.m_uCallbackSeriesCount;
        }
    }
    return true;
}

bool TileAnimData::LoadTexFile()
{
    char const* const name = m_strName.c_str();
    AutomationPrintf("Load texture: %s\n", name);
    std::string const fileName = m_strName + ".tex";
    std::string path;
    if (PathRegistry::sm_pInstance == nullptr ||
        !PathRegistry::sm_pInstance->FindFile(PathRegistry::sm_pInstance->m_AnimDataPaths, fileName, path)) {
        AutomationPrintf("Animation %s: %s not found\n", name, fileName.c_str());
        return false;
    }
    // The format is checked before any texel reading, so later code can take GetTADFormatInfo as
    // non-null.
    if (GetTADFormatInfo(m_Header.m_uFormat) == nullptr) {
        AutomationPrintf("Animation %s: texel format %u is not known\n", name, m_Header.m_uFormat);
        return false;
    }
    // Shared mode holds the whole file in memory; per-frame mode may keep the file open instead.
    switch (m_Header.m_uStorageMode) {
    case AnimFile::eSharedTexture:
        return LoadTexelBuffer(path);
    case AnimFile::eTexturePerFrame:
        return OpenFrameTexels(path);
    default:
        AutomationPrintf("Animation %s: storage mode %u is not known\n", name, m_Header.m_uStorageMode);
        return false;
    }
}

bool TileAnimData::LoadTexelBuffer(std::string const& path)
{
    char const* const name = m_strName.c_str();
    std::uint32_t size = 0;
    void* const block = Loader::LoadFile(path, &size);
    if (block == nullptr) {
        AutomationPrintf("Animation %s: %s could not be read\n", name, path.c_str());
        return false;
    }
    std::uint8_t const* const bytes = static_cast<std::uint8_t const*>(block);
    // The size recorded is that of the file as stored, even when its contents are unpacked.
    m_uTexelFileSize = size;
    bool loaded = true;
    // Per-frame texels held in memory keep their blocks packed one by one.
    bool const shared = m_Header.m_uStorageMode == AnimFile::eSharedTexture;
    // A shared-mode packed file is one zlib stream, and the header gives its unpacked size.
    if (shared && IsPackedTADFormat(m_Header.m_uFormat)) {
        std::uint32_t const unpacked = m_Header.m_uTexelFileSize;
        // The header's size is bounded both absolutely and against what the stored bytes can
        // inflate to, before any memory is allocated; a zero size is refused.
        if (unpacked == 0 || unpacked > kMaxUnpackedSize ||
            unpacked > std::uint64_t(kMaxInflateRatio) * size + 64u) {
            AutomationPrintf("Animation %s: %u packed bytes cannot unpack to %u\n", name, size, unpacked);
            loaded = false;
        } else {
            m_TexelBuffer.resize(unpacked);
            uLongf length = unpacked;
            int const result = uncompress(m_TexelBuffer.data(), &length, bytes, size);
            if (result != Z_OK) {
                AutomationPrintf("Animation %s: unpacking the texel file failed (zlib %d)\n", name, result);
                loaded = false;
            } else {
                // uncompress writes the true length back, so the buffer shrinks to what was
                // actually unpacked.
                m_TexelBuffer.resize(length);
            }
        }
    } else {
        m_TexelBuffer.assign(bytes, bytes + size);
    }
    // The file's block is freed on every path; only the copied or unpacked bytes are kept.
    Loader::UnloadFile(block);

    if (loaded && shared) {
        // Shared-mode texels are checked against the frame tables here; the per-frame path checks
        // frame sizes afterwards.
        loaded = CheckSharedTexels();
    }
    if (!loaded) {
        // A failed load leaves no texels and gives the memory back.
        m_TexelBuffer.clear();
        m_TexelBuffer.shrink_to_fit();
        return false;
    }
    // The image pointer is set only when its offset lies inside the buffer. With a zero width or
    // height the image itself was never checked, and AllocVRAM and LoadVRAM then skip it.
    if (shared && m_Header.m_uImageOffset <= m_TexelBuffer.size()) {
        m_pImage = m_TexelBuffer.data() + m_Header.m_uImageOffset;
    }
    return true;
}

bool TileAnimData::CheckSharedTexels() const
{
    char const* const name = m_strName.c_str();
    std::uint32_t const size = GetTexelBufferSize();
    std::uint16_t const width = m_Header.m_uTextureWidth;
    std::uint16_t const height = m_Header.m_uTextureHeight;
    // With a zero width or height the image is not checked, only the frames' tiles.
    if (width != 0 && height != 0) {
        if (width > kMaxTextureSize || height > kMaxTextureSize) {
            AutomationPrintf("Animation %s: texture of %ux%u texels is too large\n", name, width, height);
            return false;
        }
        // Computed in 64 bits: 1024 x 1024 texels of a 2-byte code at offset 64 need 2097216
        // bytes.
        std::uint64_t const imageEnd = std::uint64_t(m_Header.m_uImageOffset) +
                                       std::uint64_t(width) * height * GetTADFormatInfo(m_Header.m_uFormat)->m_uBytesPerTexel;
        if (imageEnd > size) {
            AutomationPrintf("Animation %s: texture of %ux%u texels at %u runs past the texels' %u bytes\n", name,
                             width, height, m_Header.m_uImageOffset, size);
            return false;
        }
    }
    for (std::uint32_t s = 0; s < m_Sequences.size(); ++s) {
        std::uint32_t const layerBlocks = m_Sequences[s].m_uLayerBlockCount;
        // Sequences without layer blocks have no tiles to check.
        if (layerBlocks == 0) {
            continue;
        }
        for (std::uint32_t f = 0; f < m_Sequences[s].m_uFrameCount; ++f) {
            std::uint32_t const offset = m_SequenceData[s].m_pFrames[f].m_uOffset;
            std::uint32_t end = 0, tiles = 0;
            // An offset equal to the size passes this test but leaves no room, so WalkLayerBlocks
            // then fails on the first block's header.
            if (offset > size ||
                !TexFile::WalkLayerBlocks(m_TexelBuffer.data() + offset, size - offset, layerBlocks, end, tiles)) {
                AutomationPrintf("Animation %s: the tiles of sequence %u frame %u at %u run past the texels' %u bytes\n",
                                 name, s, f, offset, size);
                return false;
            }
        }
    }
    return true;
}

bool TileAnimData::OpenFrameTexels(std::string const& path)
{
    char const* const name = m_strName.c_str();
    // With streamed memory the file is read whole into the texel buffer, packed blocks as stored,
    // and its in-memory size bounds the frame sizes.
    if (m_bStreamedMemory) {
        return LoadTexelBuffer(path) && CheckFrameSizes(GetTexelBufferSize());
    }
    m_pTexelStream = FileSystem::FileOpen(path, "rb");
    if (m_pTexelStream == nullptr) {
        AutomationPrintf("Animation %s: %s could not be opened\n", name, path.c_str());
        return false;
    }
    std::int32_t size = -1;
    // The size is measured by seeking to the end; the stream is not moved back.
    if (FileSystem::FileSeek(m_pTexelStream, 0, SEEK_END) == 0) {
        size = FileSystem::FileTell(m_pTexelStream);
    }
    if (size < 0 || !CheckFrameSizes(static_cast<std::uint32_t>(size))) {
        if (size < 0) {
            AutomationPrintf("Animation %s: %s could not be measured\n", name, path.c_str());
        }
        // A failed stream is closed and cleared, so the destructor does not close it again and the
        // texels count as not loaded.
        FileSystem::FileClose(m_pTexelStream);
        m_pTexelStream = nullptr;
        return false;
    }
    m_uTexelFileSize = static_cast<std::uint32_t>(size);
    return true;
}

bool TileAnimData::CheckFrameSizes(std::uint32_t fileSize) const
{
    // Every holder allocates buffers of these sizes: they must be what the
    // file can hold.
    std::uint32_t const stored = m_Header.m_uMaxStoredFrameSize;
    std::uint32_t const unpacked = m_Header.m_uMaxUnpackedFrameSize;
    // Packed frames cannot unpack beyond the inflate ratio of the largest stored block; raw frames
    // cannot be larger than the file.
    std::uint64_t const unpackedLimit = IsPackedTADFormat(m_Header.m_uFormat)
                                            ? std::uint64_t(kMaxInflateRatio) * stored + 64u
                                            : std::uint64_t(fileSize);
    // With a stored size of 1000 bytes in a 500-byte file the check fails at once, whatever the
    // unpacked size.
    if (stored > fileSize || unpacked > kMaxUnpackedSize || unpacked > unpackedLimit) {
        AutomationPrintf("Animation %s: frame blocks of %u bytes (%u unpacked) do not fit a texel file of %u\n",
                         m_strName.c_str(), stored, unpacked, fileSize);
        return false;
    }
    return true;
}

std::uint16_t TileAnimData::GetSequenceIndexByName(std::uint32_t hash) const
{
    // Linear search; the first sequence with the hash wins.
    for (std::size_t i = 0; i < m_Sequences.size(); ++i) {
        if (m_Sequences[i].m_uNameHash == hash) {
            return static_cast<std::uint16_t>(i);
        }
    }
    // A missing name gives 0, the same as the first sequence; HasSequence tells the two apart.
    AutomationPrintf("Couldn't find sequence index by name: %u", hash);
    return 0;
}

bool TileAnimData::HasSequence(std::uint32_t hash) const
{
    for (AnimFile::SequenceEntry const& entry : m_Sequences) {
        if (entry.m_uNameHash == hash) {
            return true;
        }
    }
    return false;
}


AnimFile::FrameEntry const* TileAnimData::GetFrameEntry(std::uint16_t sequence, std::uint16_t frame) const
{
    // The frame is bounded by its own sequence's frame count, so no other sequence's entries can
    // be reached.
    if (sequence >= m_Sequences.size() || frame >= m_Sequences[sequence].m_uFrameCount) {
        return nullptr;
    }
    return &m_SequenceData[sequence].m_pFrames[frame];
}

std::uint8_t const* TileAnimData::GetFrameLayer(std::uint16_t sequence, std::uint16_t frame) const
{
    AnimFile::FrameEntry const* const entry = GetFrameEntry(sequence, frame);
    // Works only when the texels are in memory, so per-frame streams give null; an offset equal to
    // the size gives the end of the buffer.
    if (entry == nullptr || m_TexelBuffer.empty() || entry->m_uOffset > m_TexelBuffer.size()) {
        return nullptr;
    }
    return m_TexelBuffer.data() + entry->m_uOffset;
}

AnimFile::LayerEntry const* TileAnimData::GetLayerEntry(std::uint16_t index) const
{
    return index < m_Layers.size() ? &m_Layers[index] : nullptr;
}

AnimFile::LayerEntry const* TileAnimData::GetLayerEntryByName(std::uint32_t hash) const
{
    for (AnimFile::LayerEntry const& entry : m_Layers) {
        if (entry.m_uNameHash == hash) {
            return &entry;
        }
    }
    return nullptr;
}

PointSeries const* TileAnimData::GetPointSeries(std::uint16_t sequence, std::uint32_t hash) const
{
    if (sequence >= m_Sequences.size()) {
        return nullptr;
    }
    // A sequence without such series has a null pointer and a count of 0, so the search finds
    // nothing.
    return FindSeries(m_SequenceData[sequence].m_pPointSeries, m_Sequences[sequence].m_uPointSeriesCount, hash);
}

RectSeries const* TileAnimData::GetRectSeries(std::uint16_t sequence, std::uint32_t hash) const
{
    if (sequence >= m_Sequences.size()) {
        return nullptr;
    }
    return FindSeries(m_SequenceData[sequence].m_pRectSeries, m_Sequences[sequence].m_uRectSeriesCount, hash);
}

CallbackSeries const* TileAnimData::GetCallbackSeries(std::uint16_t sequence, std::uint16_t index) const
{
    // Callback series are found by index, not by name hash.
    if (sequence >= m_Sequences.size() || index >= m_Sequences[sequence].m_uCallbackSeriesCount) {
        return nullptr;
    }
    return &m_SequenceData[sequence].m_pCallbackSeries[index];
}

std::uint32_t TileAnimData::GetCallbackName(std::uint16_t sequence, std::uint16_t index) const
{
    CallbackSeries const* const series = GetCallbackSeries(sequence, index);
    // Gives 0 for a missing series, which cannot be told apart from a name hash of 0.
    return series != nullptr ? series->m_uNameHash : 0u;
}

std::uint32_t TileAnimData::GetCallbackValue(std::uint16_t sequence, std::uint16_t index, std::uint16_t frame) const
{
    CallbackSeries const* const series = GetCallbackSeries(sequence, index);
    // The frame is checked against the same sequence's frame count, since each series holds one
    // value per frame.
    if (series == nullptr || frame >= m_Sequences[sequence].m_uFrameCount) {
        return 0;
    }
    return series->m_pValues[frame];
}

TileAnimFrame* TileAnimData::GetNewFrameHolder()
{
    // There is no holder until the texel file has loaded; the caller gets a new object each time.
    if (!m_bTexelsLoaded) {
        return nullptr;
    }
    switch (m_Header.m_uStorageMode) {
    case AnimFile::eTexturePerFrame:
        // Per-frame texels come from memory or from the open stream; a shared texture has a single
        // kind of holder.
        return m_bStreamedMemory ? new StreamedMemoryAnimFrame(*this) : new CartAnimFrame(*this);
    case AnimFile::eSharedTexture:
        return new VRAMAnimFrame(*this);
    default:
        return nullptr;
    }
}

void TileAnimData::AllocVRAM()
{
    // Nothing is allocated without a checked image and a non-zero size.
    if (m_pImage != nullptr && m_Header.m_uTextureWidth != 0 && m_Header.m_uTextureHeight != 0) {
        m_SharedTexture.Allocate();
    }
}

void TileAnimData::LoadVRAM()
{
    if (m_pImage != nullptr && m_Header.m_uTextureWidth != 0 && m_Header.m_uTextureHeight != 0) {
        // Uploads the whole image at once, in place when the texture already has that size.
        UploadTADTexels(m_SharedTexture, m_Header.m_uTextureWidth, m_Header.m_uTextureHeight, m_Header.m_uFormat,
                        m_pImage);
    }
}

void TileAnimData::FreeVRAM()
{
    m_SharedTexture.Free();
}

std::uint32_t TileAnimData::PixelsToTexSize(std::uint32_t pixels, std::uint32_t code)
{
    // Gives twice pixels for the four 16-bit codes, pixels itself for code 42, and 0 for every
    // other code, the one-byte-per-component ones included.
    switch (code) {
    case eTADRGBA5551:
    case eTADRGBA4444:
    case eTADPackedRGBA5551:
    case eTADPackedRGBA4444:
        return pixels * 2u;
    case eTADPackedLumAlpha:
        return pixels;
    default:
        return 0;
    }
}

}  // namespace ka
