#include "designer/pages_window.h"

#include <algorithm>
#include <string>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/messages.h"
#include "designer/outline_trace.h"
#include "designer/preview.h"
#include "designer/shortcuts.h"
#include "designer/undo.h"
#include "designer/unsaved_changes.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "presentation/editing.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/input.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

PagesWindowState state;

constexpr int kWindow = kListWindow;
constexpr int kColumns = 4;
constexpr int kRows = 3;
// Controls of the window. The canvas holds nothing while the window is open,
// so the ids of its labels, lines and rectangles serve here.
constexpr int kFrameRectangle = 0;    // + k: the outline round thumbnail k (1..12)
constexpr int kChoiceRectangle = 13;  // and 14: the frame round the chosen page
constexpr int kNumberLabel = 0;       // + k: the page number under thumbnail k
constexpr int kHintLabel = 13;        // the line above the buttons
constexpr int kUpArrowLine = 0;       // + 1..6: the up arrow's rows
constexpr int kDownArrowLine = 6;     // + 1..6: the down arrow's rows
constexpr int kArrowRows = 6;
// The scroll arrows: buttons with a blank caption and an arrow drawn on them.
constexpr int kArrowButtonX = 571, kUpButtonY = 14, kDownButtonY = 320;
constexpr int kArrowCentreX = kArrowButtonX + 3 + 27;  // the middle of a 54-pixel button
constexpr int kButtonsY = 391;

int PageCount() {
  return std::clamp<int>(Designer().pres.PageCount, 1, presentation::kPages);
}

int RowCount() {
  return (PageCount() + kColumns - 1) / kColumns;
}

int CellX(int k) {
  return kGridX + kCellWidth * (k % kColumns);
}
int CellY(int k) {
  return kGridY + kCellHeight * (k / kColumns);
}

// The page whose thumbnail or number lies at (x, y), control coordinates; 0 for none.
int PageAt(int x, int y) {
  for (int k = 0; k < kPagesShown; ++k) {
    const int page = state.topRow * kColumns + k + 1;
    if (page > PageCount()) break;
    if (x >= CellX(k) - 3 && x <= CellX(k) + show::kThumbnailWidth + 2 && y >= CellY(k) - 3 &&
        y <= CellY(k) + kNumberY + 13) {
      return page;
    }
  }
  return 0;
}

// The view moved only as far as needed to show the chosen page.
void ShowChosen() {
  state.chosen = std::clamp(state.chosen, 1, PageCount());
  const int row = (state.chosen - 1) / kColumns;
  if (row < state.topRow) state.topRow = row;
  if (row >= state.topRow + kRows) state.topRow = row - kRows + 1;
  state.topRow = std::clamp(state.topRow, 0, std::max(0, RowCount() - kRows));
}

void AddArrow(int firstLine, int centreY, int direction) {
  for (int i = 0; i < kArrowRows; ++i) {
    const int y = centreY + direction * (i - kArrowRows / 2);
    toolkit::AddLine(kArrowCentreX - i, y, kArrowCentreX + i, y, 0, firstLine + 1 + i);
  }
}

