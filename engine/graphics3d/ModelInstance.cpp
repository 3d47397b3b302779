/*
 * Animates one instance of a loaded model: a main sequence and, during a cross-fade, a blend
 * sequence each step through their keys by elapsed milliseconds, and each drives a pose of two key
 * frames (current and next key) weighted by a factor. Play finds a sequence by name hash and
 * either cuts to it or moves the old main sequence into the blend slot for blendTime ms; Update
 * advances both clocks and calls UpdatePose, which steps keys, sets factors and blend weight,
 * swaps key frames through the model and fires events. Every key frame a pose holds was loaded
 * through the model and is released when replaced, cut or destroyed.
 */
#include "engine/graphics3d/ModelInstance.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/GameHost.h"
#include "engine/graphics3d/KeyFrame.h"
#include "engine/graphics3d/Material.h"
#include "engine/graphics3d/MaterialOverrideEvent.h"
#include "engine/graphics3d/MeshRenderData.h"
#include "engine/graphics3d/ModelFile.h"
#include "engine/graphics3d/Sequence.h"
#include "engine/graphics3d/SequenceEvent.h"

#include <algorithm>
#include <cstdlib>

namespace ka {

// When set, every instance snaps its weights to whole key frames in UpdatePose.
bool ModelInstance::sm_bDisableAllInterpolation = false;

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr std::uint32_t kLongestKeyMs = 32767;  // a longer span does not fit a 16.16 millisecond count
Fixed const kOne = Fixed::FromRaw(Fixed::kOne);
Fixed const kHalf = Fixed::FromRaw(Fixed::kOne / 2);
// Start of the min/max search: with no visible mesh data the volume stays inverted, min 9999 and
// max -9999.
Fixed const kBoundsStart = Fixed(9999);

// 1.0 - elapsed / span as a 16.16 quotient of the two millisecond counts
// (what the 16.16 division gives wherever both fit it); 0 once elapsed
// reaches span, and for an empty span.
Fixed RemainingFraction(std::uint32_t elapsed, std::uint32_t span)
{
    // An empty span also lands here, so there is no division by zero. Example: elapsed 250 of span
    // 1000 gives part 16384, a quarter, so 0.75 is returned.
    if (elapsed >= span) {
        return Fixed();
    }
    std::uint64_t const part = (std::uint64_t{elapsed} << 16) / span;
    return Fixed::FromRaw(static_cast<Fixed::RawType>(Fixed::kOne - part));
}

Fixed Snap(Fixed weight)
{
    // At least one half becomes 1.0, anything less 0, including the -1.0 of an empty pose.
    return weight >= kHalf ? kOne : Fixed();
}

// Integer square root, rounded down.
std::uint64_t SquareRoot(std::uint64_t value)
{
    // Digit-by-digit method: bit starts at the highest power of four not above value, and each
    // step settles one bit of the root. Example: 10 gives 3.
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    while (bit > value) {
        bit >>= 2;
    }
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return root;
}

std::int64_t Magnitude(Fixed a, Fixed b)
{
    return std::max(std::llabs(a.GetRaw()), std::llabs(b.GetRaw()));
}

}  // namespace

// A null model gives zero materials and meshes; factors and blend weight start at -1.0, the value
// UpdatePose also gives a blend pose with no sequence.
ModelInstance::ModelInstance(ModelFile* model)
    : m_pModel(model),
      m_BlendSequence(),
      m_MainSequence(),
      m_ppMaterialOverrides(),
      m_uMaterialCount(model != nullptr ? model->GetMaterialCount() : 0),
      m_BlendPose{nullptr, nullptr, -kOne},
      m_MainPose{nullptr, nullptr, -kOne},
      m_BlendWeight(-kOne),
      m_pMeshVisible(),
      m_uMeshCount(model != nullptr ? model->GetMeshCount() : 0),
      m_BoundingVolume(),
      m_FrameRate(),
      m_uBlendStart(0),
      m_uBlendEnd(0),
      m_bPlaying(false),
      m_bNoInterpolation(false),
      m_bCulled(false),
      m_bVisible(true),
      m_bLoop(false)
{
    // The trailing () sets every override to null, so GetMaterial falls back to the model until
    // one is set.
    m_ppMaterialOverrides.reset(new Material*[m_uMaterialCount]());
    // Plain new bool leaves the values unset, hence the fill: all meshes start visible.
    m_pMeshVisible.reset(new bool[m_uMeshCount]);
    std::fill(m_pMeshVisible.get(), m_pMeshVisible.get() + m_uMeshCount, true);
}

