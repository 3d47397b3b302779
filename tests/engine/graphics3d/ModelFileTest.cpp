/*
 * Writes model files with the test-support writer into a temporary device root and loads them with
 * ka::ModelFile, either whole (zero cache slots) or streamed, where key-frame blocks are read into
 * a few slots by LoadKeyFrame and handed back by ReleaseKeyFrame. The tests check that records are
 * read field by field, that stored offsets resolve through FixupPointer only while their block is
 * loaded, how slots are chosen, reused and counted, and how the model's own reference count
 * behaves. The last two tests patch, cut and randomly damage files and then run WalkModel, which
 * follows every index a loaded model hands out, so any check the loader misses shows up as a read
 * outside the data.
 */
#include "engine/graphics3d/ModelFile.h"

#include "engine/core/HashString.h"
#include "engine/graphics3d/Vertex.h"
#include "tests/support/BinaryWriter.h"
#include "tests/support/ModelFileWriter.h"
#include "tests/support/TempDeviceRoot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

using testsupport::ModelFixture;
using testsupport::WrittenModel;

class ModelFileTest : public testsupport::DeviceTest {
protected:
    std::string Write(std::vector<std::uint8_t> const& bytes, std::string const& name = "Models/m.mmd")
    {
        std::string const path = m_device.MakePath(name);
        // A failed write is reported but the path is still returned, so the test goes on and the
        // load reports the result.
        EXPECT_TRUE(testsupport::WriteFile(path, bytes));
        return path;
    }
    std::string Write(ModelFixture const& fixture, bool streamedReferences, std::string const& name = "Models/m.mmd")
    {
        return Write(testsupport::WriteModelFile(fixture, streamedReferences).bytes, name);
    }
};

// The first vertex byte of a key frame's mesh 0, as the sample model writes
// its key frame index; -1 when its vertices cannot be had.
int FirstVertexByte(ka::ModelFile const& model, std::uint32_t keyFrame)
{
    ka::MeshRenderData const* const data = model.GetKeyFrame(keyFrame)->m_ppMeshData[0];
    // FixupPointer gives null when the key frame's block is not in a slot, which becomes -1 here.
    ka::Vertex const* const vertices = model.FixupPointer<ka::Vertex>(data->m_uVertices);
    return vertices == nullptr ? -1 : vertices[0].x;
}

TEST_F(ModelFileTest, KeyFramesThatFitTheSlotsLoadWhole)
{
    struct {
        std::uint32_t slots;
        std::uint32_t expected;
    } const cases[] = {{0, 0}, {4, 4}, {5, 0}, {6, 0}};
    std::string const path = Write(testsupport::SampleModel(5), false);
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots");
        ka::ModelFile model(path, c.slots);
        EXPECT_TRUE(model.HasData());
        EXPECT_EQ(c.expected, model.GetCacheSlotCount());
        EXPECT_EQ(5u, model.GetKeyFrameCount());
    }
}

