// One playing instance of a TileAnimData: which sequence and frame it shows,
// how fast it runs, where and how it is placed (position and depth, anchor,
// flips, scale, rotation), how it is coloured (alpha, modulation colour, a
// timed colour fade) and which layers show. Its engine updates it with the
// elapsed milliseconds and draws it in depth order.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/AnimInfo.h"
#include "engine/graphics2d/Animation.h"

#include <cstdint>
#include <vector>

namespace ka {

class RenderBuffer2D;
class TileAnimData;
class TileAnimFrame;
namespace AnimFile {
struct PointEntry;
struct RectEntry;
}  // namespace AnimFile

// Playback allocates nothing: callback slots and layer states are sized at
// construction from the data. At most one frame step happens per update, so
// a slow caller slows the animation instead of skipping frames (and their
// callbacks). Main thread only.
class TileAnimation : public Animation, public AnimInfo {
public:
    typedef FixedPoint<long, 16u> Fixed;

    // The frame rate each new instance starts with; 12.0 at start-up.
    static Fixed DefaultFPS;
    static void SetDefaultFramesPerSecond(Fixed fps);

    // Before the first Play the first frame of the data's first sequence
    // shows, without bounds, anchor or callbacks. data is not owned.
    explicit TileAnimation(TileAnimData* data);
    // Deletes the frame holder; the owner removes the animation from its
    // engine first.
    ~TileAnimation() override;

    // Animation.
    // One frame step at most, then the colour fade.
    void Update(std::uint32_t elapsedMs) override;
    // Immediate draw of the current frame through the caller's GL matrix.
    void Draw() override;
    // The current frame's tiles, transformed here, into the engine's buffer.
    void DrawBuffered(RenderBuffer2D& buffer) override;
    // Draw for animations shown in a 3D scene: rotations Y then X, no Z.
    virtual void DrawBillboarded();
    // The frame holder's per-frame texture.
    void UnloadOffscreenResources() override;
    // The bounds and the screen rectangle overlap, edges included.
    bool IsOnScreen(Rectangle const& screen) const override;
    // The point lies on a tile of the frame drawn last (IsPointInFrameTiles).
    bool HitTest(Vector2 const& point) const override;
    // The point lies in the current frame's bounds, edges included.
    bool HitTestBounds(Vector2 const& point) const override;

    // Playing. A negative start frame counts back from the end and plays
    // backwards (-1: the last frame); others are taken modulo the frame count
    // and play forwards. A name the data lacks plays its first sequence.
    void Play(std::uint32_t sequenceHash, std::int32_t startFrame);
    void Play(std::uint32_t sequenceHash, std::int32_t startFrame, bool hFlip, bool vFlip);
    // Play, then speed 0: the frame shows and does not advance.
    void Hold(std::uint32_t sequenceHash, std::int32_t startFrame, bool hFlip, bool vFlip);
    // The current frame of the current sequence.
    void Hold(bool hFlip, bool vFlip);
    // Frame 0 of the sequence with the current flips.
    void Hold(std::uint32_t sequenceHash);
    // Switches to the sequence at frame 0, leaving speed, direction and the
    // current sequence hash alone.
    virtual void PlayAnimSequence(std::uint32_t sequenceHash);
    // Clears ended; a frame past the sequence's last shows the last.
    virtual void SetCurrentFrame(std::uint16_t frame);
    virtual void RestartAnimation();
    virtual std::uint16_t GetCurrentFrame() const;
    virtual std::uint16_t GetTotalFrames() const;
    virtual std::uint16_t GetCurrentSequenceIndex() const;
    // A non-looping sequence reached its last frame (its first, backwards).
    virtual bool IsAnimEnded() const;
    virtual void SetPlaybackForward(bool forward);
    virtual bool IsPlaybackForward() const;
    // Frames per second; 0 or below never steps.
    void SetFramesPerSecond(Fixed fps);
    Fixed GetFramesPerSecond() const { return m_FramesPerSecond; }
    // Milliseconds per frame.
    Fixed GetFramePeriod() const { return m_FramePeriod; }
    // Multiplier of elapsed time; also ends a hold when not 0.
    void SetPlaybackSpeed(Fixed speed);
    Fixed GetPlaybackSpeed() const { return m_PlaybackSpeed; }
    // The speed in effect: 0 while held.
    Fixed GetCurrentSpeed() const { return m_CurrentSpeed; }

    // Frame callbacks (AnimInfo).
    std::uint32_t GetCallback(std::uint32_t nameHash) const override;
    void ClearPendingCallback(std::uint32_t nameHash) override;

