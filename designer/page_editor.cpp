/*
 * Runs the full-screen page editor as a loop of its own, from saving the designer's screen to
 * restoring it. Each pass either serves an open property window or polls the mouse and then the
 * keys, and propertyVisit.open decides which. Presses and keys are turned into calls that change
 * the page or the editor state, and those calls do the redrawing. The loop ends when a key sets
 * the leaving flag or the host window is asked to close.
 */
#include "designer/page_editor.h"

#include <string>

#include "designer/commands.h"
#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/file_selector.h"
#include "designer/main_window.h"
#include "designer/outline_trace.h"
#include "designer/page_changes.h"
#include "designer/page_tools.h"
#include "designer/page_view.h"
#include "designer/shortcuts.h"
#include "designer/show_command.h"
#include "designer/tools_window.h"
#include "designer/unsaved_changes.h"
#include "machine/display.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/mouse.h"
#include "toolkit/controls.h"
#include "toolkit/input.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

constexpr int kNudge = 1, kShiftNudge = 8;

// The windows active before a property window opened over the page.
struct PropertyVisit {
  bool open = false;
  toolkit::ActiveMark under{};
};
// While open is set, page input stops and the main loop serves the property window alone.
PropertyVisit propertyVisit;

// Another page of the navigation's reach, drawn at once.
void ChangePage(int page) {
  presentation::Presentation& p = Designer().pres;
  // Page Up on the first page and Page Down on the last end here, without a redraw and with the
  // selection kept.
  if (page < 1 || page > p.PageCount || page == p.CurrentPage) return;
  p.CurrentPage = static_cast<int16_t>(page);
  // A selection refers to an object of the page being left.
  Designer().editor.selection = {};
  DrawEditorPage();
}

void ChooseTool(int tool) {
  Designer().editor.tool = static_cast<Tool>(tool);
  MarkToolAndColour();
}

void ToggleToolsWindow() {
  if (ToolsWindowOpen()) {
    HideToolsWindow();
  } else {
    OpenToolsWindow();
  }
}

void ToggleGrid() {
  Designer().editor.grid = !Designer().editor.grid;
  DrawEditorPage();
}

// The tool of each letter, in the order of the Tool values.
constexpr char kToolKeys[kToolCount] = {'s', 't', 'l', 'b', 'f', 'c', 'p'};

void RunCharacterKey(char c) {
  PageEditorState& e = Designer().editor;
  for (int t = 0; t < kToolCount; ++t) {
    // The index of the letter is the Tool value, so this table and the enum must keep the same
    // order: 's' is 0 and 't' is 1.
    if (c == kToolKeys[t]) return ChooseTool(t);
  }
  switch (c) {
    case ']':
      return ChooseColour(e.colour + 1);
    case '[':
      // Stepping below 0 or above 15 is fine, because ChooseColour wraps the value.
      return ChooseColour(e.colour - 1);
    case 'g':
      return ToggleGrid();
    case machine::kTab:
      return ToggleToolsWindow();
    case machine::kEnter:
      return EditSelectionProperties();
    case Ctrl('c'):
      return CopySelection();
    case Ctrl('v'):
      return PasteCopy();
    case Ctrl('d'):
      return DuplicateSelection();
    case Ctrl('z'):
      return UndoInEditor();
    case Ctrl('y'):
      return RedoInEditor();
    case Ctrl('s'):
      SaveWithSelector();
      // Drawn again whether or not a file was written, since the selector was shown over the page.
      return DrawEditorPage();
    case machine::kEscape:
      // The first Escape drops the selection; only one pressed with nothing selected leaves the
      // editor.
      if (e.selection.kind != 0) {
        e.selection = {};
        DrawEditorPage();
      } else {
        e.leaving = true;
      }
      return;
    default:
      return;
  }
}

void RunScanKey(uint8_t scanCode) {
  const presentation::Presentation& p = Designer().pres;
  namespace scan = machine::scan;
  switch (scanCode) {
    case scan::kF1 + 5:  // F6
      Designer().editor.leaving = true;
      return;
    case scan::kF1 + 4:  // F5: the show, then this screen again
      ShowFromCurrentPage();
      return;
    case scan::kPageUp:
      return ChangePage(p.CurrentPage - 1);
    case scan::kPageDown:
      return ChangePage(p.CurrentPage + 1);
    case scan::kDelete:
      return DeleteSelection();
    case scan::kLeft:
      return MoveSelection(-kNudge, 0);
    case scan::kRight:
      return MoveSelection(kNudge, 0);
    case scan::kUp:
      return MoveSelection(0, -kNudge);
    case scan::kDown:
      return MoveSelection(0, kNudge);
    case scan::kShiftLeft:
      return MoveSelection(-kShiftNudge, 0);
    case scan::kShiftRight:
      return MoveSelection(kShiftNudge, 0);
    case scan::kShiftUp:
      return MoveSelection(0, -kShiftNudge);
    case scan::kShiftDown:
      return MoveSelection(0, kShiftNudge);
    default:
      return;
  }
}

void TakeEditorKeys() {
  PageEditorState& e = Designer().editor;
  // Both flags are tested again before each key, because a key can set them: after Enter opens a
  // property window, the keys still waiting are left for that window.
  while (!e.leaving && !propertyVisit.open && machine::KeyWaiting()) {
    const std::string key = machine::ReadKey();
    if (key.size() == 1) RunCharacterKey(key[0]);
    // Keys without a character arrive as two bytes, a zero and then the scan code.
    if (key.size() == 2 && key[0] == 0) RunScanKey(static_cast<uint8_t>(key[1]));
  }
}

