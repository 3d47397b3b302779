/*
 * Runs a TileAnimation's playback and its per-instance settings. Play and Hold reset the sequence
 * through PlayAnimSequence, then move to the start frame with SetCurrentFrame. Update adds scaled
 * elapsed time to an accumulator, takes at most one StepFrame per call and then runs the colour
 * fade. Every frame or sequence change refills the fixed callback slots from the data for
 * GetCallback to read. Position, flip and anchor changes, and each frame step, recompute the world
 * position from the position and the anchor point. Layer settings are kept per instance in
 * m_LayerStates and found by name hash.
 */
#include "engine/graphics2d/TileAnimation.h"

#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimFrame.h"

namespace ka {

namespace {

typedef TileAnimation::Fixed Fixed;

// Also the frame period SetFramesPerSecond leaves when the rate is not positive, so the
// accumulator must reach this raw value before a step.
constexpr Fixed::RawType kNoValue = 0x7FFFFFFF;  // layer depth and alpha of a missing layer

// Built from the raw value kOne, so it is 1.0 without an integer conversion.
Fixed One()
{
    return Fixed::FromRaw(Fixed::kOne);
}

}  // namespace

// Each constructor reads it once, so changing it affects only instances made afterwards.
Fixed TileAnimation::DefaultFPS = Fixed(12);

void TileAnimation::SetDefaultFramesPerSecond(Fixed fps)
{
    DefaultFPS = fps;
}

TileAnimation::TileAnimation(TileAnimData* data)
    : m_bLooping(false),
      m_bTexelInset(true),
      m_uCurrentSequenceHash(0),
      m_pData(data),
      m_uCurrentFrame(0),
      m_TimeAccumulator(),
      m_CurrentSpeed(One()),
      m_PlaybackSpeed(One()),
      m_FramesPerSecond(),
      m_FramePeriod(),
      m_bEnded(false),
      m_bRelativeLayering(true),
      m_bPlaybackForward(true),
      m_RotationX(),
      m_RotationY(),
      m_RotationZ(),
      m_HScale(One()),
      m_VScale(One()),
      m_iHFlipSign(1),
      m_iVFlipSign(1),
      m_pFrameHolder(data->GetNewFrameHolder()),
      m_pBoundsSeries(nullptr),
      m_uCurrentSequenceIndex(0),
      m_Alpha(One()),
      m_ModulationColour(One(), One(), One()),
      m_FadeStartColour(),
      m_FadeEndColour(),
      m_uFadeElapsed(0),
      m_uFadeDuration(0),
      m_WorldPosition(),
      m_bAnchorEnabled(false),
      m_uAnchorHash(0),
      m_pAnchorSeries(nullptr)
{
    // Derives the frame period from the rate, and sets both the playback and the current speed to
    // 1.
    SetFramesPerSecond(DefaultFPS);
    SetPlaybackSpeed(One());
    // Slots are sized once to the data's largest callback series count, so RefillCallbacks only
    // overwrites them. Slot i of the names pairs with slot i of the values.
    std::uint16_t const slots = data->GetMaxCallbackSeriesCount();
    m_CallbackNames.assign(slots, 0u);
    m_CallbackValues.assign(slots, 0u);
    m_LayerStates.reserve(data->GetNumLayers());
    // One state per layer entry, in the data's layer order, starting at the entry's default depth,
    // alpha 1 and enabled.
    for (std::uint16_t i = 0; i < data->GetNumLayers(); ++i) {
        AnimFile::LayerEntry const* const entry = data->GetLayerEntry(i);
        m_LayerStates.push_back(LayerState{entry->m_uNameHash, entry->m_DefaultDepth, One(), true});
    }
}

TileAnimation::~TileAnimation()
{
    // The holder can be null when the texels did not load; deleting null does nothing.
    delete m_pFrameHolder;
}

// ---- Playing ---------------------------------------------------------------

void TileAnimation::Play(std::uint32_t sequenceHash, std::int32_t startFrame)
{
    m_uCurrentSequenceHash = sequenceHash;
    std::int64_t const count = m_pData->GetSequenceFrameCount(m_pData->GetSequenceIndexByName(sequenceHash));
    std::uint16_t frame = 0;
    // The sign of startFrame alone sets the direction, so Hold with the current frame always plays
    // forwards.
    m_bPlaybackForward = startFrame >= 0;
    if (count != 0) {
        // Counting back from the end: -1 is the last frame and -count the
        // first (not one past the last).
        std::int64_t const start = startFrame;
        // 64 bits keep the negation of the lowest int32 from overflowing. With count 5: -1 gives
        // 4, -5 gives 0, -7 gives 3, and 7 gives 2.
        std::int64_t const wrapped = start < 0 ? (count - (-start) % count) % count : start % count;
        frame = static_cast<std::uint16_t>(wrapped);
    }
    if (m_bAnchorEnabled) {
        m_pAnchorSeries = GetPointSeries(m_uAnchorHash, sequenceHash);
    }
    // Must come before PlayAnimSequence, because RefillCallbacks skips its work while the current
    // speed is 0.
    m_CurrentSpeed = m_PlaybackSpeed;
    PlayAnimSequence(sequenceHash);
    // PlayAnimSequence leaves frame 0 with its callbacks; this moves to the start frame and
    // refills them.
    SetCurrentFrame(frame);
}

void TileAnimation::Play(std::uint32_t sequenceHash, std::int32_t startFrame, bool hFlip, bool vFlip)
{
    Play(sequenceHash, startFrame);
    SetHFlip(hFlip);
    SetVFlip(vFlip);
}

void TileAnimation::Hold(std::uint32_t sequenceHash, std::int32_t startFrame, bool hFlip, bool vFlip)
{
    Play(sequenceHash, startFrame, hFlip, vFlip);
    // Set after Play, so the slots Play filled stay. GetCallback reports 0 and Update adds nothing
    // to the accumulator, but the colour fade still runs.
    m_CurrentSpeed = Fixed();
}

void TileAnimation::Hold(bool hFlip, bool vFlip)
{
    Hold(m_uCurrentSequenceHash, GetCurrentFrame(), hFlip, vFlip);
}

void TileAnimation::Hold(std::uint32_t sequenceHash)
{
    Hold(sequenceHash, 0, GetHFlip(), GetVFlip());
}

void TileAnimation::PlayAnimSequence(std::uint32_t sequenceHash)
{
    m_uCurrentFrame = 0;
    m_uCurrentSequenceIndex = m_pData->GetSequenceIndexByName(sequenceHash);
    // The bounds series of the new sequence index. An unknown name's index comes from
    // GetSequenceIndexByName, like the frame count.
    m_pBoundsSeries = m_pData->GetRectSeries(m_uCurrentSequenceIndex, kBoundsRect);
    // Looked up only when an anchor name is set.
    m_pAnchorSeries =
        m_uAnchorHash != 0 ? m_pData->GetPointSeries(m_uCurrentSequenceIndex, m_uAnchorHash) : nullptr;
    m_bEnded = false;
    // Time left over from the previous sequence must not step the new one at once.
    m_TimeAccumulator = Fixed();
    RefillCallbacks();
}

void TileAnimation::SetCurrentFrame(std::uint16_t frame)
{
    std::uint16_t const count = GetTotalFrames();
    m_bEnded = false;
    // With count 5, frame 9 shows frame 4; an empty sequence shows frame 0.
    m_uCurrentFrame = frame < count ? frame : static_cast<std::uint16_t>(count != 0 ? count - 1 : 0);
    RefillCallbacks();
}

void TileAnimation::RestartAnimation()
{
    SetCurrentFrame(0);
}

std::uint16_t TileAnimation::GetCurrentFrame() const
{
    return m_uCurrentFrame;
}

std::uint16_t TileAnimation::GetTotalFrames() const
{
    return m_pData->GetSequenceFrameCount(m_uCurrentSequenceIndex);
}

std::uint16_t TileAnimation::GetCurrentSequenceIndex() const
{
    return m_uCurrentSequenceIndex;
}

bool TileAnimation::IsAnimEnded() const
{
    return m_bEnded;
}

void TileAnimation::SetPlaybackForward(bool forward)
{
    m_bPlaybackForward = forward;
}

bool TileAnimation::IsPlaybackForward() const
{
    return m_bPlaybackForward;
}

void TileAnimation::SetFramesPerSecond(Fixed fps)
{
    m_FramesPerSecond = fps;
    m_FramePeriod = Fixed::FromRaw(kNoValue);
    if (fps > Fixed()) {
        // Milliseconds per frame: 12 fps gives about 83.33.
        Fixed const period = Fixed(1000) / fps;
        // A rate so high that the period wraps to 0 or below would divide the
        // accumulator by zero: it never steps instead.
        if (period > Fixed()) {
            m_FramePeriod = period;
        }
    }
}

void TileAnimation::SetPlaybackSpeed(Fixed speed)
{
    m_PlaybackSpeed = speed;
    // Writing both means any nonzero speed ends a hold, and a speed of 0 holds.
    m_CurrentSpeed = speed;
}

void TileAnimation::Update(std::uint32_t elapsedMs)
{
    // Example: speed 1, period 83.33, 200 ms elapsed. The accumulator reaches 200 and one step is
    // taken. 200 mod 83.33 leaves 33.33, and the second whole period is dropped. Modulo on raw
    // values matches modulo on values because both share the 16.16 scale.
    m_TimeAccumulator += Fixed(elapsedMs) * m_CurrentSpeed;
    if (m_TimeAccumulator >= m_FramePeriod) {
        StepFrame();
        m_TimeAccumulator = Fixed::FromRaw(m_TimeAccumulator.GetRaw() % m_FramePeriod.GetRaw());
        // The anchor point can differ from frame to frame, so the world position follows each
        // step.
        UpdateWorldPosition();
    }
    // Uses unscaled time, so fades run at the same pace whatever the speed, even while held.
    UpdateColourFade(elapsedMs);
}

void TileAnimation::StepFrame()
{
    std::uint16_t const count = GetTotalFrames();
    if (count == 0) {
        return;
    }
    if (m_bPlaybackForward) {
        // The sum is computed as int, so frame 65535 cannot wrap to 0 here.
        if (m_uCurrentFrame + 1 < count) {
            ++m_uCurrentFrame;
            RefillCallbacks();
        } else if (m_bLooping) {
            m_uCurrentFrame = 0;
            RefillCallbacks();
        } else {
            // The frame stays on the last one. Ended stays set until SetCurrentFrame or
            // PlayAnimSequence clears it.
            m_bEnded = true;
        }
    } else {
        if (m_uCurrentFrame > 0) {
            --m_uCurrentFrame;
            RefillCallbacks();
        } else if (m_bLooping) {
            m_uCurrentFrame = static_cast<std::uint16_t>(count - 1);
            RefillCallbacks();
        } else {
            m_bEnded = true;
        }
    }
}

void TileAnimation::UpdateColourFade(std::uint32_t elapsedMs)
{
    if (m_uFadeDuration == 0) {
        return;
    }
    // elapsed / duration as 16.16, in 64 bits so that fades longer than the
    // 16.16 range of milliseconds still run.
    std::int64_t const ratio = (std::int64_t(m_uFadeElapsed) << 16) / m_uFadeDuration;
    if (ratio < Fixed::kOne) {
        Fixed const t = Fixed::FromRaw(static_cast<Fixed::RawType>(ratio));
        Fixed const rest = One() - t;
        m_uFadeElapsed += elapsedMs;
        m_ModulationColour = Vector3(m_FadeStartColour.x * rest + m_FadeEndColour.x * t,
                                     m_FadeStartColour.y * rest + m_FadeEndColour.y * t,
                                     m_FadeStartColour.z * rest + m_FadeEndColour.z * t);
    } else {
        // Clearing the duration stops later updates; the end colour is set exactly.
        m_uFadeDuration = 0;
        m_ModulationColour = m_FadeEndColour;
    }
}

void TileAnimation::RefillCallbacks()
{
    // Held animations keep what they had; GetCallback reports nothing anyway.
    if (m_CurrentSpeed == Fixed() || m_CallbackNames.empty()) {
        return;
    }
    // Slot i holds the sequence's callback series i. Slots past its series count are zeroed, so
    // names left from a sequence with more series cannot match.
    std::uint16_t const series = m_pData->GetSequenceEntry(m_uCurrentSequenceIndex)->m_uCallbackSeriesCount;
    for (std::size_t slot = 0; slot < m_CallbackNames.size(); ++slot) {
        if (slot < series) {
            std::uint16_t const index = static_cast<std::uint16_t>(slot);
            m_CallbackNames[slot] = m_pData->GetCallbackName(m_uCurrentSequenceIndex, index);
            // The value of the series on the current frame, refreshed on every frame change.
            m_CallbackValues[slot] = m_pData->GetCallbackValue(m_uCurrentSequenceIndex, index, m_uCurrentFrame);
        } else {
            m_CallbackNames[slot] = 0;
            m_CallbackValues[slot] = 0;
        }
    }
}

// ---- Frame callbacks ---------------------------------------------------------

std::uint32_t TileAnimation::GetCallback(std::uint32_t nameHash) const
{
    if (m_CurrentSpeed == Fixed()) {
        return 0;
    }
    for (std::size_t slot = 0; slot < m_CallbackNames.size(); ++slot) {
        // The first slot with the name wins. A hash of 0 matches empty slots, whose values are 0.
        if (m_CallbackNames[slot] == nameHash) {
            return m_CallbackValues[slot];
        }
    }
    return 0;
}

void TileAnimation::ClearPendingCallback(std::uint32_t nameHash)
{
    // Clears every slot with the name until the next refill, on the next frame change or sequence
    // start. While held there is no refill, so it stays cleared.
    for (std::size_t slot = 0; slot < m_CallbackNames.size(); ++slot) {
        if (m_CallbackNames[slot] == nameHash) {
            m_CallbackNames[slot] = 0;
            m_CallbackValues[slot] = 0;
        }
    }
}

// ---- Placement and appearance ------------------------------------------------

void TileAnimation::SetPosition(Vector3 const& position)
{
    m_Position = position;
    // The world position derives from this position, so it is recomputed on every change.
    UpdateWorldPosition();
}

void TileAnimation::SetPosition(Fixed x, Fixed y, Fixed z)
{
    SetPosition(Vector3(x, y, z));
}

void TileAnimation::SetPosition(Fixed x, Fixed y)
{
    // Keeps the depth, as do the Vector2 form and SetDepth, which keeps x and y.
    SetPosition(Vector3(x, y, m_Position.z));
}

void TileAnimation::SetPosition(Vector2 const& position)
{
    SetPosition(Vector3(position, m_Position.z));
}

void TileAnimation::SetDepth(Fixed depth)
{
    SetPosition(Vector3(m_Position.x, m_Position.y, depth));
}

void TileAnimation::SetHFlip(bool flip)
{
    // Stored as a sign of ±1 for the anchor mapping. Flipping moves the anchor offset to the other
    // side, so the world position is recomputed.
    m_iHFlipSign = flip ? -1 : 1;
    UpdateWorldPosition();
}

void TileAnimation::SetVFlip(bool flip)
{
    m_iVFlipSign = flip ? -1 : 1;
    UpdateWorldPosition();
}

bool TileAnimation::GetHFlip() const
{
    return m_iHFlipSign == -1;
}

bool TileAnimation::GetVFlip() const
{
    return m_iVFlipSign == -1;
}

void TileAnimation::SetScale(Fixed scale)
{
    m_HScale = scale;
    m_VScale = scale;
}

void TileAnimation::SetHScale(Fixed scale)
{
    m_HScale = scale;
}

void TileAnimation::SetVScale(Fixed scale)
{
    m_VScale = scale;
}

Fixed TileAnimation::GetHScale() const
{
    return m_HScale;
}

Fixed TileAnimation::GetVScale() const
{
    return m_VScale;
}

void TileAnimation::SetXRotation(Fixed degrees)
{
    m_RotationX = degrees;
}

void TileAnimation::SetYRotation(Fixed degrees)
{
    m_RotationY = degrees;
}

void TileAnimation::SetZRotation(Fixed degrees)
{
    m_RotationZ = degrees;
}

Fixed TileAnimation::GetXRotation() const
{
    return m_RotationX;
}

Fixed TileAnimation::GetYRotation() const
{
    return m_RotationY;
}

Fixed TileAnimation::GetZRotation() const
{
    return m_RotationZ;
}

AnimInfo* TileAnimation::GetAnimInfo()
{
    // The instance serves as its own AnimInfo.
    return this;
}

void TileAnimation::SetAlpha(Fixed alpha)
{
    m_Alpha = alpha;
}

Fixed TileAnimation::GetAlpha() const
{
    return m_Alpha;
}

void TileAnimation::SetModulationColor(Vector3 const& colour)
{
    // A running fade overwrites this on its next update.
    m_ModulationColour = colour;
}

Vector3 TileAnimation::GetModulationColor() const
{
    return m_ModulationColour;
}

void TileAnimation::ModulateColor(Vector3 const& from, Vector3 const& to, std::uint32_t durationMs)
{
    m_FadeStartColour = from;
    m_FadeEndColour = to;
    // A duration of 0 makes UpdateColourFade return at once, so the colour stays as it was rather
    // than taking from.
    m_uFadeDuration = durationMs;
    m_uFadeElapsed = 0;
}

void TileAnimation::SetRelativeLayering(bool relative)
{
    m_bRelativeLayering = relative;
}

bool TileAnimation::GetRelativeLayering() const
{
    return m_bRelativeLayering;
}

// ---- Anchor ------------------------------------------------------------------

void TileAnimation::SetAnchor(std::uint32_t pointHash)
{
    // Looked up in the current sequence; the hash is stored only when the series exists there.
    m_pAnchorSeries = GetPointSeries(pointHash, kCurrentSequence);
    if (m_pAnchorSeries != nullptr) {
        SetAnchorHash(pointHash);
        m_bAnchorEnabled = true;
    } else {
        m_bAnchorEnabled = false;
        // Clearing the hash also stops SetAnchorEnabled(true) from turning the anchor back on.
        m_uAnchorHash = 0;
    }
    UpdateWorldPosition();
}

void TileAnimation::SetAnchorHash(std::uint32_t pointHash)
{
    m_uAnchorHash = pointHash;
}

void TileAnimation::SetAnchorEnabled(bool enabled)
{
    // Does not look the series up again: it reuses whatever m_pAnchorSeries holds.
    m_bAnchorEnabled = enabled && m_uAnchorHash != 0;
    UpdateWorldPosition();
}

void TileAnimation::UpdateWorldPosition()
{
    if (!m_bAnchorEnabled) {
        m_WorldPosition = m_Position;
        return;
    }
    // Frame -1 selects the current frame.
    Vector3 const anchor = GetAnimationPoint(m_pAnchorSeries, -1);
    // The anchor point lands on the position whichever way the animation faces;
    // world z keeps its value.
    m_WorldPosition.x = m_iHFlipSign > 0 ? m_Position.x - anchor.x : m_Position.x + anchor.x;
    m_WorldPosition.y = m_iVFlipSign > 0 ? m_Position.y - anchor.y : m_Position.y + anchor.y;
}

// ---- Layers ------------------------------------------------------------------

TileAnimation::LayerState* TileAnimation::FindLayer(std::uint32_t layerHash)
{
    // Linear search by name; if two layers share a hash, only the first is ever found.
    for (LayerState& layer : m_LayerStates) {
        if (layer.m_uNameHash == layerHash) {
            return &layer;
        }
    }
    return nullptr;
}

TileAnimation::LayerState const* TileAnimation::FindLayer(std::uint32_t layerHash) const
{
    for (LayerState const& layer : m_LayerStates) {
        if (layer.m_uNameHash == layerHash) {
            return &layer;
        }
    }
    return nullptr;
}

bool TileAnimation::AnimationHasLayer(std::uint32_t layerHash) const
{
    // Asks the data's layer table, from which m_LayerStates was built in the constructor.
    return m_pData->GetLayerEntryByName(layerHash) != nullptr;
}

void TileAnimation::SetLayerEnabled(std::uint32_t layerHash, bool enabled)
{
    if (LayerState* const layer = FindLayer(layerHash)) {
        layer->m_bEnabled = enabled;
    }
}

bool TileAnimation::GetLayerEnabled(std::uint32_t layerHash) const
{
    LayerState const* const layer = FindLayer(layerHash);
    return layer != nullptr && layer->m_bEnabled;
}

void TileAnimation::SetLayerDepth(std::uint32_t layerHash, Fixed depth)
{
    if (LayerState* const layer = FindLayer(layerHash)) {
        layer->m_Depth = depth;
    }
}

Fixed TileAnimation::GetLayerDepth(std::uint32_t layerHash) const
{
    LayerState const* const layer = FindLayer(layerHash);
    // kNoValue marks a name that is no layer of this animation.
    return layer != nullptr ? layer->m_Depth : Fixed::FromRaw(kNoValue);
}

void TileAnimation::SetLayerAlpha(std::uint32_t layerHash, Fixed alpha)
{
    if (LayerState* const layer = FindLayer(layerHash)) {
        layer->m_Alpha = alpha;
    }
}

Fixed TileAnimation::GetLayerAlpha(std::uint32_t layerHash) const
{
    LayerState const* const layer = FindLayer(layerHash);
    return layer != nullptr ? layer->m_Alpha : Fixed::FromRaw(kNoValue);
}

// Has no effect: IsZFlipEnabled reports false for every layer.
void TileAnimation::EnableZFlip(std::uint32_t /*layerHash*/, bool /*enabled*/)
{
}

bool TileAnimation::IsZFlipEnabled(std::uint32_t /*layerHash*/) const
{
    return false;
}

// ---- Other -------------------------------------------------------------------

bool TileAnimation::HasSequence(std::uint32_t sequenceHash) const
{
    return m_pData->HasSequence(sequenceHash);
}

TileAnimData* TileAnimation::GetTileAnimData() const
{
    return m_pData;
}

void TileAnimation::UnloadOffscreenResources()
{
    // A missing frame holder has no per-frame texture to release.
    if (m_pFrameHolder != nullptr) {
        m_pFrameHolder->UnloadOffscreenResources();
    }
}

}  // namespace ka