TEST_F(ModelFileTest, RecordsAreReadFieldByField)
{
    ModelFixture fixture = testsupport::SampleModel(3, "Brick");
    fixture.materials[0].ambient = {1, 2, 3, 4};
    fixture.materials[0].textureTransform = {5, 6, 7, 8, 9};
    fixture.materials[1].repeatV = true;
    fixture.materials[1].blended = true;
    fixture.materials[1].texture = std::string(32, 'x');  // fills the field, no terminator
    fixture.keyFrames[1].meshes[0].translation = {-0x10000, 0x20000, 0x30000};
    for (bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "whole");
        // Streamed loads use 2 slots for 3 key frames, so every record field below is checked in
        // both load modes.
        ka::ModelFile model(Write(fixture, streamed), streamed ? 2 : 0);
        ASSERT_TRUE(model.HasData());
        ASSERT_EQ(2u, model.GetMaterialCount());
        ka::Material const& skin = *model.GetMaterial(0);
        EXPECT_EQ(1u, skin.m_uKey);
        EXPECT_EQ(ka::HashString("Skin"), skin.m_uNameHash);
        EXPECT_EQ(3, skin.m_Ambient[2].GetRaw());
        EXPECT_EQ(0x8000, skin.m_Diffuse[1].GetRaw());
        EXPECT_STREQ("Brick", skin.m_szTextureName);
        // The five raw transform values are stored in order: the third is the rotation and the
        // fifth the v scale.
        EXPECT_EQ(7, skin.m_TextureRotation.GetRaw());
        EXPECT_EQ(9, skin.m_TextureScaleV.GetRaw());
        EXPECT_TRUE(skin.m_bLit);
        EXPECT_FALSE(skin.m_bBlended);
        ka::Material const& plain = *model.GetMaterial(1);
        EXPECT_EQ(std::string(32, 'x'), plain.m_szTextureName);
        EXPECT_TRUE(plain.m_bRepeatV);
        EXPECT_FALSE(plain.m_bRepeatU);
        EXPECT_TRUE(plain.m_bBlended);

        ASSERT_EQ(1u, model.GetMeshCount());
        ka::ModelMesh const& mesh = *model.GetMesh(0);
        ASSERT_EQ(1u, mesh.m_uSubMeshCount);
        EXPECT_EQ(4u, mesh.m_uVertexCount);
        ka::ModelSubMesh const& subMesh = mesh.m_pSubMeshes[0];
        ASSERT_EQ(2u, subMesh.m_uTriangleCount);
        ka::ModelTriangle const second = subMesh.GetTriangle(1);
        EXPECT_EQ(2, second.m_uVertex[0]);
        EXPECT_EQ(3, second.m_uTexCoord[2]);

        ka::MeshRenderData const& data = *model.GetKeyFrame(1)->m_ppMeshData[0];
        EXPECT_EQ(-0x10000, data.m_Translation.x.GetRaw());
        EXPECT_EQ(0x40000, data.m_Maximum.z.GetRaw());

        ASSERT_EQ(2u, model.GetSequenceCount());
        ka::Sequence const& loop = *model.GetSequence(0);
        EXPECT_EQ(ka::HashString("Loop"), loop.m_uNameHash);
        EXPECT_EQ(20 << 16, loop.m_FrameRate.GetRaw());
        EXPECT_EQ(2u, loop.m_uFramesPerKey);
        EXPECT_TRUE(loop.m_bLoop);
        ASSERT_EQ(3u, loop.m_uKeyCount);
        for (std::uint32_t k = 0; k < 3; ++k) {
            // Each sequence key must point at the model's own key-frame record, not at a copy.
            EXPECT_EQ(model.GetKeyFrame(k), loop.m_ppKeys[k]);
        }
        EXPECT_FALSE(model.GetSequence(1)->m_bLoop);
        EXPECT_EQ(2u, model.GetSequence(1)->m_uKeyCount);
    }
}

TEST_F(ModelFileTest, ArraysResolveInEitherLoadWhateverTheFileWasWrittenFor)
{
    for (bool streamedReferences : {false, true}) {
        std::string const path = Write(testsupport::SampleModel(3), streamedReferences);
        SCOPED_TRACE(streamedReferences ? "written for streaming" : "written whole");
        ka::ModelFile whole(path, 0);
        for (std::uint32_t k = 0; k < 3; ++k) {
            // A whole load resolves every array whether the references were written for streaming
            // or not.
            EXPECT_EQ(static_cast<int>(k), FirstVertexByte(whole, k));
        }
        ka::MeshRenderData const& data = *whole.GetKeyFrame(2)->m_ppMeshData[0];
        std::uint8_t const* const texCoords = whole.FixupPointer(data.m_uTexCoords);
        ASSERT_NE(nullptr, texCoords);
        EXPECT_EQ(0x10000, ka::MeshRenderData::ReadU(texCoords, 3).GetRaw());
        EXPECT_EQ(0xFF, whole.FixupPointer(data.m_uColours)[15]);

        ka::ModelFile streamed(path, 2);
        ASSERT_EQ(2u, streamed.GetCacheSlotCount());
        // In a streamed load, key frame 2 has no vertices until LoadKeyFrame puts its block into a
        // slot.
        EXPECT_EQ(-1, FirstVertexByte(streamed, 2)) << "not in a slot yet";
        streamed.LoadKeyFrame(streamed.GetKeyFrame(2));
        EXPECT_EQ(2, FirstVertexByte(streamed, 2));
    }
}