// A press of the left button: on the Tools window its buttons and swatches,
// elsewhere on the page the current tool's.
void TakeMouse() {
  if (ToolsWindowOpen()) {
    int left = 0, right = 0, x = 0, y = 0;
    machine::ReadMouse(left, right, x, y);
    // The raw button is looked at before ProcessInput runs, so a press on the handle is dealt with
    // here and the toolkit pass is skipped.
    if (left == -1 && TakeToolsHandlePress(x, y)) return;
    toolkit::ProcessInput();
    SettleToolsWindow();
    for (int t = 0; t < kToolCount; ++t) {
      if (toolkit::ButtonPressed(kFirstToolButton + t)) ChooseTool(t);
    }
    // A press that no control took; window 0 means there was none. By its screen position it goes
    // to the page or to a swatch.
    const toolkit::FreePressRecord press = toolkit::TakeFreePress();
    if (press.window == 0) return;
    if (!OnToolsWindow(press.screenX, press.screenY))
      return HandlePagePress(press.screenX, press.screenY);
    const int swatch = SwatchAt(press);
    if (swatch >= 0) ChooseColour(swatch);
    // Holds the loop until the button is up, so one long press is not taken as several.
    WaitForRelease();
    return;
  }
  int left = 0, right = 0, x = 0, y = 0;
  machine::ReadMouse(left, right, x, y);
  if (left == -1) HandlePagePress(x, y);
}

// The page again once the property window over it is gone.
void EndPropertyVisit() {
  // The controls go first, then the earlier active window returns, and the page is painted last,
  // over what the property window covered.
  toolkit::RemoveWindowControls(kEditorPropertyWindow);
  toolkit::ReturnToMark(propertyVisit.under);
  propertyVisit.open = false;
  DrawEditorPage();
}

// While a property window lies over the page: its "Change" takes the values,
// its close box or Escape leaves the object as it was.
void RunPropertyWindow() {
  toolkit::ProcessInput();
  DesignerState& d = Designer();
  // Kept from before TakeChangeWindowValues, as d.editing is tested afresh after that call.
  const ObjectId id = d.editing;
  if (toolkit::ButtonPressed(kAddObjectButton)) {
    if (TakeChangeWindowValues()) {
      d.editor.changed = true;
      // The font chosen for this text becomes the editor's current one.
      if (id.kind == presentation::KindText) d.editor.fontPort = d.pres.PresTextTable[id.slot].font;
    } else if (d.editing.kind != 0) {
      return;  // the window stays for its file name
    }
    return EndPropertyVisit();
  }
  bool escaped = false;
  while (machine::KeyWaiting()) escaped = machine::ReadKey() == std::string(1, machine::kEscape);
  // Another active window means that the close box was used.
  if (escaped || toolkit::ActiveWindow() != kEditorPropertyWindow) {
    d.editing = {};
    EndPropertyVisit();
  }
}

}  // namespace

void EditSelectionProperties() {
  const ObjectId id = Designer().editor.selection;
  // Opening a second time would overwrite the mark that leads back to the page.
  if (id.kind == 0 || propertyVisit.open) return;
  // The mark has to be taken before OpenChangeWindow, which changes the active window.
  propertyVisit = {true, toolkit::MarkActiveWindow()};
  // The page label's id is among the property windows' labels; the canvas
  // makes it again on the way back.
  Designer().editor.changed = true;
  OpenChangeWindow(id, kEditorPropertyWindow);
}

void EnterPageEditor() {
  DesignerState& d = Designer();
  PageEditorState& e = d.editor;
  // Surface and mark are saved before anything is drawn; later they would hold the editor's own
  // screen.
  machine::CopySurface(e.beforeEditor);
  e.before = toolkit::MarkActiveWindow();
  e.entryPage = d.pres.CurrentPage;
  e.tool = Tool::Select;
  e.selection = {};
  e.leaving = false;
  e.changed = false;
  propertyVisit = {};
  // The page fills the screen, so the Tools window has to come after it.
  DrawEditorPage();
  OpenToolsWindow();
}

void LeavePageEditor() {
  DesignerState& d = Designer();
  PageEditorState& e = d.editor;
  toolkit::RemoveWindowControls(kToolsWindow);
  toolkit::RemoveWindowControls(kEditorPropertyWindow);
  d.editing = {};
  // The old picture goes back before the canvas is redrawn, or it would cover the new drawing.
  // When nothing changed and the page is the one entered on, the restored picture is still right
  // and no redraw is needed.
  machine::RestoreSurface(e.beforeEditor);
  toolkit::ReturnToMark(e.before);
  if (e.changed || d.pres.CurrentPage != e.entryPage) ShowCanvasPage(d.pres.CurrentPage);
}

void RunPageEditor() {
  PageEditorState& e = Designer().editor;
  EnterPageEditor();
  while (!e.leaving) {
    if (propertyVisit.open) {
      RunPropertyWindow();
    } else {
      TakeMouse();
      TakeEditorKeys();
    }
    if (machine::HostWindowCloseRequested()) break;
  }
  // With leaving unset, the loop was broken by the host window's close request. ExitCommand then
  // runs only after the designer's screen and windows are back, so anything it shows appears over
  // the main window.
  const bool closing = !e.leaving;
  LeavePageEditor();
  if (closing) ExitCommand();
}

}  // namespace designer
