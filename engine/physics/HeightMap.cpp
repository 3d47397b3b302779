#include "engine/physics/HeightMap.h"

namespace ka {

HeightMap::~HeightMap() = default;

}  // namespace ka
