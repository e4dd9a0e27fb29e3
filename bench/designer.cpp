// A page change on a full page of shapes and texts beside one full redraw of
// that page: showing a page should cost about one redraw, not one per shape.
// And one change of a presentation of 1000 objects (its undo step and its
// recovery copy written safely) beside the floor of writing its script into
// memory, which the copy cannot do without.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "designer/commands.h"
#include "designer/designer_state.h"
#include "designer/main_window.h"
#include "designer/preview.h"
#include "designer/undo.h"
#include "platform/machine.h"
#include "presentation/script.h"
#include "toolkit/redraw.h"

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
  entered = true;
}

int16_t V(int v) {
  return static_cast<int16_t>(v);
}

// Page 1 holds 100 texts, 100 lines, 100 circles, 100 boxes and 100 filled
// boxes; page 2 is empty and current.
void FullPage() {
  using namespace designer;
  Presentation& p = Designer().pres;
  for (int i = 0; i < kUsableSlots; ++i) {
    const int x = (i % 10) * 55, y = (i / 10) * 35;
    const int t = CreateObject(p, KindText);
    p.PresTextStrings[t] = "Text " + std::to_string(i);
    p.PresTextTable[t].x = V(x);
    p.PresTextTable[t].y = V(y);
    p.PresTextTable[t].colour = V(i % 16);
    ShapeRecord& l = p.PresLineTable[CreateObject(p, KindLine)];
    l = {l.order, V(x), V(y), V(x + 50), V(y + 30), V(i % 16), l.page};
    CircleRecord& c = p.PresCircleTable[CreateObject(p, KindCircle)];
    c = {c.order, V(x + 25), V(y + 15), V(12), V(i % 16), c.page};
    ShapeRecord& b = p.PresBoxTable[CreateObject(p, KindBox)];
    b = {b.order, V(x + 2), V(y + 2), V(x + 48), V(y + 28), V(i % 16), b.page};
    ShapeRecord& f = p.PresFilledBoxTable[CreateObject(p, KindFilledBox)];
    f = {f.order, V(x + 5), V(y + 5), V(x + 45), V(y + 25), V(i % 16), f.page};
  }
  CreatePage(p);
}

void BM_DesignerPageChange(benchmark::State& state) {
  EnterWorkspace();
  platform::ResetMachineHeadless();
  designer::StartDesigner();
  FullPage();
  using Clock = std::chrono::steady_clock;
  double change = 0, redraw = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    designer::PreviousPage();  // page 2 to the full page 1
    const auto t1 = Clock::now();
    toolkit::RedrawScreen();
    const auto t2 = Clock::now();
    designer::NextPage();
    change += std::chrono::duration<double>(t1 - t0).count();
    redraw += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["page_change_ms"] = 1000 * change / static_cast<double>(state.iterations());
  state.counters["redraw_ms"] = 1000 * redraw / static_cast<double>(state.iterations());
  state.counters["page_change_over_redraw"] = change / redraw;
}
BENCHMARK(BM_DesignerPageChange)->Unit(benchmark::kMillisecond);

// FullPage and, on page 2, 100 of each other kind: 1000 objects.
void ThousandObjects() {
  using namespace designer;
  FullPage();
  Presentation& p = Designer().pres;
  for (int i = 0; i < kUsableSlots; ++i) {
    const int f = CreateObject(p, KindFont);
    p.PresFontFiles[f] = "FONTS\\F" + std::to_string(i) + ".FON";
    p.PresFontTable[f].port = V(10 + i);
    p.PresBackdropTable[CreateObject(p, KindBackdrop)].colour = V(i % 16);
    p.PresBitmapFiles[CreateObject(p, KindBitmap)] = "PICS\\B" + std::to_string(i) + ".BMP";
    p.PresIconFiles[CreateObject(p, KindIcon)] = "PICS\\I" + std::to_string(i) + ".ICO";
    CreateObject(p, KindWait);
  }
}

void BM_ChangeOfAThousandObjects(benchmark::State& state) {
  EnterWorkspace();
  platform::ResetMachineHeadless();
  designer::StartDesigner();
  ThousandObjects();
  designer::RecordChange();
  designer::Presentation& p = designer::Designer().pres;
  using Clock = std::chrono::steady_clock;
  double change = 0, write = 0;
  int16_t x = 0;
  std::string script;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    p.PresCircleTable[50].x = ++x;  // a circle moved: one step
    designer::RecordChange();
    const auto t1 = Clock::now();
    designer::WritePresentation(p, script);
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

}  // namespace

BENCHMARK_MAIN();
