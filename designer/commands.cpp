#include "designer/commands.h"

#include "designer/canvas_press.h"
#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/file_selector.h"
#include "designer/main_window.h"
#include "designer/preview.h"
#include "designer/selection.h"
#include "platform/run.h"
#include "toolkit/controls.h"
#include "toolkit/input.h"
#include "toolkit/redraw.h"

namespace designer {

namespace {

// Hides the page left, shows the page now current, and repaints once.
void ChangePage(int newPage) {
  Presentation& p = Designer().pres;
  toolkit::RedrawBatch batch;
  HidePagePreview(p.CurrentPage);
  ClearSelection();
  p.CurrentPage = static_cast<int16_t>(newPage);
  SetPageLabel();
  ShowPageAndRedraw();
}

}  // namespace

void PreviousPage() {
  const Presentation& p = Designer().pres;
  if (p.CurrentPage > 1) ChangePage(p.CurrentPage - 1);
}

void NextPage() {
  const Presentation& p = Designer().pres;
  if (p.PageCount > p.CurrentPage) ChangePage(p.CurrentPage + 1);
}

void RefreshCanvas() {
  ShowPageAndRedraw();
}

void NewPresentation() {
  HideWholePreview();
  ResetDesigner();
  SetPageLabel();
  toolkit::RedrawScreen();
}

void RunCommandCycle() {
  toolkit::ProcessInput();
  HandleCanvasPress();
  HandleSelectionKeys();
  using toolkit::ButtonPressed;
  if (ButtonPressed(kPreviousPageButton)) PreviousPage();
  if (ButtonPressed(kNextPageButton)) NextPage();
  if (ButtonPressed(kExitButton)) platform::EndProgram();
  if (ButtonPressed(kNewButton)) NewPresentation();
  if (ButtonPressed(kDeleteButton)) OpenDeleteDialog();
  if (ButtonPressed(kRefreshButton)) RefreshCanvas();
  if (ButtonPressed(kOpenButton)) OpenCommand();
  if (ButtonPressed(kSaveButton)) SaveCommand();
  if (ButtonPressed(kAddButton)) OpenAddDialog();
  if (ButtonPressed(kDeleteEntryButton)) DeleteChosenEntry();
  if (ButtonPressed(kEditEntryButton)) EditChosenEntry();
  if (ButtonPressed(kEarlierButton)) MoveChosenEntry(-1);
  if (ButtonPressed(kLaterButton)) MoveChosenEntry(1);
  if (ButtonPressed(kAddObjectButton)) AddObjectFromProperties();
  if (ButtonPressed(kAddKindButton)) AddChosenKind();
}

void RunCommandLoop() {
  for (;;) RunCommandCycle();
}

}  // namespace designer