ModelInstance::~ModelInstance()
{
    // A streamed model's cache slots stay taken by whatever is not given back.
    ReleaseFrames(m_MainPose);
    ReleaseFrames(m_BlendPose);
}

Fixed ModelInstance::EffectiveFrameRate(Sequence const& sequence) const
{
    return m_FrameRate != Fixed() ? m_FrameRate : sequence.m_FrameRate;
}

bool ModelInstance::CanPlay(Sequence const& sequence) const
{
    // Guards CalculateKeyFrameDuration against zero frames per key or a zero rate, and the
    // last-key tests against a key count of 0.
    return sequence.m_uKeyCount != 0 && sequence.m_uFramesPerKey != 0 && EffectiveFrameRate(sequence) > Fixed();
}

std::uint32_t ModelInstance::CalculateKeyFrameDuration(Sequence const* sequence, std::uint32_t key) const
{
    if (sequence == nullptr || !CanPlay(*sequence)) {
        return 1;
    }
    // Example: 10 keys at 4 frames per key leave remainder 2, so key 9 lasts 2 frames; at rate
    // 30.0 a normal key is 4000/30 = 133 ms and the last 66 ms.
    std::uint64_t frames = sequence->m_uFramesPerKey;
    std::uint32_t const remainder = sequence->m_uKeyCount % sequence->m_uFramesPerKey;
    if (key == sequence->m_uKeyCount - 1 && remainder != 0) {
        frames = remainder;
    }
    // The whole part of (frames x 1000) / rate as 16.16 values.
    std::uint64_t const rate = static_cast<std::uint64_t>(EffectiveFrameRate(*sequence).GetRaw());
    std::uint64_t const duration = (frames * 1000u << 16) / rate;
    // At least 1 ms, so a key always ends after it starts.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(duration, 1), kLongestKeyMs));
}

void ModelInstance::Play(std::uint32_t sequenceHash, std::uint32_t blendTime)
{
    // The fade is measured on the old main clock, which the blend sequence inherits below; the
    // instance is stopped first so an unknown or unplayable hash leaves it stopped.
    m_uBlendStart = m_MainSequence.m_uTime;
    m_uBlendEnd = m_MainSequence.m_uTime + blendTime;
    m_bPlaying = false;

    Sequence const* found = nullptr;
    for (std::uint32_t i = 0; m_pModel != nullptr && i < m_pModel->GetSequenceCount(); ++i) {
        if (m_pModel->GetSequence(i)->m_uNameHash == sequenceHash) {
            found = m_pModel->GetSequence(i);
            break;
        }
    }
    if (found == nullptr) {
        return;
    }
    if (!CanPlay(*found)) {
        AutomationPrintf("ModelInstance: %s: sequence 0x%08X has %u keys, %u frames per key at rate 0x%X: not played",
                         m_pModel->GetName().c_str(), sequenceHash, found->m_uKeyCount, found->m_uFramesPerKey,
                         static_cast<unsigned>(EffectiveFrameRate(*found).GetRaw()));
        return;
    }
    m_bPlaying = true;
    m_bLoop = found->m_bLoop;

    if (blendTime == 0) {
        // A cut drops both poses and empties the blend sequence.
        ReleaseFrames(m_MainPose);
        ReleaseFrames(m_BlendPose);
        m_BlendSequence.m_pSequence = nullptr;
        m_BlendSequence.m_uKey = kNone;
        m_BlendSequence.m_uKeyStart = kNone;
        m_BlendSequence.m_uKeyEnd = kNone;
        m_BlendWeight = Fixed();
    } else {
        // A cross-fade drops the old blend sequence and moves the main state, clock included, into
        // the blend slot at full weight; UpdatePose loads its frames into the blend pose again.
        ReleaseFrames(m_BlendPose);
        m_BlendSequence = m_MainSequence;
        m_BlendWeight = kOne;
    }

    std::uint32_t const now = GameHost::GetFrameTime();
    // The main clock restarts at the host's frame time while the blend clock keeps the old
    // timeline that m_uBlendStart and m_uBlendEnd are measured on.
    m_MainSequence.m_uTime = now;
    m_MainPose.m_Factor = Fixed();
    m_MainSequence.m_pSequence = found;
    m_MainSequence.m_uKey = 0;
    m_MainSequence.m_uKeyStart = now;
    m_MainSequence.m_uKeyEnd = now + CalculateKeyFrameDuration(found, 0);

    UpdatePose();

    // The started event names the sequence being faded out, null on a cut; a cut also reports at
    // once that the main sequence plays alone.
    SendSequenceEvent(kEventSequenceStarted, m_BlendSequence.m_pSequence);
    if (blendTime == 0) {
        SendSequenceEvent(kEventSequenceAlone, nullptr);
    }
}