// The thumbnails, their numbers and frames, and the choice, for the view.
void AddPageControls() {
  const PageThumbnails& t = state.thumbnails;
  toolkit::SetWindowTitle(kWindow, "Pages (" + std::to_string(PageCount()) + ")");
  toolkit::RemoveRectangle(kChoiceRectangle);
  toolkit::RemoveRectangle(kChoiceRectangle + 1);
  for (int k = 0; k < kPagesShown; ++k) {
    const int page = state.topRow * kColumns + k + 1;
    if (page > PageCount() || page > t.count) {
      toolkit::RemovePixelPicture(k + 1);
      toolkit::RemoveLabel(kNumberLabel + k + 1);
      toolkit::RemoveRectangle(kFrameRectangle + k + 1);
      continue;
    }
    const int x = CellX(k), y = CellY(k);
    toolkit::AddPixelPicture(x, y, show::kThumbnailWidth, show::kThumbnailHeight,
                             {&t.picture[page].pixel[0][0], sizeof t.picture[page].pixel}, k + 1);
    toolkit::AddRectangle(x - 1, y - 1, x + show::kThumbnailWidth, y + show::kThumbnailHeight, 0, 0,
                          kFrameRectangle + k + 1);
    const std::string number = toolkit::NumberText(page);
    const int width = toolkit::FontTextWidth(toolkit::DesktopFont(), number, toolkit::kStylePlain);
    toolkit::AddLabel(x + (show::kThumbnailWidth - width) / 2, y + kNumberY, number, 0,
                      kNumberLabel + k + 1);
    if (page == state.chosen) {
      toolkit::AddRectangle(x - 3, y - 3, x + show::kThumbnailWidth + 2,
                            y + show::kThumbnailHeight + 2, 1, 0, kChoiceRectangle);
      toolkit::AddRectangle(x - 4, y - 4, x + show::kThumbnailWidth + 3,
                            y + show::kThumbnailHeight + 3, 1, 0, kChoiceRectangle + 1);
    }
  }
}

void Repaint() {
  toolkit::RedrawBatch batch;
  ShowChosen();
  AddPageControls();
  toolkit::RequestShapeRedraw();
}

void OpenWindow() {
  toolkit::RedrawBatch batch;
  toolkit::RemoveWindowControls(kWindow);
  toolkit::OpenWindow(0, 0, machine::kScreenWidth - 1, machine::kScreenHeight - 1, "Pages",
                      kWindow);
  // The numbers are measured before the first redraw reads the font.
  toolkit::RefreshDesktopFont();
  struct Button {
    const char* caption;
    int x, id;
  };
  for (const Button& b :
       {Button{"Insert", 9, kInsertPageButton}, Button{"Copy", 111, kCopyPageButton},
        Button{"Delete", 197, kDeletePageButton}, Button{"Earlier", 299, kPageEarlierButton},
        Button{"Later", 409, kPageLaterButton}}) {
    toolkit::AddButton(b.caption, b.x, kButtonsY, b.id);
  }
  toolkit::AddButton(" ", kArrowButtonX, kUpButtonY, kScrollUpButton);
  toolkit::AddButton(" ", kArrowButtonX, kDownButtonY, kScrollDownButton);
  AddArrow(kUpArrowLine, kUpButtonY + 26 + 15, 1);
  AddArrow(kDownArrowLine, kDownButtonY + 26 + 15, -1);
  toolkit::AddLabel(kGridX, 395, "Drag a page onto another to move it there", 0, kHintLabel);
  ShowChosen();
  AddPageControls();
  toolkit::RequestShapeRedraw();
}

// The window closes and the main window shows `page`.
void CloseAndShow(int page) {
  presentation::Presentation& p = Designer().pres;
  toolkit::RedrawBatch batch;
  toolkit::RemoveWindowControls(kWindow);
  if (toolkit::ActiveWindow() == kWindow) {
    PutBackScreenUnder(kWindow);
    toolkit::CloseWindow(kWindow);
  }
  p.CurrentPage = static_cast<int16_t>(std::clamp<int>(page, 1, std::max<int>(p.PageCount, 1)));
  SetPageLabel();
  ShowPageAndRedraw();
}

// After a change of the pages: one step of the history, made on the chosen
// page; the thumbnails of the pages it touched drawn again.
void Changed() {
  presentation::Presentation& p = Designer().pres;
  state.chosen = std::clamp(state.chosen, 1, PageCount());
  p.CurrentPage = static_cast<int16_t>(state.chosen);
  RecordChange();
  state.shownBefore = std::clamp(state.shownBefore, 1, PageCount());
  UpdateThumbnails(state.thumbnails, p);
  Repaint();
}

