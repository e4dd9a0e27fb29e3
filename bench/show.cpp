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
// between rounds (the glyphs of the font in use) is held when it is timed.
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

void BM_ExportFiftyPagesAsPng(benchmark::State& state) {
  BenchWorkspace workspace;
  if (!workspace.Ready()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  machine::ResetMachineHeadless();
  auto p = std::make_unique<presentation::Presentation>();
  presentation::SetStartUpState(*p);
  DeclareFont(*p);
  for (int page = 1; page <= kExportPages; ++page) {
    if (page > 1) presentation::CreatePage(*p);
    const int backdrop = presentation::CreateObject(*p, presentation::KindBackdrop);
    p->PresBackdropTable[backdrop].colour = N(page % 16);
    FillPage(*p, 2, 1, page % 3 == 0 ? 1 : 0);
  }

  // The floor: the same 50 screens, drawn beforehand, written as PNG files.
  auto screens = std::make_unique<machine::SurfaceCopy[]>(kExportPages);
  show::PrepareShow(*p, show::ShowSources{});
  for (int i = 0; i < kExportPages; ++i) {
    show::DrawStop(i);
    machine::CopySurface(screens[static_cast<size_t>(i)]);
  }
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

}  // namespace

BENCHMARK_MAIN();
