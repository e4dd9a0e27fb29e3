#include "designer/undo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/document_status.h"

namespace designer {

namespace {

// One object whose record or string a step changed, as it was and as it became.
struct ObjectChange {
  presentation::Kind kind;
  int16_t slot;
  int16_t before[presentation::kMostFields];
  int16_t after[presentation::kMostFields];
  std::string beforeText, afterText;
};

// The page tables and counters of the document (CurrentPage, a view, is not one).
struct PageState {
  int16_t exists[presentation::kPages + 1];
  int16_t nextOrder[presentation::kPages + 1];
  int16_t nextSlot[presentation::KindWait + 1];
  int16_t pageCount, nextPageNumber;
  bool operator==(const PageState&) const = default;
};

struct Step {
  std::vector<ObjectChange> changes;
  PageState before, after;
  int16_t page;  // current when the step was made
  long serial;   // names the state the step leads to
  size_t bytes;
};

struct UndoHistory {
  Step steps[kUndoSteps];  // a ring: the oldest at `first`
  int first, count;
  int applied;  // steps[first .. first + applied - 1] are done, the rest undone
  long lastSerial;
  long baseSerial;   // the state before the oldest step kept
  long savedSerial;  // the state last saved; -1 when none of the history's
  size_t bytes;
  // The presentation after the last step done (or at the start).
  presentation::Presentation baseline;
};

UndoHistory history;

Step& At(int index) {
  return history.steps[(history.first + index) % kUndoSteps];
}

PageState PagesOf(const presentation::Presentation& p) {
  PageState s{};
  std::copy(std::begin(p.PageExists), std::end(p.PageExists), s.exists);
  std::copy(std::begin(p.PageNextOrder), std::end(p.PageNextOrder), s.nextOrder);
  std::copy(std::begin(p.NextSlot), std::end(p.NextSlot), s.nextSlot);
  s.pageCount = p.PageCount;
  s.nextPageNumber = p.NextPageNumber;
  return s;
}

void SetPages(presentation::Presentation& p, const PageState& s) {
  std::copy(std::begin(s.exists), std::end(s.exists), p.PageExists);
  std::copy(std::begin(s.nextOrder), std::end(s.nextOrder), p.PageNextOrder);
  std::copy(std::begin(s.nextSlot), std::end(s.nextSlot), p.NextSlot);
  p.PageCount = s.pageCount;
  p.NextPageNumber = s.nextPageNumber;
}

const std::string& TextOf(const presentation::Presentation& p, presentation::Kind kind, int slot) {
  static const std::string none;
  const std::string* s = presentation::ObjectString(p, kind, slot);
  return s ? *s : none;
}

void SetObject(presentation::Presentation& p, presentation::Kind kind, int slot,
               const int16_t (&fields)[presentation::kMostFields], const std::string& text) {
  presentation::SetObjectFields(p, kind, slot, fields);
  if (std::string* s = presentation::ObjectString(p, kind, slot)) *s = text;
}

// What differs between the baseline and the presentation, as a step.
bool Difference(const presentation::Presentation& now, Step& step) {
  const presentation::Presentation& was = history.baseline;
  step.changes.clear();
  step.bytes = sizeof(Step);
  for (int k = presentation::KindFont; k <= presentation::KindWait; ++k) {
    const presentation::Kind kind = static_cast<presentation::Kind>(k);
    for (int slot = 0; slot <= presentation::kSlots; ++slot) {
      ObjectChange c{kind, static_cast<int16_t>(slot), {}, {}, {}, {}};
      const int n = presentation::ObjectFields(was, kind, slot, c.before);
      presentation::ObjectFields(now, kind, slot, c.after);
      const std::string& beforeText = TextOf(was, kind, slot);
      const std::string& afterText = TextOf(now, kind, slot);
      if (std::equal(c.before, c.before + n, c.after) && beforeText == afterText) continue;
      c.beforeText = beforeText;
      c.afterText = afterText;
      step.bytes += sizeof(ObjectChange) + beforeText.size() + afterText.size();
      step.changes.push_back(std::move(c));
    }
  }
  step.before = PagesOf(was);
  step.after = PagesOf(now);
  return !step.changes.empty() || !(step.before == step.after);
}

long CurrentSerial() {
  return history.applied > 0 ? At(history.applied - 1).serial : history.baseSerial;
}

void DropOldest() {
  Step& oldest = At(0);
  history.baseSerial = oldest.serial;
  history.bytes -= oldest.bytes;
  oldest.changes = {};
  history.first = (history.first + 1) % kUndoSteps;
  --history.count;
  --history.applied;
}

// The steps undone are gone once a new step is made.
void DropUndone() {
  while (history.count > history.applied) {
    Step& step = At(--history.count);
    if (step.serial == history.savedSerial) history.savedSerial = -1;
    history.bytes -= step.bytes;
    step.changes = {};
  }
}

// Puts the presentation (and the baseline with it) into the state on one
// side of a step.
void Apply(const Step& step, bool forward) {
  presentation::Presentation& p = Designer().pres;
  for (const ObjectChange& c : step.changes) {
    const auto& fields = forward ? c.after : c.before;
    const std::string& text = forward ? c.afterText : c.beforeText;
    SetObject(p, c.kind, c.slot, fields, text);
    SetObject(history.baseline, c.kind, c.slot, fields, text);
  }
  SetPages(p, forward ? step.after : step.before);
  SetPages(history.baseline, forward ? step.after : step.before);
}

}  // namespace

void RecordChange() {
  presentation::Presentation& p = Designer().pres;
  Step made{};
  if (!Difference(p, made)) return;
  DropUndone();
  if (history.count == kUndoSteps) DropOldest();
  made.page = p.CurrentPage;
  made.serial = ++history.lastSerial;
  Step& step = At(history.count++);
  step = std::move(made);
  history.bytes += step.bytes;
  ++history.applied;
  while (history.count > 1 && history.bytes > kUndoBytes) DropOldest();
  // The baseline follows: only what changed is copied.
  for (const ObjectChange& c : step.changes) {
    SetObject(history.baseline, c.kind, c.slot, c.after, c.afterText);
  }
  SetPages(history.baseline, step.after);
  DocumentChanged();
}

int UndoLastStep() {
  // A change that no path recorded is a step of its own, so nothing is lost.
  RecordChange();
  if (history.applied == 0) return 0;
  const Step& step = At(--history.applied);
  Apply(step, false);
  DocumentChanged();
  return step.page;
}

int RedoNextStep() {
  if (history.applied == history.count) return 0;
  const Step& step = At(history.applied++);
  Apply(step, true);
  DocumentChanged();
  return step.page;
}

int UndoableSteps() {
  return history.applied;
}

int RedoableSteps() {
  return history.count - history.applied;
}

void StartHistory() {
  for (int i = 0; i < history.count; ++i) At(i).changes = {};
  history.first = history.count = history.applied = 0;
  history.bytes = 0;
  history.baseSerial = ++history.lastSerial;
  history.savedSerial = history.baseSerial;
  history.baseline = Designer().pres;
}

void MarkSaved() {
  history.savedSerial = CurrentSerial();
}

void MarkUnsaved() {
  history.savedSerial = -1;
}

bool HasUnsavedChanges() {
  return CurrentSerial() != history.savedSerial;
}

size_t UndoBytesHeld() {
  return history.bytes;
}

}  // namespace designer