TEST_F(ModelFileTest, ZeroReferencesStayZero)
{
    ModelFixture fixture = testsupport::SampleModel(3);
    fixture.keyFrames[0].meshes[0].colours.clear();
    fixture.keyFrames[0].meshes[0].texCoords.clear();
    // A missing mesh, and a key frame without a mesh-data array, both leave a null entry. Cleared
    // arrays instead keep a record whose offset is 0.
    fixture.keyFrames[1].meshes[0].present = false;
    fixture.keyFrames[2].meshDataArray = false;
    ka::ModelFile model(Write(fixture, false), 0);
    ASSERT_TRUE(model.HasData());
    ka::MeshRenderData const& data = *model.GetKeyFrame(0)->m_ppMeshData[0];
    EXPECT_EQ(0u, data.m_uColours);
    EXPECT_EQ(0u, data.m_uTexCoords);
    EXPECT_EQ(nullptr, model.FixupPointer(data.m_uColours));
    EXPECT_NE(nullptr, model.FixupPointer(data.m_uVertices));
    EXPECT_EQ(nullptr, model.GetKeyFrame(1)->m_ppMeshData[0]);
    EXPECT_EQ(nullptr, model.GetKeyFrame(2)->m_ppMeshData[0]);
}

TEST_F(ModelFileTest, SlotsKeepTheirBlocksForReuse)
{
    WrittenModel const written = testsupport::WriteModelFile(testsupport::SampleModel(5), true);
    std::string const path = Write(written.bytes);
    ka::ModelFile model(path, 2);
    ASSERT_EQ(2u, model.GetCacheSlotCount());
    ka::KeyFrame const* const a = model.GetKeyFrame(0);
    ka::KeyFrame const* const b = model.GetKeyFrame(1);
    ka::KeyFrame const* const c = model.GetKeyFrame(2);
    ka::FileFrame const* const slots = model.GetSlots();

    // A miss takes the last free slot in table order: A the second, B the first.
    model.LoadKeyFrame(a);
    model.LoadKeyFrame(b);
    ka::FileFrame const& slotA = slots[1];
    ka::FileFrame const& slotB = slots[0];
    // A block found again is not read again: change A's bytes on disk first.
    std::vector<std::uint8_t> changed = written.bytes;
    // A marker byte is written into A's block on disk. If A were read again, its first vertex byte
    // would change from 0.
    changed[written.layout.blocks[0]] = 0xAA;
    ASSERT_TRUE(testsupport::WriteFile(path, changed));
    model.LoadKeyFrame(a);
    EXPECT_EQ(a->m_uOffset, slotA.m_uOffset);
    // A is now loaded twice on the same slot.
    EXPECT_EQ(2u, slotA.m_uRefCount);
    EXPECT_EQ(0, FirstVertexByte(model, 0));
    EXPECT_EQ(b->m_uOffset, slotB.m_uOffset);
    EXPECT_EQ(1u, slotB.m_uRefCount);

    model.LoadKeyFrame(c);
    EXPECT_EQ(-1, FirstVertexByte(model, 2)) << "every slot in use: nothing loaded";

    model.ReleaseKeyFrame(a);
    // The second release drops the count from 1 to 0. The slot becomes free but its block is kept
    // until another key frame takes it.
    model.ReleaseKeyFrame(a);
    EXPECT_EQ(0u, slotA.m_uRefCount);
    EXPECT_EQ(0, FirstVertexByte(model, 0)) << "a free slot keeps its block";
    model.LoadKeyFrame(c);
    EXPECT_EQ(c->m_uOffset, slotA.m_uOffset) << "C takes A's slot";
    EXPECT_EQ(2, FirstVertexByte(model, 2));
    // Once C has replaced A's block, A resolves to nothing again.
    EXPECT_EQ(-1, FirstVertexByte(model, 0));
    ka::FileFrame* found = nullptr;
    EXPECT_TRUE(model.FindFrame(b->m_uOffset, found));
    EXPECT_EQ(&slotB, found);
    EXPECT_EQ(1, FirstVertexByte(model, 1));

    model.ReleaseKeyFrame(b);
    model.ReleaseKeyFrame(b);
    EXPECT_EQ(0u, slotB.m_uRefCount) << "never below zero";
}

