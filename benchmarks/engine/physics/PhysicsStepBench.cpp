// One physics step of a pool of moving boxes that resolves against itself, in
// rows of ten and in a square grid, at 100, 400 and 1600 boxes; each step
// starts from the same positions and velocities.
#include "benchmarks/engine/physics/BoxScene.h"

#include <benchmark/benchmark.h>

namespace {

using ka::Fixed;
using physicsbench::BoxScene;
using physicsbench::Layout;

void StepBoxes(benchmark::State& state, Layout layout)
{
    int const count = static_cast<int>(state.range(0));
    BoxScene scene(layout, count);
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset();
        state.ResumeTiming();
        scene.Step();
    }
    state.SetComplexityN(count);
}

void BM_PhysicsStepRowsOfTen(benchmark::State& state)
{
    StepBoxes(state, Layout::RowsOfTen);
}

void BM_PhysicsStepSquare(benchmark::State& state)
{
    StepBoxes(state, Layout::Square);
}

BENCHMARK(BM_PhysicsStepRowsOfTen)->Arg(100)->Arg(400)->Arg(1600)->Complexity();
BENCHMARK(BM_PhysicsStepSquare)->Arg(100)->Arg(400)->Arg(1600)->Complexity();

}  // namespace
