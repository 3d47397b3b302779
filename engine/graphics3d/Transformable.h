// Placement of a 3D object: a position, three axes and the two matrices made
// from them, consistent after every operation. The view matrix takes world to
// object space (rows 0-2 of its upper 3x3 are right, up, forward, and it holds
// the negated position); the world matrix takes object to world space (its
// columns 0-2 are the axes, its translation the position).
// Setters rebuild the matrices from the vectors; incremental moves and turns
// update the matrices and re-read the vectors from them, so fixed-point drift
// lives in the matrices. Owns nothing.
#pragma once

#include "engine/core/Vector3.h"
#include "engine/graphics3d/Matrix4.h"

namespace ka {

class Quaternion;

class Transformable {
public:
    // Identity matrices, at the origin, axes x, y, z.
    Transformable();
    virtual ~Transformable();

    // Multiplies the current GL matrix by the world matrix.
    virtual void ApplyTransformation();

    void SetPosition(Vector3 const& position);
    // Axes = rows 0, 1, 2 of q's matrix (q's images of x, y, z).
    void SetRotation(Quaternion const& q);
    // Axes given directly (a frame read from elsewhere); not re-orthogonalised.
    void SetAxes(Vector3 const& right, Vector3 const& up, Vector3 const& forward);
    // Unit axes; the position stays.
    void ClearRotation();

    // Along the object's own axes.
    void MoveLocal(Vector3 const& v);
    // Along the world axes.
    void MoveWorld(Vector3 const& v);
    // About the object's own origin and axes: the position never changes.
    void RotateLocal(Quaternion const& q);
    // About the world origin: the position turns too.
    void RotateWorld(Quaternion const& q);

    // Both matrices from position and axes.
    void UpdateTransformations();
    // Axes from the view matrix's rows, position from the world translation.
    void UpdateAttributes();

    // Debug axes in the current model-view coordinates: a white point at the
    // position and lines of length 2 along right (red), up (green), forward
    // (blue). Leaves point size and colour as it set them.
    void Draw() const;

    Matrix4 const& GetViewMatrix() const { return m_ViewMatrix; }
    Matrix4 const& GetWorldMatrix() const { return m_WorldMatrix; }
    Vector3 const& GetPosition() const { return m_Position; }
    Vector3 const& GetRight() const { return m_Right; }
    Vector3 const& GetUp() const { return m_Up; }
    Vector3 const& GetForward() const { return m_Forward; }

private:
    Matrix4 m_ViewMatrix;
    Matrix4 m_WorldMatrix;
    Vector3 m_Position;
    Vector3 m_Right;
    Vector3 m_Up;
    Vector3 m_Forward;
};

}  // namespace ka
