// What the benchmarks share: a temporary workspace (the shipped theme and font,
// and the sample pictures, current for the benchmark's lifetime) and the clock.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds one call of f takes.
template <typename F>
double TimeOf(F&& f) {
  const Clock::time_point start = Clock::now();
  f();
  return SecondsSince(start);
}

// Samples of one time: the quickest (what the work costs when nothing else
// on the machine gets in its way) and the mean. A work and the floor it is
// divided by are sampled in turn, in the same loop, so that both see the same
// machine; their ratio is the ratio of the quickest samples, which does not
// swing with one unlucky sample of either.
struct Samples {
  double quickest = std::numeric_limits<double>::infinity();
  double total = 0;
  long count = 0;
  void Add(double seconds) {
    quickest = std::min(quickest, seconds);
    total += seconds;
    ++count;
  }
  double Mean() const { return count > 0 ? total / static_cast<double>(count) : 0; }
};

inline double Ratio(const Samples& work, const Samples& floor) {
  return work.quickest / floor.quickest;
}

class BenchWorkspace {
 public:
  BenchWorkspace() {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "norvane-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) return;
    dir_ = dir;
    const fs::path share = NORVANE_SHARE_DIR;
    for (const char* rel : {"SYSTEM/THEME.INI", "fonts/verdana.fon"}) {
      fs::create_directories((dir_ / rel).parent_path());
      fs::copy_file(share / rel, dir_ / rel, fs::copy_options::overwrite_existing);
    }
    for (const char* rel : {"sample.bmp", "sample.ico"}) {
      fs::copy_file(share / "samples" / rel, dir_ / rel, fs::copy_options::overwrite_existing);
    }
    previous_ = fs::current_path();
    fs::current_path(dir_);
    // Files changed a moment ago are read again at every paint until their
    // stamps can vouch for them (files/file_stamp.h); a desktop's theme
    // and font are old, so the measuring starts once these are too.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  ~BenchWorkspace() {
    if (dir_.empty()) return;
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  BenchWorkspace(const BenchWorkspace&) = delete;
  BenchWorkspace& operator=(const BenchWorkspace&) = delete;
  bool Ready() const { return !dir_.empty(); }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};

}  // namespace bench_support
