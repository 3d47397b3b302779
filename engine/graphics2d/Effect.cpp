#include "engine/graphics2d/Effect.h"

namespace ka {

Effect::~Effect() = default;

}  // namespace ka
