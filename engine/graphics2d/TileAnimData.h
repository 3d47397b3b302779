// One tile animation asset in memory: the control file (".anim") decoded into
// its layer, sequence, frame and series tables, and the texel file (".tex"),
// kept open (one texture per frame, read as frames show) or held in memory
// with its shared texture uploaded (one texture for the whole animation).
// Every TileAnimation that plays the asset points at the same data.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/graphics2d/AnimFile.h"
#include "engine/graphics2d/GLTexture.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ka {

class TileAnimFrame;
class TileAnimation;

// Files that are missing, cut short or whose counts, offsets and sizes do not
// fit their bytes are refused with a debug line: a refused control file leaves
// the data without sequences; a refused texel file keeps the tables (points,
// rectangles and callbacks still play) but gives no frame holder, so nothing
// draws. Must outlive every animation and frame holder made from it. Main
// thread only; GL calls need the context current.
class TileAnimData : public NoCopy {
public:
    // The four per-sequence tables, each null when the sequence has none.
    struct SequenceData {
        AnimFile::FrameEntry const* m_pFrames;
        PointSeries const* m_pPointSeries;
        RectSeries const* m_pRectSeries;
        CallbackSeries const* m_pCallbackSeries;
    };

    // Largest sizes accepted for buffers the files announce.
    static constexpr std::uint32_t kMaxUnpackedSize = 64u << 20;
    // zlib inflates at most this many bytes per packed byte.
    static constexpr std::uint32_t kMaxInflateRatio = 1032;

    // Loads name + ".anim" and name + ".tex" from the AnimData search paths.
    // streamedMemory keeps a per-frame texel file in memory instead of open;
    // sharedTexture leaves the shared texture for the owner to upload
    // (AllocVRAM, LoadVRAM) and makes per-frame holders draw into it.
    TileAnimData(char const* name, bool streamedMemory, bool sharedTexture);
    ~TileAnimData() override;

    // A new playing instance, owned by the caller.
    virtual TileAnimation* CreateCellAnimation();

    std::string const& GetName() const { return m_strName; }
    // The control file was read and its tables built.
    bool IsLoaded() const { return m_bAnimLoaded; }
    // The texel file was read and checked as well: frames can draw.
    bool HasTexels() const { return m_bTexelsLoaded; }
    AnimFile::Header const& GetHeader() const { return m_Header; }

    std::uint32_t GetNumSequences() const { return static_cast<std::uint32_t>(m_Sequences.size()); }
    // Past the last sequence: an entry with every count 0. Inline, as the
    // three below: the geometry queries ask for them many times a frame.
    AnimFile::SequenceEntry const* GetSequenceEntry(std::uint32_t index) const
    {
        return index < m_Sequences.size() ? &m_Sequences[index] : &s_NoSequence;
    }
    // The first sequence with that name, else 0 after the line
    // "Couldn't find sequence index by name: %u".
    std::uint16_t GetSequenceIndexByName(std::uint32_t hash) const;
    bool HasSequence(std::uint32_t hash) const;
    std::uint16_t GetSequenceFrameCount(std::uint16_t index) const
    {
        return static_cast<std::uint16_t>(GetSequenceEntry(index)->m_uFrameCount);
    }
    // Past the last sequence: a record of null tables.
    SequenceData const* GetSequenceData(std::uint32_t index) const
    {
        return index < m_SequenceData.size() ? &m_SequenceData[index] : &s_NoSequenceData;
    }
    // Null past the last sequence or frame.
    AnimFile::FrameEntry const* GetFrameEntry(std::uint16_t sequence, std::uint16_t frame) const;
    // The frame's first layer block in the texel buffer (texels held in
    // memory); null otherwise or past the last frame.
    std::uint8_t const* GetFrameLayer(std::uint16_t sequence, std::uint16_t frame) const;

    std::uint16_t GetNumLayers() const { return static_cast<std::uint16_t>(m_Layers.size()); }
    // Null past the last layer.
    AnimFile::LayerEntry const* GetLayerEntry(std::uint16_t index) const;
    // The first layer with that name, or null.
    AnimFile::LayerEntry const* GetLayerEntryByName(std::uint32_t hash) const;

