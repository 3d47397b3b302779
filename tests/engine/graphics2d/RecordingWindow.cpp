/*
 * Logs each update, input and draw call under the window's name into the shared log and draws the
 * window as a flat quad of its colour.
 */
#include "tests/engine/graphics2d/RecordingWindow.h"

#include <GLES/gl.h>

namespace gltest {

RecordingWindow::RecordingWindow(std::string const& name, std::vector<std::string>* log)
    : m_strName(name), m_pLog(log)
{
}

void RecordingWindow::Update(std::uint32_t ms)
{
    // The entry is logged before the action runs, so anything the action logs appears after it.
    m_pLog->push_back(m_strName + ".Update " + std::to_string(ms));
    if (m_OnUpdate) {
        m_OnUpdate();
    }
}

bool RecordingWindow::HandleInput()
{
    m_pLog->push_back(m_strName + ".Input");
    if (m_OnInput) {
        m_OnInput();
    }
    return m_bTakesInput;
}

void RecordingWindow::SetColour(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    m_colour[0] = r;
    m_colour[1] = g;
    m_colour[2] = b;
}

void RecordingWindow::Draw()
{
    m_pLog->push_back(m_strName + ".Draw");
    // The raw fixed-point values go straight to GL as GL_FIXED vertex data.
    GLfixed const left = m_Position.x.GetRaw();
    GLfixed const top = m_Position.y.GetRaw();
    GLfixed const right = (m_Position.x + m_Size.x).GetRaw();
    GLfixed const bottom = (m_Position.y + m_Size.y).GetRaw();
    GLfixed const z = m_Depth.GetRaw();
    // The corners go in fan order: top-left, bottom-left, bottom-right, top-right.
    GLfixed const corners[12] = {left, top, z, left, bottom, z, right, bottom, z, right, top, z};
    // Unbinding the array buffer makes the vertex pointer read the local array, and disabling
    // texturing keeps the colour flat.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, corners);
    glColor4ub(m_colour[0], m_colour[1], m_colour[2], 255);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    // The vertex array is switched off again so that later draws in the same context are not
    // affected.
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace gltest
