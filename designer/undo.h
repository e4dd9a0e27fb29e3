// The undo history: every change of the presentation is one step that can be
// taken back and put back again, and the history knows which of its states
// was saved last (the unsaved mark).
#pragma once

#include <cstddef>

namespace designer {

constexpr int kUndoSteps = 1000;  // the last steps kept
// The steps kept together hold at most this much (the oldest go first); one
// step alone is always kept, however large.
constexpr size_t kUndoBytes = size_t{16} << 20;

// Called by every change path once it has changed the presentation: what now
// differs from the state after the last step becomes one step (when nothing
// differs there is no step), steps undone before it are gone for good, and
// the host window's title and the recovery copy follow the change.
void RecordChange();

// Takes back the last step (or puts back the next one undone) in the
// presentation; answers the page the step was made on, to be shown, or 0
// when there is no step. The canvas is the caller's.
int UndoLastStep();
int RedoNextStep();
int UndoableSteps();
int RedoableSteps();

// The presentation as it is now starts a new history (start-up, New, Open,
// recovered work) and counts as saved.
void StartHistory();
// The state now is the one on disk (after a save).
void MarkSaved();
// No state of the history is the one on disk (a file read only in part,
// recovered work).
void MarkUnsaved();
bool HasUnsavedChanges();

// Tests: the bytes the steps kept hold now.
size_t UndoBytesHeld();

}  // namespace designer
