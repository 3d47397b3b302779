#include "platform/EventMessage.h"

namespace Zendrak {
namespace Ostral {

IEventMessage::~IEventMessage() = default;

}  // namespace Ostral
}  // namespace Zendrak