    // Placement. The position places the anchor point (or the origin without
    // one); z is the depth.
    virtual void SetPosition(Vector3 const& position);
    void SetPosition(Fixed x, Fixed y, Fixed z);
    // These keep the depth.
    void SetPosition(Fixed x, Fixed y);
    void SetPosition(Vector2 const& position);
    virtual void SetDepth(Fixed depth);
    virtual void SetHFlip(bool flip);
    virtual void SetVFlip(bool flip);
    virtual bool GetHFlip() const;
    virtual bool GetVFlip() const;
    virtual void SetScale(Fixed scale);
    virtual void SetHScale(Fixed scale);
    virtual void SetVScale(Fixed scale);
    virtual Fixed GetHScale() const;
    virtual Fixed GetVScale() const;
    // Degrees.
    virtual void SetXRotation(Fixed degrees);
    virtual void SetYRotation(Fixed degrees);
    virtual void SetZRotation(Fixed degrees);
    virtual Fixed GetXRotation() const;
    virtual Fixed GetYRotation() const;
    virtual Fixed GetZRotation() const;
    // The position with the anchor offset applied: what point and rectangle
    // queries build on.
    Vector3 const& GetWorldPosition() const { return m_WorldPosition; }

    // Appearance.
    virtual AnimInfo* GetAnimInfo();
    void SetAlpha(Fixed alpha) override;
    virtual Fixed GetAlpha() const;
    // Multiplies the texels; components are clamped to 0..1 when drawn.
    virtual void SetModulationColor(Vector3 const& colour);
    virtual Vector3 GetModulationColor() const;
    // Fades the modulation colour from one colour to another over durationMs,
    // by elapsed time (also while held); 0 starts no fade.
    virtual void ModulateColor(Vector3 const& from, Vector3 const& to, std::uint32_t durationMs);
    void SetRelativeLayering(bool relative) override;
    bool GetRelativeLayering() const override;

    // Anchor: the named point of the current sequence that lands on the
    // position. A name the sequence lacks switches the anchor off.
    void SetAnchor(std::uint32_t pointHash);
    // Takes effect at the next sequence start.
    void SetAnchorHash(std::uint32_t pointHash) override;
    // On only while an anchor name is set.
    void SetAnchorEnabled(bool enabled);
    bool IsAnchorEnabled() const { return m_bAnchorEnabled; }
    std::uint32_t GetAnchorHash() const { return m_uAnchorHash; }

    // Layers, by name (AnimInfo).
    bool AnimationHasLayer(std::uint32_t layerHash) const override;
    void SetLayerEnabled(std::uint32_t layerHash, bool enabled) override;
    bool GetLayerEnabled(std::uint32_t layerHash) const override;
    void SetLayerDepth(std::uint32_t layerHash, Fixed depth) override;
    Fixed GetLayerDepth(std::uint32_t layerHash) const override;
    virtual void SetLayerAlpha(std::uint32_t layerHash, Fixed alpha);
    // 0x7FFFFFFF for a name that is no layer of the data.
    virtual Fixed GetLayerAlpha(std::uint32_t layerHash) const;
    void EnableZFlip(std::uint32_t layerHash, bool enabled) override;
    bool IsZFlipEnabled(std::uint32_t layerHash) const override;

    bool HasSequence(std::uint32_t sequenceHash) const override;
    TileAnimData* GetTileAnimData() const override;
    // Null when the data's texels did not load: such an animation plays but
    // draws nothing.
    TileAnimFrame* GetFrameHolder() const { return m_pFrameHolder; }

    // Named points and rectangles. Sequence kCurrentSequence is the current
    // one; a frame below 0 the current frame.
    PointSeries const* GetPointSeries(std::uint32_t pointHash, std::uint32_t sequenceHash) const override;
    bool HasPointSeries(std::uint32_t pointHash, std::uint32_t sequenceHash) const override;
    RectSeries const* GetRectSeries(std::uint32_t rectHash, std::uint32_t sequenceHash) const;
    bool HasRectSeries(std::uint32_t rectHash, std::uint32_t sequenceHash) const override;
    // Present on the frame: not both members 0x8000.
    bool HasPoint(std::uint32_t pointHash, int frame, std::uint32_t sequenceHash) const override;
    // Present on the frame: x0 differs from x1.
    bool HasRect(std::uint32_t rectHash, int frame, std::uint32_t sequenceHash) const override;
    // Raw values in animation pixels (16.16, z 0); zero when absent.
    virtual Vector3 GetAnimationPoint(PointSeries const* series, int frame) const;
    virtual Rectangle GetLocalRect(RectSeries const* series, int frame) const;
    virtual Rectangle GetLocalRect(std::uint32_t rectHash, int frame, std::uint32_t sequenceHash) const;
    // World values: the point with z the depth, mapped with the current
    // frame's anchor; the rectangle's bounding box, mapped with its own frame's.
    Vector3 GetPoint(std::uint32_t pointHash, int frame, std::uint32_t sequenceHash) const override;
    Vector3 GetPoint(PointSeries const* series, int frame) const override;
    Rectangle GetRect(std::uint32_t rectHash, int frame, std::uint32_t sequenceHash) const override;
    Rectangle GetRect(RectSeries const* series, int frame) const override;
    // The world bounds of the current frame; without a bounds series a 1 x 1
    // rectangle at the position.
    virtual Rectangle GetCellBoundingRect() const;
    // Animation pixels to world: flips, anchor, scale, then rotations Y, X, Z,
    // pivoting on the anchor of the frame given.
    Vector3 VectorAnimationSpaceToWorld(Vector3 const& v, int frame) const;
    // World to animation pixels: undoes the scale, then rotations Z, X, Y; the
    // inverse of the above when the scale is the same on both axes or nothing
    // is turned. A scale of 0 maps onto that axis's line.
    Vector3 VectorWorldSpaceToAnimation(Vector3 const& v, int frame) const;

