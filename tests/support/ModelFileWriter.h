// Writer of model file fixtures (".mmd") from a small description: header,
// materials, meshes with sub-meshes and triangles, key frames with their
// mesh-data arrays and records, sequences with their key arrays, then one
// data block per key frame with its vertex, colour and texture-coordinate
// arrays. Written whole (array references are plain offsets) or for
// streaming (array references carry bit 31). The result records where each
// record went, so tests can damage single fields.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class BinaryWriter;

struct ModelMaterialFixture {
    std::uint32_t key = 0;
    std::uint32_t nameHash = 0;
    std::array<std::int32_t, 4> ambient{};  // raw 16.16
    std::array<std::int32_t, 4> diffuse{};
    std::array<std::int32_t, 4> emissive{};
    std::array<std::int32_t, 4> specular{};
    std::string texture;  // without extension; empty: untextured
    std::array<std::int32_t, 5> textureTransform{};  // offset u, v, rotation, scale u, v
    bool repeatU = false, repeatV = false, decal = false, lit = false, vertexColours = false, alphaTest = false,
         blended = false;
};

// Appends the 172-byte material record (shared with world files).
void WriteMaterialRecord(BinaryWriter& writer, ModelMaterialFixture const& material);

// Three vertex indices, then three texture-coordinate indices.
typedef std::array<std::uint16_t, 6> ModelTriangleFixture;

struct ModelSubMeshFixture {
    std::vector<ModelTriangleFixture> triangles;
    std::uint32_t material = 0;
};

struct ModelMeshFixture {
    std::vector<ModelSubMeshFixture> subMeshes;
};

// One mesh's data in one key frame; absent: the entry is 0.
struct ModelMeshDataFixture {
    bool present = true;
    std::array<std::int32_t, 3> scale{};  // raw 16.16
    std::array<std::int32_t, 3> translation{};
    std::array<std::int32_t, 3> minimum{};
    std::array<std::int32_t, 3> maximum{};
    std::vector<std::uint8_t> vertices;   // 4 bytes each; empty: reference 0
    std::vector<std::uint8_t> colours;    // 4 bytes each; empty: reference 0
    std::vector<std::int32_t> texCoords;  // u, v pairs, raw 16.16; empty: reference 0
};

struct ModelKeyFrameFixture {
    std::vector<ModelMeshDataFixture> meshes;  // one per mesh
    bool meshDataArray = true;                 // false: the mesh-data reference is 0
};

struct ModelSequenceFixture {
    std::uint32_t nameHash = 0;
    std::int32_t frameRate = 0;  // raw 16.16 frames per second
    std::uint32_t framesPerKey = 1;
    std::vector<std::uint32_t> keys;  // key-frame indices, in playing order
    bool loop = false;
};

struct ModelFixture {
    std::vector<ModelMaterialFixture> materials;
    std::vector<ModelMeshFixture> meshes;
    std::vector<ModelKeyFrameFixture> keyFrames;
    std::vector<ModelSequenceFixture> sequences;
};

// Where the writer put things, as byte offsets in the file.
struct ModelFileLayout {
    std::size_t materials = 0;
    std::size_t meshes = 0;
    std::vector<std::size_t> subMeshes;  // each sub-mesh record, in mesh order
    std::size_t keyFrames = 0;
    std::vector<std::size_t> meshData;  // each mesh-data record written, key frame by key frame
    std::size_t sequences = 0;
    std::vector<std::size_t> sequenceKeys;  // each sequence's key array
    std::size_t staticEnd = 0;
    std::vector<std::size_t> blocks;  // each key frame's data block
    std::vector<std::uint32_t> blockSizes;
};

struct WrittenModel {
    std::vector<std::uint8_t> bytes;
    ModelFileLayout layout;
};

// streamedReferences: array references carry bit 31.
WrittenModel WriteModelFile(ModelFixture const& fixture, bool streamedReferences);

// One mesh of one sub-mesh (two triangles over four vertices and four texture
// coordinates), two materials (the first textured with textureName), and
// keyFrames key frames whose vertex bytes are the key frame's index; a looping
// sequence "Loop" over every key frame and a non-looping "Once" over the first
// two.
ModelFixture SampleModel(std::uint32_t keyFrames, std::string const& textureName = "");

}  // namespace testsupport
