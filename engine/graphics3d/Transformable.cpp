/*
 * Keeps a position, three axes and a world/view matrix pair in step, and feeds them to OpenGL ES
 * fixed-point calls. Setters change the vectors and call UpdateTransformations to rebuild both
 * matrices; the Move and Rotate calls multiply both matrices, the view one by the inverse on the
 * opposite side, then call UpdateAttributes to read the vectors back. Draw renders the axes for
 * debugging.
 */
#include "engine/graphics3d/Transformable.h"

#include "engine/graphics3d/Quaternion.h"

#include <GLES/gl.h>

namespace ka {

namespace {

typedef Vector3::Scalar Fixed;

Matrix4 Translation(Vector3 const& v)
{
    Matrix4 matrix;
    matrix.CreateTranslation(v);
    return matrix;
}

Matrix4 RotationOf(Quaternion const& q)
{
    Matrix4 matrix;
    q.ToMatrix(matrix);
    return matrix;
}

Matrix4 TransposeOf(Matrix4 const& m)
{
    Matrix4 result;
    m.Transpose(result);
    return result;
}

// Slots 0 to 2 keep the start point, the position; only the end is rewritten before each line.
void DrawLineTo(GLfixed (&vertices)[6], Vector3 const& end, GLfixed red, GLfixed green, GLfixed blue)
{
    vertices[3] = end.x.GetRaw();
    vertices[4] = end.y.GetRaw();
    vertices[5] = end.z.GetRaw();
    glVertexPointer(3, GL_FIXED, 0, vertices);
    glColor4x(red, green, blue, Fixed(1).GetRaw());
    glDrawArrays(GL_LINES, 0, 2);
}

Vector3 Doubled(Vector3 const& v)
{
    return v + v;
}

}  // namespace

// Identity matrices already match the origin and unit axes, so no rebuild is needed.
Transformable::Transformable()
    : m_Position(), m_Right(Fixed(1), Fixed(), Fixed()), m_Up(Fixed(), Fixed(1), Fixed()),
      m_Forward(Fixed(), Fixed(), Fixed(1))
{
    m_ViewMatrix.SetIdentity();
    m_WorldMatrix.SetIdentity();
}

Transformable::~Transformable() = default;

void Transformable::ApplyTransformation()
{
    GLfixed matrix[Matrix4::kValues];
    // glMultMatrixx takes a raw GLfixed array, so the matrix is copied out first.
    m_WorldMatrix.CopyRaw(matrix);
    glMultMatrixx(matrix);
}

void Transformable::SetPosition(Vector3 const& position)
{
    m_Position = position;
    UpdateTransformations();
}

void Transformable::SetRotation(Quaternion const& q)
{
    Matrix4 const rotation = RotationOf(q);
    SetAxes(rotation.GetRow(0), rotation.GetRow(1), rotation.GetRow(2));
}

void Transformable::SetAxes(Vector3 const& right, Vector3 const& up, Vector3 const& forward)
{
    m_Right = right;
    m_Up = up;
    m_Forward = forward;
    UpdateTransformations();
}

void Transformable::ClearRotation()
{
    SetAxes(Vector3(Fixed(1), Fixed(), Fixed()), Vector3(Fixed(), Fixed(1), Fixed()),
            Vector3(Fixed(), Fixed(), Fixed(1)));
}

void Transformable::MoveLocal(Vector3 const& v)
{
    // Post-multiplying applies v along the object's axes; the inverse translation goes on the
    // other side of the view matrix so that it stays the world matrix's inverse.
    m_WorldMatrix = m_WorldMatrix * Translation(v);
    m_ViewMatrix = Translation(-v) * m_ViewMatrix;
    UpdateAttributes();
}

void Transformable::MoveWorld(Vector3 const& v)
{
    m_WorldMatrix = Translation(v) * m_WorldMatrix;
    m_ViewMatrix = m_ViewMatrix * Translation(-v);
    UpdateAttributes();
}

void Transformable::RotateLocal(Quaternion const& q)
{
    Matrix4 const rotation = RotationOf(q);
    m_WorldMatrix = m_WorldMatrix * rotation;
    // The transpose of a pure rotation is its inverse.
    m_ViewMatrix = TransposeOf(rotation) * m_ViewMatrix;
    UpdateAttributes();
}

void Transformable::RotateWorld(Quaternion const& q)
{
    Matrix4 const rotation = RotationOf(q);
    m_WorldMatrix = rotation * m_WorldMatrix;
    m_ViewMatrix = m_ViewMatrix * TransposeOf(rotation);
    UpdateAttributes();
}

void Transformable::UpdateTransformations()
{
    // The bottom row is left as it is: (0, 0, 0, 1.0) from construction on.
    m_ViewMatrix.SetRow(0, m_Right, Fixed());
    m_ViewMatrix.SetRow(1, m_Up, Fixed());
    m_ViewMatrix.SetRow(2, m_Forward, Fixed());
    // The translation is cleared before the transpose, else it would land in the world matrix's
    // bottom row.
    m_ViewMatrix.SetTranslationPortion(Vector3());
    m_ViewMatrix.Transpose(m_WorldMatrix);
    // Position (1, 2, 3) with unit axes gives view translation (-1, -2, -3) and world translation
    // (1, 2, 3).
    m_ViewMatrix = m_ViewMatrix * Translation(-m_Position);
    m_WorldMatrix = Translation(m_Position) * m_WorldMatrix;
}

void Transformable::UpdateAttributes()
{
    // The view rows are the axes, as UpdateTransformations built them.
    m_Right = m_ViewMatrix.GetRow(0);
    m_Up = m_ViewMatrix.GetRow(1);
    m_Forward = m_ViewMatrix.GetRow(2);
    m_Position = m_WorldMatrix.GetTranslationPortion();
}

void Transformable::Draw() const
{
    GLfixed const one = Fixed(1).GetRaw();
    GLfixed vertices[6] = {m_Position.x.GetRaw(), m_Position.y.GetRaw(), m_Position.z.GetRaw(), 0, 0, 0};

    glEnableClientState(GL_VERTEX_ARRAY);
    // A stride of three GLfixed is the packed layout; DrawLineTo's stride 0 means the same.
    glVertexPointer(3, GL_FIXED, 3 * sizeof(GLfixed), vertices);
    glPointSizex(Fixed(4).GetRaw());
    glColor4x(one, one, one, one);
    glDrawArrays(GL_POINTS, 0, 1);

    DrawLineTo(vertices, m_Position + Doubled(m_Right), one, 0, 0);
    DrawLineTo(vertices, m_Position + Doubled(m_Up), 0, one, 0);
    DrawLineTo(vertices, m_Position + Doubled(m_Forward), 0, 0, one);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace ka
