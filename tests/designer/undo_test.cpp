// Undo and redo through the main window's buttons: every kind of step taken
// back and put back, the page shown after it, the unsaved mark in the host
// window's title, and the history's length and memory.
#include "designer/undo.h"

#include <gtest/gtest.h>

#include <string>

#include "designer/commands.h"
#include "designer/designer_state.h"
#include "machine/machine.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;

constexpr Point kUndo{147, 432}, kRedo{237, 432};
constexpr int kCircle = 9, kWait = 10, kPage = 11;

// Everything the document holds, field by field (the page shown is no part of it).
std::string State() {
  const presentation::Presentation& p = Designer().pres;
  std::string out;
  for (int k = presentation::KindFont; k <= presentation::KindWait; ++k) {
    const auto kind = static_cast<presentation::Kind>(k);
    for (int slot = 0; slot <= presentation::kSlots; ++slot) {
      int16_t fields[presentation::kMostFields];
      const int n = presentation::ObjectFields(p, kind, slot, fields);
      for (int i = 0; i < n; ++i) out += std::to_string(fields[i]) + ",";
      if (const std::string* s = presentation::ObjectString(p, kind, slot)) out += *s;
      out += ";";
    }
  }
  for (int page = 0; page <= presentation::kPages; ++page) {
    out += std::to_string(p.PageExists[page]) + "/" + std::to_string(p.PageNextOrder[page]) + ",";
  }
  for (int16_t next : p.NextSlot) out += std::to_string(next) + ",";
  return out + " pages " + std::to_string(p.PageCount) + " next " +
         std::to_string(p.NextPageNumber);
}

// Empty when equal, else where the two states part.
std::string Differs(const std::string& actual, const std::string& expected) {
  if (actual == expected) return {};
  size_t i = 0;
  while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
  const size_t from = i < 40 ? 0 : i - 40;
  return "at " + std::to_string(i) + ": ..." + actual.substr(from, 80) + " instead of ..." +
         expected.substr(from, 80);
}

std::string StateAfter(const std::string& script) {
  DesignerRun run(script);
  EXPECT_EQ(run.Ended().status, 0) << run.Ended().message;
  return State();
}

// The Delete window's row `row` (1-based) deleted.
std::string DeleteRow(int row) {
  return Click(kToolbarDelete) + Click(ListRow(row - 1)) + Click(kDeleteEntry);
}

// A circle at x 2 (moved off its lowest values), so a step changes more than zeros.
std::string AddMovedCircle() {
  std::string s = OpenKind(kCircle);
  for (int i = 0; i < 2; ++i) s += Click(NumberUp(50, 25, 640));
  return s + Click(kAddObject);
}

