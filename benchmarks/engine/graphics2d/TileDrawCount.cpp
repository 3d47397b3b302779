// One draw of a tile animation whose frame has the given number of 8 x 8
// tiles, for counting its instructions under callgrind (make bench):
//   valgrind --tool=callgrind --toggle-collect=ka_bench_draw_tiles_once
//            tile_draw_count FOLDER buffered|immediate plain|turned TILES
// FOLDER becomes the device root that holds the animation's files. The
// buffered draw appends the tiles to a render buffer and flushes it, as the
// animation engine's draw does; the immediate draw sends them to GL itself.
// "turned" turns the animation 30 degrees about the view axis. One draw runs
// first, so that the counted one finds the frame loaded and GL warmed up.
#include "engine/core/HashString.h"
#include "engine/core/PathRegistry.h"
#include "engine/core/Vector3.h"
#include "engine/graphics2d/RenderBuffer2D.h"
#include "engine/graphics2d/TileAnimData.h"
#include "engine/graphics2d/TileAnimation.h"
#include "platform/control/PlatformControl.h"
#include "tests/support/AnimWriter.h"
#include "tests/support/FileTree.h"
#include "tests/support/GLTestContext.h"

#include <GLES/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kTile = 8;
constexpr int kTexture = 64;

std::uint32_t const kLayer = ka::HashString("Body");
std::uint32_t const kSequence = ka::HashString("Show");

// One frame of tiles in rows across the screen, each showing one of the 64
// cells of a shared 64 x 64 texture in turn, as the sample package's
// animations keep their pictures.
testsupport::AnimDescription TilesDescription(int tiles)
{
    int const columns = kScreenWidth / kTile;
    int const rows = kScreenHeight / kTile;
    int const cells = kTexture / kTile;
    testsupport::AnimLayerBlock block{kLayer, {}};
    for (int i = 0; i < tiles; ++i) {
        int const cell = i % (cells * cells);
        block.tiles.push_back({static_cast<std::int16_t>(i % columns * kTile),
                               static_cast<std::int16_t>(i / columns % rows * kTile),
                               (cell % cells * kTile << 16) / kTexture, (cell / cells * kTile << 16) / kTexture});
    }
    testsupport::AnimFrame frame;
    frame.layers.push_back(block);
    testsupport::AnimSequence sequence;
    sequence.nameHash = kSequence;
    sequence.frames.push_back(frame);
    testsupport::AnimDescription description;
    description.storageMode = 2;
    description.tileWidth = kTile;
    description.tileHeight = kTile;
    description.layers = {{kLayer, 0}};
    description.sequences = {sequence};
    description.textureWidth = kTexture;
    description.textureHeight = kTexture;
    description.textureTexels = testsupport::AnimSolidTexels(description.format, kTexture, kTexture, 200, 80, 40, 255);
    return description;
}

// The draw as a frame makes it: buffered with the flush that ends the
// engine's draw, or immediate when buffer is null.
void DrawTiles(ka::TileAnimation& animation, ka::RenderBuffer2D* buffer)
{
    if (buffer == nullptr) {
        animation.Draw();
        return;
    }
    animation.DrawBuffered(*buffer);
    buffer->Flush();
}

}  // namespace

// The draw callgrind counts; kept out of line so that it has a name.
extern "C" __attribute__((noinline)) void ka_bench_draw_tiles_once(ka::TileAnimation& animation,
                                                                   ka::RenderBuffer2D* buffer)
{
    DrawTiles(animation, buffer);
}

int main(int argc, char** argv)
{
    bool const buffered = argc == 5 && std::strcmp(argv[2], "buffered") == 0;
    bool const turned = argc == 5 && std::strcmp(argv[3], "turned") == 0;
    if (argc != 5 || (!buffered && std::strcmp(argv[2], "immediate") != 0) ||
        (!turned && std::strcmp(argv[3], "plain") != 0)) {
        std::fprintf(stderr, "usage: %s FOLDER buffered|immediate plain|turned <tiles>\n", argv[0]);
        return 2;
    }
    int const tiles = std::atoi(argv[4]);
    if (tiles <= 0 || tiles > 32767) {
        std::fprintf(stderr, "%s: tiles must be a number from 1 to 32767\n", argv[0]);
        return 2;
    }
    std::string const root = argv[1];
    PlatformControl::Reset();
    PlatformControl::SetDeviceRoot(root);
    if (!testsupport::MakeFolders(root + "/Title/AnimData") ||
        !testsupport::WriteAnimFiles(root + "/Title/AnimData", "Tiles", TilesDescription(tiles))) {
        std::fprintf(stderr, "%s: cannot write the animation under %s\n", argv[0], root.c_str());
        return 1;
    }
    testsupport::GLTestContext gl(kScreenWidth, kScreenHeight);
    if (!gl.IsValid()) {
        std::fprintf(stderr, "%s: no headless OpenGL ES 1.1 context\n", argv[0]);
        return 1;
    }
    // One unit per pixel, y down, as the screens draw.
    glMatrixMode(GL_PROJECTION);
    glOrthox(0, kScreenWidth << 16, kScreenHeight << 16, 0, -1000 << 16, 1000 << 16);
    glMatrixMode(GL_MODELVIEW);

    ka::PathRegistry::Create();
    int status = 1;
    {
        ka::TileAnimData data("Tiles", false, false);
        std::unique_ptr<ka::TileAnimation> animation(data.CreateCellAnimation());
        animation->Play(kSequence, 0);
        if (turned) {
            animation->SetPosition(ka::Vector3(ka::TileAnimation::Fixed(160), ka::TileAnimation::Fixed(120),
                                               ka::TileAnimation::Fixed()));
            animation->SetZRotation(ka::TileAnimation::Fixed(30));
        }
        ka::RenderBuffer2D buffer;
        ka::RenderBuffer2D* const into = buffered ? &buffer : nullptr;
        DrawTiles(*animation, into);
        ka_bench_draw_tiles_once(*animation, into);
        if (!data.HasTexels() || glGetError() != GL_NO_ERROR) {
            std::fprintf(stderr, "%s: the animation did not draw\n", argv[0]);
        } else {
            std::printf("drew %d tiles, %s, %s\n", tiles, buffered ? "buffered" : "immediate",
                        turned ? "turned 30 degrees" : "unturned");
            status = 0;
        }
    }
    ka::PathRegistry::Destroy();
    return status;
}
