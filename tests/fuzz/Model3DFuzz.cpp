// 3D files: a texture file and a model file, both read whole with every count,
// reference and size checked against the bytes there; the model read whole
// and streamed.
#include "engine/graphics3d/ModelFile.h"
#include "engine/graphics3d/TextureFile.h"
#include "tests/fuzz/FuzzDevice.h"
#include "tests/support/ModelFileWriter.h"
#include "tests/support/TextureFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    fuzz::Prepare();
    fuzz::Parts const parts = fuzz::Split(data, size);
    {
        ka::TextureFile texture;
        texture.Load(fuzz::Put("Title/fuzz.tex", parts.first));
    }
    std::string const path = fuzz::Put("Title/fuzz.mdl", parts.second);
    for (std::uint32_t slots : {0u, 2u}) {  // whole, and streamed through two slots
        ka::ModelFile model(path, slots);
    }
    return 0;
}

fuzz::Seeds FuzzSeeds()
{
    testsupport::TextureFileFixture raw;
    raw.width = 2;
    raw.height = 2;
    raw.texels.assign(16, 0x7F);
    testsupport::TextureFileFixture packed = raw;
    packed.packed = true;
    return {fuzz::Join(testsupport::TextureFileBytes(raw), testsupport::WriteModelFile(testsupport::SampleModel(3), false).bytes),
            fuzz::Join(testsupport::TextureFileBytes(packed), testsupport::WriteModelFile(testsupport::SampleModel(2, "T"), true).bytes)};
}
