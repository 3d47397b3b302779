// One physics step of the benchmark's box scenes, for counting its
// instructions under callgrind (make bench):
//   valgrind --tool=callgrind --toggle-collect=ka_bench_step_once physics_step_count <rows|square> <boxes>
// One step runs first so that the pool's list is in the order of a running scene.
// It prints a hash of the positions after further steps.
#include "benchmarks/engine/physics/BoxScene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using physicsbench::BoxScene;
using physicsbench::Layout;

// The step callgrind counts; kept out of line so that it has a name.
extern "C" __attribute__((noinline)) void ka_bench_step_once(BoxScene& scene)
{
    scene.Step();
}

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "rows") != 0 && std::strcmp(argv[1], "square") != 0)) {
        std::fprintf(stderr, "usage: %s rows|square <boxes>\n", argv[0]);
        return 2;
    }
    Layout const layout = std::strcmp(argv[1], "rows") == 0 ? Layout::RowsOfTen : Layout::Square;
    int const count = std::atoi(argv[2]);
    if (count <= 0) {
        std::fprintf(stderr, "%s: boxes must be a positive number\n", argv[0]);
        return 2;
    }
    BoxScene scene(layout, count);
    scene.Step();
    scene.Reset();
    ka_bench_step_once(scene);
    // Ten more steps for a hash that shows whether a change kept the results.
    for (int i = 0; i < 10; ++i) {
        scene.Step();
    }
    std::printf("positions hash after 11 steps: 0x%08x\n", scene.PositionHash());
    return 0;
}
