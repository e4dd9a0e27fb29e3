#include <charconv>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/messages.h"
#include "designer/preview.h"
#include "designer/selection.h"
#include "designer/undo.h"
#include "presentation/editing.h"
#include "toolkit/controls.h"
#include "toolkit/font.h"
#include "toolkit/paint.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

// The Delete window: its place, list and "Delete" as they always were; the
// window is wider for "Edit", "Earlier" and "Later" beside the list.
constexpr int kDeleteWindowRight = 300;
constexpr int kListRight = 140;
constexpr int kListRows = 6;
constexpr int kListPositions = 11;

std::string Point(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

// What tells the object apart from others of its kind.
std::string Detail(const presentation::Presentation& p, presentation::Kind kind, int slot) {
  switch (kind) {
    case presentation::KindFont:
      return p.PresFontFiles[slot] + " p" + std::to_string(p.PresFontTable[slot].port);
    case presentation::KindText:
      return p.PresTextStrings[slot];
    case presentation::KindLine:
    case presentation::KindBox:
    case presentation::KindFilledBox: {
      const presentation::ShapeRecord& s = presentation::ShapeTable(p, kind)[slot];
      return Point(s.x1, s.y1) + " " + Point(s.x2, s.y2);
    }
    case presentation::KindBackdrop:
      return "c" + std::to_string(p.PresBackdropTable[slot].colour);
    case presentation::KindBitmap:
      return p.PresBitmapFiles[slot];
    case presentation::KindIcon:
      return p.PresIconFiles[slot];
    case presentation::KindCircle: {
      const presentation::CircleRecord& c = p.PresCircleTable[slot];
      return Point(c.x, c.y) + " r" + std::to_string(c.radius);
    }
    default:
      return {};
  }
}

std::string EntryText(const presentation::Presentation& p, presentation::Kind kind, int number) {
  std::string text = p.TypeNames[kind] + toolkit::NumberText(number);
  if (kind == presentation::KindPage) return text;
  const std::string detail = Detail(p, kind, number);
  return detail.empty() ? text : text + " " + detail;
}

// The decimal number at the start of text; 0 when there is none.
int LeadingNumber(std::string_view text) {
  int n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

// The kind (1..11) and number an entry names: the type name it starts with,
// a blank, and the number; kind 0 when it names nothing.
ObjectId EntryObject(const presentation::Presentation& p, std::string_view entry) {
  for (int k = presentation::KindFont; k <= presentation::KindPage; ++k) {
    const std::string& name = p.TypeNames[k];
    if (entry.size() <= name.size() || entry.substr(0, name.size()) != name ||
        entry[name.size()] != ' ') {
      continue;
    }
    return {k, LeadingNumber(entry.substr(name.size() + 1))};
  }
  return {};
}

// The object of the chosen row; kind 0 for none, an empty row or the page.
ObjectId ChosenObject() {
  const presentation::Presentation& p = Designer().pres;
  const int row = toolkit::ListSelection(kKindList);
  if (row < 1 || row > presentation::kDeleteListSize) return {};
  const ObjectId id = EntryObject(p, p.DeleteList[row]);
  if (id.kind < presentation::KindFont || id.kind > presentation::KindWait || id.slot < 1 ||
      id.slot > presentation::kUsableSlots)
    return {};
  return id;
}

// The list's rows: the entries cut to what the list shows, with "...".
void AddDeleteList(const presentation::Presentation& p) {
  std::string rows[kListPositions + 1];
  for (int s = 1; s <= kListPositions; ++s) {
    rows[s] = toolkit::TextCutToWidth(toolkit::DesktopFont(), p.DeleteList[s], kListRight - 5 - 26);
  }
  toolkit::AddList(5, 45, kListRight, kListRows, kListPositions, rows, kKindList);
}

void CloseDeleteWindow() {
  toolkit::RemoveWindowControls(kListWindow);
  toolkit::CloseWindow(kListWindow);
}

}  // namespace

void BuildDeleteList(presentation::Presentation& p) {
  for (std::string& entry : p.DeleteList) entry.clear();
  // Kinds in rising order, so a later kind with the same order number (a text
  // after a font of another page) takes the position.
  for (int k = presentation::KindFont; k <= presentation::KindWait; ++k) {
    const presentation::Kind kind = static_cast<presentation::Kind>(k);
    for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
      const int order = presentation::ObjectOrder(p, kind, slot);
      if (order < 1 || order > presentation::kDeleteListSize) continue;
      if (kind != presentation::KindFont &&
          presentation::ObjectPage(p, kind, slot) != p.CurrentPage)
        continue;
      p.DeleteList[order] = EntryText(p, kind, slot);
    }
  }
  for (int s = 1; s <= presentation::kDeleteListSize; ++s) {
    if (p.DeleteList[s].empty()) {
      p.DeleteList[s] = EntryText(p, presentation::KindPage, p.CurrentPage);
      break;
    }
  }
}

