// The widget's sprite cell reader (".tal"), compact and full records, from
// memory and from a file.
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/SpriteFileWriter.h"
#include "widget/Src/AnimatedSprite/AnimatedSpriteData.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    AnimatedSpriteData sprite("fuzz");
    sprite.loadCellFile(data, size, "fuzz.tal");
    sprite.GetSpriteInfo(eImageLayer_0, 0);
    sprite.loadCellFile(fuzz::Put("Title/fuzz.tal", data, size).c_str());
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::SpriteTalFixture compact;
    compact.sprites.resize(2);
    compact.sprites[0].width = 32;
    compact.sprites[0].height = 32;
    compact.sprites[0].cells = {{0, 1, 0, 0, 0}, {1, 0, 1, 1, 1}};
    testsupport::SpriteTalFixture full = compact;
    full.compact = false;
    full.sprites[1].width = 8;  // under one tile: no cells
    full.sprites[1].cells = {{0, 0, 0, 0, 0}};
    return {testsupport::SpriteTalFileBytes(compact), testsupport::SpriteTalFileBytes(full)};
}
