// Light textures: a texture file painted as a light of the stealth level's
// light map at a position the input gives. Whatever the file's format and
// size, painting stays inside the texels and the map.
#include "engine/graphics3d/TextureFile.h"
#include "game/stealth/Light.h"
#include "game/stealth/LightBuffer.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/TextureFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare(true);
    fuzz::Parts const parts = fuzz::Split(data, size);
    ka::TextureFile texture;
    texture.Load(fuzz::Put("Title/Textures/fuzz_Light.tex", parts.first));

    // The second part: light position and camera centre, 16.16 words.
    std::int32_t words[4] = {0x780000, 0x440000, 0x780000, 0x440000};
    for (std::size_t i = 0; i < parts.second.size() && i < sizeof words; ++i) {
        words[i / 4] ^= static_cast<std::int32_t>(static_cast<std::uint32_t>(parts.second[i]) << (8 * (i % 4)));
    }
    typedef game::LightBuffer::Fixed Fixed;
    game::LightBuffer buffer(240, 136, ka::PixelFormat::eRGB565);
    game::Light* const light = buffer.AddLight(&texture);
    buffer.Update(ka::Vector2(Fixed(120), Fixed(68)));
    light->m_Position = ka::Vector2(Fixed::FromRaw(words[0]), Fixed::FromRaw(words[1]));
    light->Invalidate();
    buffer.Update(ka::Vector2(Fixed::FromRaw(words[2]), Fixed::FromRaw(words[3])));
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::TextureFileFixture light;
    light.format = 3;
    light.width = 20;
    light.height = 12;
    light.texels.assign(20 * 12 * 2, 0x9C);
    testsupport::TextureFileFixture packed = light;
    packed.packed = true;
    testsupport::TextureFileFixture wrongFormat = light;
    wrongFormat.format = 4;
    wrongFormat.texels.resize(20 * 12);
    return {fuzz::Join(testsupport::TextureFileBytes(light), {}),
            fuzz::Join(testsupport::TextureFileBytes(packed), {0x00, 0x00, 0xF0, 0xFF, 0x00, 0x80, 0x00, 0x00}),
            fuzz::Join(testsupport::TextureFileBytes(wrongFormat), {0x00, 0x00, 0x0F, 0x00})};
}
