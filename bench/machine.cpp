// Floors of the display surface: what filling the whole surface and moving
// the four planes cost. Benchmarks of the painters and the redraw measure
// themselves against these; the screen save adds the cost of its files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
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

// Putting a saved screen back (the four planes written in one pass) and
// gathering it (the four planes read in one pass), each against the floor of
// one copy of the whole surface, sampled in turn.
void BM_PlanesAgainstCopy(benchmark::State& state) {
  machine::ResetDisplay();
  std::vector<uint8_t> planes(4 * machine::kPlaneBytes);
  uint8_t* out[4];
  const uint8_t* in[4];
  const int counts[4] = {machine::kPlaneBytes, machine::kPlaneBytes, machine::kPlaneBytes,
                         machine::kPlaneBytes};
  for (int p = 0; p < 4; ++p)
    in[p] = out[p] = &planes[static_cast<size_t>(p) * machine::kPlaneBytes];
  std::vector<uint8_t> copy(sizeof machine::Display().pixel);
  bench_support::Samples restore, save, memcopy;
  for (auto _ : state) {
    restore.Add(bench_support::TimeOf([&] { machine::WriteDisplayPlanes(in, counts); }));
    save.Add(bench_support::TimeOf([&] { machine::ReadDisplayPlanes(out); }));
    memcopy.Add(bench_support::TimeOf(
        [&] { std::memcpy(copy.data(), machine::Display().pixel, copy.size()); }));
    benchmark::DoNotOptimize(copy[copy.size() - 1]);
    benchmark::DoNotOptimize(planes[0]);
  }
  state.counters["restore_us"] = 1e6 * restore.quickest;
  state.counters["save_us"] = 1e6 * save.quickest;
  state.counters["memcpy_us"] = 1e6 * memcopy.quickest;
  state.counters["restore_over_memcpy"] = bench_support::Ratio(restore, memcopy);
  state.counters["save_over_memcpy"] = bench_support::Ratio(save, memcopy);
}
BENCHMARK(BM_PlanesAgainstCopy)->Unit(benchmark::kMicrosecond);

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
