// The designer's own state for the whole run: the one presentation being
// edited and the file name remembered from the file selector.
#pragma once

#include <string>

#include "machine/display.h"
#include "presentation/presentation.h"

namespace designer {

// An object of the presentation by kind and slot; kind 0 names none.
struct ObjectId {
  int kind = 0;
  int slot = 0;
  bool operator==(const ObjectId&) const = default;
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
};

DesignerState& Designer();
// The state a fresh run starts with (SetStartUpState, no file name, a new
// undo history); New and tests.
void ResetDesigner();

}  // namespace designer
