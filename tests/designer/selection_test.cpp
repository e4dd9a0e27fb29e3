// Selecting on the canvas, moving by dragging and changing an object's
// properties, through the input script.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "designer/designer_state.h"
#include "designer/main_window.h"
#include "designer/preview.h"
#include "tests/designer/designer_run.h"
#include "toolkit/controls.h"

namespace designer_test {
namespace {

using designer::Designer;
using designer::ObjectId;
using presentation::Presentation;

// The screen point of presentation point (x, y): the main window at (10, 10)
// and the canvas origin at control position (10, 65).
Point At(int x, int y) {
  // The offsets are 10 + 10 across and 10 + 65 down, so At(103, 36) is the screen point (123,
  // 111).
  return {x + 20, y + 75};
}

// Both points are screen points, so callers pass At(...): from At(350, 200) to At(400, 225) gives
// "drag 370 275 420 300". The newline ends the step, which lets steps be joined with +.
std::string Drag(Point from, Point to) {
  return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
         std::to_string(to.x) + " " + std::to_string(to.y) + "\n";
}

// Refers to the live document, so a value read after a DesignerRun is the one that run left
// behind.
presentation::Presentation& Pres() {
  return Designer().pres;
}

// Objects every case of a test starts from, shown on page 1.
int Text(int x, int y, const char* text) {
  // The first object of a kind gets slot 1, which is why the tests below read slot 1. Order and
  // page stay as MakeObject left them.
  const int slot = MakeObject(2);
  Pres().PresTextTable[slot].x = static_cast<int16_t>(x);
  Pres().PresTextTable[slot].y = static_cast<int16_t>(y);
  Pres().PresTextTable[slot].font = 10;
  Pres().PresTextStrings[slot] = text;
  return slot;
}

int Shape(int kind, int x1, int y1, int x2, int y2) {
  const int slot = MakeObject(kind);
  // The table is chosen by kind, so one helper serves lines (3), boxes (4) and filled boxes (5).
  presentation::ShapeRecord& s =
      presentation::ShapeTable(Pres(), static_cast<presentation::Kind>(kind))[slot];
  // The assignment replaces the whole record, so the order and page from MakeObject are read out
  // of s and written back. Without them the object would lose its place on its page.
  s = {s.order,
       static_cast<int16_t>(x1),
       static_cast<int16_t>(y1),
       static_cast<int16_t>(x2),
       static_cast<int16_t>(y2),
       4,
       s.page};
  return slot;
}

int Circle(int x, int y, int radius) {
  // The point (x + radius, y) lies on the ring, and that is where the tests press: Circle(300,
  // 200, 50) is taken hold of at (350, 200).
  const int slot = MakeObject(9);
  presentation::CircleRecord& c = Pres().PresCircleTable[slot];
  c.x = static_cast<int16_t>(x);
  c.y = static_cast<int16_t>(y);
  c.radius = static_cast<int16_t>(radius);
  c.colour = 4;
  return slot;
}

// One of each kind the canvas shows, apart from one another.
void OneOfEach() {
  // Each object is the first of its kind, so its id is {kind, 1}. The preview is shown last, when
  // all five records are filled in.
  Text(100, 30, "Hello");
  Shape(3, 50, 200, 250, 200);
  Shape(4, 300, 50, 400, 150);
  Shape(5, 450, 50, 550, 150);
  Circle(150, 320, 40);
  designer::ShowPagePreview();
}

TEST(Selecting, APressSelectsTheObjectWhoseHitAreaHoldsThePointer) {
  struct Case {
    const char* what;
    Point press;
    ObjectId selected;
  };
  // The cases sit on both sides of each limit. The line runs along y 200, so 202 still hits and
  // 203 misses; the box starts at x 300 and is hit from 298; the filled box ends at x 550 and is
  // hit at 552. The circle's middle is 40 pixels from its ring and misses. The last point is a
  // plain screen point: the canvas ends at screen x 615, so 625 is past it but still in the
  // window. An empty id means that nothing is selected.
  const Case cases[] = {
      {"a text: inside the box its glyphs cover", At(103, 36), {2, 1}},
      {"a text: below its 13 rows", At(103, 44), {}},
      {"a line: 2 pixels off it", At(150, 202), {3, 1}},
      {"a line: 3 pixels off it", At(150, 203), {}},
      {"a box's outline, 2 pixels outside", At(298, 100), {4, 1}},
      {"inside a box, away from its outline", At(350, 100), {}},
      {"anywhere inside a filled box", At(500, 100), {5, 1}},
      {"2 pixels outside a filled box", At(552, 100), {5, 1}},
      {"a circle's ring", At(190, 321), {9, 1}},
      {"a circle's middle", At(150, 320), {}},
      {"beyond the canvas", {625, 300}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets its own run with a single click, so no selection is carried over from the
    // case before.
    DesignerRun run(Click(c.press), OneOfEach);
    EXPECT_EQ(Designer().selection, c.selected);
    EXPECT_EQ(toolkit::ActiveWindow(), 1) << "a first click only selects";
  }
}

TEST(Selecting, TheTopmostOfTwoAndAPressOnNothingClears) {
  // Both boxes hold (175, 175), as the first covers 100..200 and the second 150..250, so the press
  // has to choose between them.
  auto twoBoxes = [] {
    Shape(5, 100, 100, 200, 200);
    Shape(5, 150, 150, 250, 250);  // written after the first: on top
    designer::ShowPagePreview();
  };
  DesignerRun top(Click(At(175, 175)), twoBoxes);
  EXPECT_EQ(Designer().selection, (ObjectId{5, 2}));

  // The first click gives the second one something to clear; (400, 300) lies outside both boxes.
  DesignerRun cleared(Click(At(175, 175)) + Click(At(400, 300)), twoBoxes);
  EXPECT_EQ(Designer().selection, ObjectId{});
  EXPECT_EQ(toolkit::Toolkit().RectangleTable[designer::kSelectionFrame].window, 0)
      << "the frame is gone";
}

TEST(Selecting, TheFrameIsDottedTwoPixelsOutsideTheBounds) {
  DesignerRun run(Click(At(500, 100)), OneOfEach);
  const toolkit::RectangleRecord& r = toolkit::Toolkit().RectangleTable[designer::kSelectionFrame];
  // The filled box spans (450, 50) to (550, 150). Adding the canvas origin (10, 65) gives (460,
  // 115) to (560, 215), and two pixels outwards on each side gives the values expected here. The
  // filled field carries the outline style.
  EXPECT_EQ(std::vector<int>({r.x1, r.y1, r.x2, r.y2, r.filled, r.window}),
            std::vector<int>({458, 113, 562, 217, toolkit::kDottedOutline, 1}));
  const Screen s = CurrentScreen();
  // The screen is one array of rows, 640 pixels each, so row y starts at y * 640.
  auto pixel = [&](int x, int y) { return s[static_cast<size_t>(y * 640 + x)]; };
  // Screen row 123 = 113 + 10: dots every other pixel from x 468.
  EXPECT_EQ(pixel(468, 123), 0);
  // The gap has to differ from 0, or a solid line would pass as well.
  EXPECT_NE(pixel(469, 123), 0);
  EXPECT_EQ(pixel(470, 123), 0);
}

TEST(Selecting, PageChangesAndDeletesClearTheSelection) {
  auto twoPages = [] {
    Circle(100, 100, 20);
    MakePage();
    // MakePage leaves the new page 2 current, so page 1 is set again to have the circle on the
    // canvas for the first click.
    Designer().pres.CurrentPage = 1;
    designer::ShowPagePreview();
  };
  // The run ends on page 1 with the circle in view again, so an empty selection shows that turning
  // the page cleared it and that coming back does not restore it.
  DesignerRun paged(Click(At(120, 100)) + Click(kNext) + Click(kPrevious), twoPages);
  EXPECT_EQ(Designer().selection, ObjectId{});

  DesignerRun deleted(
      Click(At(120, 100)) + Click(kToolbarDelete) + Click(ListRow(0)) + Click(kDeleteEntry),
      twoPages);
  EXPECT_EQ(Designer().selection, ObjectId{});
  // Page 0 means that the slot is on no page, which confirms that the selected circle itself was
  // deleted.
  EXPECT_EQ(Pres().PresCircleTable[1].page, 0);
}

TEST(Moving, DraggingMovesEveryPointHeldWithinTheRanges) {
  // prepare fills the document before the script runs, and read fetches the same points afterwards
  // in the order of values.
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string steps;
    std::vector<int> values;  // the object's points after the drag
    std::function<std::vector<int>()> read;
  };
  auto circle = [] {
    return std::vector<int>{Pres().PresCircleTable[1].x, Pres().PresCircleTable[1].y};
  };
  auto line = [] {
    const presentation::ShapeRecord& s = Pres().PresLineTable[1];
    return std::vector<int>{s.x1, s.y1, s.x2, s.y2};
  };
  auto text = [] { return std::vector<int>{Pres().PresTextTable[1].x, Pres().PresTextTable[1].y}; };
  // The first drag moves by (50, 25), so the centre goes from (300, 200) to (350, 225). The line
  // is pressed at (568, 110), a point on it, and moved 50 to the right: 560 becomes 610, while 600
  // would become 650 and is held at 640. Each point is held on its own, so the line changes its
  // slope. The text moves by (-10, -12), which would put y at -2, and it is held at 0.
  const Case cases[] = {
      {"a circle by the pointer's movement",
       [] { Circle(300, 200, 50); },
       Drag(At(350, 200), At(400, 225)),
       {350, 225},
       circle},
      {"a press and release without movement moves nothing",
       [] { Circle(300, 200, 50); },
       Click(At(350, 200)),
       {300, 200},
       circle},
      {"each point of a line held at 640",
       [] { Shape(3, 560, 100, 600, 150); },
       Drag(At(568, 110), At(618, 110)),
       {610, 100, 640, 150},
       line},
      {"a text held at 0", [] { Text(10, 10, "Top"); }, Drag(At(12, 14), At(2, 2)), {0, 0}, text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignerRun run(c.steps, [&] {
      c.prepare();
      designer::ShowPagePreview();
    });
    EXPECT_EQ(c.read(), c.values);
    // Pressing an object and letting go, with or without movement, must not open its property
    // window.
    EXPECT_EQ(toolkit::ActiveWindow(), 1);
  }
}

TEST(Moving, TheCanvasShowsTheMovedObjectAndNothingOfTheDrag) {
  auto prepare = [] {
    Circle(300, 200, 50);
    designer::ShowPagePreview();
  };
  DesignerRun dragged(Drag(At(350, 200), At(400, 225)), prepare);
  // The picture is copied before the next run, which draws a screen of its own.
  const Screen afterDrag = CurrentScreen();
  // The same circle placed there and selected by a click.
  DesignerRun placed(Click(At(400, 225)), [] {
    Circle(350, 225, 50);
    designer::ShowPagePreview();
  });
  // In both runs the circle ends at (350, 225), is selected, and the pointer stops at the same
  // point on its ring. The whole screens can therefore be compared, and any leftover of the drag
  // shows up as a difference.
  EXPECT_EQ(CompareScreens(afterDrag, CurrentScreen(), "moved_circle"), "");
}

// Up arrow of number field (x, y) of a property window whose max is max.
std::string StepUp(int x, int y, int max) {
  return Click(NumberUp(x, y, max));
}

// The property window's close box: the window's corner is (55, 30).
const Point kPropertyClose{65, 40};

TEST(Changing, ASecondClickOrEnterOpensTheWindowFilledWithTheObjectsValues) {
  // The first click of the script selects the circle; the step in open then acts on that
  // selection, once by mouse and once by keyboard.
  for (const std::string& open : {Click(At(350, 200)), std::string("key enter\n")}) {
    SCOPED_TRACE(open);
    DesignerRun run(Click(At(350, 200)) + open, [] {
      Circle(300, 200, 50);
      designer::ShowPagePreview();
    });
    const toolkit::ToolkitState& t = toolkit::Toolkit();
    const int w = toolkit::ActiveWindow();
    // Window 1 is the main window, so a higher number means that another one has opened. The
    // checks after this index by w and would make no sense without it.
    ASSERT_GT(w, 1);
    EXPECT_EQ(t.WindowTitles[w], "Circle");
    EXPECT_EQ(t.ButtonCaptions[9], "Change");
    EXPECT_EQ(std::vector<int>({t.ButtonTable[9].x, t.ButtonTable[9].y}),
              std::vector<int>({15, 123}));
    // Fields 1, 2, 3 and 6 hold the x, y, radius and colour that the circle was given.
    EXPECT_EQ(std::vector<int>({toolkit::NumberFieldValue(1), toolkit::NumberFieldValue(2),
                                toolkit::NumberFieldValue(3), toolkit::NumberFieldValue(6)}),
              std::vector<int>({300, 200, 50, 4}));
  }
}

TEST(Changing, ChangeWritesTheSameSlotAndTheCloseBoxChangesNothing) {
  auto prepare = [] {
    Text(40, 40, "Hi");
    Circle(300, 200, 50);
    designer::ShowPagePreview();
  };
  // Two clicks on the same point of the ring: the first selects the circle, the second opens its
  // window.
  const std::string open = Click(At(350, 200)) + Click(At(350, 200));
  // When an object is being changed, the button pressed through kAddObject is the one captioned
  // "Change". The step before it raises the radius from 50 to 51.
  DesignerRun changed(open + StepUp(50, 85, 400) + Click(kAddObject), prepare);
  const presentation::CircleRecord& c = Pres().PresCircleTable[1];
  // The text was made first and has order 1, so the circle keeps order 2. A circle deleted and
  // added again could match the values but not the slot count checked next.
  EXPECT_EQ(std::vector<int>({c.order, c.x, c.y, c.radius, c.colour, c.page}),
            std::vector<int>({2, 300, 200, 51, 4, 1}));
  EXPECT_EQ(Pres().NextSlot[9], 2) << "no new circle";
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
  // This is the toolkit's own circle on the canvas, not the document's record, so it shows that
  // the canvas was redrawn after the change.
  EXPECT_EQ(toolkit::Toolkit().CircleTable[1].radius, 51) << "shown at once";

  // The same step up is made but the window is closed instead, so the 51 stays in the field and
  // the record keeps 50.
  DesignerRun closed(open + StepUp(50, 85, 400) + Click(kPropertyClose), prepare);
  EXPECT_EQ(Pres().PresCircleTable[1].radius, 50);
  EXPECT_EQ(toolkit::ActiveWindow(), 1);
}

TEST(Changing, EveryKindOnTheCanvasFromASecondClick) {
  struct Case {
    int kind;
    Point on;
    std::string step;  // field 1 (x, or x1) up by one
    std::function<int()> read;
    int before;
  };
  // The text window has its first field at y 75, the others at 25. The press points lie on the
  // objects of OneOfEach, on the outline or ring where the inside does not count.
  const Case cases[] = {
      {2, At(103, 36), StepUp(50, 75, 640), [] { return int{Pres().PresTextTable[1].x}; }, 100},
      {3, At(150, 200), StepUp(50, 25, 640), [] { return int{Pres().PresLineTable[1].x1}; }, 50},
      {4, At(300, 100), StepUp(50, 25, 640), [] { return int{Pres().PresBoxTable[1].x1}; }, 300},
      {5, At(500, 100), StepUp(50, 25, 640), [] { return int{Pres().PresFilledBoxTable[1].x1}; },
       450},
      {9, At(190, 320), StepUp(50, 25, 640), [] { return int{Pres().PresCircleTable[1].x}; }, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // The steps stop with the raised value still in the window, so the same string serves both
    // endings: Change and the close box.
    const std::string open = Click(c.on) + Click(c.on) + c.step;
    DesignerRun changed(open + Click(kAddObject), OneOfEach);
    EXPECT_EQ(c.read(), c.before + 1);
    EXPECT_EQ(presentation::ObjectPage(Pres(), static_cast<presentation::Kind>(c.kind), 1), 1);
    EXPECT_EQ(toolkit::ActiveWindow(), 1);
    EXPECT_EQ(Designer().selection, (ObjectId{c.kind, 1})) << "still selected";

    DesignerRun closed(open + Click(kPropertyClose), OneOfEach);
    EXPECT_EQ(c.read(), c.before);
    EXPECT_EQ(toolkit::ActiveWindow(), 1);
  }
}

TEST(Changing, ValuesBeyondWhatAddOffersAreKept) {
  // Texts read from a file may name font 1, below the window's 10..100.
  DesignerRun run(Click(At(42, 45)) + Click(At(42, 45)) + StepUp(50, 75, 640) + Click(kAddObject),
                  [] {
                    // Text sets font 10 itself, so the 1 has to be written after it returns.
                    Pres().PresTextTable[Text(40, 40, "Hi")].font = 1;
                    designer::ShowPagePreview();
                  });
  const presentation::TextRecord& t = Pres().PresTextTable[1];
  // x goes from 40 to 41, which proves that the change was written; font 1 therefore survived a
  // real write instead of being raised to 10.
  EXPECT_EQ(std::vector<int>({t.x, t.y, t.font}), std::vector<int>({41, 40, 1}));
}

// The Delete window's "Edit" (see the README for the window's layout).
const Point kEdit{227, 108};
const Point kEarlier{239, 148};
const Point kLater{231, 188};

TEST(Changing, EditOpensEveryKindFromTheDeleteWindow) {
  struct Case {
    int kind;
    std::string step;  // steps field 1 up (field 2 for a line-like kind is not needed)
    std::function<int()> read;
    int before, after;
  };
  // The first field sits at y 88 for the font, 75 for the text, 30 for the bitmap and icon and 25
  // for the rest. The last number given to StepUp is that field's maximum, 15 for the backdrop's
  // colour.
  const Case cases[] = {
      {1, StepUp(50, 88, 100), [] { return int{Pres().PresFontTable[1].port}; }, 10, 11},
      {2, StepUp(50, 75, 640), [] { return int{Pres().PresTextTable[1].x}; }, 0, 1},
      {3, StepUp(50, 25, 640), [] { return int{Pres().PresLineTable[1].x1}; }, 0, 1},
      {4, StepUp(50, 25, 640), [] { return int{Pres().PresBoxTable[1].x1}; }, 0, 1},
      {5, StepUp(50, 25, 640), [] { return int{Pres().PresFilledBoxTable[1].x1}; }, 0, 1},
      {6, StepUp(50, 25, 15), [] { return int{Pres().PresBackdropTable[1].colour}; }, 0, 1},
      {7, StepUp(50, 30, 640), [] { return int{Pres().PresBitmapTable[1].x}; }, 0, 1},
      {8, StepUp(50, 30, 640), [] { return int{Pres().PresIconTable[1].x}; }, 0, 1},
      {9, StepUp(50, 25, 640), [] { return int{Pres().PresCircleTable[1].x}; }, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    auto prepare = [&] {
      MakeObject(c.kind);
      // The font's case counts from port 10 to 11, so the port is set before the script starts.
      if (c.kind == 1) Pres().PresFontTable[1].port = 10;
      if (c.kind == 9) Pres().PresCircleTable[1].radius = 1;
    };
    // The object is the only one in the document, so it is in the first row of the Delete window.
    // Nothing is clicked on the canvas, which lets kinds be edited that cannot be selected there.
    const std::string open = Click(kToolbarDelete) + Click(ListRow(0)) + Click(kEdit);
    DesignerRun changed(open + c.step + Click(kAddObject), prepare);
    EXPECT_EQ(c.read(), c.after);
    // Order 1 after the change shows that the object was rewritten in place and not added again
    // behind itself.
    EXPECT_EQ(presentation::ObjectOrder(Pres(), static_cast<presentation::Kind>(c.kind), 1), 1);
    EXPECT_EQ(toolkit::ActiveWindow(), 1) << "both windows closed";

    // The property window lies over the Delete window, so closing it without a change leaves
    // window 2 active, where Change would have closed both.
    DesignerRun closed(open + c.step + Click(kPropertyClose), prepare);
    EXPECT_EQ(c.read(), c.before);
    EXPECT_EQ(toolkit::ActiveWindow(), 2) << "back in the Delete window";
  }
}

}  // namespace
}  // namespace designer_test
