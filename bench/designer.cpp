// A page change on a full page of shapes and texts beside one full redraw of
// that page: showing a page should cost about one redraw, not one per shape;
// a whole page-change click; the Add window's opening beside a redraw; the
// real save path beside one write and one flush of the same bytes. Each work
// and its floor are sampled in turn, and ratios are of the quickest samples.
// And one change of a presentation of 1000 objects (its undo step and its
// recovery copy written safely) beside the floor of writing its script into
// memory, which the copy cannot do without.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "designer/commands.h"
#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/preview.h"
#include "designer/undo.h"
#include "machine/event_script.h"
#include "machine/machine.h"
#include "machine/screen_save.h"
#include "presentation/script.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace {

namespace fs = std::filesystem;

// A workspace with the theme and the font, as the current directory.
void EnterWorkspace() {
  static bool entered = false;
  if (entered) return;
  std::string pattern = (fs::temp_directory_path() / "norvane-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  const fs::path dir = pattern, share = NORVANE_SHARE_DIR;
  for (const char* rel : {"SYSTEM/THEME.INI", "fonts/verdana.fon"}) {
    fs::create_directories((dir / rel).parent_path());
    fs::copy_file(share / rel, dir / rel, fs::copy_options::overwrite_existing);
  }
  fs::current_path(dir);
  // As in bench_support.h: the files' stamps vouch for them once they are old enough.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  entered = true;
}

int16_t V(int v) {
  return static_cast<int16_t>(v);
}

// Page 1 holds 100 texts, 100 lines, 100 circles, 100 boxes and 100 filled
// boxes; page 2 is empty and current.
void FullPage() {
  using namespace designer;
  presentation::Presentation& p = Designer().pres;
  for (int i = 0; i < presentation::kUsableSlots; ++i) {
    const int x = (i % 10) * 55, y = (i / 10) * 35;
    const int t = presentation::CreateObject(p, presentation::KindText);
    p.PresTextStrings[t] = "Text " + std::to_string(i);
    p.PresTextTable[t].x = V(x);
    p.PresTextTable[t].y = V(y);
    p.PresTextTable[t].colour = V(i % 16);
    presentation::ShapeRecord& l =
        p.PresLineTable[presentation::CreateObject(p, presentation::KindLine)];
    l = {l.order, V(x), V(y), V(x + 50), V(y + 30), V(i % 16), l.page};
    presentation::CircleRecord& c =
        p.PresCircleTable[presentation::CreateObject(p, presentation::KindCircle)];
    c = {c.order, V(x + 25), V(y + 15), V(12), V(i % 16), c.page};
    presentation::ShapeRecord& b =
        p.PresBoxTable[presentation::CreateObject(p, presentation::KindBox)];
    b = {b.order, V(x + 2), V(y + 2), V(x + 48), V(y + 28), V(i % 16), b.page};
    presentation::ShapeRecord& f =
        p.PresFilledBoxTable[presentation::CreateObject(p, presentation::KindFilledBox)];
    f = {f.order, V(x + 5), V(y + 5), V(x + 45), V(y + 25), V(i % 16), f.page};
  }
  presentation::CreatePage(p);
}

void BM_DesignerPageChange(benchmark::State& state) {
  EnterWorkspace();
  machine::ResetMachineHeadless();
  designer::StartDesigner();
  FullPage();
  bench_support::Samples change, redraw;
  for (auto _ : state) {
    change.Add(bench_support::TimeOf([] { designer::PreviousPage(); }));  // to the full page 1
    redraw.Add(bench_support::TimeOf([] { toolkit::RedrawScreen(); }));
    designer::NextPage();
  }
  state.counters["page_change_ms"] = 1000 * change.quickest;
  state.counters["redraw_ms"] = 1000 * redraw.quickest;
  state.counters["page_change_over_redraw"] = bench_support::Ratio(change, redraw);
}
BENCHMARK(BM_DesignerPageChange)->Unit(benchmark::kMillisecond);

// FullPage and, on page 2, 100 of each other kind: 1000 objects.
void ThousandObjects() {
  using namespace designer;
  FullPage();
  presentation::Presentation& p = Designer().pres;
  for (int i = 0; i < presentation::kUsableSlots; ++i) {
    const int f = presentation::CreateObject(p, presentation::KindFont);
    p.PresFontFiles[f] = "FONTS\\F" + std::to_string(i) + ".FON";
    p.PresFontTable[f].port = V(10 + i);
    p.PresBackdropTable[presentation::CreateObject(p, presentation::KindBackdrop)].colour =
        V(i % 16);
    p.PresBitmapFiles[presentation::CreateObject(p, presentation::KindBitmap)] =
        "PICS\\B" + std::to_string(i) + ".BMP";
    p.PresIconFiles[presentation::CreateObject(p, presentation::KindIcon)] =
        "PICS\\I" + std::to_string(i) + ".ICO";
    presentation::CreateObject(p, presentation::KindWait);
  }
}

void BM_ChangeOfAThousandObjects(benchmark::State& state) {
  EnterWorkspace();
  machine::ResetMachineHeadless();
  designer::StartDesigner();
  ThousandObjects();
  designer::RecordChange();
  presentation::Presentation& p = designer::Designer().pres;
  using Clock = std::chrono::steady_clock;
  double change = 0, write = 0;
  int16_t x = 0;
  std::string script;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    p.PresCircleTable[50].x = ++x;  // a circle moved: one step
    designer::RecordChange();
    const auto t1 = Clock::now();
    presentation::WritePresentation(p, script);
    benchmark::DoNotOptimize(script.data());
    const auto t2 = Clock::now();
    change += std::chrono::duration<double>(t1 - t0).count();
    write += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["change_ms"] = 1000 * change / static_cast<double>(state.iterations());
  state.counters["write_ms"] = 1000 * write / static_cast<double>(state.iterations());
  state.counters["change_over_write"] = change / write;
}
BENCHMARK(BM_ChangeOfAThousandObjects)->Unit(benchmark::kMillisecond);

// A whole click on "<<" or ">>" as the user makes it: the pointer onto the
// button, the press painted, the release painted, the page left and the next
// one shown; against a full redraw of the page it ends on, sampled in turn.
void BM_PageChangeClick(benchmark::State& state) {
  EnterWorkspace();
  machine::ResetMachineHeadless();
  designer::StartDesigner();
  FullPage();
  auto clickAt = [](int x, int y) {
    std::vector<machine::ScriptStep> steps(3);
    steps[0].kind = machine::StepKind::Move;
    steps[0].x = x;
    steps[0].y = y;
    steps[1].kind = machine::StepKind::Press;
    steps[2].kind = machine::StepKind::Release;
    steps[0].ticks = steps[1].ticks = 1;
    steps[2].ticks = 1LL << 40;
    return steps;
  };
  const std::vector<machine::ScriptStep> previous = clickAt(500, 432), next = clickAt(583, 432);
  const presentation::Presentation& p = designer::Designer().pres;
  auto click = [&p](const std::vector<machine::ScriptStep>& steps) {
    machine::StartEventScript(steps);
    const int page = p.CurrentPage;
    bench_support::Samples time;
    time.Add(bench_support::TimeOf([&] {
      for (int cycle = 0; cycle < 4 && p.CurrentPage == page; ++cycle) designer::RunCommandCycle();
    }));
    return time.quickest;
  };
  bench_support::Samples toFull, toEmpty, redraw;
  for (auto _ : state) {
    toFull.Add(click(previous));  // page 2 to the full page 1
    redraw.Add(bench_support::TimeOf([] { toolkit::RedrawScreen(); }));
    toEmpty.Add(click(next));
  }
  if (p.CurrentPage != 2) state.SkipWithError("the clicks did not change the page");
  state.counters["click_to_full_ms"] = 1000 * toFull.quickest;
  state.counters["click_to_empty_ms"] = 1000 * toEmpty.quickest;
  state.counters["redraw_full_ms"] = 1000 * redraw.quickest;
  state.counters["click_over_redraw"] = bench_support::Ratio(toFull, redraw);
}
BENCHMARK(BM_PageChangeClick)->Unit(benchmark::kMillisecond);

// The Add window opened from the toolbar (its screen save of four plane
// files and its paint) against a full redraw of the main window, in turn,
// and its closing as its close box closes it (the screen put back from the
// four files, then the redraw) against its opening.
void BM_OpenAddWindow(benchmark::State& state) {
  EnterWorkspace();
  machine::ResetMachineHeadless();
  designer::StartDesigner();
  bench_support::Samples open, close, redraw;
  for (auto _ : state) {
    open.Add(bench_support::TimeOf([] { designer::OpenAddDialog(); }));
    close.Add(bench_support::TimeOf([] {
      machine::RestoreScreen("TEMP2");
      toolkit::CloseWindow(2);
    }));
    redraw.Add(bench_support::TimeOf([] { toolkit::RedrawScreen(); }));
  }
  state.counters["open_add_us"] = 1e6 * open.quickest;
  state.counters["close_add_us"] = 1e6 * close.quickest;
  state.counters["redraw_us"] = 1e6 * redraw.quickest;
  state.counters["add_over_redraw"] = bench_support::Ratio(open, redraw);
  state.counters["close_over_open"] = bench_support::Ratio(close, open);
}
BENCHMARK(BM_OpenAddWindow)->Unit(benchmark::kMicrosecond);

// The real save path: the safe write of a presentation of 1000 objects
// (script, new file, its flush to the disk, the rename) against the floor of
// writing the same bytes to a file with one write and one flush, in turn.
void BM_SaveThousandObjects(benchmark::State& state) {
  EnterWorkspace();
  machine::ResetMachineHeadless();
  designer::StartDesigner();
  ThousandObjects();
  presentation::Presentation& p = designer::Designer().pres;
  std::string bytes;
  presentation::WritePresentation(p, bytes);
  bench_support::Samples save, floor;
  for (auto _ : state) {
    save.Add(bench_support::TimeOf([&p] {
      if (!presentation::SavePresentation(p, "SAVED.PRS").ok) std::abort();
    }));
    floor.Add(bench_support::TimeOf([&bytes] {
      const int fd = ::open("FLOOR.PRS", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
          ::fsync(fd) != 0 || ::close(fd) != 0) {
        std::abort();
      }
    }));
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["save_ms"] = 1000 * save.quickest;
  state.counters["write_fsync_ms"] = 1000 * floor.quickest;
  state.counters["save_over_write_fsync"] = bench_support::Ratio(save, floor);
}
BENCHMARK(BM_SaveThousandObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
