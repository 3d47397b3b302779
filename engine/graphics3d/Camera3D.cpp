#include "engine/graphics3d/Camera3D.h"

#include "engine/graphics2d/Graphics2DUtils.h"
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
    RotateForOrientation(screen != nullptr ? screen->GetOrientation() : 0u);
}

void Camera3D::ApplyView() const
{
    GLfixed matrix[kMatrixValues];
    ToGL(m_View, matrix);
    glMultMatrixx(matrix);
}

}  // namespace ka
