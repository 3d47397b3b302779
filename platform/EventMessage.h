// Base of every platform event message: a type, and the data of the derived
// message class that the type names.
#pragma once

#include "platform/EventTypes.h"

namespace Zendrak {
namespace Ostral {

class IEventMessage {
public:
    virtual ~IEventMessage();

    tEventType GetEventType() const { return m_uType; }

protected:
    explicit IEventMessage(tEventType type) : m_uType(type) {}
    IEventMessage(IEventMessage const&) = default;
    IEventMessage& operator=(IEventMessage const&) = default;

private:
    tEventType m_uType;
};

}  // namespace Ostral
}  // namespace Zendrak
