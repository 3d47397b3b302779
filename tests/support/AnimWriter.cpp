/*
 * Builds the bytes of a tile animation's control file and texel file from a description, and
 * writes them under a folder. It also provides texel and frame helpers and little-endian word
 * access for tests that corrupt the files. BuildAnimFiles first fills the texel file, recording
 * each frame's offset and stored size. It then writes the control file: a fixed header, the layer
 * table, one entry per sequence, and per sequence its frame table followed by its point, rectangle
 * and callback series.
 */
#include "tests/support/AnimWriter.h"

#include "tests/support/BinaryWriter.h"

#include <algorithm>

namespace testsupport {

namespace {

bool IsPacked(std::uint8_t format)
{
    return format == 40 || format == 41 || format == 42;
}

std::size_t LayerBlockCount(AnimSequence const& sequence)
{
    // An explicit count of 0 or more wins; otherwise the first frame decides, and a sequence with
    // no frames declares 0.
    if (sequence.layerBlockCount >= 0) {
        return static_cast<std::size_t>(sequence.layerBlockCount);
    }
    return sequence.frames.empty() ? 0u : sequence.frames.front().layers.size();
}

// A frame's layer blocks as the texel file holds them.
void WriteTileData(BinaryWriter& out, AnimFrame const& frame)
{
    // Per block: layer hash and tile count, then all tile positions, then all texture coordinates;
    // two tiles take 4 + 4 + 2*4 + 2*8 = 32 bytes.
    for (AnimLayerBlock const& block : frame.layers) {
        out.U32(block.layerHash).U32(static_cast<std::uint32_t>(block.tiles.size()));
        for (AnimTile const& tile : block.tiles) {
            out.S16(tile.x).S16(tile.y);
        }
        for (AnimTile const& tile : block.tiles) {
            out.S32(tile.u).S32(tile.v);
        }
    }
}

struct FrameRecord {
    std::uint32_t offset = 0;
    std::uint32_t storedSize = 0;
};

}  // namespace

AnimFiles BuildAnimFiles(AnimDescription const& description)
{
    bool const packed = IsPacked(description.format);
    std::vector<std::vector<FrameRecord>> records(description.sequences.size());
    std::uint32_t maxStored = 0;
    std::uint32_t maxUnpacked = 0;
    std::uint32_t imageOffset = 0;
    std::uint32_t unpackedTexelSize = 0;
    BinaryWriter tex;

    if (description.storageMode == 2) {
        for (std::size_t s = 0; s < description.sequences.size(); ++s) {
            for (AnimFrame const& frame : description.sequences[s].frames) {
                // Offsets are taken in the unpacked texel data, and stored sizes stay 0 in this
                // mode.
                records[s].push_back(FrameRecord{static_cast<std::uint32_t>(tex.Size()), 0});
                WriteTileData(tex, frame);
            }
        }
        tex.Align(16);
        // Read after aligning, so it is where the shared image starts.
        imageOffset = static_cast<std::uint32_t>(tex.Size());
        tex.Bytes(description.textureTexels);
        unpackedTexelSize = static_cast<std::uint32_t>(tex.Size());
        if (packed) {
            // The whole texel file is packed as one stream, while the header keeps its unpacked
            // size.
            std::vector<std::uint8_t> const whole = ZlibPack(tex.Data());
            tex = BinaryWriter();
            tex.Bytes(whole);
        }
    } else {
        for (std::size_t s = 0; s < description.sequences.size(); ++s) {
            AnimSequence const& sequence = description.sequences[s];
            for (std::size_t f = 0; f < sequence.frames.size(); ++f) {
                AnimFrame const& frame = sequence.frames[f];
                // Only an earlier frame can be shared; a negative index, or one at or after this
                // frame, writes a block of its own.
                if (frame.sameBlockAs >= 0 && static_cast<std::size_t>(frame.sameBlockAs) < f) {
                    // The copied record gives both frames the same offset and size and adds
                    // nothing to the maxima.
                    records[s].push_back(records[s][static_cast<std::size_t>(frame.sameBlockAs)]);
                    continue;
                }
                BinaryWriter block;
                WriteTileData(block, frame);
                block.Align(16);
                block.Bytes(frame.texels);
                // The unpacked maximum is measured before packing and the stored maximum after, so
                // unpacked formats give equal values.
                maxUnpacked = std::max(maxUnpacked, static_cast<std::uint32_t>(block.Size()));
                std::vector<std::uint8_t> const stored = packed ? ZlibPack(block.Data()) : block.Data();
                records[s].push_back(
                    FrameRecord{static_cast<std::uint32_t>(tex.Size()), static_cast<std::uint32_t>(stored.size())});
                maxStored = std::max(maxStored, static_cast<std::uint32_t>(stored.size()));
                tex.Bytes(stored);
            }
        }
    }

    BinaryWriter anim;
    // The fields sit at the byte offsets listed in AnimHeaderOffset, from four zero bytes at 0 to
    // the storage mode at 35, 36 bytes in all. In per-frame storage the texel size and image
    // offset are 0; in shared storage the two frame maxima are.
    anim.U32(0)
        .U32(unpackedTexelSize)
        .U32(maxStored)
        .U32(maxUnpacked)
        .U32(static_cast<std::uint32_t>(description.sequences.size()))
        .U32(imageOffset)
        .U16(static_cast<std::uint16_t>(description.layers.size()))
        .U16(description.textureWidth)
        .U16(description.textureHeight)
        .U16(description.tileWidth)
        .U16(description.tileHeight)
        .U8(description.format)
        .U8(description.storageMode);
    for (AnimLayer const& layer : description.layers) {
        anim.U32(layer.nameHash).S32(layer.defaultDepth);
    }
    for (AnimSequence const& sequence : description.sequences) {
        // Each sequence entry is 16 bytes: name hash, a zero word, frame count and four
        // single-byte counts.
        anim.U32(sequence.nameHash)
            .U32(0)
            .U32(static_cast<std::uint32_t>(sequence.frames.size()))
            .U8(static_cast<std::uint8_t>(LayerBlockCount(sequence)))
            .U8(static_cast<std::uint8_t>(sequence.points.size()))
            .U8(static_cast<std::uint8_t>(sequence.rects.size()))
            .U8(static_cast<std::uint8_t>(sequence.callbacks.size()));
    }
    for (std::size_t s = 0; s < description.sequences.size(); ++s) {
        AnimSequence const& sequence = description.sequences[s];
        std::size_t const frames = sequence.frames.size();
        for (std::size_t f = 0; f < frames; ++f) {
            // Each frame entry is 12 bytes: offset and stored size from the first pass, then width
            // and height.
            anim.U32(records[s][f].offset)
                .U32(records[s][f].storedSize)
                .U16(sequence.frames[f].width)
                .U16(sequence.frames[f].height);
        }
        // Series shorter than the sequence are filled with absent values.
        for (AnimPointSeries const& series : sequence.points) {
            anim.U32(series.nameHash);
            // The loop runs over the sequence's frames, so a longer series is cut to the frame
            // count.
            for (std::size_t f = 0; f < frames; ++f) {
                AnimPoint const point = f < series.points.size() ? series.points[f] : kNilPoint;
                anim.S16(point.x).S16(point.y);
            }
        }
        for (AnimRectSeries const& series : sequence.rects) {
            anim.U32(series.nameHash);
            for (std::size_t f = 0; f < frames; ++f) {
                AnimRect const rect = f < series.rects.size() ? series.rects[f] : kNilRect;
                anim.S16(rect.x0).S16(rect.y0).S16(rect.x1).S16(rect.y1);
            }
        }
        for (AnimCallbackSeries const& series : sequence.callbacks) {
            anim.U32(series.nameHash);
            for (std::size_t f = 0; f < frames; ++f) {
                anim.U32(f < series.values.size() ? series.values[f] : 0u);
            }
        }
    }
    return AnimFiles{anim.Data(), tex.Data()};
}

bool WriteAnimFiles(std::string const& folder, std::string const& name, AnimFiles const& files)
{
    return WriteFile(folder + "/" + name + ".anim", files.anim) && WriteFile(folder + "/" + name + ".tex", files.tex);
}

bool WriteAnimFiles(std::string const& folder, std::string const& name, AnimDescription const& description)
{
    return WriteAnimFiles(folder, name, BuildAnimFiles(description));
}

int AnimBytesPerTexel(std::uint8_t format)
{
    switch (format) {
    case 20:
    case 21:
    case 40:
    case 41:
    case 42:
        return 2;
    default:
        return 4;
    }
}

std::vector<std::uint8_t> AnimSolidTexels(std::uint8_t format, int width, int height, std::uint8_t r,
                                          std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    BinaryWriter out;
    for (int i = 0; i < width * height; ++i) {
        switch (format) {
        case 20:
        case 40:
            // Red, green and blue keep their top five bits at bits 11, 6 and 1, and alpha becomes
            // one bit set from 128; opaque pure red gives 31 << 11 | 1 = 0xF801.
            out.U16(static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >= 128 ? 1 : 0)));
            break;
        case 21:
        case 41:
            // Each channel keeps its top four bits, red highest; r 255, g 128, b 0, a 255 gives
            // 0xF80F.
            out.U16(static_cast<std::uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4)));
            break;
        case 42:
            out.U8(r).U8(a);
            break;
        default:
            out.U8(r).U8(g).U8(b).U8(a);
            break;
        }
    }
    return out.Data();
}

