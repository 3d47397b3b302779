/*
 * Builds a model file in one buffer: it first reserves an 84-byte header and zeroed reference
 * fields, then patches each reference with PatchU32 once the target's offset is known. Sections
 * follow a fixed order: materials, mesh records, sub-mesh arrays, triangle arrays, key-frame
 * records, mesh-data arrays and records, sequences and key arrays, then one data block per key
 * frame. layout records offsets as they are written, and later passes read them back in the same
 * order, so the skip conditions of the mesh-data pass and the data-block pass must stay identical.
 * The header's counts and offsets are patched last.
 */
#include "tests/support/ModelFileWriter.h"

#include "engine/core/HashString.h"
#include "tests/support/BinaryWriter.h"

namespace testsupport {

namespace {

constexpr std::uint32_t kHeaderSize = 84;
constexpr std::uint32_t kMaterialSize = 172;
constexpr std::uint32_t kMeshSize = 52;
constexpr std::uint32_t kSubMeshSize = 12;
constexpr std::uint32_t kKeyFrameSize = 16;
constexpr std::uint32_t kMeshDataSize = 60;
constexpr std::uint32_t kSequenceSize = 60;
constexpr std::uint32_t kStreamedBit = 0x80000000u;

std::uint32_t At(BinaryWriter const& writer)
{
    return static_cast<std::uint32_t>(writer.Size());
}

template <std::size_t N>
void Values(BinaryWriter& writer, std::array<std::int32_t, N> const& values)
{
    for (std::int32_t value : values) {
        writer.S32(value);
    }
}

}  // namespace

void WriteMaterialRecord(BinaryWriter& writer, ModelMaterialFixture const& material)
{
    // The record is 172 bytes: key, name hash, 32 zero bytes, four colours of four words, 4 zero
    // bytes, the 32-byte texture name, five transform words, 2 zero bytes, seven flag bytes and 3
    // trailing zero bytes.
    writer.U32(material.key).U32(material.nameHash).Zeros(32);
    Values(writer, material.ambient);
    Values(writer, material.diffuse);
    Values(writer, material.emissive);
    Values(writer, material.specular);
    writer.Zeros(4).FixedText(material.texture, 32);
    Values(writer, material.textureTransform);
    writer.Zeros(2);
    for (bool flag : {material.repeatU, material.repeatV, material.decal, material.lit, material.vertexColours,
                      material.alphaTest, material.blended}) {
        writer.U8(flag ? 1 : 0);
    }
    writer.Zeros(3);
}

WrittenModel WriteModelFile(ModelFixture const& fixture, bool streamedReferences)
{
    WrittenModel result;
    ModelFileLayout& layout = result.layout;
    BinaryWriter w;
    w.Zeros(kHeaderSize);
    std::uint32_t const meshCount = static_cast<std::uint32_t>(fixture.meshes.size());

    layout.materials = At(w);
    for (ModelMaterialFixture const& material : fixture.materials) {
        WriteMaterialRecord(w, material);
    }

    // Meshes, then each mesh's sub-mesh array, then the triangle arrays.
    layout.meshes = At(w);
    std::vector<std::size_t> meshRecords;
    for (ModelMeshFixture const& mesh : fixture.meshes) {
        meshRecords.push_back(At(w));
        // Each mesh record is 44 zero bytes, then the sub-mesh count, then a reference at +48 that
        // stays 0 for a mesh without sub-meshes.
        w.Zeros(44).U32(static_cast<std::uint32_t>(mesh.subMeshes.size())).U32(0);
    }
    for (std::size_t m = 0; m < fixture.meshes.size(); ++m) {
        if (fixture.meshes[m].subMeshes.empty()) {
            continue;
        }
        w.PatchU32(meshRecords[m] + 48, At(w));
        for (ModelSubMeshFixture const& subMesh : fixture.meshes[m].subMeshes) {
            layout.subMeshes.push_back(At(w));
            // A sub-mesh record holds the triangle count, a triangle-array reference at +4 that is
            // patched below, and the material index.
            w.U32(static_cast<std::uint32_t>(subMesh.triangles.size())).U32(0).U32(subMesh.material);
        }
    }
    std::size_t subMeshIndex = 0;
    for (ModelMeshFixture const& mesh : fixture.meshes) {
        for (ModelSubMeshFixture const& subMesh : mesh.subMeshes) {
            // subMeshIndex walks layout.subMeshes in the order the records were written, so it
            // advances even for sub-meshes whose triangle reference stays 0.
            std::size_t const record = layout.subMeshes[subMeshIndex++];
            if (subMesh.triangles.empty()) {
                continue;
            }
            w.PatchU32(record + 4, At(w));
            for (ModelTriangleFixture const& triangle : subMesh.triangles) {
                for (std::uint16_t index : triangle) {
                    w.U16(index);
                }
            }
        }
    }
    w.Align(4);

    // Key frames, then per key frame its mesh-data array and records.
    layout.keyFrames = At(w);
    for (std::size_t k = 0; k < fixture.keyFrames.size(); ++k) {
        w.Zeros(kKeyFrameSize);
    }
    // Per mesh-data record: the offsets of its three array references.
    std::vector<std::size_t> arrayFields;
    for (std::size_t k = 0; k < fixture.keyFrames.size(); ++k) {
        ModelKeyFrameFixture const& keyFrame = fixture.keyFrames[k];
        if (!keyFrame.meshDataArray || meshCount == 0) {
            continue;
        }
        std::size_t const array = At(w);
        // Offset +8 of the key-frame record takes the mesh-data array; +0 and +4 receive the block
        // size and block offset after the blocks are written.
        w.PatchU32(layout.keyFrames + k * kKeyFrameSize + 8, static_cast<std::uint32_t>(array));
        // The array holds one word per mesh, left 0 for meshes the key frame marks absent or does
        // not list.
        w.Zeros(4 * meshCount);
        for (std::uint32_t m = 0; m < meshCount && m < keyFrame.meshes.size(); ++m) {
            ModelMeshDataFixture const& data = keyFrame.meshes[m];
            if (!data.present) {
                continue;
            }
            w.PatchU32(array + 4 * m, At(w));
            layout.meshData.push_back(At(w));
            Values(w, data.scale);
            Values(w, data.translation);
            Values(w, data.minimum);
            Values(w, data.maximum);
            // Scale, translation, minimum and maximum fill 48 bytes; these 12 zero bytes at +48,
            // +52 and +56 are the vertex, colour and texture-coordinate references patched in the
            // block pass.
            w.Zeros(12);
        }
    }

    layout.sequences = At(w);
    for (ModelSequenceFixture const& sequence : fixture.sequences) {
        w.U32(sequence.nameHash).Zeros(32).S32(sequence.frameRate).U32(0).U32(sequence.framesPerKey);
        w.U32(static_cast<std::uint32_t>(sequence.keys.size())).U32(0).U8(sequence.loop ? 1 : 0).Zeros(3);
    }
    for (std::size_t s = 0; s < fixture.sequences.size(); ++s) {
        layout.sequenceKeys.push_back(At(w));
        if (fixture.sequences[s].keys.empty()) {
            continue;
        }
        // Offset +52 of the 60-byte sequence record holds the key array; a sequence without keys
        // keeps 0 there, though its position is still recorded in sequenceKeys.
        w.PatchU32(layout.sequences + s * kSequenceSize + 52, At(w));
        for (std::uint32_t key : fixture.sequences[s].keys) {
            // Keys are stored as absolute offsets of key-frame records, so key 2 becomes
            // layout.keyFrames + 32.
            w.U32(static_cast<std::uint32_t>(layout.keyFrames + key * kKeyFrameSize));
        }
    }
    w.Align(16);
    layout.staticEnd = At(w);

    // One data block per key frame.
    std::uint32_t const mark = streamedReferences ? kStreamedBit : 0u;
    std::uint32_t largest = 0;
    std::size_t record = 0;
    for (std::size_t k = 0; k < fixture.keyFrames.size(); ++k) {
        ModelKeyFrameFixture const& keyFrame = fixture.keyFrames[k];
        std::size_t const block = At(w);
        // These loop conditions repeat those of the mesh-data pass so that record indexes
        // layout.meshData in step.
        for (std::uint32_t m = 0; keyFrame.meshDataArray && m < meshCount && m < keyFrame.meshes.size(); ++m) {
            ModelMeshDataFixture const& data = keyFrame.meshes[m];
            if (!data.present) {
                continue;
            }
            std::size_t const fields = layout.meshData[record++] + 48;
            if (!data.vertices.empty()) {
                w.PatchU32(fields, At(w) | mark);
                w.Bytes(data.vertices);
            }
            if (!data.colours.empty()) {
                w.PatchU32(fields + 4, At(w) | mark);
                w.Bytes(data.colours);
            }
            if (!data.texCoords.empty()) {
                w.PatchU32(fields + 8, At(w) | mark);
                for (std::int32_t value : data.texCoords) {
                    w.S32(value);
                }
            }
        }
        w.Align(4);
        // A block's size includes its padding to 4 bytes; a sample key frame of 16 vertex bytes,
        // 16 colour bytes and 32 texture-coordinate bytes gives 64.
        std::uint32_t const size = static_cast<std::uint32_t>(At(w) - block);
        layout.blocks.push_back(block);
        layout.blockSizes.push_back(size);
        w.PatchU32(layout.keyFrames + k * kKeyFrameSize, size);
        w.PatchU32(layout.keyFrames + k * kKeyFrameSize + 4, static_cast<std::uint32_t>(block));
        largest = std::max(largest, size);
    }

    std::uint32_t const keyFrameCount = static_cast<std::uint32_t>(fixture.keyFrames.size());
    std::uint32_t const sequenceCount = static_cast<std::uint32_t>(fixture.sequences.size());
    std::uint32_t const materialCount = static_cast<std::uint32_t>(fixture.materials.size());
    w.PatchU32(12, materialCount);
    // Each section offset is written only when its count is non-zero, and 0 otherwise.
    w.PatchU32(16, materialCount != 0 ? static_cast<std::uint32_t>(layout.materials) : 0u);
    w.PatchU32(24, meshCount);
    w.PatchU32(28, meshCount != 0 ? static_cast<std::uint32_t>(layout.meshes) : 0u);
    w.PatchU32(32, sequenceCount);
    w.PatchU32(36, sequenceCount != 0 ? static_cast<std::uint32_t>(layout.sequences) : 0u);
    w.PatchU32(40, keyFrameCount);
    w.PatchU32(44, keyFrameCount != 0 ? static_cast<std::uint32_t>(layout.keyFrames) : 0u);
    // The header also holds the largest block size, and at +68 and +80 the size of the static part
    // without and with the header.
    w.PatchU32(48, largest);
    w.PatchU32(68, static_cast<std::uint32_t>(layout.staticEnd - kHeaderSize));
    w.PatchU32(80, static_cast<std::uint32_t>(layout.staticEnd));
    result.bytes = w.Data();
    return result;
}

ModelFixture SampleModel(std::uint32_t keyFrames, std::string const& textureName)
{
    ModelFixture model;
    ModelMaterialFixture textured;
    textured.key = 1;
    textured.nameHash = ka::HashString("Skin");
    textured.texture = textureName;
    textured.diffuse = {0x10000, 0x8000, 0x4000, 0x10000};
    textured.lit = true;
    ModelMaterialFixture plain;
    plain.key = 2;
    plain.nameHash = ka::HashString("Plain");
    model.materials = {textured, plain};

    ModelSubMeshFixture subMesh;
    subMesh.triangles = {{0, 1, 2, 0, 1, 2}, {2, 1, 3, 2, 1, 3}};
    subMesh.material = 0;
    model.meshes = {ModelMeshFixture{{subMesh}}};

    for (std::uint32_t k = 0; k < keyFrames; ++k) {
        ModelMeshDataFixture data;
        data.scale = {0x10000, 0x10000, 0x10000};
        data.maximum = {0x40000, 0x40000, 0x40000};
        std::uint8_t const value = static_cast<std::uint8_t>(k);
        // Every vertex byte of a key frame equals that key frame's index, which sets the blocks
        // apart; the 16 bytes are four vertices of 4 bytes.
        data.vertices.assign(16, value);
        data.colours.assign(16, 0xFF);
        data.texCoords = {0, 0, 0x10000, 0, 0, 0x10000, 0x10000, 0x10000};
        model.keyFrames.push_back(ModelKeyFrameFixture{{data}, true});
    }

    ModelSequenceFixture loop;
    loop.nameHash = ka::HashString("Loop");
    // 20 << 16 is 20 frames per second in 16.16.
    loop.frameRate = 20 << 16;
    loop.framesPerKey = 2;
    loop.loop = true;
    for (std::uint32_t k = 0; k < keyFrames; ++k) {
        loop.keys.push_back(k);
    }
    ModelSequenceFixture once = loop;
    once.nameHash = ka::HashString("Once");
    once.loop = false;
    // Once keeps the first two keys, or fewer when keyFrames is below two.
    once.keys.resize(std::min<std::size_t>(2, keyFrames));
    model.sequences = {loop, once};
    return model;
}

}  // namespace testsupport
