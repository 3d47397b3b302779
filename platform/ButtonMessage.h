// The button service's state record (tButtonData2) and the event message that
// carries it to button listeners when a button goes down or up.
#pragma once

#include "platform/EventMessage.h"

#include <cstdint>

namespace Zendrak {
namespace Ostral {

struct tButtonData2 {
    std::uint32_t buttonState;       // mask of the buttons down now (0x1 .. 0x800, 0x10000)
    std::uint32_t buttonTransition;  // buttons that went down or up with this change
    std::uint32_t timeSeconds;       // platform clock at the change
    std::uint32_t timeMicroseconds;
};
static_assert(sizeof(tButtonData2) == 16, "tButtonData2 is four 32-bit words");

class CButtonMessage : public IEventMessage {
public:
    explicit CButtonMessage(tButtonData2 const& data);
    ~CButtonMessage() override;

    tButtonData2 const& GetButtonState() const { return m_data; }

private:
    tButtonData2 m_data;
};

}  // namespace Ostral
}  // namespace Zendrak
