// What characters and collision rigs read of a playing animation without
// knowing its class: alpha, frame callbacks, anchor, named points and
// rectangles, sequences and layers. TileAnimation implements it. Objects are
// never deleted through this interface.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace ka {

class TileAnimData;
struct PointSeries;
struct RectSeries;

// Name arguments are HashString values. A frame below 0 means the current
// frame; the sequence hash kCurrentSequence means the sequence now playing.
// Absent points and rectangles read as zero.
class AnimInfo {
public:
    // HashString("CurrentSequence"): the sequence now playing.
    static constexpr std::uint32_t kCurrentSequence = 0xb88b88e1u;
    // Name of the rectangle series that holds an animation's per-frame bounds.
    static constexpr std::uint32_t kBoundsRect = 0x8150602fu;

    // Overall opacity, 1.0 opaque; stored as given.
    virtual void SetAlpha(FixedPoint<long, 16u> alpha) = 0;
    // The value of the named callback on the frame shown; 0 while held, or
    // when nothing of that name is pending.
    virtual std::uint32_t GetCallback(std::uint32_t nameHash) const = 0;
    // Forgets the named callback until the next frame change reports it again.
    virtual void ClearPendingCallback(std::uint32_t nameHash) = 0;
    // The anchor point's name, used from the next sequence start on.
    virtual void SetAnchorHash(std::uint32_t pointHash) = 0;

    virtual bool HasPoint(std::uint32_t pointHash, int frame, std::uint32_t sequenceHash) const = 0;
    virtual bool HasPointSeries(std::uint32_t pointHash, std::uint32_t sequenceHash) const = 0;
    virtual PointSeries const* GetPointSeries(std::uint32_t pointHash, std::uint32_t sequenceHash) const = 0;
    // World position of a named point (z the animation's depth).
    virtual Vector3 GetPoint(std::uint32_t pointHash, int frame, std::uint32_t sequenceHash) const = 0;
    virtual Vector3 GetPoint(PointSeries const* series, int frame) const = 0;
    virtual bool HasSequence(std::uint32_t sequenceHash) const = 0;
    // A rectangle counts as present when its x0 differs from its x1.
    virtual bool HasRect(std::uint32_t rectHash, int frame, std::uint32_t sequenceHash) const = 0;
    virtual bool HasRectSeries(std::uint32_t rectHash, std::uint32_t sequenceHash) const = 0;
    // World bounding box of a named rectangle.
    virtual Rectangle GetRect(std::uint32_t rectHash, int frame, std::uint32_t sequenceHash) const = 0;
    virtual Rectangle GetRect(RectSeries const* series, int frame) const = 0;

    // Layer queries: a name that is no layer of the data reads as disabled,
    // depth 0x7FFFFFFF; the setters ignore it.
    virtual bool AnimationHasLayer(std::uint32_t layerHash) const = 0;
    virtual void SetLayerEnabled(std::uint32_t layerHash, bool enabled) = 0;
    virtual bool GetLayerEnabled(std::uint32_t layerHash) const = 0;
    virtual void SetLayerDepth(std::uint32_t layerHash, FixedPoint<long, 16u> depth) = 0;
    virtual FixedPoint<long, 16u> GetLayerDepth(std::uint32_t layerHash) const = 0;
    // Z flips are not supported: the setter does nothing, the query is false.
    virtual void EnableZFlip(std::uint32_t layerHash, bool enabled) = 0;
    virtual bool IsZFlipEnabled(std::uint32_t layerHash) const = 0;
    // Whether the animation's depth is added to its layers' depths when drawn.
    virtual void SetRelativeLayering(bool relative) = 0;
    virtual bool GetRelativeLayering() const = 0;
    virtual TileAnimData* GetTileAnimData() const = 0;

protected:
    AnimInfo() = default;
    AnimInfo(AnimInfo const&) = default;
    AnimInfo& operator=(AnimInfo const&) = default;
    ~AnimInfo() = default;
};

}  // namespace ka
