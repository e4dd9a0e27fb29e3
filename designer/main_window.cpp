#include "designer/main_window.h"

#include "designer/commands.h"
#include "designer/designer_state.h"
#include "designer/document_status.h"
#include "designer/file_selector.h"
#include "designer/preview.h"
#include "designer/recovery.h"
#include "designer/undo.h"
#include "designer/workspace_lock.h"
#include "machine/display.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "machine/screen_save.h"
#include "toolkit/controls.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

struct ToolbarButton {
  const char* caption;
  int x;
  int id;
};

constexpr ToolbarButton kToolbar[] = {
    {"New", 5, kNewButton},     {"Open", 78, kOpenButton},        {"Save", 161, kSaveButton},
    {"Add", 253, kAddButton},   {"Refresh", 325, kRefreshButton}, {"Delete", 439, kDeleteButton},
    {"Exit", 534, kExitButton},
};

}  // namespace

void StartDesigner() {
  toolkit::ResetToolkit();
  // The mouse driver needs no routine of its own here: the machine answers its calls.
  machine::SetGraphicsMode();
  // Dragging the main window puts this bare screen back behind it.
  machine::SaveScreen("TEMP");
  machine::ShowMouse();
  ResetDesigner();
  ResetPageEditor();

  toolkit::OpenWindow(10, 10, 630, 470, "Norvane OS Presentations - Designer", kMainWindow);
  for (const ToolbarButton& b : kToolbar) toolkit::AddButton(b.caption, b.x, 5, b.id);
  toolkit::AddRectangle(10, 65, 605, 445, 15, 0, kCanvasRectangle);
  toolkit::AddButton("<<", 453, 381, kPreviousPageButton);
  SetPageLabel();
  toolkit::AddButton(">>", 539, 381, kNextPageButton);
  toolkit::AddButton("Show", 5, 381, kShowButton);
  toolkit::AddButton("Undo", 95, 381, kUndoButton);
  toolkit::AddButton("Redo", 185, 381, kRedoButton);
  toolkit::AddButton("Draw", 275, 381, kDrawButton);
  toolkit::AddButton("Pages", 365, 381, kPagesButton);
  Designer().pres.PageCount = 1;
  StartHistory();
  // Closing the host window asks first, as Exit does.
  machine::HoldHostWindowClose();
  toolkit::HoldMainWindowClose();
  // The title only: a recovery copy left by an earlier run waits for OfferRecovery.
  ShowDocumentTitle();
  toolkit::RedrawScreen();
}

void RunDesigner(const std::string& startFile) {
  const bool held = TakeWorkspace();
  if (Workspace().lock.fd >= 0) ReserveExchangeFiles();
  StartDesigner();
  if (held) AskOpenReadOnly();
  if (!startFile.empty() && !OpenPresentationFile(startFile)) toolkit::RedrawScreen();
  if (!held) OfferRecovery();
  RunCommandLoop();
}

}  // namespace designer
