/*
 * Keeps the toolkit's windows and the removal of their controls as changes to the shared tables
 * behind Toolkit(). Opening or closing a window first settles which window is active and drops the
 * button focus, then calls RedrawScreen, so the tables must be complete by that call. Removing
 * controls, changing a title and returning to a mark change the tables without painting. Window
 * ids are checked before they index a table, because slot 0 has to stay empty.
 */
#include "toolkit/windows.h"

#include <string>
#include <utility>

#include "machine/mouse.h"
#include "machine/run.h"
#include "machine/screen_save.h"
#include "toolkit/controls.h"
#include "toolkit/redraw.h"

namespace toolkit {

namespace {

// Values from -32768 to 32767 come through unchanged; callers must keep coordinates in that range,
// as nothing here reports one outside it.
int16_t Word(int value) {
  return static_cast<int16_t>(value);
}

// Window identifiers are 1..50; slot 0 stands for "no window" and must stay
// all zero, so it is as far out of range as 51.
void CheckWindowId(int id) {
  if (id < 1 || id > kSmallTable) {
    machine::FatalError("Subscript out of range", "WindowTable(" + std::to_string(id) + ")");
  }
}

// Clears the whole table first, so it holds whichever window was active before. The id is not
// checked here: callers must pass 1..50, or slot 0 would be marked active.
void MakeOnlyActive(int windowId) {
  ToolkitState& t = Toolkit();
  for (int id = 1; id <= kSmallTable; ++id) t.WindowTable[id].active = 0;
  t.WindowTable[windowId].active = 1;
}

// Clears only the flags in the button rows. FocusedButton records the same focus a second time, so
// each caller sets it as well to keep the two in step.
void ClearButtonFocus() {
  ToolkitState& t = Toolkit();
  for (int id = 1; id <= kSmallTable; ++id) t.ButtonTable[id].focused = 0;
}

// The id goes through CheckSubscript before the write. The Remove functions call this first, so
// their companion text or value tables are indexed only after that check.
template <typename Record>
void ClearRecord(Record* table, int id, int last, std::string_view name) {
  machine::CheckSubscript(id, last, name);
  table[id] = Record{};
}

// Calls remove(id) for every slot 1..last of the table whose window field is windowId.
template <typename Record, typename Remover>
void RemoveOwned(const Record* table, int last, int windowId, Remover remove) {
  // Removal empties a slot without moving the others, so ids stay valid and the loop skips none. A
  // cleared row has window 0 and no longer belongs to a real window.
  for (int id = 1; id <= last; ++id) {
    if (table[id].window == windowId) remove(id);
  }
}

// Places the window, makes it the only active one and paints it; with
// `saveBeneath`, the screen under it is saved first (window 1 excepted).
void OpenWindowSaving(int x1, int y1, int x2, int y2, std::string_view title, int windowId,
                      bool saveBeneath) {
  CheckWindowId(windowId);
  ToolkitState& t = Toolkit();
  WindowRecord& window = t.WindowTable[windowId];
  window.x1 = Word(x1);
  window.y1 = Word(y1);
  window.x2 = Word(x2);
  window.y2 = Word(y2);
  MakeOnlyActive(windowId);
  t.WindowTitles[windowId] = title;
  if (saveBeneath && windowId != 1) {
    // The picture under the new window, for the drag that puts it back.
    machine::HideMouse();
    // Must come before RedrawScreen, which paints the new window over these pixels. The pointer is
    // hidden meanwhile so that it does not become part of the picture. Window 3 is saved as
    // "TEMP3".
    machine::SaveScreen("TEMP" + std::to_string(windowId));
    machine::ShowMouse();
  }
  t.FocusedButton = 0;
  ClearButtonFocus();
  RedrawScreen();
}

}  // namespace

void OpenWindow(int x1, int y1, int x2, int y2, std::string_view title, int windowId) {
  OpenWindowSaving(x1, y1, x2, y2, title, windowId, true);
}

void OpenWindowKeepingScreen(int x1, int y1, int x2, int y2, std::string_view title, int windowId) {
  OpenWindowSaving(x1, y1, x2, y2, title, windowId, false);
}

void SetWindowTitle(int windowId, std::string_view title) {
  CheckWindowId(windowId);
  Toolkit().WindowTitles[windowId] = title;
}

void HoldMainWindowClose() {
  Toolkit().holdMainClose = true;
}

bool MainWindowCloseRequested() {
  // Reading the request also clears it. It is a flag and not a count, so two clicks between calls
  // give true once.
  return std::exchange(Toolkit().mainCloseRequested, false);
}

// The window made active is the one numbered just below: closing 3 activates 2, whatever order
// they were opened in. Controls of the closed window are not removed here; RemoveWindowControls
// does that.
void CloseWindow(int windowId) {
  // Taken before anything else, so the steps below run for ids from 2 up and windowId - 1 never
  // reaches slot 0. The hold set by HoldMainWindowClose is not consulted here.
  if (windowId == 1) machine::EndProgram();
  CheckWindowId(windowId);
  ClearButtonFocus();
  MakeOnlyActive(windowId - 1);
  Toolkit().FocusedButton = 0;
  RedrawScreen();
}

void RemoveWindowControls(int windowId) {
  const ToolkitState& t = Toolkit();
  RemoveOwned(t.ButtonTable, kSmallTable, windowId, RemoveButton);
  RemoveOwned(t.TextFieldTable, kSmallTable, windowId, RemoveTextField);
  RemoveOwned(t.NumberFieldTable, kSmallTable, windowId, RemoveNumberField);
  RemoveOwned(t.LabelTable, kLargeTable, windowId, RemoveLabel);
  RemoveOwned(t.CheckBoxTable, kSmallTable, windowId, RemoveCheckBox);
  RemoveOwned(t.OptionButtonTable, kSmallTable, windowId, RemoveOptionButton);
  RemoveOwned(t.BitmapTable, kLargeTable, windowId, RemoveBitmap);
  RemoveOwned(t.IconTable, kLargeTable, windowId, RemoveIcon);
  RemoveOwned(t.PixelPictureTable, kPixelPictureTable, windowId, RemovePixelPicture);
  RemoveOwned(t.ListTable, kSmallTable, windowId, RemoveList);
  RemoveOwned(t.LineTable, kLargeTable, windowId, RemoveLine);
  RemoveOwned(t.RectangleTable, kRectangleTable, windowId, RemoveRectangle);
  RemoveOwned(t.CircleTable, kLargeTable, windowId, RemoveCircle);
}

WindowPlace WindowPlaceOf(int windowId) {
  CheckWindowId(windowId);
  const WindowRecord& w = Toolkit().WindowTable[windowId];
  return {w.x1, w.y1, w.x2, w.y2};
}

ActiveMark MarkActiveWindow() {
  return {Word(ActiveWindow()), Toolkit().FocusedButton};
}

void ReturnToMark(const ActiveMark& mark) {
  CheckWindowId(mark.window);
  ToolkitState& t = Toolkit();
  MakeOnlyActive(mark.window);
  ClearButtonFocus();
  t.FocusedButton = mark.focusedButton;
  // A mark with focusedButton 0 means no button had the focus; the test keeps row 0 from being
  // flagged.
  if (mark.focusedButton > 0 && mark.focusedButton <= kSmallTable)
    t.ButtonTable[mark.focusedButton].focused = 1;
}

void RemoveButton(int id) {
  ClearRecord(Toolkit().ButtonTable, id, kSmallTable, "ButtonTable");
  Toolkit().ButtonCaptions[id].clear();
}

void RemoveTextField(int id) {
  ClearRecord(Toolkit().TextFieldTable, id, kSmallTable, "TextFieldTable");
  Toolkit().TextFieldTexts[id].clear();
}

void RemoveNumberField(int id) {
  ClearRecord(Toolkit().NumberFieldTable, id, kSmallTable, "NumberFieldTable");
  Toolkit().NumberFieldValues[id] = 0;
}

void RemoveLabel(int id) {
  ClearRecord(Toolkit().LabelTable, id, kLargeTable, "LabelTable");
  Toolkit().LabelTexts[id].clear();
}

void RemoveCheckBox(int id) {
  ClearRecord(Toolkit().CheckBoxTable, id, kSmallTable, "CheckBoxTable");
}

void RemoveOptionButton(int id) {
  ClearRecord(Toolkit().OptionButtonTable, id, kSmallTable, "OptionButtonTable");
}

void RemoveBitmap(int id) {
  ClearRecord(Toolkit().BitmapTable, id, kLargeTable, "BitmapTable");
  Toolkit().BitmapFiles[id].clear();
}

void RemoveIcon(int id) {
  ClearRecord(Toolkit().IconTable, id, kLargeTable, "IconTable");
  Toolkit().IconFiles[id].clear();
}

void RemovePixelPicture(int id) {
  ClearRecord(Toolkit().PixelPictureTable, id, kPixelPictureTable, "PixelPictureTable");
}

void RemoveList(int id) {
  ClearRecord(Toolkit().ListTable, id, kSmallTable, "ListTable");
  // The entries' texts lie outside the list's record, so clearing the record leaves them; they are
  // emptied one by one, counting from 1.
  for (int k = 1; k <= kListEntries; ++k) Toolkit().ListItems[id][k].clear();
}

void RemoveLine(int id) {
  ClearRecord(Toolkit().LineTable, id, kLargeTable, "LineTable");
}

void RemoveRectangle(int id) {
  ClearRecord(Toolkit().RectangleTable, id, kRectangleTable, "RectangleTable");
}

void RemoveCircle(int id) {
  ClearRecord(Toolkit().CircleTable, id, kLargeTable, "CircleTable");
}

}  // namespace toolkit
