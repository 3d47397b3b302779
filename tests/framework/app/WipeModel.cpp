/*
 * Builds the wipe model fixture: one blended, repeating material whose name hash decides whether
 * it is the screen-capture material, two triangles forming a unit quad, a single key frame sized
 * to the screen, and a looping sequence.
 */
#include "tests/framework/app/WipeModel.h"

#include "engine/core/HashString.h"

namespace fwtest {

testsupport::ModelFixture WipeModel(std::uint32_t width, std::uint32_t height, bool captureMaterial)
{
    testsupport::ModelFixture model;
    testsupport::ModelMaterialFixture material;
    material.key = 1;
    material.nameHash = ka::HashString(captureMaterial ? "ScreenCapture" : "Other");
    material.texture = "ScreenCapture";
    material.textureTransform = {0, 0, 0, 0x10000, 0x10000};
    material.repeatU = material.repeatV = true;
    material.blended = true;
    model.materials = {material};
    testsupport::ModelSubMeshFixture subMesh;
    subMesh.triangles = {{0, 1, 2, 0, 1, 2}, {0, 2, 3, 0, 2, 3}};
    model.meshes = {testsupport::ModelMeshFixture{{subMesh}}};
    testsupport::ModelMeshDataFixture data;
    // Sizes are in 16.16 fixed point, so 480 becomes 480 << 16. The unit quad is scaled to w by h
    // and moved by −w/2 and −h/2, which centres it on the origin.
    std::int32_t const w = static_cast<std::int32_t>(width) << 16;
    std::int32_t const h = static_cast<std::int32_t>(height) << 16;
    data.scale = {w, h, 0};
    data.translation = {-w / 2, -h / 2, 0};
    data.minimum = {-w / 2, -h / 2, 0};
    data.maximum = {w / 2, h / 2, 0};
    data.vertices = {0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0};
    data.texCoords = {0, 0, 0x10000, 0, 0x10000, 0x10000, 0, 0x10000};
    model.keyFrames = {testsupport::ModelKeyFrameFixture{{data}, true}};
    testsupport::ModelSequenceFixture sequence;
    sequence.nameHash = ka::HashString("Wipe");
    sequence.frameRate = 10 << 16;
    sequence.keys = {0, 0, 0};
    sequence.loop = true;
    model.sequences = {sequence};
    return model;
}

}  // namespace fwtest