TEST_F(ModelFileTest, WholeModelsHaveNoSlots)
{
    ka::ModelFile model(Write(testsupport::SampleModel(2), false), 0);
    // The slot pointer starts out non-null, so the test can see FindFrame clear it on failure.
    ka::FileFrame* slot = reinterpret_cast<ka::FileFrame*>(&model);
    EXPECT_FALSE(model.FindFrame(model.GetKeyFrame(0)->m_uOffset, slot));
    EXPECT_EQ(nullptr, slot);
    model.LoadKeyFrame(model.GetKeyFrame(0));
    // In a whole model, Load and Release change nothing, and the data stays readable.
    model.ReleaseKeyFrame(model.GetKeyFrame(0));
    EXPECT_EQ(0, FirstVertexByte(model, 0));
}

TEST_F(ModelFileTest, KeyFramesOfAnotherModelAreIgnored)
{
    std::string const path = Write(testsupport::SampleModel(3), true);
    ka::ModelFile model(path, 1);
    ka::ModelFile other(path, 1);
    // The other model's key frame is ignored, and the only slot keeps a count of 0. Null is
    // accepted by both calls.
    model.LoadKeyFrame(other.GetKeyFrame(0));
    EXPECT_EQ(0u, model.GetSlots()[0].m_uRefCount);
    model.LoadKeyFrame(nullptr);
    model.ReleaseKeyFrame(nullptr);
}

TEST_F(ModelFileTest, ReleaseIsTrueWhileReferencesRemain)
{
    ka::ModelFile model(Write(testsupport::SampleModel(1), false), 0);
    EXPECT_EQ(0u, model.GetRefCount());
    model.AddRef();
    model.AddRef();
    // Release returns true while the count is still above zero afterwards: 2 to 1 gives true, 1 to
    // 0 gives false, and at 0 it stays 0 and gives false.
    EXPECT_TRUE(model.Release());
    EXPECT_FALSE(model.Release());
    EXPECT_FALSE(model.Release());
    EXPECT_EQ(0u, model.GetRefCount());
}

TEST_F(ModelFileTest, AMissingFileGivesANamedModelWithoutData)
{
    std::string const path = m_device.MakePath("Models/none.mmd");
    ka::ModelFile model(path, 0);
    EXPECT_EQ(path, model.GetName());
    EXPECT_EQ(ka::HashString(path.c_str()), model.GetNameHash());
    EXPECT_FALSE(model.HasData());
    EXPECT_EQ(0u, model.GetMeshCount());
    // Without data, every offset resolves to null.
    EXPECT_EQ(nullptr, model.FixupPointer(0x100));
}

// Keeps the walk's reads from being optimised away.
volatile unsigned g_uSink = 0;

