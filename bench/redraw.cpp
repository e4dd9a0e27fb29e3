// The full redraw of a window like the designer's main window, and of the same
// window crowded with shapes and labels, each against the floor of filling the
// whole surface once, sampled in turn with the redraws. The counter
// "fill_ratio" is the quickest redraw over the quickest fill (goal: at most 3
// for the plain main window). The time column includes the fills.
#include "toolkit/redraw.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "toolkit/controls.h"
#include "toolkit/windows.h"

namespace {

namespace fs = std::filesystem;
using bench_support::BenchWorkspace;

// The floor: one fill of the whole surface.
void FillSurface(int colour) {
  machine::DrawLine(0, 0, 639, 479, colour & 15, machine::LineKind::FilledBox);
  benchmark::DoNotOptimize(machine::Display().pixel[479][639]);
}

void BuildMainWindow() {
  toolkit::OpenWindow(10, 10, 630, 470, "Norvane OS Presentations - Designer", 1);
  struct Button {
    const char* caption;
    int x, y, id;
  };
  for (const Button& b :
       {Button{"New", 5, 5, 1}, Button{"Open", 78, 5, 2}, Button{"Save", 161, 5, 3},
        Button{"Add", 253, 5, 4}, Button{"Refresh", 325, 5, 5}, Button{"Delete", 439, 5, 6},
        Button{"Exit", 534, 5, 7}, Button{"<<", 453, 381, 20}, Button{">>", 539, 381, 21}}) {
    toolkit::AddButton(b.caption, b.x, b.y, b.id);
  }
  toolkit::AddLabel(519, 415, " 1", 0, 103);
  toolkit::AddRectangle(10, 65, 605, 445, 15, 0, 101);
}

void AddCrowd() {
  toolkit::RedrawBatch batch;
  for (int i = 1; i <= 100; ++i) {
    const int x = 20 + (i * 37) % 560;
    const int y = 75 + (i * 53) % 360;
    toolkit::AddLabel(x, y, "Label " + std::to_string(i), i % 16, i);
    toolkit::AddLine(x, y, x + 40, y + 25, i % 16, i);
    toolkit::AddCircle(x + 20, y + 10, 5 + i % 20, i % 16, i);
    toolkit::AddRectangle(x, y, x + 30 + i % 40, y + 20, i % 16, i % 2, i + 110);
  }
}

void RunRedraw(benchmark::State& state, bool crowded) {
  BenchWorkspace workspace;
  if (!workspace.Ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  machine::ResetMachineHeadless();
  toolkit::ResetToolkit();
  BuildMainWindow();
  if (crowded) AddCrowd();
  bench_support::Samples redraw, fill;
  int colour = 0;
  // Each sample is a batch, long enough that neither stands on the few fills
  // or redraws that happen to find the surface in the processor's cache.
  constexpr int kBatch = 8;
  while (state.KeepRunningBatch(kBatch)) {
    redraw.Add(bench_support::TimeOf([] {
                 for (int i = 0; i < kBatch; ++i) toolkit::RedrawScreen();
               }) /
               kBatch);
    benchmark::DoNotOptimize(machine::Display().pixel[240][320]);
    fill.Add(bench_support::TimeOf([&colour] {
               for (int i = 0; i < kBatch; ++i) FillSurface(colour++);
             }) /
             kBatch);
  }
  state.counters["redraw_us"] = 1e6 * redraw.quickest;
  state.counters["fill_us"] = 1e6 * fill.quickest;
  state.counters["fill_ratio"] = bench_support::Ratio(redraw, fill);
}

void BM_RedrawMainWindow(benchmark::State& state) {
  RunRedraw(state, false);
}
BENCHMARK(BM_RedrawMainWindow)->Unit(benchmark::kMicrosecond);

void BM_RedrawCrowdedWindow(benchmark::State& state) {
  RunRedraw(state, true);
}
BENCHMARK(BM_RedrawCrowdedWindow)->Unit(benchmark::kMicrosecond);

void BM_FillSurfaceFloor(benchmark::State& state) {
  machine::ResetDisplay();
  int colour = 0;
  for (auto _ : state) FillSurface(colour++);
}
BENCHMARK(BM_FillSurfaceFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
