// Drives the input pass through the headless machine's scripted mouse and
// keyboard: a fresh machine and toolkit per test, a workspace with the theme
// and the font, and a loop of input passes until the script has run out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "machine/display.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/run.h"
#include "machine/screen_save.h"
#include "tests/support/workspace.h"
#include "toolkit/controls.h"
#include "toolkit/input.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace input_testing {

// Window 1 of every test, and its origin.
constexpr int kWx = 20;
constexpr int kWy = 20;

class InputTest : public ::testing::Test {
 protected:
  // A fresh machine whose input is `script`, the bare screen saved under
  // "TEMP" as programs do at start-up, and window 1 open and active.
  void Start(std::string_view script) {
    machine::ResetMachineHeadless(script);
    toolkit::ResetToolkit();
    machine::SetGraphicsMode();
    machine::SaveScreen("TEMP");
    machine::ShowMouse();
    toolkit::OpenWindow(kWx, kWy, 600, 460, "Main", 1);
  }

  // Input passes until the script ends (or something else ends the run);
  // afterEach runs after every pass, as a program's command loop would.
  machine::RunEnded RunPasses(const std::function<void()>& afterEach = [] {}) {
    try {
      for (;;) {
        toolkit::ProcessInput();
        afterEach();
      }
    } catch (const machine::RunEnded& end) {
      return end;
    }
  }

  static int Pixel(int x, int y) { return machine::ReadPixel(x, y); }
  // A copy of the surface, one byte a pixel, row by row.
  static std::vector<uint8_t> Screen() {
    const auto& pixel = machine::Display().pixel;
    return {&pixel[0][0], &pixel[0][0] + sizeof pixel};
  }

  // Every pixel as in `want`, except inside the rectangle (x1, y1)-(x2, y2)
  // when one is given; reports the first difference.
  static void ExpectScreen(const std::vector<uint8_t>& want, const char* what, int x1 = 0,
                           int y1 = 0, int x2 = -1, int y2 = -1) {
    const std::vector<uint8_t> now = Screen();
    for (int y = 0; y < machine::kScreenHeight; ++y) {
      for (int x = 0; x < machine::kScreenWidth; ++x) {
        if (x >= x1 && x <= x2 && y >= y1 && y <= y2) continue;
        const size_t at = static_cast<size_t>(y) * machine::kScreenWidth + x;
        if (now[at] != want[at]) {
          ADD_FAILURE() << what << ": first difference at (" << x << ", " << y
                        << "): " << int{now[at]} << " instead of " << int{want[at]};
          return;
        }
      }
    }
  }

  testing_support::Workspace workspace_;
};

}  // namespace input_testing
