/*
 * Default behaviour of the window base. Properties are stored as given, Open and Close switch
 * between closed and open while leaving eOpening to subclasses, Update and HandleInput do nothing,
 * and attaching a screen sizes a still-unsized window to it.
 */
#include "engine/graphics2d/Window.h"

#include "engine/graphics2d/Screen.h"

namespace ka {

const TypeInfo Window::typeInfo("ka::Window", &RTTIBase::typeInfo);

Window::Window()
    : m_uState(eClosed), m_pScreen(nullptr), m_bVisible(true), m_bProjectionCentered(false)
{
}

Window::~Window() = default;

TypeInfo const* Window::GetTypeInfo() const
{
    return &typeInfo;
}

void Window::Update(std::uint32_t) {}

void Window::Open()
{
    // Any state other than eOpening or eOpen becomes eOpen, so repeated opens are harmless.
    if (m_uState != eOpening && m_uState != eOpen) {
        m_uState = eOpen;
    }
}

void Window::Close()
{
    if (m_uState == eOpening || m_uState == eOpen) {
        m_uState = eClosed;
    }
}

std::uint32_t Window::GetWindowState() const
{
    return m_uState;
}

void Window::SetSize(Vector2 const& size)
{
    m_Size = size;
}

Vector2 Window::GetSize() const
{
    return m_Size;
}

void Window::SetPosition(Vector2 const& position)
{
    m_Position = position;
}

Vector2 Window::GetPosition() const
{
    return m_Position;
}

void Window::SetDepth(FixedPoint<long, 16u> depth)
{
    m_Depth = depth;
}

FixedPoint<long, 16u> Window::GetDepth() const
{
    return m_Depth;
}

void Window::SetVisible(bool visible)
{
    m_bVisible = visible;
}

bool Window::GetVisible() const
{
    return m_bVisible;
}

void Window::SetScreen(Screen* screen)
{
    m_pScreen = screen;
    // Only the (0, 0) default is replaced, so a size set before SetScreen wins; a screen of 320 x
    // 240 gives an unsized window a size of 320.0 x 240.0.
    if (screen != nullptr && m_Size == Vector2()) {
        m_Size = Vector2(FixedPoint<long, 16u>(screen->GetVirtualWidth()),
                         FixedPoint<long, 16u>(screen->GetVirtualHeight()));
    }
}

Screen* Window::GetScreen() const
{
    return m_pScreen;
}

bool Window::HandleInput()
{
    return false;
}

}  // namespace ka
