/*
 * Serializes small picture fixtures into the byte layouts the image readers parse. Each writer
 * appends the fields in file order through one BinaryWriter and returns the finished buffer.
 */
#include "tests/support/ImageFileWriter.h"

#include "tests/support/BinaryWriter.h"

namespace testsupport {

std::vector<std::uint8_t> UdiFileBytes(UdiFixture const& fixture)
{
    // Only compression 1 packs the data; any other value stores the pixels as given while still
    // writing that value into the header.
    std::vector<std::uint8_t> const stored = fixture.compression == 1 ? ZlibPack(fixture.pixels) : fixture.pixels;
    BinaryWriter w;
    w.Text("UDI").U8(0);
    w.U32(0);
    // Both sizes count the 36 header bytes written before the data, the first over the unpacked
    // pixels and the second over the stored bytes, so 64 unpacked bytes stored as they are give
    // 100 in both fields.
    w.U32(static_cast<std::uint32_t>(36 + fixture.pixels.size()));
    w.U32(static_cast<std::uint32_t>(36 + stored.size()));
    w.U16(fixture.width).U16(fixture.height);
    w.U8(fixture.compression).Zeros(3);
    w.U8(fixture.pixelFormat).U8(fixture.bitsPerPixel).U8(0).U8(fixture.paletteType);
    w.U32(0).U32(0);
    w.Bytes(stored);
    return w.Data();
}

std::vector<std::uint8_t> TgaFileBytes(TgaFixture const& fixture)
{
    BinaryWriter w;
    w.U8(0).U8(0).U8(fixture.runLength ? 10 : 2).Zeros(9);
    w.U16(fixture.width).U16(fixture.height).U8(fixture.bits).U8(fixture.descriptor);
    w.Bytes(fixture.data);
    return w.Data();
}

std::vector<std::uint8_t> BmpFileBytes(BmpFixture const& fixture)
{
    // The pixel data starts after the 14-byte file header, the 40-byte info header and the
    // palette, so an 8-bit fixture with its 1024-byte palette gives 1078.
    std::uint32_t const offset = 54 + static_cast<std::uint32_t>(fixture.palette.size());
    BinaryWriter w;
    w.U16(0x4D42).U32(offset + static_cast<std::uint32_t>(fixture.data.size())).U16(0).U16(0).U32(offset);
    w.U32(40).S32(fixture.width).S32(fixture.height).U16(1).U16(fixture.bitCount);
    w.U32(0).U32(static_cast<std::uint32_t>(fixture.data.size())).U32(0).U32(0).U32(0).U32(0);
    w.Bytes(fixture.palette).Bytes(fixture.data);
    return w.Data();
}

std::vector<std::uint8_t> Np2tFileBytes(std::uint32_t width, std::uint32_t height,
                                        std::vector<std::pair<std::uint32_t, std::uint32_t>> const& tiles)
{
    BinaryWriter w;
    w.U32(0x4E503254).U32(width).U32(height).U32(static_cast<std::uint32_t>(tiles.size()));
    for (auto const& tile : tiles) {
        w.U32(tile.first).U32(tile.second).U32(0).U32(0);
    }
    return w.Data();
}

}  // namespace testsupport
