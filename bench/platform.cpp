// Floors of the display surface: what filling the whole surface and moving
// the four planes cost. Benchmarks of the painters and the redraw measure
// themselves against these; the screen save adds the cost of its files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/screen_save.h"

namespace {

void BM_FillSurface(benchmark::State& state) {
  platform::ResetDisplay();
  int colour = 0;
  for (auto _ : state) {
    platform::DrawLine(0, 0, 639, 479, colour++ & 15, platform::LineKind::FilledBox);
    benchmark::DoNotOptimize(platform::Display().pixel[479][639]);
  }
  state.SetBytesProcessed(state.iterations() * platform::kScreenWidth * platform::kScreenHeight);
}
BENCHMARK(BM_FillSurface);

void BM_ReadWritePlanes(benchmark::State& state) {
  platform::ResetDisplay();
  std::vector<uint8_t> planes(4 * platform::kPlaneBytes);
  for (auto _ : state) {
    for (int p = 0; p < 4; ++p) platform::ReadDisplayPlane(p, &planes[p * platform::kPlaneBytes]);
    for (int p = 0; p < 4; ++p) platform::WriteDisplayPlane(p, &planes[p * platform::kPlaneBytes]);
    benchmark::DoNotOptimize(platform::Display().pixel[0][0]);
  }
  state.SetBytesProcessed(state.iterations() * 8 * platform::kPlaneBytes);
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
  platform::ResetDisplay();
  for (auto _ : state) {
    platform::SaveScreen("TEMP");
    platform::RestoreScreen("TEMP");
  }
  fs::current_path(previous);
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveRestoreScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
