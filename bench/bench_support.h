// What the benchmarks share: a temporary workspace (the shipped theme and font,
// and the sample pictures, current for the benchmark's lifetime) and the clock.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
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
