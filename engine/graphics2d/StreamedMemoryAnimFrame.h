// Frame holder for per-frame texels that the data keeps in memory instead of
// an open file: packed blocks inflate from memory, raw blocks are used where
// they lie.
#pragma once

#include "engine/graphics2d/CartAnimFrame.h"

namespace ka {

class StreamedMemoryAnimFrame : public CartAnimFrame {
public:
    explicit StreamedMemoryAnimFrame(TileAnimData& data);
    ~StreamedMemoryAnimFrame() override;

    bool LoadToBuffer(std::uint16_t sequence, std::uint16_t frame) override;
};

}  // namespace ka
