/*
 * Serialises a texture fixture as four 32-bit header words followed by the body.
 */
#include "tests/support/TextureFileWriter.h"

#include "tests/support/BinaryWriter.h"

namespace testsupport {

std::vector<std::uint8_t> TextureFileBytes(TextureFileFixture const& fixture)
{
    std::vector<std::uint8_t> const body = fixture.packed ? ZlibPack(fixture.texels) : fixture.texels;
    BinaryWriter writer;
    writer.U32(fixture.format).U32(fixture.width).U32(fixture.height);
    // An unpacked file writes 0 here. A packed file writes the zlib stream's length, not the
    // number of texel bytes.
    writer.U32(fixture.packed ? static_cast<std::uint32_t>(body.size()) : 0u);
    writer.Bytes(body);
    return writer.Data();
}

}  // namespace testsupport
