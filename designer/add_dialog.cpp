/*
 * Fills the Add window with the object kinds and a page copy entry, and carries out the entry
 * chosen there. Kinds from font to circle only get their property window opened here, while a
 * wait, a page or a page copy is made at once. Limits are checked against the slots already handed
 * out, and a refusal becomes a message that leaves the Add window open. Whichever way the choice
 * goes, the change is recorded and the page shown again at the end.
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
bool KindUsedUp(const presentation::Presentation& p, presentation::Kind kind) {
  // NextSlot is the slot the next object would take: at 100 one object still fits, at 101 none
  // does.
  return p.NextSlot[kind] > presentation::kUsableSlots;
}

constexpr int kPageCopyEntry = presentation::KindPage + 1;  // the Add list's twelfth entry
constexpr int kAddEntries = kPageCopyEntry;

// Works on a copy of the name. The cast to unsigned char is needed because tolower is undefined
// for negative char values.
std::string LowerName(const presentation::Presentation& p, presentation::Kind kind) {
  std::string name = p.TypeNames[kind];
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The name must not be empty, as its last letter picks the ending: "box" becomes "boxes", "line"
// becomes "lines".
std::string PluralName(const presentation::Presentation& p, presentation::Kind kind) {
  const std::string name = LowerName(p, kind);
  return name + (name.back() == 'x' ? "es" : "s");
}

std::string PageLimitText() {
  return "a presentation has at most " + std::to_string(presentation::kPages) + " pages";
}

// A new last page holding a copy of the current page's objects, or a message
// saying why there is none.
void CopyCurrentPage() {
  presentation::Presentation& p = Designer().pres;
  // Read once, before anything changes, so that the check, the preview hidden and the copy all
  // concern the same page.
  const int page = p.CurrentPage;
  const std::string refusal = PageCopyRefusal(p, page);
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  toolkit::RedrawBatch batch;
  HidePagePreview(page);
  presentation::CopyPage(p, page);
  toolkit::CloseWindow(kListWindow);
  SetPageLabel();
}

}  // namespace

// An empty answer means the page can be copied. Otherwise the blocker is either KindPage, for the
// page limit, or the kind that has too few slots left.
std::string PageCopyRefusal(const presentation::Presentation& p, int page) {
  const int blocker = presentation::PageCopyBlocker(p, page);
  if (blocker == 0) return {};
  if (blocker == presentation::KindPage) return "Cannot copy the page: " + PageLimitText();
  const presentation::Kind kind = static_cast<presentation::Kind>(blocker);
  // Counts the next slot itself: NextSlot 98 leaves 98, 99 and 100, so 100 - 98 + 1 = 3. At 101 it
  // gives 0.
  const int free = std::max(0, presentation::kUsableSlots - p.NextSlot[kind] + 1);
  return "Cannot copy the page: it has " +
         std::to_string(presentation::ObjectsOnPage(p, kind, page)) + " " + PluralName(p, kind) +
         ", and only " + std::to_string(free) + " more " + PluralName(p, kind) +
         " can be added to one presentation";
}

std::string LimitMessage(const presentation::Presentation& p, presentation::Kind kind) {
  if (kind == presentation::KindPage) return "Cannot add another page: " + PageLimitText();
  return "Cannot add another " + LowerName(p, kind) + ": at most " +
         std::to_string(presentation::kUsableSlots) + " " + PluralName(p, kind) +
         " can be added to one presentation";
}

void OpenAddDialog() {
  const presentation::Presentation& p = Designer().pres;
  // The eleven kinds, then "Page Copy".
  std::string entries[kAddEntries + 1];
  // Copied from index 0, so that a kind's number is also its entry's number, which AddChosenKind
  // relies on. Index 0 is no entry, hence the extra place in the array.
  std::copy(std::begin(p.TypeNames), std::end(p.TypeNames), entries);
  entries[kPageCopyEntry] = "Page Copy";
  toolkit::RemoveWindowControls(kListWindow);
  toolkit::OpenWindow(35, 50, 200, 265, "Add", kListWindow);
  toolkit::AddList(5, 45, 140, 6, kAddEntries, entries, kKindList);
  toolkit::AddButton("Add", 5, 145, kAddKindButton);
  toolkit::RedrawScreen();
}

void AddChosenKind() {
  presentation::Presentation& p = Designer().pres;
  const int chosen = toolkit::ListSelection(kKindList);
  bool pageAdded = false;
  // Kept before CreatePage runs, because the preview to hide later is that of the page being left.
  const int pageLeft = p.CurrentPage;
  if (chosen >= presentation::KindFont && chosen <= presentation::KindCircle) {
    const presentation::Kind kind = static_cast<presentation::Kind>(chosen);
    if (KindUsedUp(p, kind)) {
      ShowMessage(LimitMessage(p, kind));
    } else {
      OpenPropertyWindow(kind);
    }
  } else if (chosen == presentation::KindWait) {
    // Slot 0 is never a real object; CreateObject answers it when the kind is used up.
    if (presentation::CreateObject(p, presentation::KindWait) == 0) {
      ShowMessage(LimitMessage(p, presentation::KindWait));
    } else {
      toolkit::CloseWindow(kListWindow);
    }
  } else if (chosen == presentation::KindPage) {
    if (!presentation::CreatePage(p)) {
      ShowMessage(LimitMessage(p, presentation::KindPage));
    } else {
      pageAdded = true;
    }
  } else if (chosen == kPageCopyEntry) {
    CopyCurrentPage();
  }
  // Reached from every branch, also after a refusal or when no entry was chosen.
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
