#include "engine/graphics3d/Camera3D.h"

#include "engine/graphics2d/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>

namespace ka {

namespace {

// GL takes the raw 16.16 words.
void ToGL(Camera3D::Fixed const* values, GLfixed* out)
{
    for (int i = 0; i < Camera3D::kMatrixValues; ++i) {
        out[i] = values[i].GetRaw();
    }
}

}  // namespace

Camera3D::Camera3D() : m_Projection(), m_View()
{
}

Camera3D::~Camera3D() = default;

void Camera3D::SetProjection(Fixed const* values)
{
    std::copy(values, values + kMatrixValues, m_Projection);
}

void Camera3D::SetView(Fixed const* values)
{
    std::copy(values, values + kMatrixValues, m_View);
}

void Camera3D::ApplyProjection() const
{
    GLfixed matrix[kMatrixValues];
    ToGL(m_Projection, matrix);
    glLoadMatrixx(matrix);

    ScreenManager const* const screen = ScreenManager::Get();
    std::uint32_t const orientation = screen != nullptr ? screen->GetOrientation() : 0u;
    GLfixed const one = Fixed(1).GetRaw();
    switch (orientation) {
    case 1:
        glRotatex(Fixed(-90).GetRaw(), 0, 0, one);
        break;
    case 2:
        glRotatex(Fixed(90).GetRaw(), 0, 0, one);
        break;
    case 3:
        glRotatex(Fixed(180).GetRaw(), 0, 0, one);
        break;
    default:
        break;
    }
}

void Camera3D::ApplyView() const
{
    GLfixed matrix[kMatrixValues];
    ToGL(m_View, matrix);
    glMultMatrixx(matrix);
}

}  // namespace ka