    // The first series of the sequence with that name, or null.
    PointSeries const* GetPointSeries(std::uint16_t sequence, std::uint32_t hash) const;
    RectSeries const* GetRectSeries(std::uint16_t sequence, std::uint32_t hash) const;
    // Callback series by position in the sequence; null, 0 past the end.
    CallbackSeries const* GetCallbackSeries(std::uint16_t sequence, std::uint16_t index) const;
    std::uint32_t GetCallbackName(std::uint16_t sequence, std::uint16_t index) const;
    std::uint32_t GetCallbackValue(std::uint16_t sequence, std::uint16_t index, std::uint16_t frame) const;
    // The largest callback series count of any sequence: the size of every
    // playing instance's callback slots.
    std::uint16_t GetMaxCallbackSeriesCount() const { return m_uMaxCallbackSeries; }

    // A new frame holder for the storage mode, owned by the caller; null when
    // the texels did not load or the mode is neither 0 nor 2.
    TileAnimFrame* GetNewFrameHolder();

    bool IsVRAMReady() const { return true; }
    // The shared texture's GL object, image and release; they act in mode 2
    // with a nonzero texture size only.
    void AllocVRAM();
    void LoadVRAM();
    void FreeVRAM();

    // Bytes of that many texels: 2 for codes 20, 21, 40, 41; 1 for 42; else 0.
    static std::uint32_t PixelsToTexSize(std::uint32_t pixels, std::uint32_t code);

    // For the frame holders.
    bool IsStreamedMemory() const { return m_bStreamedMemory; }
    bool IsSharedTexture() const { return m_bSharedTexture; }
    std::uint8_t GetTileWidth() const { return static_cast<std::uint8_t>(m_Header.m_uTileWidth & 0xFFu); }
    std::uint8_t GetTileHeight() const { return static_cast<std::uint8_t>(m_Header.m_uTileHeight & 0xFFu); }
    // 0.25 / texture width and height of the shared texture; 0 without one.
    FixedPoint<long, 16u> GetQuarterTexelU() const { return m_QuarterTexelU; }
    FixedPoint<long, 16u> GetQuarterTexelV() const { return m_QuarterTexelV; }
    GLTexture& GetSharedTexture() { return m_SharedTexture; }
    // The open texel file (per-frame texels, not in memory), else null.
    FILE* GetTexelStream() const { return m_pTexelStream; }
    // Its size in bytes.
    std::uint32_t GetTexelFileSize() const { return m_uTexelFileSize; }
    // The texel file in memory (unpacked in mode 2), else null and 0.
    std::uint8_t const* GetTexelBuffer() const { return m_TexelBuffer.empty() ? nullptr : m_TexelBuffer.data(); }
    std::uint32_t GetTexelBufferSize() const { return static_cast<std::uint32_t>(m_TexelBuffer.size()); }

private:
    bool LoadAnimFile();
    bool ParseAnimFile(std::uint8_t const* bytes, std::uint32_t size);
    bool LoadTexFile();
    bool LoadTexelBuffer(std::string const& path);
    bool CheckSharedTexels() const;
    bool OpenFrameTexels(std::string const& path);
    bool CheckFrameSizes(std::uint32_t storedLimit) const;

    std::string m_strName;
    bool m_bSharedTexture;
    bool m_bStreamedMemory;
    bool m_bAnimLoaded;
    bool m_bTexelsLoaded;
    FILE* m_pTexelStream;  // owned; mode 0 without streamed memory
    std::uint32_t m_uTexelFileSize;

    AnimFile::Header m_Header;
    std::vector<AnimFile::LayerEntry> m_Layers;
    std::vector<AnimFile::SequenceEntry> m_Sequences;
    std::vector<SequenceData> m_SequenceData;
    static AnimFile::SequenceEntry const s_NoSequence;  // every count 0
    static SequenceData const s_NoSequenceData;         // null tables
    std::vector<AnimFile::FrameEntry> m_Frames;
    std::vector<PointSeries> m_PointSeries;
    std::vector<RectSeries> m_RectSeries;
    std::vector<CallbackSeries> m_CallbackSeries;
    std::vector<AnimFile::PointEntry> m_Points;
    std::vector<AnimFile::RectEntry> m_Rects;
    std::vector<std::uint32_t> m_CallbackValues;

    std::vector<std::uint8_t> m_TexelBuffer;  // mode 2 or streamed memory
    std::uint8_t const* m_pImage;             // shared image inside the texel buffer
    GLTexture m_SharedTexture;
    FixedPoint<long, 16u> m_QuarterTexelU;
    FixedPoint<long, 16u> m_QuarterTexelV;
    std::uint16_t m_uMaxCallbackSeries;
};

}  // namespace ka
