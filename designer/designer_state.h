// The designer's own state for the whole run: the one presentation being
// edited and the file name remembered from the file selector.
#pragma once

#include <string>

#include "presentation/presentation.h"

namespace designer {

// An object of the presentation by kind and slot; kind 0 names none.
struct ObjectId {
  int kind = 0;
  int slot = 0;
  bool operator==(const ObjectId&) const = default;
};

struct DesignerState {
  Presentation pres;
  std::string FileName;  // the last non-empty answer of the file selector
  // The object selected on the canvas (kind 0: none); a dotted frame shows it.
  ObjectId selection;
  // The object the open property window changes ("Change"), and that
  // window's id; kind 0 while the property window adds.
  ObjectId editing;
  int editingWindow = 0;
};

DesignerState& Designer();
// Tests: the state a fresh run starts with (SetStartUpState, no file name).
void ResetDesigner();

}  // namespace designer
