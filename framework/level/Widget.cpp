/*
 * Fills the event record once with the widget as source; each collision restamps type 1 and the
 * current value and sends that same record to every listener.
 */
#include "framework/level/Widget.h"

namespace kafw {

Widget::Widget(ka::ContextPool& pool) : Volume(pool, 0u), m_Event(), m_uValue(0u)
{
    m_Event.m_uType = 0u;
    m_Event.m_uData = 0u;
    m_Event.m_pSource = this;
    m_Event.m_uValue = 0u;
}

Widget::~Widget() = default;

void Widget::Update(std::uint32_t) {}

void Widget::OnCollision(ka::CollisionInfo const&)
{
    m_Event.m_uType = kEventTouched;
    m_Event.m_uValue = m_uValue;
    ka::EventSource<Widget>::FireEvent(m_Event);
}

}  // namespace kafw