// Walks everything a loaded model hands out, as the drawing code will: every
// triangle index into every array of every key frame.
void WalkModel(ka::ModelFile& model)
{
    for (std::uint32_t k = 0; k < model.GetKeyFrameCount(); ++k) {
        model.LoadKeyFrame(model.GetKeyFrame(k));
        for (std::uint32_t m = 0; m < model.GetMeshCount(); ++m) {
            // Each key frame is loaded before its arrays are read and released afterwards, so with
            // one slot or more every key frame gets a free slot in turn.
            ka::MeshRenderData const* const data = model.GetKeyFrame(k)->m_ppMeshData[m];
            if (data == nullptr) {
                continue;
            }
            ka::Vertex const* const vertices = model.FixupPointer<ka::Vertex>(data->m_uVertices);
            std::uint8_t const* const colours = model.FixupPointer(data->m_uColours);
            std::uint8_t const* const texCoords = model.FixupPointer(data->m_uTexCoords);
            ka::ModelMesh const& mesh = *model.GetMesh(m);
            unsigned sum = 0;
            for (std::uint32_t s = 0; s < mesh.m_uSubMeshCount; ++s) {
                ka::ModelSubMesh const& subMesh = mesh.m_pSubMeshes[s];
                // The material index comes from the file and must already be checked against the
                // material count.
                sum += model.GetMaterial(subMesh.m_uMaterialIndex)->m_uKey;
                for (std::uint32_t t = 0; t < subMesh.m_uTriangleCount; ++t) {
                    ka::ModelTriangle const triangle = subMesh.GetTriangle(t);
                    for (int corner = 0; corner < 3; ++corner) {
                        sum += vertices != nullptr ? vertices[triangle.m_uVertex[corner]].normal : 0;
                        // Colours are 4 bytes per vertex, and this reads the last byte of each
                        // corner's colour.
                        sum += colours != nullptr ? colours[4 * triangle.m_uVertex[corner] + 3] : 0;
                        sum += texCoords != nullptr
                                   ? ka::MeshRenderData::ReadV(texCoords, triangle.m_uTexCoord[corner]).GetRaw()
                                   : 0;
                    }
                }
            }
            g_uSink = sum;
        }
        model.ReleaseKeyFrame(model.GetKeyFrame(k));
    }
    for (std::uint32_t s = 0; s < model.GetSequenceCount(); ++s) {
        ka::Sequence const& sequence = *model.GetSequence(s);
        for (std::uint32_t k = 0; k < sequence.m_uKeyCount; ++k) {
            // Every sequence key must point at a key frame that has a mesh-data array.
            EXPECT_NE(nullptr, sequence.m_ppKeys[k]->m_ppMeshData);
        }
    }
}

