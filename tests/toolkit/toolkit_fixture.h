// Shared pieces of the toolkit tests: a fresh machine, tables and workspace per
// test, whole-box pixel checks, and small synthetic fonts whose glyphs make text
// positions easy to see.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "machine/display.h"
#include "machine/machine.h"
#include "machine/run.h"
#include "tests/support/surface.h"
#include "tests/support/workspace.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"

namespace toolkit_test {

using testing_support::ExpectArea;

// A theme whose three colours differ from the fixed colours of the painters.
inline constexpr char kTestTheme[] = "\"test\"\n1\n4\n7\n";

// Glyph columns by character code; every other code has width 0.
using GlyphMap = std::map<int, std::vector<uint16_t>>;

inline std::string FontBytes(const GlyphMap& glyphs) {
  std::string bytes;
  auto put = [&bytes](uint16_t word) {
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
  };
  for (int code = 32; code <= 255; ++code) {
    const auto it = glyphs.find(code);
    if (it == glyphs.end()) {
      put(0);
      continue;
    }
    put(static_cast<uint16_t>(it->second.size()));
    for (uint16_t column : it->second) put(column);
  }
  return bytes;
}

// Every printable character a one-pixel dot in the top row, one column wide,
// so a text's first pixel sits at (x + 1, y).
inline std::string DotFont() {
  GlyphMap glyphs;
  for (int code = 33; code <= 255; ++code) glyphs[code] = {0x1000};
  glyphs[32] = {0};
  return FontBytes(glyphs);
}

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine::ResetMachineHeadless();
    toolkit::ResetToolkit();
    ws_.Write("SYSTEM/THEME.INI", kTestTheme);
    UseFont(FontBytes({}));
  }

  // The font file, written; the toolkit reads it at its next look.
  void WriteFont(const std::string& bytes) { ws_.Write("fonts/verdana.fon", bytes); }
  // The font file, written and read into the toolkit's desktop font, as a
  // program reads it before its first text.
  void UseFont(const std::string& bytes) {
    WriteFont(bytes);
    toolkit::RefreshDesktopFont();
  }

  testing_support::Workspace ws_;
};

inline void Fill(int colour) {
  machine::DrawLine(0, 0, machine::kScreenWidth - 1, machine::kScreenHeight - 1, colour,
                    machine::LineKind::FilledBox);
}

inline int Pixel(int x, int y) {
  return machine::ReadPixel(x, y);
}

// A copy of every pixel, to compare two moments of the surface.
inline std::vector<uint8_t> Screen() {
  const auto& pixels = machine::Display().pixel;
  return std::vector<uint8_t>(&pixels[0][0], &pixels[0][0] + sizeof pixels);
}

// Every pixel of the box (x1, y1)-(x2, y2) has this colour.
inline ::testing::AssertionResult BoxIs(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (machine::ReadPixel(x, y) != colour) {
        return ::testing::AssertionFailure()
               << "first difference at (" << x << ", " << y << "): expected " << colour << ", got "
               << machine::ReadPixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A pixel and the colour it must have.
struct Spot {
  int x, y, colour;
};

inline ::testing::AssertionResult SpotsAre(std::initializer_list<Spot> spots) {
  for (const Spot& s : spots) {
    const int actual = Pixel(s.x, s.y);
    if (actual != s.colour) {
      return ::testing::AssertionFailure()
             << "at (" << s.x << ", " << s.y << "): expected " << s.colour << ", got " << actual;
    }
  }
  return ::testing::AssertionSuccess();
}

// Runs f and answers the report that ended the run ("" when it did not end).
template <typename F>
std::string RunEndReport(F f) {
  try {
    f();
  } catch (const machine::RunEnded& ended) {
    return ended.message.empty() ? "<ended " + std::to_string(ended.status) + ">" : ended.message;
  }
  return "";
}

}  // namespace toolkit_test
