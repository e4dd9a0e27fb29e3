/*
 * Holds the single state the designer works on and returns it, or the page editor's part alone, to
 * its start.
 */
#include "designer/designer_state.h"

#include "designer/undo.h"

namespace designer {

namespace {
DesignerState state;
}

DesignerState& Designer() {
  return state;
}

void ResetDesigner() {
  presentation::SetStartUpState(state.pres);
  state.FileName.clear();
  state.selection = {};
  state.editing = {};
  state.editingWindow = 0;
  // A copied object names a slot of the presentation just dropped.
  state.editor.copied = {};
  state.editor.pastes = 0;
  StartHistory();
}

void ResetPageEditor() {
  state.editor = PageEditorState{};
}

}  // namespace designer
