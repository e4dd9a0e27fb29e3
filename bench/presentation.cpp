// Reading and writing the largest presentation the designer holds (100
// objects of every kind over 50 pages), against the floor of reading the same
// file's bytes and splitting them into lines. Counter "ratio": the read and
// write per floor; the goal is at most 3.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/files.h"
#include "presentation/script.h"

namespace {

using namespace presentation;

// Creates the pages first, then one object of each kind per round, so the kinds are interleaved in
// creation order. The values filled in come from i and k alone and are the same on every run.
std::unique_ptr<presentation::Presentation> Largest() {
  auto p = std::make_unique<presentation::Presentation>();
  presentation::SetStartUpState(*p);
  while (presentation::CreatePage(*p)) {
  }
  for (int i = 0; i < presentation::kUsableSlots; ++i) {
    for (int k = presentation::KindFont; k <= presentation::KindWait; ++k) {
      const auto kind = static_cast<presentation::Kind>(k);
      // Set before CreateObject to spread the objects out. As i * 10 takes five values modulo 50,
      // each kind falls on five pages, twenty objects on each: i = 7, k = 3 gives 1 + 73 % 50 =
      // page 24.
      p->CurrentPage = static_cast<int16_t>(1 + (i * 10 + k) % presentation::kPages);
      const int slot = presentation::CreateObject(*p, kind);
      const auto v = static_cast<int16_t>(i * 7 + k);
      switch (kind) {
        case presentation::KindFont:
          p->PresFontFiles[slot] = "FONTS\\FONT" + std::to_string(i) + ".FON";
          p->PresFontTable[slot].port = static_cast<int16_t>(10 + i);
          break;
        case presentation::KindText:
          p->PresTextStrings[slot] = "Slide text number " + std::to_string(i) + ", with a comma";
          // The braces replace the whole record, so the order and page that CreateObject gave it
          // are copied back in.
          p->PresTextTable[slot] = {p->PresTextTable[slot].order, 10, v, v, 14,
                                    p->PresTextTable[slot].page};
          break;
        case presentation::KindLine:
          p->PresLineTable[slot].x2 = v, p->PresLineTable[slot].colour = 4;
          break;
        case presentation::KindBox:
          p->PresBoxTable[slot].y2 = v, p->PresBoxTable[slot].colour = 2;
          break;
        case presentation::KindFilledBox:
          p->PresFilledBoxTable[slot].x1 = -v;
          break;
        case presentation::KindBackdrop:
          p->PresBackdropTable[slot].colour = 1;
          break;
        case presentation::KindBitmap:
          p->PresBitmapFiles[slot] = "PICTURES\\PHOTO.BMP";
          break;
        case presentation::KindIcon:
          p->PresIconFiles[slot] = "ICONS\\DISK.ICO";
          break;
        case presentation::KindCircle:
          p->PresCircleTable[slot].radius = v;
          break;
        case presentation::KindWait:
        case presentation::KindPage:
          break;
      }
    }
  }
  return p;
}

void BM_ReadAndWriteLargest(benchmark::State& state) {
  // The process id keeps two runs at the same time from sharing a file.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("norvane-bench-" + std::to_string(getpid()) + ".prs"))
                               .string();
  auto p = Largest();
  if (!presentation::SavePresentation(*p, file).ok) {
    state.SkipWithError("cannot write the presentation");
    return;
  }
  // The views point into text, which lives for one round only; after the loop just their number
  // may be used. Clearing the vector keeps its capacity for the next round.
  std::vector<std::string_view> lines;
  std::string bytes;
  using Clock = std::chrono::steady_clock;
  Clock::duration floor{}, work{};
  for (auto _ : state) {
    const auto start = Clock::now();
    const std::optional<std::string> text = files::ReadWholeFile(file);
    lines.clear();
    // A last line without a newline still counts, and a final newline adds no empty line: "ab\ncd"
    // gives two lines and ends with pos = 6, past the size of 5.
    for (size_t pos = 0; pos < text->size();) {
      size_t end = text->find('\n', pos);
      if (end == std::string::npos) end = text->size();
      lines.emplace_back(text->data() + pos, end - pos);
      pos = end + 1;
    }
    benchmark::DoNotOptimize(lines.data());
    // Ends the floor and starts the work with one clock reading. The work reads the file again but
    // writes into memory, so no disk write is timed.
    const auto middle = Clock::now();
    if (!presentation::ReadPresentation(*p, file).ok ||
        !presentation::WritePresentation(*p, bytes).ok) {
      state.SkipWithError("the presentation was refused");
      // Leaves the loop but not the function, so the temporary file is still removed below.
      break;
    }
    benchmark::DoNotOptimize(bytes.data());
    const auto end = Clock::now();
    floor += middle - start;
    work += end - middle;
  }
  std::filesystem::remove(file);
  const double iterations = static_cast<double>(state.iterations());
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["floor_us"] =
      std::chrono::duration<double, std::micro>(floor).count() / iterations;
  state.counters["read_write_us"] =
      std::chrono::duration<double, std::micro>(work).count() / iterations;
  // Both sums cover the same rounds, so the count cancels out: 500 us of work over a floor of 200
  // us gives 2.5.
  state.counters["ratio"] =
      std::chrono::duration<double>(work).count() / std::chrono::duration<double>(floor).count();
}
// The time column holds floor and work together; only the counters separate them.
BENCHMARK(BM_ReadAndWriteLargest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
