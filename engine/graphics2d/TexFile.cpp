/*
 * Validates a run of layer blocks by stepping from each block's tile count to the next block, in
 * 64 bits so a huge count cannot wrap the bounds test. For counts 3 and 0 the block ends are 44
 * and 52, so end is 52, tiles is 3 and ImageOffset gives 64. On failure end and tiles are left
 * untouched.
 */
#include "engine/graphics2d/TexFile.h"

namespace ka {
namespace TexFile {

bool WalkLayerBlocks(std::uint8_t const* data, std::uint32_t size, std::uint32_t layerBlockCount,
                     std::uint32_t& end, std::uint32_t& tiles)
{
    std::uint64_t position = 0;
    std::uint64_t total = 0;
    for (std::uint32_t layer = 0; layer < layerBlockCount; ++layer) {
        if (position + kLayerHeaderSize > size) {
            return false;
        }
        std::uint64_t const count = LayerTileCount(data + position);
        std::uint64_t const blockEnd = position + kLayerHeaderSize + kTileSize * count;
        if (blockEnd > size) {
            return false;
        }
        position = blockEnd;
        total += count;
    }
    end = static_cast<std::uint32_t>(position);
    tiles = static_cast<std::uint32_t>(total);
    return true;
}

}  // namespace TexFile
}  // namespace ka