void InsertAfterChosen() {
  presentation::Presentation& p = Designer().pres;
  const int page = presentation::InsertPage(p, state.chosen);
  if (page == 0) {
    ShowMessage(LimitMessage(p, presentation::KindPage));
    return;
  }
  if (state.shownBefore >= page) ++state.shownBefore;
  state.chosen = page;
  Changed();
}

void CopyChosen() {
  presentation::Presentation& p = Designer().pres;
  const std::string refusal = PageCopyRefusal(p, state.chosen);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  const int page = presentation::CopyPageAfter(p, state.chosen);
  if (page == 0) return;
  if (state.shownBefore >= page) ++state.shownBefore;
  state.chosen = page;
  Changed();
}

void DeleteChosen() {
  presentation::Presentation& p = Designer().pres;
  p.CurrentPage = static_cast<int16_t>(state.shownBefore);
  presentation::DeletePage(p, state.chosen);
  state.shownBefore = p.CurrentPage;
  Changed();
}

// The chosen page to the place of page `to`; the choice goes with it.
void MoveChosenTo(int to) {
  presentation::Presentation& p = Designer().pres;
  if (to < 1 || to > PageCount() || to == state.chosen) return;
  p.CurrentPage = static_cast<int16_t>(state.shownBefore);
  presentation::MovePage(p, state.chosen, to);
  state.shownBefore = p.CurrentPage;
  state.chosen = to;
  Changed();
}

void TakeBackOrPutBack(bool undo) {
  const int page = undo ? UndoLastStep() : RedoNextStep();
  if (page == 0) return;
  state.chosen = page;
  state.shownBefore = std::clamp(state.shownBefore, 1, PageCount());
  UpdateThumbnails(state.thumbnails, Designer().pres);
  Repaint();
}

void Scroll(int rows) {
  state.topRow = std::clamp(state.topRow + rows, 0, std::max(0, RowCount() - kRows));
  // The choice stays in view, on the same place of the grid.
  state.chosen = std::clamp(state.chosen + kColumns * rows, 1, PageCount());
  const int first = state.topRow * kColumns + 1;
  const int last = std::min(PageCount(), first + kPagesShown - 1);
  state.chosen = std::clamp(state.chosen, first, last);
  Repaint();
}

void Choose(int page) {
  state.chosen = page;
  Repaint();
}

// Follows the press on `page` until the release, an outline of its thumbnail
// following the pointer: released over another page, the page moves there;
// released where it was pressed, it was a click. Answers whether the window
// is to close (a double click).
bool FollowPress(const toolkit::FreePressRecord& press, int page) {
  const long long pressedAt = toolkit::ClickTime();
  if (page != state.chosen) Choose(page);
  const int k = page - 1 - state.topRow * kColumns;
  const int ox = press.screenX - press.x, oy = press.screenY - press.y;  // the window's origin
  const Bounds thumbnail{ox + CellX(k) - 1, oy + CellY(k) - 1,
                         ox + CellX(k) + show::kThumbnailWidth,
                         oy + CellY(k) + show::kThumbnailHeight};
  const Bounds screen{0, 0, machine::kScreenWidth - 1, machine::kScreenHeight - 1};
  const Movement moved =
      FollowWithBox(press.screenX, press.screenY, thumbnail, screen, kInvertedColour);
  const int over = PageAt(press.x + moved.dx, press.y + moved.dy);
  if (over != 0 && over != page) {
    MoveChosenTo(over);
    state.lastClickPage = 0;
    return false;
  }
  if (over != page) return false;
  if (state.lastClickPage == page && toolkit::IsDoubleClick(state.lastClickTime, pressedAt)) {
    state.lastClickPage = 0;
    return true;
  }
  state.lastClickPage = page;
  state.lastClickTime = pressedAt;
  return false;
}

enum class Outcome { Stay, GoToChosen, Close };

