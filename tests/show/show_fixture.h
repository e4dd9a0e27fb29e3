// Shared pieces of the show's tests: a fresh machine, toolkit and presentation
// in a fresh workspace, objects made on a page in one call, and the whole
// display (pixels and registers) compared with one painted by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "machine/display.h"
#include "machine/machine.h"
#include "presentation/presentation.h"
#include "tests/support/workspace.h"
#include "toolkit/controls.h"

namespace show_test {

using presentation::Kind;

// A font whose every glyph is a 3-column block, so its texts are easy to tell
// from the desktop's.
inline std::string BlockFont() {
  std::string bytes;
  for (int g = 0; g < 224; ++g) {
    bytes += {3, 0};
    for (int c = 0; c < 3; ++c) bytes += {static_cast<char>(0xFF), 0x1F};
  }
  return bytes;
}

class ShowTest : public testing::Test {
 protected:
  void SetUp() override {
    machine::ResetMachineHeadless();
    toolkit::ResetToolkit();
    presentation::SetStartUpState(Pres());
    machine::SetGraphicsMode();
  }

  static presentation::Presentation& Pres() {
    static presentation::Presentation p;
    return p;
  }

  // An object on `page` (declared when new), its values filled by the caller.
  static int Add(presentation::Kind kind, int page) {
    presentation::Presentation& p = Pres();
    if (p.PageExists[page] == 0 && page != 1) {
      p.PageExists[page] = static_cast<int16_t>(page);
      if (p.PageCount < page) p.PageCount = static_cast<int16_t>(page);
    }
    p.CurrentPage = static_cast<int16_t>(page);
    return presentation::CreateObject(p, kind);
  }
  static void AddShape(presentation::Kind kind, int page, int x1, int y1, int x2, int y2,
                       int colour) {
    presentation::ShapeRecord& r = presentation::ShapeTable(Pres(), kind)[Add(kind, page)];
    r.x1 = static_cast<int16_t>(x1), r.y1 = static_cast<int16_t>(y1);
    r.x2 = static_cast<int16_t>(x2), r.y2 = static_cast<int16_t>(y2);
    r.colour = static_cast<int16_t>(colour);
  }
  static void AddBackdrop(int page, int colour) {
    Pres().PresBackdropTable[Add(presentation::KindBackdrop, page)].colour =
        static_cast<int16_t>(colour);
  }
  static void AddWait(int page) { Add(presentation::KindWait, page); }
  static void AddText(int page, int x, int y, const std::string& text, int colour, int port) {
    const int slot = Add(presentation::KindText, page);
    presentation::TextRecord& t = Pres().PresTextTable[slot];
    t.x = static_cast<int16_t>(x), t.y = static_cast<int16_t>(y);
    t.colour = static_cast<int16_t>(colour), t.font = static_cast<int16_t>(port);
    Pres().PresTextStrings[slot] = text;
  }
  static void AddFont(const std::string& file, int port) {
    const int slot = presentation::CreateObject(Pres(), presentation::KindFont);
    Pres().PresFontTable[slot].port = static_cast<int16_t>(port);
    Pres().PresFontFiles[slot] = file;
  }

  // The display as it stands.
  static const machine::SurfaceCopy& Actual() {
    static machine::SurfaceCopy copy;
    machine::CopySurface(copy);
    return copy;
  }
  // Empty when the display equals `actual`, else the first differing pixel or register.
  static std::string Differences(const machine::SurfaceCopy& actual) {
    const machine::DisplayState& now = machine::Display();
    for (int y = 0; y < machine::kScreenHeight; ++y) {
      for (int x = 0; x < machine::kScreenWidth; ++x) {
        if (actual.pixel[y][x] != now.pixel[y][x]) {
          return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " +
                 std::to_string(actual.pixel[y][x]) + " instead of " +
                 std::to_string(now.pixel[y][x]);
        }
      }
    }
    if (std::memcmp(actual.palette, now.palette, sizeof actual.palette) != 0)
      return "the colour registers differ";
    return {};
  }

  testing_support::Workspace workspace_;
};

}  // namespace show_test
