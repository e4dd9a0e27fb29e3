/*
 * Builds event scripts as text, plays them on a headless machine and turns screens into arrays of
 * colours that can be compared. The script builders nest, from one click up to a whole Add
 * sequence, and return strings that tests join with +. A DesignerRun plays the joined script in
 * its constructor; the designer, toolkit and display are shared by all runs and hold the result
 * until the next one. Screens are copies, so an earlier one can be compared with a later run's.
 */
#include "tests/designer/designer_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "designer/commands.h"
#include "designer/designer_state.h"
#include "designer/main_window.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "tests/support/png_file.h"
#include "toolkit/controls.h"

namespace designer_test {

Point ListRow(int row) {
  return {100, 109 + 18 * row};
}

Point NumberUp(int x, int y, int max) {
  // One place more than max has digits; a negative max already counts its minus sign. Max 15 gives
  // 3 places of 8 pixels, so the field at (50, 25) has its arrow at (137, 60).
  const int digits = static_cast<int>(std::to_string(max).size()) + (max >= 0 ? 1 : 0);
  return {55 + x + 8 * digits + 8, 30 + y + 5};
}

std::string Click(Point p) {
  return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

std::string ChooseEntry(int entry) {
  if (entry <= 6) return Click(ListRow(entry - 1));
  std::string s;
  // Entry 9 takes three clicks down and then the bottom row, which counts on a list that starts at
  // its top.
  for (int i = 0; i < entry - 6; ++i) s += Click(kListDown);
  return s + Click(ListRow(5));
}

std::string OpenKind(int kind) {
  return Click(kToolbarAdd) + ChooseEntry(kind) + Click(kAddKind);
}

std::string AddDefault(int kind) {
  return OpenKind(kind) + Click(kAddObject);
}

DesignerRun::DesignerRun(const std::string& script, std::function<void()> prepare,
                         bool captureStderr) {
  machine::ResetMachineHeadless(script);
  toolkit::ResetToolkit();
  designer::ResetDesigner();
  if (captureStderr) testing::internal::CaptureStderr();
  // Stays in place if the command loop returns by itself; a run ended by the exception overwrites
  // it.
  ended_ = machine::RunEnded{-1, "the designer returned"};
  try {
    designer::StartDesigner();
    if (prepare) prepare();
    designer::RunCommandLoop();
  } catch (const machine::RunEnded& e) {
    ended_ = e;
  }
  if (captureStderr) stderr_ = testing::internal::GetCapturedStderr();
}

int MakeObject(int kind) {
  return presentation::CreateObject(designer::Designer().pres,
                                    static_cast<presentation::Kind>(kind));
}

void MakePage() {
  presentation::CreatePage(designer::Designer().pres);
}

Screen CurrentScreen() {
  const auto& d = machine::Display();
  return Screen(&d.pixel[0][0], &d.pixel[0][0] + machine::kScreenWidth * machine::kScreenHeight);
}

Screen SavedScreen(const std::string& prefix) {
  Screen s(machine::kScreenWidth * machine::kScreenHeight, 0);
  for (int plane = 0; plane < 4; ++plane) {
    FILE* f = std::fopen((prefix + std::to_string(plane) + ".BSV").c_str(), "rb");
    if (f == nullptr) return {};
    std::vector<uint8_t> bytes(7 + machine::kPlaneBytes);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != bytes.size()) return {};
    for (size_t i = 0; i < s.size(); ++i) {
      // Pixel 10 is bit 0x20 of the second byte after the 7 leading ones; set in planes 0 and 2
      // only, it gives colour 1 + 4 = 5.
      if (bytes[7 + i / 8] & (0x80 >> (i % 8))) s[i] = static_cast<uint8_t>(s[i] | (1 << plane));
    }
  }
  return s;
}

Screen ScreenOfPng(const std::string& file) {
  return testing_support::ReadPngColours(file).pixel;
}

std::string CompareScreens(const Screen& actual, const Screen& expected, const std::string& name) {
  if (actual.size() != expected.size()) return "no picture to compare";
  for (size_t i = 0; i < actual.size(); ++i) {
    if (actual[i] == expected[i]) continue;
    const auto dir = std::filesystem::path(NORVANE_BIN_DIR).parent_path() / "test-output";
    std::filesystem::create_directories(dir);
    auto& d = machine::Display();
    // The screenshot is taken from the display, so a mismatch replaces the current screen with the
    // actual picture.
    std::memcpy(&d.pixel[0][0], actual.data(), actual.size());
    machine::WriteScreenshot((dir / (name + ".png")).string());
    return "first difference at (" + std::to_string(i % machine::kScreenWidth) + ", " +
           std::to_string(i / machine::kScreenWidth) + "): actual " + std::to_string(actual[i]) +
           ", expected " + std::to_string(expected[i]) + "; actual picture in " +
           (dir / (name + ".png")).string();
  }
  return {};
}

}  // namespace designer_test
