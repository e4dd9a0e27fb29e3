// The changes the page editor makes: each is one undo step, marks the
// presentation changed and keeps the recovery copy, as a change made in the
// main window does; the page is drawn afresh once after each.
#pragma once

#include <string>

#include "designer/designer_state.h"

namespace designer {

// After the presentation was changed in place: the step, and the page drawn.
void PageChanged();
// The new object becomes the selection; slot 0 (its kind is full) changes
// nothing and says so.
void SelectNew(ObjectId id);

// Every point of the selection moved by (dx, dy), held within the page's
// ranges; nothing without a selection or a movement.
void MoveSelection(int dx, int dy);
void DeleteSelection();
// The current colour; the selection (when it has a colour) takes it.
void ChooseColour(int colour);
// Ctrl+C, Ctrl+V and Ctrl+D.
void CopySelection();
void PasteCopy();
void DuplicateSelection();
// Ctrl+Z and Ctrl+Y: the step's page is shown.
void UndoInEditor();
void RedoInEditor();

// New objects on the current page in the current colour; each answers the
// object made (kind 0 when its kind is full).
ObjectId AddShape(Tool tool, int x1, int y1, int x2, int y2);
ObjectId AddCircleAt(int x, int y, int radius);
ObjectId AddTextAt(int x, int y, int port, const std::string& text);
ObjectId AddPictureAt(presentation::Kind kind, int x, int y, const std::string& file);

}  // namespace designer