TEST_F(ModelFileTest, FilesThatFailAnyCheckLoadEmpty)
{
    WrittenModel const whole = testsupport::WriteModelFile(testsupport::SampleModel(5), false);
    WrittenModel const streamed = testsupport::WriteModelFile(testsupport::SampleModel(5), true);
    testsupport::ModelFileLayout const& at = whole.layout;
    std::size_t const meshData = at.meshData[0];
    std::size_t const subMesh = at.subMeshes[0];
    // Each case overwrites one u32 field, or two. The whole and streamed flags say which load must
    // then report no data. Cases with whole set to false are checks that only a streamed load
    // makes, such as slot size, the static part and block overlap. The case names say what each
    // offset holds.
    struct {
        char const* what;
        std::size_t offset;  // of the u32 to replace
        std::uint32_t value;
        bool whole, streamed;  // which loads must fail
        std::size_t offset2 = 0;  // a second u32 to replace, when not 0
        std::uint32_t value2 = 0;
    } const cases[] = {
        {"material count past the file", 12, 100000, true, true},
        {"material array past the file", 16, 0xFFFFFF00u, true, true},
        {"mesh count with no array", 28, 0, true, true},
        {"sub-mesh count past the file", at.meshes + 44, 0x10000000, true, true},
        {"triangle count past the file", subMesh, 0x01000000, true, true},
        {"material index past the count", subMesh + 8, 2, true, true},
        {"key-frame count past the file", 40, 0x00FFFFFF, true, true},
        {"key-frame block past the file", at.keyFrames + 4, 0x7FFFFF00u, true, true},
        {"key frame larger than its slot", 48, at.blockSizes[0] - 4, false, true},
        {"mesh-data entry past the file", meshData - 4, 0x7FFFFF00u, true, true},
        {"vertex array past the file", meshData + 48, 0x7FFFFFF0u, true, true},
        {"vertex array too short for the triangles", meshData + 48,
         static_cast<std::uint32_t>(at.blocks[1] - 8), false, true},
        {"texture coordinates past their block", meshData + 56,
         static_cast<std::uint32_t>(at.blocks[0] + at.blockSizes[0] - 16), false, true},
        {"sequence key between key frames", at.sequenceKeys[0], static_cast<std::uint32_t>(at.keyFrames + 4), true,
         true},
        {"sequence key past the key frames", at.sequenceKeys[0], static_cast<std::uint32_t>(at.keyFrames + 16 * 5),
         true, true},
        {"sequence key count past the file", at.sequences + 48, 0x40000000, true, true},
        {"static part past the file", 68, 0x7FFFFF00u, false, true},
        {"static end past the static part", 80, static_cast<std::uint32_t>(at.staticEnd + 4), false, true},
        {"key-frame block inside the static part", at.keyFrames + 4, 84, false, true},
        {"key-frame blocks overlapping", at.keyFrames, at.blockSizes[0] + 4, false, true, 48, at.blockSizes[0] + 4},
        {"largest key frame past the file", 48, 0x7FFFFFFF, false, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool streamedLoad : {false, true}) {
            std::vector<std::uint8_t> bytes = (streamedLoad ? streamed : whole).bytes;
            ASSERT_LE(c.offset + 4, bytes.size());
            std::uint32_t value = c.value;
            // Array references in a streamed file carry kStreamedReferenceBit, so in-range
            // replacement values get it too. Values at or above 0x7FFFFFF0 are written as they
            // are.
            if (streamedLoad && (c.offset == meshData + 48 || c.offset == meshData + 56) && value < 0x7FFFFFF0u) {
                value |= ka::ModelFile::kStreamedReferenceBit;
            }
            testsupport::BinaryWriter patch;
            patch.Bytes(bytes);
            patch.PatchU32(c.offset, value);
            if (c.offset2 != 0) {
                patch.PatchU32(c.offset2, c.value2);
            }
            ka::ModelFile model(Write(patch.Data()), streamedLoad ? 2 : 0);
            EXPECT_EQ(!(streamedLoad ? c.streamed : c.whole), model.HasData())
                << (streamedLoad ? "streamed load" : "whole load");
            if (!model.HasData()) {
                // A rejected file must leave every count at zero, so WalkModel then finds nothing
                // to follow.
                EXPECT_EQ(0u, model.GetKeyFrameCount() + model.GetMeshCount() + model.GetMaterialCount());
            }
            WalkModel(model);
        }
    }
}

TEST_F(ModelFileTest, TruncatedAndDamagedFilesNeverReadOutside)
{
    std::vector<std::uint8_t> const files[] = {
        testsupport::WriteModelFile(testsupport::SampleModel(3), false).bytes,
        testsupport::WriteModelFile(testsupport::SampleModel(3), true).bytes,
    };
    for (std::vector<std::uint8_t> const& bytes : files) {
        // Every seventh prefix shorter than the full file, including the empty file, is tried with
        // and without a slot.
        for (std::size_t size = 0; size < bytes.size(); size += 7) {
            SCOPED_TRACE(testing::Message() << "size " << size);
            std::string const path = Write(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + size));
            for (std::uint32_t slots : {0u, 1u}) {
                ka::ModelFile model(path, slots);
                EXPECT_FALSE(model.HasData()) << "a cut file loads nothing, whole or streamed";
                WalkModel(model);
            }
        }
        ka::ModelFile whole(Write(bytes), 0);
        EXPECT_TRUE(whole.HasData());
        // A fixed seed makes the damaged files the same on every run.
        std::mt19937 random(1234);
        for (int round = 0; round < 200; ++round) {
            std::vector<std::uint8_t> damaged = bytes;
            for (int flips = 0; flips < 4; ++flips) {
                // Four random bytes are overwritten in each round. Whether the load succeeds is
                // not checked, only that walking the result stays inside its data.
                damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
            }
            std::string const path = Write(damaged);
            for (std::uint32_t slots : {0u, 2u}) {
                ka::ModelFile model(path, slots);
                WalkModel(model);
            }
        }
    }
}

}  // namespace
