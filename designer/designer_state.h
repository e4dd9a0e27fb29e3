// The designer's own state for the whole run: the one presentation being
// edited and the file name remembered from the file selector.
#pragma once

#include <string>

#include "platform/display.h"
#include "presentation/presentation.h"

namespace designer {

struct DesignerState {
  Presentation pres;
  std::string FileName;              // the last non-empty answer of the file selector
  platform::SurfaceCopy beforeShow;  // the screen a show covers, put back when it ends
};

DesignerState& Designer();
// The state a fresh run starts with (SetStartUpState, no file name, a new
// undo history); New and tests.
void ResetDesigner();

}  // namespace designer
