#include <charconv>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/preview.h"
#include "designer/undo.h"
#include "toolkit/controls.h"
#include "toolkit/paint.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

std::string EntryText(const Presentation& p, Kind kind, int number) {
  return p.TypeNames[kind] + toolkit::NumberText(number);
}

// The decimal number at the start of text; 0 when there is none.
int LeadingNumber(std::string_view text) {
  int n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

}  // namespace

void BuildDeleteList(Presentation& p) {
  for (std::string& entry : p.DeleteList) entry.clear();
  // Kinds in rising order, so a later kind with the same order number (a text
  // after a font of another page) takes the position.
  for (int k = KindFont; k <= KindWait; ++k) {
    const Kind kind = static_cast<Kind>(k);
    for (int slot = 1; slot <= kUsableSlots; ++slot) {
      const int order = ObjectOrder(p, kind, slot);
      if (order < 1 || order > kDeleteListSize) continue;
      if (kind != KindFont && ObjectPage(p, kind, slot) != p.CurrentPage) continue;
      p.DeleteList[order] = EntryText(p, kind, slot);
    }
  }
  for (int s = 1; s <= kDeleteListSize; ++s) {
    if (p.DeleteList[s].empty()) {
      p.DeleteList[s] = EntryText(p, KindPage, p.CurrentPage);
      break;
    }
  }
}

void OpenDeleteDialog() {
  Presentation& p = Designer().pres;
  BuildDeleteList(p);
  // An earlier Add window leaves its "Add" button where "Delete" goes.
  toolkit::RemoveWindowControls(kListWindow);
  toolkit::OpenWindow(35, 50, 200, 265, "Delete", kListWindow);
  toolkit::AddList(5, 45, 140, 6, 11, p.DeleteList, kKindList);
  toolkit::AddButton("Delete", 5, 145, kDeleteEntryButton);
  toolkit::RedrawScreen();
}

void DeleteEntry(std::string_view entry) {
  Presentation& p = Designer().pres;
  const size_t blank = entry.rfind(' ');
  const std::string_view name = blank == std::string_view::npos ? entry : entry.substr(0, blank);
  const int n = blank == std::string_view::npos ? 0 : LeadingNumber(entry.substr(blank + 1));
  int kind = KindFont;
  while (kind <= KindPage && p.TypeNames[kind] != name) ++kind;
  if (kind == KindPage) {
    HidePagePreview(n);
    --p.PageCount;
  } else if (kind < KindPage && n >= 1 && n <= kUsableSlots) {
    if (ObjectPage(p, static_cast<Kind>(kind), n) == p.CurrentPage) {
      HideObjectPreview(static_cast<Kind>(kind), n);
    }
    DeleteObject(p, static_cast<Kind>(kind), n);
  }
  toolkit::RemoveListItem(kKindList, toolkit::ListSelection(kKindList));
}

void DeleteChosenEntry() {
  toolkit::RedrawBatch batch;
  const std::string entry = toolkit::ListSelectedText(kKindList);
  if (!entry.empty()) DeleteEntry(entry);
  RecordChange();
  toolkit::RemoveWindowControls(kListWindow);
  toolkit::CloseWindow(kListWindow);
}

}  // namespace designer