void OpenDeleteDialog() {
  presentation::Presentation& p = Designer().pres;
  BuildDeleteList(p);
  // An earlier Add window leaves its "Add" button where "Delete" goes.
  toolkit::RemoveWindowControls(kListWindow);
  toolkit::OpenWindow(35, 50, kDeleteWindowRight, 265, "Delete", kListWindow);
  AddDeleteList(p);
  toolkit::AddButton("Delete", 5, 145, kDeleteEntryButton);
  toolkit::AddButton("Edit", 150, 17, kEditEntryButton);
  toolkit::AddButton("Earlier", 150, 57, kEarlierButton);
  toolkit::AddButton("Later", 150, 97, kLaterButton);
  toolkit::RedrawScreen();
}

void DeleteEntry(std::string_view entry) {
  DesignerState& d = Designer();
  presentation::Presentation& p = d.pres;
  const ObjectId id = EntryObject(p, entry);
  if (id.kind == presentation::KindPage) {
    // The page's controls go while its objects still name it.
    HidePagePreview(id.slot);
    presentation::DeletePage(p, id.slot);
    d.selection = {};
    SetPageLabel();
    ShowPagePreview();
  } else if (id.kind >= presentation::KindFont && id.kind < presentation::KindPage &&
             id.slot >= 1 && id.slot <= presentation::kUsableSlots) {
    const presentation::Kind kind = static_cast<presentation::Kind>(id.kind);
    if (presentation::ObjectPage(p, kind, id.slot) == p.CurrentPage)
      HideObjectPreview(kind, id.slot);
    presentation::DeleteObject(p, kind, id.slot);
    if (d.selection == id) ClearSelection();
  }
  toolkit::RemoveListItem(kKindList, toolkit::ListSelection(kKindList));
}

void DeleteChosenEntry() {
  toolkit::RedrawBatch batch;
  const int row = toolkit::ListSelection(kKindList);
  const presentation::Presentation& p = Designer().pres;
  // The whole entry: the list shows it cut to its width.
  const std::string entry =
      row >= 1 && row <= presentation::kDeleteListSize ? p.DeleteList[row] : "";
  if (!entry.empty()) DeleteEntry(entry);
  RecordChange();
  CloseDeleteWindow();
}

void EditChosenEntry() {
  const ObjectId id = ChosenObject();
  if (id.kind == 0) return;
  if (id.kind == presentation::KindWait) {
    ShowMessage("An action wait has no values to change");
    return;
  }
  OpenChangeWindow(id, kPropertyWindow);
}

void MoveChosenEntry(int direction) {
  const ObjectId id = ChosenObject();
  presentation::Presentation& p = Designer().pres;
  if (id.kind == 0 || !presentation::SwapWithNeighbour(p, static_cast<presentation::Kind>(id.kind),
                                                       id.slot, direction)) {
    return;
  }
  toolkit::RedrawBatch batch;
  ShowPagePreview();
  // The list in the new order, the moved entry still chosen.
  BuildDeleteList(p);
  AddDeleteList(p);
  const int order = presentation::ObjectOrder(p, static_cast<presentation::Kind>(id.kind), id.slot);
  if (order >= 1 && order <= kListPositions) toolkit::SelectListEntry(kKindList, order);
  toolkit::RequestShapeRedraw();
  RecordChange();
}

}  // namespace designer