void ModelInstance::Update(std::uint32_t deltaMs)
{
    if (!m_bPlaying) {
        return;
    }
    Sequence const* const sequence = m_MainSequence.m_pSequence;
    // A non-looping sequence stops on the Update after it reaches its last key, so that key is
    // never stepped past; CanPlay made the key count nonzero.
    if (!m_bLoop && sequence != nullptr && m_MainSequence.m_uKey == sequence->m_uKeyCount - 1) {
        m_bPlaying = false;
        return;
    }
    m_BlendSequence.m_uTime += deltaMs;
    m_MainSequence.m_uTime += deltaMs;
    UpdatePose();
}

void ModelInstance::UpdateSequenceInstance(SequenceInstance& state, FrameTupple& pose)
{
    Sequence const* const sequence = state.m_pSequence;
    // With fewer than two keys there is nothing to step to, and the factor is left as it was.
    if (sequence == nullptr || sequence->m_uKeyCount < 2) {
        return;
    }
    if (state.m_uTime >= state.m_uKeyEnd) {
        state.m_uKeyStart = state.m_uKeyEnd;
        // Moves at most one key per call and wraps to key 0 after the last; stopping is left to
        // Update.
        state.m_uKey = state.m_uKey + 1 < sequence->m_uKeyCount ? state.m_uKey + 1 : 0;
        state.m_uKeyEnd = state.m_uKeyStart + CalculateKeyFrameDuration(sequence, state.m_uKey);
        // If the clock is past the new key too, it is pulled back to that key's last millisecond
        // instead of skipping keys. Example: time 350, key ending at 100, next key 100 ms long:
        // the key becomes 100 to 200 and time 199.
        if (state.m_uKeyEnd <= state.m_uTime) {
            state.m_uTime = state.m_uKeyEnd - 1;
        }
    }
    // The weight of the first key frame, falling from 1.0 at the key's start toward 0 at its end.
    pose.m_Factor = RemainingFraction(state.m_uTime - state.m_uKeyStart, state.m_uKeyEnd - state.m_uKeyStart);
}

void ModelInstance::UpdatePose()
{
    // Taken before the blend slot may be cleared, so the alone event can still name it.
    Sequence const* const faded = m_BlendSequence.m_pSequence;
    UpdateSequenceInstance(m_MainSequence, m_MainPose);

    bool ended = false;
    if (faded == nullptr) {
        m_BlendPose.m_Factor = -kOne;
        m_BlendWeight = Fixed();
    } else if (m_BlendSequence.m_uTime < m_uBlendEnd) {
        UpdateSequenceInstance(m_BlendSequence, m_BlendPose);
        // Example: blend from 1000 to 1500 with the blend clock at 1250 gives weight 0.5.
        m_BlendWeight = RemainingFraction(m_BlendSequence.m_uTime - m_uBlendStart, m_uBlendEnd - m_uBlendStart);
    } else {
        ReleaseFrames(m_BlendPose);
        m_BlendPose.m_Factor = -kOne;
        m_BlendWeight = Fixed();
        m_BlendSequence.m_pSequence = nullptr;
        ended = true;
    }

    // Culled or hidden instances keep their loaded frames while the factors still advance.
    if (!m_bCulled && m_bVisible) {
        LoadKeyframes(m_MainSequence.m_pSequence, m_MainPose, m_MainSequence.m_uKey);
        if (m_BlendSequence.m_pSequence != nullptr) {
            LoadKeyframes(m_BlendSequence.m_pSequence, m_BlendPose, m_BlendSequence.m_uKey);
        }
    }

    // Whole key frames: each weight goes to the side it leans to; the blend
    // pose is never chosen while no cross-fade runs.
    if (sm_bDisableAllInterpolation || m_bNoInterpolation) {
        m_MainPose.m_Factor = Snap(m_MainPose.m_Factor);
        if (m_BlendSequence.m_pSequence != nullptr) {
            m_BlendPose.m_Factor = Snap(m_BlendPose.m_Factor);
            m_BlendWeight = Snap(m_BlendWeight);
        } else {
            m_BlendWeight = Fixed();
        }
    }

    if (ended) {
        SendSequenceEvent(kEventSequenceAlone, faded);
    }
}

