// A terrain that hulls could be tested against. It holds nothing yet: the
// engine owns a pointer that nothing sets, and the height-map test does nothing.
#pragma once

namespace ka {

class HeightMap {
public:
    HeightMap() = default;
    virtual ~HeightMap();
    HeightMap(HeightMap const&) = delete;
    HeightMap& operator=(HeightMap const&) = delete;
};

}  // namespace ka
