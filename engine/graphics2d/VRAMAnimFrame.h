// Frame holder of an animation whose frames share one texture (storage mode
// 2): loading a frame only points the cursor into the data's texels.
#pragma once

#include "engine/graphics2d/TileAnimFrame.h"

namespace ka {

class VRAMAnimFrame : public TileAnimFrame {
public:
    // Tile sizes from the shared texture's size (0 without one).
    explicit VRAMAnimFrame(TileAnimData& data);
    ~VRAMAnimFrame() override;

    bool LoadFrame(std::uint16_t sequence, std::uint16_t frame) override;
    // Nothing: the data uploaded the texture at load.
    void UploadTextures() override;
    // The data's shared texture.
    GLTexture* GetTexture() override;
};

}  // namespace ka