void ModelInstance::LoadKeyframes(Sequence const* sequence, FrameTupple& pose, std::uint32_t key)
{
    if (sequence == nullptr || key >= sequence->m_uKeyCount) {
        return;
    }
    KeyFrame const* const first = sequence->m_ppKeys[key];
    // The second frame is the next key, wrapping to key 0; a one-key sequence loads the same frame
    // into both slots.
    KeyFrame const* const second = sequence->m_ppKeys[key + 1 < sequence->m_uKeyCount ? key + 1 : 0];
    bool changed = false;
    // Only a slot whose frame changes is released and reloaded, and the bounding volume is
    // recalculated only then.
    if (pose.m_pFirst != first) {
        if (pose.m_pFirst != nullptr) {
            m_pModel->ReleaseKeyFrame(pose.m_pFirst);
        }
        pose.m_pFirst = first;
        m_pModel->LoadKeyFrame(first);
        changed = true;
    }
    if (pose.m_pSecond != second) {
        if (pose.m_pSecond != nullptr) {
            m_pModel->ReleaseKeyFrame(pose.m_pSecond);
        }
        pose.m_pSecond = second;
        if (second != nullptr) {
            m_pModel->LoadKeyFrame(second);
        }
        changed = true;
    }
    if (changed) {
        CalculateBoundingVolume();
    }
}

void ModelInstance::ReleaseFrames(FrameTupple& pose)
{
    // Each released slot is set to null, so a second call releases nothing.
    for (KeyFrame const** keyFrame : {&pose.m_pFirst, &pose.m_pSecond}) {
        if (*keyFrame != nullptr) {
            m_pModel->ReleaseKeyFrame(*keyFrame);
            *keyFrame = nullptr;
        }
    }
}

// Spans every loaded frame of each visible mesh, so the volume covers both keys whole rather than
// the interpolated pose.
void ModelInstance::CalculateBoundingVolume()
{
    Vector3 minimum(kBoundsStart, kBoundsStart, kBoundsStart);
    Vector3 maximum(-kBoundsStart, -kBoundsStart, -kBoundsStart);
    KeyFrame const* const keyFrames[] = {m_MainPose.m_pFirst, m_MainPose.m_pSecond, m_BlendPose.m_pFirst,
                                         m_BlendPose.m_pSecond};
    for (std::uint32_t mesh = 0; mesh < m_uMeshCount; ++mesh) {
        if (!m_pMeshVisible[mesh]) {
            continue;
        }
        for (KeyFrame const* keyFrame : keyFrames) {
            MeshRenderData const* const data = keyFrame != nullptr ? keyFrame->m_ppMeshData[mesh] : nullptr;
            if (data == nullptr) {
                continue;
            }
            minimum.x = std::min(minimum.x, data->m_Minimum.x);
            minimum.y = std::min(minimum.y, data->m_Minimum.y);
            minimum.z = std::min(minimum.z, data->m_Minimum.z);
            maximum.x = std::max(maximum.x, data->m_Maximum.x);
            maximum.y = std::max(maximum.y, data->m_Maximum.y);
            maximum.z = std::max(maximum.z, data->m_Maximum.z);
        }
    }
    m_BoundingVolume.m_Min = minimum;
    m_BoundingVolume.m_Max = maximum;
    // Squares as 16.16 products, summed without wrapping: the same radius as
    // 16.16 arithmetic wherever the sum fits it, and a true one beyond.
    std::uint64_t sum = 0;
    for (std::int64_t const axis :
         {Magnitude(minimum.x, maximum.x), Magnitude(minimum.y, maximum.y), Magnitude(minimum.z, maximum.z)}) {
        // A raw square is 32.32, so the shift makes it 16.16, and shifting the sum by 16 makes its
        // root 16.16 again. Example: extents 3.0, 4.0 and 0 give squares 9.0 and 16.0 and a radius
        // of 5.0.
        sum += static_cast<std::uint64_t>(axis * axis) >> 16;
    }
    std::uint64_t const radius = SquareRoot(sum << 16);
    m_BoundingVolume.m_Radius = Fixed::FromRaw(static_cast<Fixed::RawType>(std::min<std::uint64_t>(radius, INT32_MAX)));
}

