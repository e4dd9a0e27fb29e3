/*
 * Carries out the main window's commands, one input pass at a time. RunCommandCycle reads the
 * input once, offers the press to the canvas and the swatch, takes the shortcut keys and then asks
 * the buttons in turn. The commands share the one state behind Designer(), and those that change
 * the page or the presentation hide the old preview before they show the new one.
 */
#include "designer/commands.h"

#include "designer/canvas_press.h"
#include "designer/colour_swatch.h"
#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/document_status.h"
#include "designer/file_selector.h"
#include "designer/main_window.h"
#include "designer/page_editor.h"
#include "designer/pages_window.h"
#include "designer/preview.h"
#include "designer/recovery.h"
#include "designer/selection.h"
#include "designer/shortcuts.h"
#include "designer/show_command.h"
#include "designer/undo.h"
#include "designer/unsaved_changes.h"
#include "machine/machine.h"
#include "machine/run.h"
#include "toolkit/controls.h"
#include "toolkit/input.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

// Hides the page left, shows the page now current, and repaints once.
void ChangePage(int newPage) {
  presentation::Presentation& p = Designer().pres;
  toolkit::RedrawBatch batch;
  // Hiding and deselecting come before CurrentPage moves on, so both still work on the page being
  // left.
  HidePagePreview(p.CurrentPage);
  ClearSelection();
  p.CurrentPage = static_cast<int16_t>(newPage);
  SetPageLabel();
  ShowPageAndRedraw();
}

}  // namespace

void PreviousPage() {
  const presentation::Presentation& p = Designer().pres;
  if (p.CurrentPage > 1) ChangePage(p.CurrentPage - 1);
}

void NextPage() {
  const presentation::Presentation& p = Designer().pres;
  if (p.PageCount > p.CurrentPage) ChangePage(p.CurrentPage + 1);
}

void RefreshCanvas() {
  ShowPageAndRedraw();
}

void NewPresentation() {
  // Asks nothing about unsaved changes; NewCommand does that first. The preview goes while the
  // presentation still holds the objects it shows.
  HideWholePreview();
  ResetDesigner();
  SetPageLabel();
  // Must follow the reset, since the title is built from the file name that ResetDesigner clears.
  DocumentChanged();
  toolkit::RedrawScreen();
}

void NewCommand() {
  if (MayLeavePresentation()) NewPresentation();
}

// The canvas shows the page (or the last page the navigation reaches, when the
// page went with it), drawn afresh.
void ShowCanvasPage(int page) {
  presentation::Presentation& p = Designer().pres;
  if (page > p.PageCount) page = p.PageCount;
  // The lower bound is applied last: page 4 of 3 becomes 3, and a PageCount of 0 still gives page
  // 1.
  if (page < 1) page = 1;
  toolkit::RedrawBatch batch;
  // The step has already changed the presentation, so the whole preview is hidden, and the
  // selection is dropped because its slot may now hold something else.
  HideWholePreview();
  Designer().selection = {};
  p.CurrentPage = static_cast<int16_t>(page);
  SetPageLabel();
  ShowPageAndRedraw();
}

void UndoCommand() {
  // A page of 0 leaves the canvas as it is.
  if (const int page = UndoLastStep()) ShowCanvasPage(page);
}

void RedoCommand() {
  if (const int page = RedoNextStep()) ShowCanvasPage(page);
}

void RunCommandCycle() {
  FlushRecoveryCopyWhenIdle();
  toolkit::ProcessInput();
  // Taken once per pass, so both handlers judge the same press.
  const toolkit::FreePressRecord press = toolkit::TakeFreePress();
  HandleCanvasPress(press);
  HandleSwatchPress(press);
  UpdateColourSwatch();
  TakeShortcutKeys();
  using toolkit::ButtonPressed;
  // These are separate tests, not a chain: a later command in the same pass works on the state an
  // earlier one left.
  if (ButtonPressed(kPreviousPageButton)) PreviousPage();
  if (ButtonPressed(kNextPageButton)) NextPage();
  if (ButtonPressed(kUndoButton)) UndoCommand();
  if (ButtonPressed(kRedoButton)) RedoCommand();
  if (ButtonPressed(kExitButton)) ExitCommand();
  if (toolkit::MainWindowCloseRequested() || machine::HostWindowCloseRequested()) ExitCommand();
  if (ButtonPressed(kNewButton)) NewCommand();
  if (ButtonPressed(kDeleteButton)) OpenDeleteDialog();
  if (ButtonPressed(kRefreshButton)) RefreshCanvas();
  if (ButtonPressed(kOpenButton)) OpenCommand();
  if (ButtonPressed(kSaveButton)) SaveCommand();
  if (ButtonPressed(kAddButton)) OpenAddDialog();
  if (ButtonPressed(kDeleteEntryButton)) DeleteChosenEntry();
  if (ButtonPressed(kEditEntryButton)) EditChosenEntry();
  if (ButtonPressed(kEarlierButton)) MoveChosenEntry(-1);
  if (ButtonPressed(kLaterButton)) MoveChosenEntry(1);
  if (ButtonPressed(kBrowseButton)) BrowseForFile();
  if (ButtonPressed(kAddObjectButton)) AddObjectFromProperties();
  if (ButtonPressed(kAddKindButton)) AddChosenKind();
  if (ButtonPressed(kShowButton)) ShowFromCurrentPage();
  if (ButtonPressed(kDrawButton)) RunPageEditor();
  if (ButtonPressed(kPagesButton)) RunPagesWindow();
}

void RunCommandLoop() {
  // The loop has no exit of its own; the run ends from inside a cycle.
  for (;;) RunCommandCycle();
}

}  // namespace designer