TEST(Undo, EveryKindOfStepIsTakenBackAndPutBack) {
  struct Case {
    const char* what;
    std::string before;  // the presentation the step starts from
    std::string step;
  };
  const std::string twoPages = AddMovedCircle() + AddDefault(kPage) + AddDefault(kWait);
  const Case cases[] = {
      {"an object added", AddDefault(kWait), AddMovedCircle()},
      {"a wait added", AddMovedCircle(), AddDefault(kWait)},
      {"a page added", AddMovedCircle(), AddDefault(kPage)},
      {"an object deleted", AddMovedCircle() + AddDefault(kWait), DeleteRow(1)},
      {"a page deleted", twoPages, DeleteRow(2)},
      {"an object deleted on another page", twoPages + Click(kPrevious), DeleteRow(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = StateAfter(c.before);
    const std::string after = StateAfter(c.before + c.step);
    ASSERT_NE(before, after);
    EXPECT_EQ(Differs(StateAfter(c.before + c.step + Click(kUndo)), before), "");
    EXPECT_EQ(Differs(StateAfter(c.before + c.step + Click(kUndo) + Click(kRedo)), after), "");
    // Undo twice, redo twice: the same way back and forth.
    const std::string twice = Click(kUndo) + Click(kUndo) + Click(kRedo) + Click(kRedo);
    EXPECT_EQ(Differs(StateAfter(c.before + c.step + twice), after), "");
  }
}

// A circle at (100, 100), radius 20 (its ring passes the screen point (140,
// 175)), then a wait, on page 1, as if opened.
void CircleAndWait() {
  presentation::CircleRecord& c = Designer().pres.PresCircleTable[MakeObject(kCircle)];
  c.x = 100, c.y = 100, c.radius = 20, c.colour = 4;
  MakeObject(kWait);
  designer::StartHistory();
  designer::RefreshCanvas();
}

std::string StateAfter(const std::string& script, void (*prepare)()) {
  DesignerRun run(script, prepare);
  EXPECT_EQ(run.Ended().status, 0) << run.Ended().message;
  return State();
}

TEST(Undo, EditingStepsAreTakenBackAndPutBack) {
  const Point ring{140, 175};
  const std::string closeDeleteWindow = Click({45, 60});
  struct Case {
    const char* what;
    std::string step;
  };
  const Case cases[] = {
      {"moved", "drag 140 175 190 225\n"},
      {"changed", Click(ring) + Click(ring) + Click(NumberUp(50, 25, 640)) + Click(kAddObject)},
      {"reordered",
       Click(kToolbarDelete) + Click(ListRow(0)) + Click({231, 188}) + closeDeleteWindow},
      {"deleted by the Delete key", Click(ring) + "key delete\n"},
      {"page copied", OpenKind(12)},
      {"page deleted", Click(kToolbarDelete) + Click(ListRow(2)) + Click(kDeleteEntry)},
  };
  const std::string before = StateAfter("", CircleAndWait);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string after = StateAfter(c.step, CircleAndWait);
    ASSERT_NE(before, after);
    EXPECT_EQ(designer::UndoableSteps(), 1);
    EXPECT_EQ(Differs(StateAfter(c.step + Click(kUndo), CircleAndWait), before), "");
    EXPECT_EQ(Differs(StateAfter(c.step + Click(kUndo) + Click(kRedo), CircleAndWait), after), "");
  }
}

TEST(Undo, BackToTheStartAndNoFurtherAndANewStepEndsRedo) {
  const std::string start = StateAfter("");
  const std::string three = AddMovedCircle() + AddDefault(kWait) + AddDefault(kPage);
  const std::string undo3 = Click(kUndo) + Click(kUndo) + Click(kUndo);
  EXPECT_EQ(Differs(StateAfter(three + undo3), start), "");
  EXPECT_EQ(Differs(StateAfter(three + undo3 + Click(kUndo)), start), "");
  // Redo with nothing undone changes nothing; after a new step nothing is redone.
  EXPECT_EQ(Differs(StateAfter(three + Click(kRedo)), StateAfter(three)), "");
  const std::string branched =
      AddMovedCircle() + AddDefault(kWait) + Click(kUndo) + AddDefault(kPage);
  EXPECT_EQ(Differs(StateAfter(branched + Click(kRedo)), StateAfter(branched)), "");
  EXPECT_EQ(designer::RedoableSteps(), 0);
  EXPECT_EQ(designer::UndoableSteps(), 2);
}

TEST(Undo, TheCanvasShowsThePageOfTheStep) {
  // A wait added on page 2, then back to page 1: taking the wait back shows
  // page 2. A page added and taken back shows the page before it.
  DesignerRun run(AddMovedCircle() + AddDefault(kPage) + AddDefault(kWait) + Click(kPrevious) +
                  Click(kUndo));
  const toolkit::ToolkitState& tk = toolkit::Toolkit();
  EXPECT_EQ(Designer().pres.CurrentPage, 2);
  EXPECT_EQ(tk.LabelTexts[103], " 2");
  EXPECT_EQ(tk.CircleTable[1].radius, 0);  // page 1's circle is not on the canvas

  DesignerRun again(AddMovedCircle() + AddDefault(kPage) + Click(kUndo) + Click(kUndo) +
                    Click(kRedo));
  EXPECT_EQ(Designer().pres.CurrentPage, 1);
  EXPECT_EQ(toolkit::Toolkit().LabelTexts[103], " 1");
  EXPECT_EQ(toolkit::Toolkit().CircleTable[1].radius, 1);
  EXPECT_EQ(toolkit::Toolkit().CircleTable[1].x, 2 + 10);
}

TEST(Undo, TheTitleMarksUnsavedChangesUntilUndoneToTheSavedState) {
  struct Case {
    std::string script;
    const char* title;
  };
  const Case cases[] = {
      {"", "new presentation - Norvane OS Presentations"},
      {AddDefault(kWait), "new presentation * - Norvane OS Presentations"},
      {AddDefault(kWait) + Click(kUndo), "new presentation - Norvane OS Presentations"},
      {AddDefault(kWait) + Click(kUndo) + Click(kRedo),
       "new presentation * - Norvane OS Presentations"},
      {Click(kNew), "new presentation - Norvane OS Presentations"},
  };
  for (const Case& c : cases) {
    DesignerRun run(c.script);
    EXPECT_EQ(machine::HostWindowTitle(), c.title) << c.script;
  }
}

TEST(Undo, AThousandStepsAreKeptInBoundedMemory) {
  DesignerRun run("", [] {
    presentation::Presentation& p = Designer().pres;
    const int slot = MakeObject(2);
    for (int i = 1; i <= designer::kUndoSteps; ++i) {
      p.PresTextTable[slot].x = static_cast<int16_t>(i);
      designer::RecordChange();
    }
    EXPECT_EQ(designer::UndoableSteps(), designer::kUndoSteps);
    for (int i = 0; i < designer::kUndoSteps; ++i) ASSERT_NE(designer::UndoLastStep(), 0);
    // The first step made the text: all of it is gone, back to the start.
    EXPECT_EQ(p.PresTextTable[slot].page, 0);
    EXPECT_EQ(p.NextSlot[2], 1);
    EXPECT_EQ(designer::UndoLastStep(), 0);
    EXPECT_FALSE(designer::HasUnsavedChanges());
    for (int i = 0; i < designer::kUndoSteps; ++i) ASSERT_NE(designer::RedoNextStep(), 0);
    EXPECT_EQ(p.PresTextTable[slot].x, designer::kUndoSteps);

    // Steps holding much text: the oldest go, the memory stays bounded.
    for (int i = 0; i < 400; ++i) {
      p.PresTextStrings[slot] = std::string(100000, static_cast<char>('a' + i % 26));
      designer::RecordChange();
    }
    EXPECT_LE(designer::UndoBytesHeld(), designer::kUndoBytes);
    EXPECT_GT(designer::UndoableSteps(), 10);
    EXPECT_LT(designer::UndoableSteps(), 400);
  });
  EXPECT_EQ(run.Ended().status, 0);
}

}  // namespace
}  // namespace designer_test
