#include <cctype>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/messages.h"
#include "designer/preview.h"
#include "designer/undo.h"
#include "toolkit/controls.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

// Slots are never given out twice, so a kind is used up once slot 100 has been
// handed out, however many of its objects were deleted since.
bool KindUsedUp(const Presentation& p, Kind kind) {
  return p.NextSlot[kind] > kUsableSlots;
}

}  // namespace

std::string LimitMessage(const Presentation& p, Kind kind) {
  if (kind == KindPage) {
    return "Cannot add another page: a presentation has at most " + std::to_string(kPages) +
           " pages";
  }
  std::string name = p.TypeNames[kind];
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string plural = name + (name.back() == 'x' ? "es" : "s");
  return "Cannot add another " + name + ": at most " + std::to_string(kUsableSlots) + " " + plural +
         " can be added to one presentation";
}

void OpenAddDialog() {
  const Presentation& p = Designer().pres;
  toolkit::RemoveWindowControls(kListWindow);
  toolkit::OpenWindow(35, 50, 200, 265, "Add", kListWindow);
  toolkit::AddList(5, 45, 140, 6, KindPage, p.TypeNames, kKindList);
  toolkit::AddButton("Add", 5, 145, kAddKindButton);
  toolkit::RedrawScreen();
}

void AddChosenKind() {
  Presentation& p = Designer().pres;
  const int chosen = toolkit::ListSelection(kKindList);
  bool pageAdded = false;
  const int pageLeft = p.CurrentPage;
  if (chosen >= KindFont && chosen <= KindCircle) {
    const Kind kind = static_cast<Kind>(chosen);
    if (KindUsedUp(p, kind)) {
      ShowMessage(LimitMessage(p, kind));
    } else {
      OpenPropertyWindow(kind);
    }
  } else if (chosen == KindWait) {
    if (CreateObject(p, KindWait) == 0) {
      ShowMessage(LimitMessage(p, KindWait));
    } else {
      toolkit::CloseWindow(kListWindow);
    }
  } else if (chosen == KindPage) {
    if (!CreatePage(p)) {
      ShowMessage(LimitMessage(p, KindPage));
    } else {
      pageAdded = true;
    }
  }
  RecordChange();
  toolkit::RedrawBatch batch;
  if (pageAdded) {
    // The new page starts empty: what the page left showed goes first.
    HidePagePreview(pageLeft);
    toolkit::CloseWindow(kListWindow);
    SetPageLabel();
  }
  ShowPageAndRedraw();
}

}  // namespace designer
