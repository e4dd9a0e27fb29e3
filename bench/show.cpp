// The show: drawing one crowded page (100 texts, 100 shapes of each kind, 10
// pictures) against one redraw of the designer's main window, and exporting a
// 50-page presentation as PNG files against writing the same 50 screens as
// PNG files, each floor sampled in turn with its work in this same program.
// Counters (the quickest work over the quickest floor): "redraw_ratio"
// against the main window as start-up paints it (goal: at most 3),
// "canvas_redraw_ratio" against the main window with the same page's texts
// and shapes on its canvas, and "png_ratio" (goal: at most 1.5).
#include "show/show.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_pages.h"
#include "bench/bench_support.h"
#include "designer/commands.h"
#include "designer/designer_state.h"
#include "designer/main_window.h"
#include "files/png_file.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "presentation/presentation.h"
#include "show/show_state.h"
#include "toolkit/redraw.h"

namespace {

namespace fs = std::filesystem;
using bench_pages::DeclareFont;
using bench_pages::FillPage;
using bench_pages::N;
using bench_support::BenchWorkspace;

// Each sample is a batch, long enough that neither the page nor a redraw
// stands on the few rounds that find the surface in the processor's cache;
// each batch starts from one untimed round, so that what the work holds
// between rounds is held when it is timed.
constexpr int kBatch = 8;

template <typename F>
double SecondsPerRound(F&& round) {
  round();
  return bench_support::TimeOf([&round] {
           for (int i = 0; i < kBatch; ++i) round();
         }) /
         kBatch;
}

// One redraw of the designer's main window: as start-up paints it, or (with
// `page`) with that presentation's page 1 on its canvas.
double MainWindowRedrawSeconds(const presentation::Presentation* page) {
  machine::ResetMachineHeadless();
  designer::StartDesigner();
  if (page != nullptr) {
    designer::Designer().pres = *page;
    designer::RefreshCanvas();
  }
  return SecondsPerRound([] { toolkit::RedrawScreen(); });
}

// One drawing of the page from its start, as the show draws it.
double ShowPageSeconds(const presentation::Presentation& p) {
  machine::SetGraphicsMode();
  show::PrepareShow(p, show::ShowSources{});
  return SecondsPerRound([] {
    show::Show().shownStop = -1;  // each round draws the page from its start
    show::DrawStop(0);
    benchmark::DoNotOptimize(machine::Display().pixel[240][320]);
  });
}

// The time column is the page alone; the floors are sampled in turn with it.
void BM_ShowCrowdedPage(benchmark::State& state) {
  BenchWorkspace workspace;
  if (!workspace.Ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  auto p = std::make_unique<presentation::Presentation>();
  presentation::SetStartUpState(*p);
  DeclareFont(*p);
  FillPage(*p, 100, 100, 10);
  bench_support::Samples page, floor, canvasFloor;
  while (state.KeepRunningBatch(kBatch)) {
    floor.Add(MainWindowRedrawSeconds(nullptr));
    canvasFloor.Add(MainWindowRedrawSeconds(p.get()));
    const double seconds = ShowPageSeconds(*p);
    page.Add(seconds);
    state.SetIterationTime(seconds * kBatch);
  }
  state.counters["page_us"] = 1e6 * page.quickest;
  state.counters["redraw_us"] = 1e6 * floor.quickest;
  state.counters["redraw_ratio"] = bench_support::Ratio(page, floor);
  state.counters["canvas_redraw_ratio"] = bench_support::Ratio(page, canvasFloor);
}
BENCHMARK(BM_ShowCrowdedPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

constexpr int kExportPages = 50;

// The deck of 50 pages the export benchmarks write: a backdrop of its own
// colour and a few texts and shapes on each page.
std::unique_ptr<presentation::Presentation> FiftyPageDeck() {
  auto p = std::make_unique<presentation::Presentation>();
  presentation::SetStartUpState(*p);
  DeclareFont(*p);
  for (int page = 1; page <= kExportPages; ++page) {
    if (page > 1) presentation::CreatePage(*p);
    const int backdrop = presentation::CreateObject(*p, presentation::KindBackdrop);
    p->PresBackdropTable[backdrop].colour = N(page % 16);
    FillPage(*p, 2, 1, page % 3 == 0 ? 1 : 0);
  }
  return p;
}

// Its 50 screens, drawn beforehand.
std::unique_ptr<machine::SurfaceCopy[]> FiftyScreens(const presentation::Presentation& p) {
  auto screens = std::make_unique<machine::SurfaceCopy[]>(kExportPages);
  show::PrepareShow(p, show::ShowSources{});
  for (int i = 0; i < kExportPages; ++i) {
    show::DrawStop(i);
    machine::CopySurface(screens[static_cast<size_t>(i)]);
  }
  return screens;
}

void BM_ExportFiftyPagesAsPng(benchmark::State& state) {
  BenchWorkspace workspace;
  if (!workspace.Ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  machine::ResetMachineHeadless();
  const auto p = FiftyPageDeck();

  // The floor: the same 50 screens, drawn beforehand, written as PNG files.
  const auto screens = FiftyScreens(*p);
  fs::create_directory("floor");
  auto writeFloor = [&screens] {
    for (int i = 0; i < kExportPages; ++i) {
      machine::RestoreSurface(screens[static_cast<size_t>(i)]);
      machine::WriteScreenshot("floor/page-" + std::to_string(i + 1) + ".png");
    }
  };

  // The time column is the export alone; the floor is sampled in turn with it.
  bench_support::Samples exports, floor;
  for (auto _ : state) {
    floor.Add(bench_support::TimeOf(writeFloor));
    std::string error;
    const double seconds = bench_support::TimeOf(
        [&] { error = show::ExportShow(*p, show::ShowSources{}, 1, "deck", false); });
    if (!error.empty()) state.SkipWithError(error.c_str());
    exports.Add(seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["png_ratio"] = bench_support::Ratio(exports, floor);
}
// An export takes about a second: three samples of it and of its floor.
BENCHMARK(BM_ExportFiftyPagesAsPng)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The 50 screens of the deck encoded at a zlib level (first argument) with a
// PNG row filter (second: 0 none, 1 sub, 2 up, 3 average, 4 Paeth): the
// quickest time of the 50 and their bytes, to choose the writer's setting.
void BM_PngSetting(benchmark::State& state) {
  BenchWorkspace workspace;
  if (!workspace.Ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  machine::ResetMachineHeadless();
  const auto screens = FiftyScreens(*FiftyPageDeck());
  const files::PngCompression how = {static_cast<int>(state.range(0)),
                                     static_cast<int>(state.range(1))};
  uint8_t palette[16][3];
  for (int c = 0; c < 16; ++c) {
    for (int i = 0; i < 3; ++i) {
      palette[c][i] = static_cast<uint8_t>(machine::HostShade(screens[0].palette[c][i]));
    }
  }
  bench_support::Samples fifty;
  uintmax_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    fifty.Add(bench_support::TimeOf([&] {
      for (int i = 0; i < kExportPages; ++i) {
        const std::string name = "page-" + std::to_string(i + 1) + ".png";
        files::WriteIndexedPng(name, machine::kScreenWidth, machine::kScreenHeight,
                               &screens[static_cast<size_t>(i)].pixel[0][0], palette, how);
      }
    }));
    for (int i = 0; i < kExportPages; ++i)
      bytes += fs::file_size("page-" + std::to_string(i + 1) + ".png");
  }
  state.counters["fifty_ms"] = 1e3 * fifty.quickest;
  state.counters["fifty_kb"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_PngSetting)
    ->ArgsProduct({{1, 3, 6, 8, 9}, {0, 1, 2, 4}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
