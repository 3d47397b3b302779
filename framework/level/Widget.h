// A touch area of a level: a volume that tells its listeners each time
// something collides with it, with the value a subclass gave it.
#pragma once

#include "engine/core/EventData.h"
#include "engine/core/EventSource.h"
#include "framework/level/Volume.h"

#include <cstdint>

namespace kafw {

class Widget;

// The record a widget's listeners receive: type 1 for a touch.
struct WidgetEvent : ka::EventData {
    Widget* m_pSource;
    std::uint32_t m_uValue;
};

// Keeps the type record of Volume. In no collision pool until the level's
// attributes name one. Main thread only.
class Widget : public Volume, public ka::EventSource<Widget> {
public:
    static constexpr std::uint32_t kEventTouched = 1u;

    explicit Widget(ka::ContextPool& pool);
    ~Widget() override;

    void Update(std::uint32_t deltaMs) override;
    // Each contact: one event of type 1 with the widget's value to every listener.
    void OnCollision(ka::CollisionInfo const& info) override;

    std::uint32_t GetValue() const { return m_uValue; }
    WidgetEvent const& GetEvent() const { return m_Event; }

protected:
    WidgetEvent m_Event;
    std::uint32_t m_uValue;  // set by subclasses
};

}  // namespace kafw
