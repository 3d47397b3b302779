// A 2D tile animation standing in a 3D scene as a billboard. Each update it
// turns the sprite toward its viewer camera and, when the viewer's line of
// sight against the billboard's own facing (the placement's forward axis)
// falls into another entry of the yaw or pitch table, switches to the variant
// of the current sequence drawn for that view: the base name followed by
// "<yaw>x<pitch>" in whole degrees, "_" for a minus (Walk_45x30, Walk90x_15).
// It offers the operations of Animation3D under the same names without
// deriving from it. Neither the animation nor the viewer is owned: both must
// outlive the billboard.
#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/graphics3d/AngleTable.h"
#include "engine/graphics3d/Transformable.h"
#include "engine/graphics3d/Volume.h"

#include <cstdint>
#include <string>

namespace ka {

class Camera3D;
class TileAnimation;

class TileAnimation3D {
public:
    TileAnimation3D();
    virtual ~TileAnimation3D();
    TileAnimation3D(TileAnimation3D const&) = delete;
    TileAnimation3D& operator=(TileAnimation3D const&) = delete;

    // Anchors the animation on its "Origin" point and flips it vertically
    // (3D y runs up).
    void Initialize(TileAnimation* animation);
    // Plays the variant of the base name for the current view, continuing at
    // the animation's current frame.
    void SetSequence(std::string const& name);
    // The current variant from frame 0.
    void Play();
    // Follows the viewer (switching variant when an angle changed), then
    // updates the animation.
    virtual void Update(std::uint32_t elapsedMs);
    virtual void Draw();
    // Moves the sprite only; the facing stays.
    void SetPosition(Vector3 const& position);

    virtual Transformable& GetTransformable() { return m_Transform; }
    virtual Transformable const& GetTransformable() const { return m_Transform; }
    // Copies the other placement; null changes nothing.
    virtual void SetTransformable(Transformable const* other);
    // The animation's visible flag.
    virtual bool GetVisible() const;
    virtual void SetVisible(bool visible);
    virtual bool GetCulled() const { return m_bCulled; }
    virtual void SetCulled(bool culled) { m_bCulled = culled; }
    virtual Volume const& GetBoundingVolume() const { return m_BoundingVolume; }
    virtual Fixed GetBoundingRadius() const { return m_BoundingVolume.m_Radius; }

    // Turns the sprite toward the viewer and measures the view angles again;
    // true when either changed. Without a viewer nothing changes.
    bool CalculateYawAndPitch();

    // The viewer and the tables are not owned. Without a yaw table the yaw
    // angle is 0; without pitch entries the pitch angle is 0. The pitch
    // table's entries are matched by nearest angle, thresholds unused.
    void SetViewer(Camera3D* viewer) { m_pViewer = viewer; }
    Camera3D* GetViewer() const { return m_pViewer; }
    void SetYawTable(AngleTableEntry const* table, std::uint32_t count);
    void SetPitchTable(AngleTableEntry const* table, std::uint32_t count);
    // Upright sprites turn about their vertical axis only.
    void SetUpright(bool upright) { m_bUpright = upright; }
    bool GetUpright() const { return m_bUpright; }

    TileAnimation* GetAnimation() const { return m_pAnimation; }
    std::string const& GetSequenceName() const { return m_SequenceName; }
    // The hash of the variant playing.
    std::uint32_t GetSequenceHash() const { return m_uSequenceHash; }
    std::int32_t GetYawAngle() const { return m_iYawAngle; }
    std::int32_t GetPitchAngle() const { return m_iPitchAngle; }

private:
    std::int32_t MeasurePitch(Vector3 const& dir) const;

    Transformable m_Transform;
    TileAnimation* m_pAnimation;
    Camera3D* m_pViewer;
    Volume m_BoundingVolume;
    std::string m_SequenceName;
    std::uint32_t m_uSequenceHash;
    std::int32_t m_iYawAngle;
    std::int32_t m_iPitchAngle;
    AngleTableEntry const* m_pYawTable;
    std::uint32_t m_uYawCount;
    AngleTableEntry const* m_pPitchTable;
    std::uint32_t m_uPitchCount;
    bool m_bCulled;
    bool m_bUpright;
};

}  // namespace ka
