// The designer's screens beside pictures made by calling the painters
// directly on a fresh display.
#include <gtest/gtest.h>

#include <string>

#include "designer/designer_state.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"

namespace designer_test {
namespace {

// The main window as start-up paints it; focusedButton carries the focus band.
void PaintMainWindow(int focusedButton) {
  struct Button {
    int id;
    const char* caption;
    int x, y;
  };
  toolkit::DrawWindowFrame(10, 10, 630, 470, "Norvane OS Presentations - Designer");
  for (const Button& b :
       {Button{1, "New", 5, 5}, Button{2, "Open", 78, 5}, Button{3, "Save", 161, 5},
        Button{4, "Add", 253, 5}, Button{5, "Refresh", 325, 5}, Button{6, "Delete", 439, 5},
        Button{7, "Exit", 534, 5}, Button{20, "<<", 453, 381}, Button{21, ">>", 539, 381},
        Button{22, "Show", 5, 381}, Button{23, "Undo", 95, 381}, Button{24, "Redo", 185, 381},
        Button{25, "Draw", 275, 381}, Button{26, "Pages", 365, 381}}) {
    toolkit::DrawButton(b.x + 13, b.y + 36, b.caption, 0, b.id == focusedButton ? 1 : 0);
  }
  toolkit::DrawFontText(toolkit::DesktopFont(), " 1", 529, 425, 0);
  machine::DrawLine(20, 75, 615, 455, 15, machine::LineKind::Box);
}

// The Add window over the main window, with `row` of its list selected and
// its "Add" button clicked.
void PaintAddWindow(int row) {
  const presentation::Presentation& p = designer::Designer().pres;
  for (int k = 1; k <= 11; ++k) toolkit::Toolkit().ListItems[1][k] = p.TypeNames[k];
  toolkit::DrawWindowFrame(35, 50, 200, 265, "Add");
  toolkit::DrawButton(43, 221, "Add", 0, 1);
  toolkit::DrawList(40, 95, 175, 6, 1, 0);
  toolkit::DrawSelectionBar(40, 95, 175, row, p.TypeNames[row + 1]);
}

Screen Expected(void (*paint)(int), int arg, void (*over)(int) = nullptr, int overArg = 0) {
  machine::ResetMachineHeadless();
  toolkit::ResetToolkit();
  toolkit::RefreshDesktopFont();
  designer::ResetDesigner();
  machine::SetGraphicsMode();
  paint(arg);
  if (over != nullptr) over(overArg);
  return CurrentScreen();
}

TEST(Screens, StartUpScreen) {
  DesignerRun run("");
  const Screen actual = CurrentScreen();
  EXPECT_EQ(CompareScreens(actual, Expected(PaintMainWindow, 0), "designer-startup"), "");
}

TEST(Screens, TheAddWindowOpensOverTheMainWindowAndItsKindOverBoth) {
  // TEMP2 holds the screen the Add window opened over, TEMP3 the Add window
  // with "Line" chosen, as the Line window opened over it.
  DesignerRun run(OpenKind(3));
  ASSERT_EQ(toolkit::Toolkit().WindowTitles[3], "Line");
  const Screen temp2 = SavedScreen("TEMP2");
  const Screen temp3 = SavedScreen("TEMP3");
  ASSERT_FALSE(temp2.empty());
  ASSERT_FALSE(temp3.empty());
  EXPECT_EQ(CompareScreens(temp2, Expected(PaintMainWindow, 4), "designer-temp2"), "");
  EXPECT_EQ(
      CompareScreens(temp3, Expected(PaintMainWindow, 4, PaintAddWindow, 2), "designer-temp3"), "");
}

// Page numbers up to " 50" end clear of ">>" and start clear of "<<": on every
// page the strip is what the number painted first and both buttons painted
// over it give, so no ink of the number lies on a button.
TEST(Screens, ThePageLabelFromOneToFiftyTouchesNeitherButton) {
  std::string script = "shot p1.png\n";
  for (int page = 2; page <= 50; ++page) {
    script += "key pagedown\nshot p" + std::to_string(page) + ".png\n";
  }
  DesignerRun run(script, [] {
    for (int page = 2; page <= 50; ++page) MakePage();
    designer::Designer().pres.PageCount = 50;
    designer::Designer().pres.CurrentPage = 1;
  });
  ASSERT_EQ(designer::Designer().pres.CurrentPage, 50);
  // The strip of the navigation: "<<" (466..528), the gap, ">>" (552..614).
  constexpr int kTop = 417, kBottom = 447, kLeft = 466, kRight = 614;
  for (int page = 1; page <= 50; ++page) {
    SCOPED_TRACE(page);
    const Screen actual =
        ScreenOfPng((run.Space().Dir() / ("p" + std::to_string(page) + ".png")).string());
    ASSERT_EQ(actual.size(), static_cast<size_t>(640 * 480));
    machine::ResetMachineHeadless();
    toolkit::ResetToolkit();
    toolkit::RefreshDesktopFont();
    machine::SetGraphicsMode();
    const int background = actual[420 * 640 + 460];
    for (int y = kTop; y <= kBottom; ++y) machine::DrawLine(kLeft, y, kRight, y, background);
    toolkit::DrawFontText(toolkit::DesktopFont(), toolkit::NumberText(page), 529, 425, 0);
    toolkit::DrawButton(466, kTop, "<<", 0, 0);
    toolkit::DrawButton(552, kTop, ">>", 0, 0);
    const Screen expected = CurrentScreen();
    for (int y = kTop; y <= kBottom; ++y) {
      for (int x = kLeft; x <= kRight; ++x) {
        const size_t i = static_cast<size_t>(y * 640 + x);
        ASSERT_EQ(actual[i], expected[i]) << "at (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
}  // namespace designer_test
