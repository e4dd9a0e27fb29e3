#include "designer/page_editor.h"

#include <string>

#include "designer/commands.h"
#include "designer/designer_state.h"
#include "designer/page_view.h"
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

void WaitForRelease() {
  int left = -1, right = 0, x = 0, y = 0;
  while (left == -1) machine::ReadMouse(left, right, x, y);
}

// Another page of the navigation's reach, drawn at once.
void ChangePage(int page) {
  presentation::Presentation& p = Designer().pres;
  if (page < 1 || page > p.PageCount || page == p.CurrentPage) return;
  p.CurrentPage = static_cast<int16_t>(page);
  Designer().editor.selection = {};
  DrawEditorPage();
}

void ChooseTool(int tool) {
  PageEditorState& e = Designer().editor;
  e.tool = static_cast<Tool>(tool);
  MarkToolAndColour();
}

void ChooseColour(int colour) {
  PageEditorState& e = Designer().editor;
  e.colour = (colour + 16) % 16;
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
    if (c == kToolKeys[t]) return ChooseTool(t);
  }
  switch (c) {
    case ']':
      return ChooseColour(e.colour + 1);
    case '[':
      return ChooseColour(e.colour - 1);
    case 'g':
      return ToggleGrid();
    case machine::kTab:
      return ToggleToolsWindow();
    case machine::kEscape:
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
  switch (scanCode) {
    case machine::scan::kF1 + 5:  // F6
      Designer().editor.leaving = true;
      return;
    case machine::scan::kF1 + 4:  // F5: the show, then this screen again
      ShowFromCurrentPage();
      return;
    case machine::scan::kPageUp:
      return ChangePage(p.CurrentPage - 1);
    case machine::scan::kPageDown:
      return ChangePage(p.CurrentPage + 1);
    default:
      return;
  }
}

void TakeEditorKeys() {
  PageEditorState& e = Designer().editor;
  while (!e.leaving && machine::KeyWaiting()) {
    const std::string key = machine::ReadKey();
    if (key.size() == 1) RunCharacterKey(key[0]);
    if (key.size() == 2 && key[0] == 0) RunScanKey(static_cast<uint8_t>(key[1]));
  }
}

// A press of the left button on the page: the Tools window's free presses
// (its swatches) or, when it is hidden, the pointer read here.
void TakeMouse() {
  if (ToolsWindowOpen()) {
    toolkit::ProcessInput();
    FollowToolsDrag();
    for (int t = 0; t < kToolCount; ++t) {
      if (toolkit::ButtonPressed(kFirstToolButton + t)) ChooseTool(t);
    }
    const toolkit::FreePressRecord press = toolkit::TakeFreePress();
    if (press.window == 0) return;
    const int swatch = SwatchAt(press);
    if (swatch >= 0) ChooseColour(swatch);
    WaitForRelease();
    return;
  }
  int left = 0, right = 0, x = 0, y = 0;
  machine::ReadMouse(left, right, x, y);
  if (left == -1) WaitForRelease();
}

}  // namespace

void RunPageEditor() {
  DesignerState& d = Designer();
  PageEditorState& e = d.editor;
  machine::CopySurface(e.beforeEditor);
  const toolkit::ActiveMark mark = toolkit::MarkActiveWindow();
  const int entryPage = d.pres.CurrentPage;
  e.tool = Tool::Select;
  e.selection = {};
  e.leaving = false;
  e.changed = false;
  DrawEditorPage();
  OpenToolsWindow();
  while (!e.leaving) {
    TakeMouse();
    TakeEditorKeys();
    if (machine::HostWindowCloseRequested()) break;
  }
  const bool closing = !e.leaving;
  toolkit::RemoveWindowControls(kToolsWindow);
  machine::RestoreSurface(e.beforeEditor);
  toolkit::ReturnToMark(mark);
  if (e.changed || d.pres.CurrentPage != entryPage) ShowCanvasPage(d.pres.CurrentPage);
  if (closing) ExitCommand();
}

}  // namespace designer