Outcome TakeKeys() {
  Outcome outcome = Outcome::Stay;
  while (outcome == Outcome::Stay && machine::KeyWaiting()) {
    const std::string key = machine::ReadKey();
    if (key.size() == 1) {
      if (key[0] == machine::kEnter) outcome = Outcome::GoToChosen;
      if (key[0] == machine::kEscape) outcome = Outcome::Close;
      if (key[0] == Ctrl('z')) TakeBackOrPutBack(true);
      if (key[0] == Ctrl('y')) TakeBackOrPutBack(false);
      continue;
    }
    if (key.size() != 2 || key[0] != 0) continue;
    switch (static_cast<uint8_t>(key[1])) {
      case machine::scan::kLeft:
        Choose(std::max(1, state.chosen - 1));
        break;
      case machine::scan::kRight:
        Choose(std::min(PageCount(), state.chosen + 1));
        break;
      case machine::scan::kUp:
        if (state.chosen > kColumns) Choose(state.chosen - kColumns);
        break;
      case machine::scan::kDown:
        if (state.chosen + kColumns <= PageCount()) Choose(state.chosen + kColumns);
        break;
      case machine::scan::kHome:
        Choose(1);
        break;
      case machine::scan::kEnd:
        Choose(PageCount());
        break;
      case machine::scan::kPageUp:
        Scroll(-1);
        break;
      case machine::scan::kPageDown:
        Scroll(1);
        break;
      default:
        break;
    }
  }
  return outcome;
}

Outcome RunCycle() {
  toolkit::ProcessInput();
  // Closed through its close box.
  if (toolkit::ActiveWindow() != kWindow) return Outcome::Close;
  if (machine::HostWindowCloseRequested()) {
    CloseAndShow(state.shownBefore);
    ExitCommand();
    return Outcome::Stay;
  }
  const toolkit::FreePressRecord press = toolkit::TakeFreePress();
  if (press.window == kWindow) {
    const int page = PageAt(press.x, press.y);
    if (page != 0 && FollowPress(press, page)) return Outcome::GoToChosen;
  }
  const Outcome key = TakeKeys();
  if (key != Outcome::Stay) return key;
  using toolkit::ButtonPressed;
  if (ButtonPressed(kScrollUpButton)) Scroll(-1);
  if (ButtonPressed(kScrollDownButton)) Scroll(1);
  if (ButtonPressed(kInsertPageButton)) InsertAfterChosen();
  if (ButtonPressed(kCopyPageButton)) CopyChosen();
  if (ButtonPressed(kDeletePageButton)) DeleteChosen();
  if (ButtonPressed(kPageEarlierButton)) MoveChosenTo(state.chosen - 1);
  if (ButtonPressed(kPageLaterButton)) MoveChosenTo(state.chosen + 1);
  return Outcome::Stay;
}

}  // namespace

PagesWindowState& PagesWindow() {
  return state;
}

void OpenPagesWindow() {
  DesignerState& d = Designer();
  presentation::Presentation& p = d.pres;
  state.shownBefore = std::clamp<int>(p.CurrentPage, 1, PageCount());
  state.chosen = state.shownBefore;
  state.topRow = 0;
  state.lastClickPage = 0;
  // The canvas's controls go while the window is open (their ids serve it).
  HideWholePreview();
  d.selection = {};
  ForgetThumbnails(state.thumbnails);
  UpdateThumbnails(state.thumbnails, p);
  OpenWindow();
}

void RunPagesWindow() {
  OpenPagesWindow();
  for (;;) {
    const Outcome outcome = RunCycle();
    if (outcome == Outcome::GoToChosen) {
      CloseAndShow(state.chosen);
      return;
    }
    if (outcome == Outcome::Close) {
      CloseAndShow(state.shownBefore);
      return;
    }
    if (toolkit::ActiveWindow() != kWindow) return;
  }
}

}  // namespace designer
