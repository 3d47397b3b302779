// One placed, playing copy of a model file: it plays one sequence of key
// frames in real time and can cross-fade from the one before, keeps the two
// key frames of each sequence that the moment lies between with their
// weights, keeps a bounding volume for culling, can replace the model's
// materials, and tells its listeners (the model renderer) about sequences
// (SequenceEvent, types 0 and 1) and material overrides
// (MaterialOverrideEvent, type 2).
//
// The model is not owned and must outlive the instance. Key frames the
// instance took from the model are given back when it goes. Times are u32
// milliseconds; a sequence starts at GameHost's frame time. Main thread only.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/graphics3d/Animation3D.h"
#include "engine/graphics3d/FrameTupple.h"
#include "engine/graphics3d/SequenceInstance.h"
#include "engine/graphics3d/Transformable.h"
#include "engine/graphics3d/Volume.h"

#include <cstdint>
#include <memory>

namespace ka {

class ModelFile;
struct Material;
struct Sequence;

class ModelInstance : public Animation3D,
                      public Transformable,
                      public EventSource<ModelInstance>,
                      public NoCopy {
public:
    enum EventType : std::uint32_t {
        kEventSequenceStarted = 0,  // SequenceEvent
        kEventSequenceAlone = 1,    // SequenceEvent
        kEventMaterialChanged = 2,  // MaterialOverrideEvent
    };

    // Stopped, without key frames, every mesh visible, no overrides.
    explicit ModelInstance(ModelFile* model);
    ~ModelInstance() override;

    // Animation3D
    Transformable& GetTransformable() override { return *this; }
    Transformable const& GetTransformable() const override { return *this; }
    bool GetVisible() const override { return m_bVisible; }
    void SetVisible(bool visible) override { m_bVisible = visible; }
    bool GetCulled() const override { return m_bCulled; }
    void SetCulled(bool culled) override { m_bCulled = culled; }
    Volume const& GetBoundingVolume() const override { return m_BoundingVolume; }
    Fixed GetBoundingRadius() const override { return m_BoundingVolume.m_Radius; }

    // Starts the sequence of that name hash, cross-fading over blendTime ms
    // from what played before (0: none). A name the model lacks, or a
    // sequence that cannot be timed (no keys, 0 frames per key, a frame rate
    // not above 0), stops the instance and sends nothing.
    void Play(std::uint32_t sequenceHash, std::uint32_t blendTime);
    // Advances the clocks and the pose, while playing.
    void Update(std::uint32_t deltaMs);
    void Stop() { m_bPlaying = false; }
    void Resume() { m_bPlaying = true; }
    bool IsAnimEnded() const { return !m_bPlaying; }

    // The override of material index, else the model's own; null for an
    // index past the model's materials.
    Material* GetMaterial(std::uint32_t index) const;
    // Replaces material index (null removes the override) and sends event 2,
    // unless GetMaterial(index) is material already.
    void SetMaterialOverride(std::uint32_t index, Material* material);

    // The box of one mesh in the current pose (the radius is not written);
    // all zero when the pose has no data for it or mesh is out of range.
    void GetMeshBoundingVolumeForCurrentPose(int mesh, Volume& out) const;

    // Every instance draws whole key frames only while this is off.
    static void SetGlobalInterpolationEnabled(bool enabled) { sm_bDisableAllInterpolation = !enabled; }
    static bool sm_bDisableAllInterpolation;

    ModelFile* GetModel() const { return m_pModel; }
    SequenceInstance const& GetMainSequence() const { return m_MainSequence; }
    SequenceInstance const& GetBlendSequence() const { return m_BlendSequence; }
    FrameTupple const& GetMainPose() const { return m_MainPose; }
    FrameTupple const& GetBlendPose() const { return m_BlendPose; }
    // 0: the main pose alone; 1.0: the blend pose alone.
    Fixed GetBlendWeight() const { return m_BlendWeight; }
    std::uint32_t GetBlendStart() const { return m_uBlendStart; }
    std::uint32_t GetBlendEnd() const { return m_uBlendEnd; }
    bool IsLooping() const { return m_bLoop; }

    // Hidden meshes are not drawn and do not count toward the bounding
    // volume; false for a mesh out of range.
    bool IsMeshVisible(std::uint32_t mesh) const;
    void SetMeshVisible(std::uint32_t mesh, bool visible);
    // Frames per second that replace every sequence's rate; 0: the sequence's.
    Fixed GetFrameRate() const { return m_FrameRate; }
    void SetFrameRate(Fixed rate) { m_FrameRate = rate; }
    bool GetNoInterpolation() const { return m_bNoInterpolation; }
    void SetNoInterpolation(bool noInterpolation) { m_bNoInterpolation = noInterpolation; }

    // How long key of sequence lasts, in ms: frames per key (the remainder of
    // the key count for a short last key) at the frame rate, at least 1 and
    // at most 32767.
    std::uint32_t CalculateKeyFrameDuration(Sequence const* sequence, std::uint32_t key) const;

private:
    void UpdatePose();
    void UpdateSequenceInstance(SequenceInstance& state, FrameTupple& pose);
    void LoadKeyframes(Sequence const* sequence, FrameTupple& pose, std::uint32_t key);
    void ReleaseFrames(FrameTupple& pose);
    void CalculateBoundingVolume();
    // Whether sequence can be timed: keys, frames per key and a frame rate above 0.
    bool CanPlay(Sequence const& sequence) const;
    Fixed EffectiveFrameRate(Sequence const& sequence) const;
    void SendSequenceEvent(std::uint32_t type, Sequence const* faded);

    ModelFile* m_pModel;
    SequenceInstance m_BlendSequence;
    SequenceInstance m_MainSequence;
    std::unique_ptr<Material*[]> m_ppMaterialOverrides;  // one per model material, null: none
    std::uint32_t m_uMaterialCount;
    FrameTupple m_BlendPose;
    FrameTupple m_MainPose;
    Fixed m_BlendWeight;
    std::unique_ptr<bool[]> m_pMeshVisible;  // one per model mesh
    std::uint32_t m_uMeshCount;
    Volume m_BoundingVolume;
    Fixed m_FrameRate;
    std::uint32_t m_uBlendStart;
    std::uint32_t m_uBlendEnd;
    bool m_bPlaying;
    bool m_bNoInterpolation;
    bool m_bCulled;
    bool m_bVisible;
    bool m_bLoop;
};

}  // namespace ka