AnimFrame AnimGridFrame(std::uint32_t layerHash, int columns, int rows, int tileWidth, int tileHeight,
                        std::vector<std::uint8_t> texels)
{
    AnimFrame frame;
    frame.width = static_cast<std::uint16_t>(columns * tileWidth);
    frame.height = static_cast<std::uint16_t>(rows * tileHeight);
    AnimLayerBlock block{layerHash, {}};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // u and v are the tile's corner as a 16.16 fraction of the frame size. Four 8-pixel
            // columns make the width 32, and column 1 gets (8 << 16) / 32 = 16384, a quarter. The
            // shift is done in 64 bits.
            std::int32_t const u = static_cast<std::int32_t>((std::int64_t(c * tileWidth) << 16) / frame.width);
            std::int32_t const v = static_cast<std::int32_t>((std::int64_t(r * tileHeight) << 16) / frame.height);
            block.tiles.push_back(AnimTile{static_cast<std::int16_t>(c * tileWidth),
                                           static_cast<std::int16_t>(r * tileHeight), u, v});
        }
    }
    frame.layers.push_back(block);
    frame.texels = std::move(texels);
    return frame;
}

std::uint32_t ReadU32(std::vector<std::uint8_t> const& bytes, std::size_t offset)
{
    // The least significant byte comes first; at() throws std::out_of_range when any of the four
    // bytes lies past the end.
    return static_cast<std::uint32_t>(bytes.at(offset)) | (static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8) |
           (static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16) |
           (static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24);
}

void PatchU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void PatchU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value)
{
    bytes.at(offset) = static_cast<std::uint8_t>(value);
    bytes.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace testsupport
