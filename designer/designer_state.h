// The designer's own state for the whole run: the one presentation being
// edited and the file name remembered from the file selector.
#pragma once

#include <string>

#include "machine/display.h"
#include "presentation/presentation.h"
#include "toolkit/windows.h"

namespace designer {

// An object of the presentation by kind and slot; kind 0 names none.
struct ObjectId {
  int kind = 0;
  int slot = 0;
  bool operator==(const ObjectId&) const = default;
};

// The page editor's tools, in the order of their buttons.
enum class Tool { Select, Text, Line, Box, FilledBox, Circle, Picture };
constexpr int kToolCount = 7;

// What the page editor keeps: the choices kept from one visit to the next,
// and the state of the visit under way.
struct PageEditorState {
  int colour = 15;    // the current colour
  bool grid = false;  // points held to multiples of 8
  int fontPort = 0;   // the port of the last text added or changed; 0: none yet
  // Where the Tools window lies (x1 0: where it opens first).
  toolkit::WindowPlace toolsPlace{};
  // The visit: the tool, the object selected, whether the visit ends, and
  // whether it changed the presentation or the page.
  Tool tool = Tool::Select;
  ObjectId selection;
  bool leaving = false;
  bool changed = false;
  // The object Ctrl+C copied (its record and string as they were then), and
  // how many copies of it were put.
  ObjectId copied;
  int16_t copiedFields[presentation::kMostFields] = {};
  std::string copiedText;
  int pastes = 0;
  // The page as it shows under the Tools window, put back where the window was.
  machine::SurfaceCopy underTools;
  // The designer's screen, its active window and its page, put back at the end.
  machine::SurfaceCopy beforeEditor;
  toolkit::ActiveMark before{};
  int entryPage = 0;
};

// The swatch beside the open property window's colour field: its window
// (0: none), the number field, its place in the window and the colour shown.
struct ColourSwatch {
  int window = 0, field = 0, x = 0, y = 0, colour = -1;
};

struct DesignerState {
  presentation::Presentation pres;
  std::string FileName;             // the last non-empty answer of the file selector
  machine::SurfaceCopy beforeShow;  // the screen a show covers, put back when it ends
  // The object selected on the canvas (kind 0: none); a dotted frame shows it.
  ObjectId selection;
  // The object the open property window changes ("Change"), and that
  // window's id; kind 0 while the property window adds.
  ObjectId editing;
  int editingWindow = 0;
  PageEditorState editor;
  ColourSwatch swatch;
};

DesignerState& Designer();
// The state a fresh run starts with (SetStartUpState, no file name, a new
// undo history); New and tests. The page editor's choices are kept.
void ResetDesigner();
// The page editor as a run starts it.
void ResetPageEditor();

}  // namespace designer
