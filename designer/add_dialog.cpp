/*
 * Shows the list of things that can be added to the presentation and carries out the entry the
 * user picks. The list is laid out so that an entry's position is its Kind value, with the page
 * copy one past the last kind, and the handler relies on that when it turns the selection back
 * into a kind. Kinds with properties go on to their own window, while waits, pages and page copies
 * are made at once. A choice that would exceed a limit ends in a message instead.
 */
#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

#include "designer/designer_state.h"
#include "designer/dialogs.h"
#include "designer/main_window.h"
#include "designer/messages.h"
#include "designer/preview.h"
#include "designer/undo.h"
#include "presentation/editing.h"
#include "toolkit/controls.h"
#include "toolkit/redraw.h"
#include "toolkit/windows.h"

namespace designer {

namespace {

// Slots are never given out twice, so a kind is used up once slot 100 has been
// handed out, however many of its objects were deleted since.
bool KindUsedUp(const Presentation& p, Kind kind) {
  // NextSlot is the next slot to hand out: at 100 one object can still be made, at 101 none.
  return p.NextSlot[kind] > kUsableSlots;
}

constexpr int kPageCopyEntry = KindPage + 1;  // the Add list's twelfth entry
constexpr int kAddEntries = kPageCopyEntry;

std::string LowerName(const Presentation& p, Kind kind) {
  std::string name = p.TypeNames[kind];
  // The cast matters because tolower is undefined for a negative char.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Covers the names in use, such as "box" to "boxes"; the name must not be empty, since its last
// letter is read.
std::string PluralName(const Presentation& p, Kind kind) {
  const std::string name = LowerName(p, kind);
  return name + (name.back() == 'x' ? "es" : "s");
}

std::string PageLimitText() {
  return "a presentation has at most " + std::to_string(kPages) + " pages";
}

// A new last page holding a copy of the current page's objects, or a message
// saying why there is none.
void CopyCurrentPage() {
  Presentation& p = Designer().pres;
  const int page = p.CurrentPage;
  // Zero means the copy can go ahead, KindPage that the page limit stands in the way, and any
  // other value is the kind with too few slots left.
  const int blocker = PageCopyBlocker(p, page);
  if (blocker == KindPage) {
    ShowMessage("Cannot copy the page: " + PageLimitText());
    return;
  }
  if (blocker != 0) {
    const Kind kind = static_cast<Kind>(blocker);
    // With NextSlot at 98, slots 98, 99 and 100 remain, so 3 are free; at 101 the result is 0.
    const int free = std::max(0, kUsableSlots - p.NextSlot[kind] + 1);
    ShowMessage("Cannot copy the page: it has " + std::to_string(ObjectsOnPage(p, kind, page)) +
                " " + PluralName(p, kind) + ", and only " + std::to_string(free) + " more " +
                PluralName(p, kind) + " can be added to one presentation");
    return;
  }
  toolkit::RedrawBatch batch;
  // Uses the page number taken before the copy, so the preview removed is that of the page being
  // left.
  HidePagePreview(page);
  CopyPage(p, page);
  toolkit::CloseWindow(kListWindow);
  SetPageLabel();
}

}  // namespace

std::string LimitMessage(const Presentation& p, Kind kind) {
  if (kind == KindPage) return "Cannot add another page: " + PageLimitText();
  return "Cannot add another " + LowerName(p, kind) + ": at most " + std::to_string(kUsableSlots) +
         " " + PluralName(p, kind) + " can be added to one presentation";
}

void OpenAddDialog() {
  const Presentation& p = Designer().pres;
  // The eleven kinds, then "Page Copy".
  std::string entries[kAddEntries + 1];
  // Names keep their index, so entry 0 is not a kind and "Page Copy" lands at 12, which is why the
  // array has one element more than the list has entries.
  std::copy(std::begin(p.TypeNames), std::end(p.TypeNames), entries);
  entries[kPageCopyEntry] = "Page Copy";
  toolkit::RemoveWindowControls(kListWindow);
  toolkit::OpenWindow(35, 50, 200, 265, "Add", kListWindow);
  toolkit::AddList(5, 45, 140, 6, kAddEntries, entries, kKindList);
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
    // Checked before the window opens, so that nobody fills in properties for an object that
    // cannot be created.
    if (KindUsedUp(p, kind)) {
      ShowMessage(LimitMessage(p, kind));
    } else {
      OpenPropertyWindow(kind);
    }
  } else if (chosen == KindWait) {
    // Slot 0 stands for no object: CreateObject returns it when the waits are used up.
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
  } else if (chosen == kPageCopyEntry) {
    CopyCurrentPage();
  }
  // Reached after every choice, refused ones included, and before the preview and the page label
  // are updated.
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