    // Tests. "Bounds" are GetRect(kBoundsRect, -1, kCurrentSequence): all zero
    // when the frame has none. Edges count as inside.
    // The point lies in the named rectangle of the current frame.
    bool HitTestBounds(Vector2 const& point, std::uint32_t rectHash) const;
    // Exact test against the tiles of every layer (shown or not) of the frame
    // the holder loaded last; false before the first load and outside the
    // bounds. Moves the holder's cursor.
    virtual bool IsPointInFrameTiles(Vector2 const* point) const;
    // The two animations' bounds (or named rectangles) overlap; touching counts.
    bool IntersectsTileAnim(TileAnimation const& other) const;
    bool IntersectsTileAnim(TileAnimation const& other, std::uint32_t rectHash) const;
    // The overlap of the two bounds, possibly of zero width; false and all
    // zero when they do not overlap.
    bool GetOverlap(TileAnimation const& other, Rectangle& out) const;

    // Owners set these directly.
    bool m_bLooping;     // wrap at the sequence's end instead of ending; false
    bool m_bTexelInset;  // pull texture coordinates a quarter texel inside each tile; true
    // The name given to the last Play (read by owners).
    std::uint32_t m_uCurrentSequenceHash;

private:
    struct LayerState {
        std::uint32_t m_uNameHash;
        Fixed m_Depth;
        Fixed m_Alpha;
        bool m_bEnabled;
    };

    void RefillCallbacks();
    void UpdateWorldPosition();
    void StepFrame();
    void UpdateColourFade(std::uint32_t elapsedMs);
    // The sequence index a hash selects (kCurrentSequence: the current one).
    std::uint16_t SelectSequence(std::uint32_t sequenceHash) const;
    // The frame a frame argument selects among frameCount, or -1 past them.
    int SelectFrame(int frame, std::uint16_t frameCount) const;
    // The series' value on the frame, or null when absent or past the frames
    // of the sequence that holds the series.
    AnimFile::PointEntry const* FindPoint(PointSeries const* series, int frame) const;
    AnimFile::RectEntry const* FindRect(RectSeries const* series, int frame) const;
    Rectangle GetBounds() const;
    // VectorAnimationSpaceToWorld with the anchor point already looked up.
    Vector3 MapToWorld(Vector3 const& v, Vector3 const& anchor) const;
    LayerState* FindLayer(std::uint32_t layerHash);
    LayerState const* FindLayer(std::uint32_t layerHash) const;
    // LoadFrame and the cursor reset shared by both drawing paths; false when
    // nothing is to be drawn.
    bool PrepareFrame();
    void DrawImmediate(bool billboarded);
    void InnerDraw();
    void InnerDrawBuffered(RenderBuffer2D& buffer);

    TileAnimData* m_pData;  // not owned
    std::vector<std::uint32_t> m_CallbackNames;
    std::vector<std::uint32_t> m_CallbackValues;
    std::uint16_t m_uCurrentFrame;
    Fixed m_TimeAccumulator;  // milliseconds
    Fixed m_CurrentSpeed;
    Fixed m_PlaybackSpeed;
    Fixed m_FramesPerSecond;
    Fixed m_FramePeriod;  // milliseconds
    bool m_bEnded;
    bool m_bRelativeLayering;
    bool m_bPlaybackForward;
    std::vector<LayerState> m_LayerStates;  // in layer table order
    Fixed m_RotationX;
    Fixed m_RotationY;
    Fixed m_RotationZ;
    Fixed m_HScale;
    Fixed m_VScale;
    std::int8_t m_iHFlipSign;
    std::int8_t m_iVFlipSign;
    TileAnimFrame* m_pFrameHolder;  // owned
    RectSeries const* m_pBoundsSeries;
    std::uint16_t m_uCurrentSequenceIndex;
    Fixed m_Alpha;
    Vector3 m_ModulationColour;
    Vector3 m_FadeStartColour;
    Vector3 m_FadeEndColour;
    std::uint32_t m_uFadeElapsed;   // milliseconds
    std::uint32_t m_uFadeDuration;  // milliseconds; 0: no fade
    Vector3 m_WorldPosition;
    bool m_bAnchorEnabled;
    std::uint32_t m_uAnchorHash;
    PointSeries const* m_pAnchorSeries;
};

}  // namespace ka