// Gives a zero volume for an out-of-range mesh or when the main pose has no first frame for it.
void ModelInstance::GetMeshBoundingVolumeForCurrentPose(int mesh, Volume& out) const
{
    out.m_Min = Vector3();
    out.m_Max = Vector3();
    if (mesh < 0 || static_cast<std::uint32_t>(mesh) >= m_uMeshCount) {
        return;
    }
    std::uint32_t const index = static_cast<std::uint32_t>(mesh);
    MeshRenderData const* blendFirst = GetMeshRenderData(&m_BlendPose, true, index);
    MeshRenderData const* blendSecond = GetMeshRenderData(&m_BlendPose, false, index);
    MeshRenderData const* mainFirst = GetMeshRenderData(&m_MainPose, true, index);
    MeshRenderData const* mainSecond = GetMeshRenderData(&m_MainPose, false, index);
    if (mainFirst == nullptr) {
        // The main pose's first key frame exists whenever the blend pose's does.
        return;
    }
    // Missing second frames fall back to first frames, and a missing blend pose to the main pose.
    if (mainSecond == nullptr) {
        mainSecond = mainFirst;
    }
    if (blendFirst == nullptr) {
        blendFirst = mainFirst;
        blendSecond = mainSecond;
    } else if (blendSecond == nullptr) {
        blendSecond = blendFirst;
    }
    // Each pose mixes its two frames by its factor, then the poses mix by the blend weight.
    // Example: main factor 0.25, x of 2.0 and 6.0, blend weight 0: 0.5 + 4.5 = 5.0.
    auto const mix = [this](Fixed blend1, Fixed blend2, Fixed main1, Fixed main2) {
        Fixed const blendValue = blend1 * m_BlendPose.m_Factor + blend2 * (kOne - m_BlendPose.m_Factor);
        Fixed const mainValue = main1 * m_MainPose.m_Factor + main2 * (kOne - m_MainPose.m_Factor);
        return mainValue * (kOne - m_BlendWeight) + blendValue * m_BlendWeight;
    };
    Vector3 const* const minimums[] = {&blendFirst->m_Minimum, &blendSecond->m_Minimum, &mainFirst->m_Minimum,
                                       &mainSecond->m_Minimum};
    Vector3 const* const maximums[] = {&blendFirst->m_Maximum, &blendSecond->m_Maximum, &mainFirst->m_Maximum,
                                       &mainSecond->m_Maximum};
    out.m_Min = Vector3(mix(minimums[0]->x, minimums[1]->x, minimums[2]->x, minimums[3]->x),
                        mix(minimums[0]->y, minimums[1]->y, minimums[2]->y, minimums[3]->y),
                        mix(minimums[0]->z, minimums[1]->z, minimums[2]->z, minimums[3]->z));
    out.m_Max = Vector3(mix(maximums[0]->x, maximums[1]->x, maximums[2]->x, maximums[3]->x),
                        mix(maximums[0]->y, maximums[1]->y, maximums[2]->y, maximums[3]->y),
                        mix(maximums[0]->z, maximums[1]->z, maximums[2]->z, maximums[3]->z));
}

Material* ModelInstance::GetMaterial(std::uint32_t index) const
{
    if (index >= m_uMaterialCount) {
        return nullptr;
    }
    Material* const override = m_ppMaterialOverrides[index];
    // An override wins over the model's own material; an out-of-range index gives null.
    return override != nullptr ? override : m_pModel->GetMaterial(index);
}

void ModelInstance::SetMaterialOverride(std::uint32_t index, Material* material)
{
    if (index >= m_uMaterialCount) {
        return;
    }
    // Compared with the material in effect, so no event fires when nothing would change; clearing
    // an override reports null as the new material, although GetMaterial then returns the model's.
    Material* const before = GetMaterial(index);
    if (before == material) {
        return;
    }
    m_ppMaterialOverrides[index] = material;
    MaterialOverrideEvent event;
    event.m_uType = kEventMaterialChanged;
    event.m_uData = 0;
    event.m_uIndex = index;
    event.m_pBefore = before;
    event.m_pAfter = material;
    FireEvent(event);
}

bool ModelInstance::IsMeshVisible(std::uint32_t mesh) const
{
    return mesh < m_uMeshCount && m_pMeshVisible[mesh];
}

void ModelInstance::SetMeshVisible(std::uint32_t mesh, bool visible)
{
    if (mesh < m_uMeshCount) {
        // Out-of-range meshes are ignored; the bounding volume is not recomputed here.
        m_pMeshVisible[mesh] = visible;
    }
}

void ModelInstance::SendSequenceEvent(std::uint32_t type, Sequence const* faded)
{
    SequenceEvent event;
    event.m_uType = type;
    event.m_uData = 0;
    event.m_pFadedSequence = faded;
    event.m_pMainSequence = m_MainSequence.m_pSequence;
    FireEvent(event);
}

}  // namespace ka
