/*
 * Carries out the page editor's edits on the presentation in place. Edits to objects end in
 * PageChanged, which records the undo step, sets the changed flag and redraws; undo and redo go
 * through ShowStep instead, which records nothing. The Add functions only create and fill an
 * object, so their caller has to pass the result to SelectNew to complete the step. Copying takes
 * a snapshot into the editor state, and pasting builds new objects from it.
 */
#include "designer/page_changes.h"

#include <algorithm>

#include "designer/dialogs.h"
#include "designer/messages.h"
#include "designer/page_view.h"
#include "designer/tools_window.h"
#include "designer/undo.h"
#include "presentation/editing.h"

namespace designer {

namespace {

constexpr int kPasteStep = 8;

// Points into the presentation's own tables, so writing through the result changes the object.
// Kinds not listed here, bitmaps and icons among them, give nullptr.
int16_t* ColourOf(presentation::Presentation& p, ObjectId id) {
  switch (id.kind) {
    case presentation::KindText:
      return &p.PresTextTable[id.slot].colour;
    case presentation::KindLine:
    case presentation::KindBox:
    case presentation::KindFilledBox:
      return &presentation::ShapeTable(p, static_cast<presentation::Kind>(id.kind))[id.slot].colour;
    case presentation::KindCircle:
      return &p.PresCircleTable[id.slot].colour;
    default:
      return nullptr;
  }
}

int16_t Word(int v) {
  return static_cast<int16_t>(v);
}

// A new object of the kind on the current page; slot 0 when the kind is full.
ObjectId NewObject(presentation::Kind kind) {
  return {kind, presentation::CreateObject(Designer().pres, kind)};
}

}  // namespace

// Call it once, after the last write of an edit: a write made later would fall outside the step
// recorded here.
void PageChanged() {
  RecordChange();
  Designer().editor.changed = true;
  DrawEditorPage();
}

void SelectNew(ObjectId id) {
  // With slot 0 the id still carries its kind, which the limit message needs. The page is redrawn,
  // but no step is recorded and the selection stays.
  if (id.slot == 0) {
    ShowMessage(LimitMessage(Designer().pres, static_cast<presentation::Kind>(id.kind)));
    return DrawEditorPage();
  }
  Designer().editor.selection = id;
  PageChanged();
}

void MoveSelection(int dx, int dy) {
  DesignerState& d = Designer();
  const ObjectId id = d.editor.selection;
  if (id.kind == 0 || (dx == 0 && dy == 0)) return;
  presentation::MoveObject(d.pres, static_cast<presentation::Kind>(id.kind), id.slot, dx, dy);
  PageChanged();
}

void DeleteSelection() {
  DesignerState& d = Designer();
  const ObjectId id = d.editor.selection;
  if (id.kind == 0) return;
  presentation::DeleteObject(d.pres, static_cast<presentation::Kind>(id.kind), id.slot);
  // Cleared before PageChanged redraws, so that no frame is drawn for a slot just deleted.
  d.editor.selection = {};
  PageChanged();
}

void ChooseColour(int colour) {
  DesignerState& d = Designer();
  // Wraps both ways, as % keeps the sign of a negative number: -1 gives 15 and 16 gives 0.
  d.editor.colour = (colour % 16 + 16) % 16;
  int16_t* target = d.editor.selection.kind != 0 ? ColourOf(d.pres, d.editor.selection) : nullptr;
  // Nothing in the presentation changed, so only the marks are updated and no undo step is made.
  if (target == nullptr) {
    MarkToolAndColour();
    return;
  }
  *target = Word(d.editor.colour);
  PageChanged();
}

void CopySelection() {
  DesignerState& d = Designer();
  PageEditorState& e = d.editor;
  if (e.selection.kind == 0) return;
  const presentation::Kind kind = static_cast<presentation::Kind>(e.selection.kind);
  // Fields and text are copied by value, so a paste still works after the original was changed or
  // deleted; later only the kind of e.copied is used.
  e.copied = e.selection;
  presentation::ObjectFields(d.pres, kind, e.selection.slot, e.copiedFields);
  const std::string* text = presentation::ObjectString(d.pres, kind, e.selection.slot);
  e.copiedText = text != nullptr ? *text : std::string();
  e.pastes = 0;
}

void PasteCopy() {
  DesignerState& d = Designer();
  PageEditorState& e = d.editor;
  if (e.copied.kind == 0) return;
  const presentation::Kind kind = static_cast<presentation::Kind>(e.copied.kind);
  const ObjectId made = NewObject(kind);
  if (made.slot == 0) return;
  // The new object's own order and page are read before the copied fields go in and written back
  // after them, so a copy taken on another page lands on the current one.
  const int16_t order = presentation::ObjectOrder(d.pres, kind, made.slot);
  const int16_t page = presentation::ObjectPage(d.pres, kind, made.slot);
  presentation::SetObjectFields(d.pres, kind, made.slot, e.copiedFields);
  if (std::string* text = presentation::ObjectString(d.pres, kind, made.slot)) *text = e.copiedText;
  presentation::SetObjectPlace(d.pres, kind, made.slot, order, page);
  ++e.pastes;
  // The offset counts from the copied position, not from the last paste: the first paste lies 8
  // pixels right and down, the second 16.
  presentation::MoveObject(d.pres, kind, made.slot, kPasteStep * e.pastes, kPasteStep * e.pastes);
  SelectNew(made);
}

void DuplicateSelection() {
  CopySelection();
  PasteCopy();
}

namespace {

void ShowStep(int page) {
  // Page 0 means there was no step to take.
  if (page == 0) return;
  presentation::Presentation& p = Designer().pres;
  // The inner max keeps the upper bound at 1 or more, as clamp needs: page 5 of 3 becomes 3, and a
  // count of 0 gives page 1.
  p.CurrentPage = Word(std::clamp(page, 1, std::max<int>(p.PageCount, 1)));
  // The step may have removed the selected object or refilled its slot.
  Designer().editor.selection = {};
  Designer().editor.changed = true;
  DrawEditorPage();
}

}  // namespace

void UndoInEditor() {
  ShowStep(UndoLastStep());
}

void RedoInEditor() {
  ShowStep(RedoNextStep());
}

ObjectId AddShape(Tool tool, int x1, int y1, int x2, int y2) {
  const presentation::Kind kind = tool == Tool::Line  ? presentation::KindLine
                                  : tool == Tool::Box ? presentation::KindBox
                                                      : presentation::KindFilledBox;
  const ObjectId made = NewObject(kind);
  if (made.slot == 0) return made;
  presentation::ShapeRecord& r = presentation::ShapeTable(Designer().pres, kind)[made.slot];
  // Boxes are written corner to corner, the first corner the top left.
  const bool line = kind == presentation::KindLine;
  // A box dragged from (50, 40) to (10, 90) is stored as (10, 40) to (50, 90). A line keeps its
  // ends as given, since sorting x and y separately could change its slope.
  r.x1 = Word(line ? x1 : std::min(x1, x2));
  r.y1 = Word(line ? y1 : std::min(y1, y2));
  r.x2 = Word(line ? x2 : std::max(x1, x2));
  r.y2 = Word(line ? y2 : std::max(y1, y2));
  r.colour = Word(Designer().editor.colour);
  return made;
}

ObjectId AddCircleAt(int x, int y, int radius) {
  const ObjectId made = NewObject(presentation::KindCircle);
  if (made.slot == 0) return made;
  presentation::CircleRecord& c = Designer().pres.PresCircleTable[made.slot];
  c.x = Word(x);
  c.y = Word(y);
  c.radius = Word(radius);
  c.colour = Word(Designer().editor.colour);
  return made;
}

ObjectId AddTextAt(int x, int y, int port, const std::string& text) {
  const ObjectId made = NewObject(presentation::KindText);
  if (made.slot == 0) return made;
  presentation::TextRecord& t = Designer().pres.PresTextTable[made.slot];
  t.x = Word(x);
  t.y = Word(y);
  t.font = Word(port);
  t.colour = Word(Designer().editor.colour);
  Designer().pres.PresTextStrings[made.slot] = text;
  return made;
}

// The kind has to be KindBitmap or KindIcon: whatever is not a bitmap is written to the icon
// table.
ObjectId AddPictureAt(presentation::Kind kind, int x, int y, const std::string& file) {
  const ObjectId made = NewObject(kind);
  if (made.slot == 0) return made;
  presentation::Presentation& p = Designer().pres;
  if (kind == presentation::KindBitmap) {
    p.PresBitmapTable[made.slot].x = Word(x);
    p.PresBitmapTable[made.slot].y = Word(y);
  } else {
    p.PresIconTable[made.slot].x = Word(x);
    p.PresIconTable[made.slot].y = Word(y);
    p.PresIconTable[made.slot].extra = 0;
  }
  *presentation::ObjectString(p, kind, made.slot) = file;
  return made;
}

}  // namespace designer
