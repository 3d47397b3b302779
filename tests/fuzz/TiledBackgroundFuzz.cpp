// Tiled backgrounds: the tile index and the tile data file of one picture,
// opened, and every tile's key and texels asked for (the first 64).
#include "engine/graphics2d/TileResourceFile.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/TiledBackgroundWriter.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    // Split divides the input into two byte runs: the first becomes the tile index file and the
    // second the tile data file.
    fuzz::Parts const parts = fuzz::Split(data, size);
    fuzz::Put("Title/Levels/Fuzz.til", parts.first);
    fuzz::Put("Title/Levels/Fuzz-tiled.tex", parts.second);
    ka::TileResourceFile file;
    // Only the base name is passed, matching the "Fuzz" stem of both files just written, and
    // nothing more is asked if opening fails.
    if (!file.Initialize("Fuzz")) {
        return 0;
    }
    // One fixed 2048-byte buffer is reused for every tile, and its size is passed so LoadTile has
    // a bound.
    unsigned char tile[2048];
    int asked = 0;
    // The asked counter spans both loops and stops them at 64 tiles, so a huge row or column count
    // cannot stretch a run; the 3 by 2 seed asks for all 6.
    for (std::uint16_t y = 0; y < file.GetRows() && asked < 64; ++y) {
        for (std::uint16_t x = 0; x < file.GetColumns() && asked < 64; ++x, ++asked) {
            file.GetTileKey(x, y);
            file.LoadTile(x, y, tile, sizeof tile);
        }
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    using testsupport::TiledBackgroundWriter;
    // This 3 by 2 picture has a solid tile at (0,0), a gradient tile from x*64+y at (1,0), and
    // tile (2,1) sharing the tile at (0,0).
    TiledBackgroundWriter picture(3, 2);
    picture.SetTile(0, 0, TiledBackgroundWriter::SolidTile(0xF00F));
    picture.SetTile(1, 0, TiledBackgroundWriter::MakeTile([](int x, int y) { return std::uint16_t(x * 64 + y); }));
    picture.ShareTile(2, 1, 0, 0);
    TiledBackgroundWriter fourFour(1, 1, 1);
    fourFour.SetTile(0, 0, TiledBackgroundWriter::SolidTile(0x1234));
    return {fuzz::Join(picture.BuildIndex().Data(), picture.Data()),
            fuzz::Join(fourFour.BuildIndex().Data(), fourFour.Data())};
}
