// Floors of the display surface: what filling the whole surface and moving
// the four planes cost. Benchmarks of the painters and the redraw measure
// themselves against these; the screen save adds the cost of its files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/screen_save.h"

namespace {

void BM_FillSurface(benchmark::State& state) {
  machine::ResetDisplay();
  int colour = 0;
  for (auto _ : state) {
    machine::DrawLine(0, 0, 639, 479, colour++ & 15, machine::LineKind::FilledBox);
    benchmark::DoNotOptimize(machine::Display().pixel[479][639]);
  }
  state.SetBytesProcessed(state.iterations() * machine::kScreenWidth * machine::kScreenHeight);
}
BENCHMARK(BM_FillSurface);

void BM_ReadWritePlanes(benchmark::State& state) {
  machine::ResetDisplay();
  std::vector<uint8_t> planes(4 * machine::kPlaneBytes);
  for (auto _ : state) {
    for (int p = 0; p < 4; ++p) machine::ReadDisplayPlane(p, &planes[p * machine::kPlaneBytes]);
    for (int p = 0; p < 4; ++p) machine::WriteDisplayPlane(p, &planes[p * machine::kPlaneBytes]);
    benchmark::DoNotOptimize(machine::Display().pixel[0][0]);
  }
  state.SetBytesProcessed(state.iterations() * 8 * machine::kPlaneBytes);
}
BENCHMARK(BM_ReadWritePlanes);

// A save and a restore of the whole screen through four plane files in a
// temporary directory.
void BM_SaveRestoreScreen(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string dir = (fs::temp_directory_path() / "norvane-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  machine::ResetDisplay();
  for (auto _ : state) {
    machine::SaveScreen("TEMP");
    machine::RestoreScreen("TEMP");
  }
  fs::current_path(previous);
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveRestoreScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
