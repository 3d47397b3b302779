/*
 * Assembles an AVI fixture's bytes: the RIFF header, an optional zero-filled JUNK block, the hdrl
 * list with the avih header, then the movi chunks. It finally patches the RIFF and movi sizes once
 * the total length is known.
 */
#include "tests/support/AviWriter.h"

#include "tests/support/BinaryWriter.h"

namespace testsupport {

std::vector<std::uint8_t> AviFileBytes(AviFixture const& fixture)
{
    BinaryWriter avi;
    avi.Text("RIFF").U32(0).Text("AVI ");
    if (fixture.junkBytes != 0) {
        avi.Text("JUNK").U32(fixture.junkBytes).Zeros(fixture.junkBytes);
    }
    avi.Text("LIST").U32(4 + 8 + 56).Text("hdrl");
    avi.Text("avih").U32(fixture.avihSize);
    avi.U32(fixture.microSecPerFrame).U32(0).U32(0).U32(0x10).U32(fixture.totalFrames);
    avi.U32(0).U32(1).U32(0).U32(320).U32(240).Zeros(16);
    // The position of the movi list's size field, just after its "LIST" id; the patch stores the
    // count of bytes that follow that field.
    std::size_t const moviSize = avi.Size() + 4;
    avi.Text("LIST").U32(0).Text("movi");
    for (auto const& chunk : fixture.chunks) {
        avi.Text(chunk.first).U32(static_cast<std::uint32_t>(chunk.second.size())).Bytes(chunk.second).Align(2);
    }
    avi.PatchU32(moviSize, static_cast<std::uint32_t>(avi.Size() - moviSize - 4));
    avi.PatchU32(4, static_cast<std::uint32_t>(avi.Size() - 8));
    return avi.Data();
}

}  // namespace testsupport
