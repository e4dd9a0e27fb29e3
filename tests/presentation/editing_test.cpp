// The edits of editing.h on the tables alone: moves held on the page, swaps
// with neighbours, page delete and page copy.
#include "presentation/editing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace presentation;

// A fresh presentation for one test or one table row, so that no case sees another's edits. Page 1
// is current from the start: the first object created here lands on it with order number 1.
std::unique_ptr<Presentation> StartUp() {
  auto p = std::make_unique<Presentation>();
  SetStartUpState(*p);
  return p;
}

// Every coordinate of an object's record, in record order.
std::vector<int> Points(const Presentation& p, Kind kind, int slot) {
  switch (kind) {
    case KindText:
      return {p.PresTextTable[slot].x, p.PresTextTable[slot].y};
    case KindLine:
    case KindBox:
    case KindFilledBox: {
      const ShapeRecord& s = ShapeTable(p, kind)[slot];
      return {s.x1, s.y1, s.x2, s.y2};
    }
    case KindBitmap:
      return {p.PresBitmapTable[slot].x, p.PresBitmapTable[slot].y};
    case KindIcon:
      return {p.PresIconTable[slot].x, p.PresIconTable[slot].y};
    case KindCircle:
      return {p.PresCircleTable[slot].x, p.PresCircleTable[slot].y};
    // Kinds without coordinates give an empty list.
    default:
      return {};
  }
}

// The inverse of Points: v must hold as many values as Points returns for the kind, four for the
// shapes and two for the others, since the index is not checked. Page and order number stay as
// CreateObject set them.
void SetPoints(Presentation& p, Kind kind, int slot, const std::vector<int>& v) {
  auto at = [&](size_t i) { return static_cast<int16_t>(v[i]); };
  switch (kind) {
    case KindText:
      p.PresTextTable[slot].x = at(0), p.PresTextTable[slot].y = at(1);
      break;
    case KindLine:
    case KindBox:
    case KindFilledBox: {
      ShapeRecord& s = ShapeTable(p, kind)[slot];
      s.x1 = at(0), s.y1 = at(1), s.x2 = at(2), s.y2 = at(3);
      break;
    }
    case KindBitmap:
      p.PresBitmapTable[slot].x = at(0), p.PresBitmapTable[slot].y = at(1);
      break;
    case KindIcon:
      p.PresIconTable[slot].x = at(0), p.PresIconTable[slot].y = at(1);
      break;
    case KindCircle:
      p.PresCircleTable[slot].x = at(0), p.PresCircleTable[slot].y = at(1);
      break;
    default:
      break;
  }
}

// Each coordinate is held by itself to 0..640 across and 0..480 down, both ends included, so an
// object pushed against an edge shrinks instead of stopping as a block. The box 600,10 to 620,470
// moved by 30,20 would reach 650,490 and ends as 630,30 to 640,480. For a circle the centre is
// what is held.
TEST(MoveObject, EveryPointMovesAndIsHeldOnThePage) {
  struct Case {
    Kind kind;
    std::vector<int> before;
    int dx, dy;
    std::vector<int> after;
  };
  const Case cases[] = {
      {KindText, {10, 20}, 5, -5, {15, 15}},
      {KindText, {630, 470}, 50, 50, {640, 480}},
      {KindLine, {0, 0, 100, 100}, -10, -10, {0, 0, 90, 90}},
      {KindBox, {600, 10, 620, 470}, 30, 20, {630, 30, 640, 480}},
      {KindFilledBox, {5, 5, 6, 6}, -640, -480, {0, 0, 0, 0}},
      {KindBitmap, {100, 470}, 0, 11, {100, 480}},
      {KindIcon, {3, 4}, -4, -5, {0, 0}},
      {KindCircle, {320, 240}, 400, -300, {640, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " by " << c.dx << "," << c.dy);
    auto p = StartUp();
    const int slot = CreateObject(*p, c.kind);
    SetPoints(*p, c.kind, slot, c.before);
    MoveObject(*p, c.kind, slot, c.dx, c.dy);
    EXPECT_EQ(Points(*p, c.kind, slot), c.after);
    EXPECT_EQ(ObjectOrder(*p, c.kind, slot), 1) << "the place in the order stays";
    EXPECT_EQ(ObjectPage(*p, c.kind, slot), 1);
  }
}

TEST(MoveObject, SlotsOutsideTheScanAreLeftAlone) {
  // One index below the usable slots, one just above them and kSlots itself. The test writes to
  // these records directly, so the tables must be indexable up to kSlots.
  for (int slot : {0, kUsableSlots + 1, kSlots}) {
    SCOPED_TRACE(slot);
    auto p = StartUp();
    p->PresCircleTable[slot].x = 100;
    p->PresCircleTable[slot].y = 100;
    MoveObject(*p, KindCircle, slot, 10, 10);
    EXPECT_EQ(Points(*p, KindCircle, slot), (std::vector<int>{100, 100}));
  }
}

// Page 1: text 1 (order 1), line 1 (2), circle 1 (3); page 2: circle 2 (1).
std::unique_ptr<Presentation> TwoPages() {
  // Slots are numbered per kind across the presentation, while order numbers restart on each page;
  // that is why the last circle has slot 2 but order number 1. CreatePage makes the new page
  // current, so that circle lands there.
  auto p = StartUp();
  CreateObject(*p, KindText);
  CreateObject(*p, KindLine);
  CreateObject(*p, KindCircle);
  CreatePage(*p);
  CreateObject(*p, KindCircle);
  return p;
}

TEST(SwapWithNeighbour, SwapsOrderNumbersOnlyWithANeighbourOnTheSamePage) {
  struct Case {
    const char* what;
    Kind kind;
    int slot, direction;
    bool swapped;
    int text, line, circle1, circle2;  // order numbers after
  };
  const Case cases[] = {
      {"the middle one earlier", KindLine, 1, -1, true, 2, 1, 3, 1},
      {"the middle one later", KindLine, 1, +1, true, 1, 3, 2, 1},
      {"the first one earlier", KindText, 1, -1, false, 1, 2, 3, 1},
      {"the page's last one later, past the page", KindCircle, 1, +1, false, 1, 2, 3, 1},
      {"the next page's first one earlier, past the page", KindCircle, 2, -1, false, 1, 2, 3, 1},
      {"an empty slot", KindCircle, 3, -1, false, 1, 2, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = TwoPages();
    EXPECT_EQ(SwapWithNeighbour(*p, c.kind, c.slot, c.direction), c.swapped);
    EXPECT_EQ(p->PresTextTable[1].order, c.text);
    EXPECT_EQ(p->PresLineTable[1].order, c.line);
    EXPECT_EQ(p->PresCircleTable[1].order, c.circle1);
    EXPECT_EQ(p->PresCircleTable[2].order, c.circle2);
    EXPECT_EQ(p->PresCircleTable[1].page, 1);
    EXPECT_EQ(p->PresCircleTable[2].page, 2);
  }
}

TEST(SwapWithNeighbour, FontsAndSharedNumbersDoNotSwap) {
  auto p = TwoPages();
  const int font = CreateObject(*p, KindFont);
  // A font takes an order number but belongs to no page, so it has no neighbour to trade with.
  EXPECT_FALSE(SwapWithNeighbour(*p, KindFont, font, -1));
  // Two objects holding one number (as a hand-written file can) stay as they are.
  p->PresLineTable[1].order = 1;
  // The line now shares number 1 with the text, so nothing on the page has a lower number to
  // trade.
  EXPECT_FALSE(SwapWithNeighbour(*p, KindLine, 1, -1));
  EXPECT_EQ(p->PresTextTable[1].order, 1);
  EXPECT_EQ(p->PresLineTable[1].order, 1);
}

// Pages 1..4 holding circles of radius 1..4, a font, and page-table values
// that tell the pages apart; `current` is the page shown.
std::unique_ptr<Presentation> FourPages(int current) {
  // Each page gets one circle, so slot, page and radius agree at first. The radius then tells
  // which page a circle came from once pages are renumbered. The PageNextOrder values 10 to 40 are
  // markers set after the objects exist, not real counts.
  auto p = StartUp();
  CreateObject(*p, KindFont);
  for (int page = 1; page <= 4; ++page) {
    if (page > 1) CreatePage(*p);
    const int slot = CreateObject(*p, KindCircle);
    p->PresCircleTable[slot].radius = static_cast<int16_t>(page);
    p->PageNextOrder[page] = static_cast<int16_t>(10 * page);
    p->PageWriteOrder[page] = static_cast<int16_t>(page);
  }
  p->CurrentPage = static_cast<int16_t>(current);
  return p;
}

// Deleting page 2 with page 4 shown turns pages 3 and 4 into 2 and 3: the radii read 1, 3, 4, the
// counters 10, 30, 40, 0, and the shown page becomes 3. A shown page before the deleted one keeps
// its number. If the shown page itself goes, its number stays and now means the following page,
// except that deleting the last one falls back to the page before.
TEST(DeletePage, LaterPagesMoveDownWithTheirTablesAndTheCurrentPageFollows) {
  struct Case {
    int page, current;
    std::vector<int> radii;       // of the circles on pages 1..3 after
    std::vector<int> nextOrders;  // PageNextOrder of pages 1..4 after
    int currentAfter;
  };
  const Case cases[] = {
      {1, 1, {2, 3, 4}, {20, 30, 40, 0}, 1},
      {2, 4, {1, 3, 4}, {10, 30, 40, 0}, 3},
      {3, 2, {1, 2, 4}, {10, 20, 40, 0}, 2},
      {4, 4, {1, 2, 3}, {10, 20, 30, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "page " << c.page << " of 4, page " << c.current << " shown");
    auto p = FourPages(c.current);
    DeletePage(*p, c.page);
    std::vector<int> radii, nextOrders;
    // Collected page by page, so the list also comes out wrong if a circle is lost or two land on
    // one page.
    for (int page = 1; page <= 3; ++page) {
      for (int slot = 1; slot <= kUsableSlots; ++slot) {
        if (p->PresCircleTable[slot].page == page) radii.push_back(p->PresCircleTable[slot].radius);
      }
    }
    for (int page = 1; page <= 4; ++page) nextOrders.push_back(p->PageNextOrder[page]);
    EXPECT_EQ(radii, c.radii);
    EXPECT_EQ(nextOrders, c.nextOrders);
    // A declared page's entry holds its own number, so the entry must be renumbered on its way
    // down: a plain copy would leave 4 here.
    EXPECT_EQ(p->PageExists[3], 3);
    EXPECT_EQ(p->PageExists[4], 0);
    EXPECT_EQ(p->PageWriteOrder[4], 0);
    EXPECT_EQ(p->PageCount, 3);
    EXPECT_EQ(p->NextPageNumber, 4);
    EXPECT_EQ(p->CurrentPage, c.currentAfter);
    EXPECT_EQ(p->PresFontTable[1].order, 1) << "fonts stay";
    EXPECT_EQ(ObjectsOnPage(*p, KindCircle, 4), 0);
  }
}

TEST(DeletePage, PagesOutsideTheTableChangeNothing) {
  for (int page : {0, -1, kPages + 1}) {
    SCOPED_TRACE(page);
    auto p = FourPages(2);
    DeletePage(*p, page);
    EXPECT_EQ(p->PageCount, 4);
    EXPECT_EQ(p->NextPageNumber, 5);
    EXPECT_EQ(p->CurrentPage, 2);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(p->PresCircleTable[slot].page, slot);
  }
}

TEST(DeletePage, TheLastTablePageMovesDownAndLeavesAnEmptyOne) {
  // Fills the page table to its end. The last entry then has no later one to take its values from
  // when pages move down, and has to be cleared instead.
  auto p = StartUp();
  while (p->NextPageNumber <= kPages) CreatePage(*p);
  const int slot = CreateObject(*p, KindText);  // on page 50
  DeletePage(*p, 1);
  EXPECT_EQ(p->PresTextTable[slot].page, kPages - 1);
  EXPECT_EQ(p->PageExists[kPages - 1], kPages - 1);
  EXPECT_EQ(p->PageExists[kPages], 0);
  EXPECT_EQ(p->PageNextOrder[kPages], 0);
  EXPECT_EQ(p->PageCount, kPages - 1);
  EXPECT_EQ(p->NextPageNumber, kPages);
  EXPECT_EQ(p->CurrentPage, kPages - 1);
}

// The result is 0 when the copy fits, otherwise the kind that runs out, or KindPage for the page
// number. With 100 as the last slot handed out, a next slot of 99 leaves room for both circles and
// 100 for just one. A full kind does not matter if the page holds none of it.
TEST(PageCopyBlocker, NamesWhatRunsOut) {
  struct Case {
    const char* what;
    int nextPage;
    Kind kind;
    int nextSlot;
    int blocker;
  };
  // Page 1 holds two circles and a text.
  const Case cases[] = {
      {"room for everything", 2, KindCircle, 99, 0},
      {"one circle slot short", 2, KindCircle, 100, KindCircle},
      {"every text slot taken", 2, KindText, 101, KindText},
      {"another kind full", 2, KindBox, 101, 0},
      {"no page number left", kPages + 1, KindCircle, 1, KindPage},
      {"a page number out of the table", 0, KindCircle, 1, KindPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = StartUp();
    CreateObject(*p, KindCircle);
    CreateObject(*p, KindCircle);
    CreateObject(*p, KindText);
    // Setting the counters is enough to stage a shortage, because the check goes by them and not
    // by how many records are filled.
    p->NextPageNumber = static_cast<int16_t>(c.nextPage);
    p->NextSlot[c.kind] = static_cast<int16_t>(c.nextSlot);
    EXPECT_EQ(PageCopyBlocker(*p, 1), c.blocker);
    if (c.blocker != 0) {
      EXPECT_EQ(CopyPage(*p, 1), 0);
      EXPECT_EQ(p->PageCount, 1) << "nothing copied";
    }
  }
}

// On page 1 the font takes number 1, the text 2 and the circle 3. The copies keep 2 and 3 on page
// 3, so the gap left by the font stays and the next number there is 4.
TEST(CopyPage, KeepsTheOrderNumbersAndStringsOfTheCopiedPageOnly) {
  auto p = StartUp();
  CreateObject(*p, KindFont);  // order 1 of page 1, and no page of its own
  p->PresFontFiles[1] = "big.fon";
  const int text = CreateObject(*p, KindText);
  p->PresTextStrings[text] = "Hello";
  const int circle = CreateObject(*p, KindCircle);
  p->PresCircleTable[circle].radius = 7;
  ASSERT_TRUE(CreatePage(*p));
  CreateObject(*p, KindCircle);  // page 2, not copied
  // Puts the shown page back on the source, so the check after the copy proves that CopyPage
  // itself moves to the new page.
  p->CurrentPage = 1;

  ASSERT_EQ(CopyPage(*p, 1), 3);
  EXPECT_EQ(p->CurrentPage, 3);
  EXPECT_EQ(p->NextSlot[KindFont], 2) << "fonts are not copied";
  EXPECT_EQ(p->PresTextTable[2].page, 3);
  EXPECT_EQ(p->PresTextTable[2].order, p->PresTextTable[text].order);
  EXPECT_EQ(p->PresTextStrings[2], "Hello");
  // Slot 2 went to the circle on page 2, so the copy is in slot 3.
  EXPECT_EQ(p->PresCircleTable[3].page, 3);
  EXPECT_EQ(p->PresCircleTable[3].order, p->PresCircleTable[circle].order);
  EXPECT_EQ(p->PresCircleTable[3].radius, 7);
  EXPECT_EQ(ObjectsOnPage(*p, KindCircle, 3), 1);
  EXPECT_EQ(p->PageNextOrder[3], p->PageNextOrder[1]) << "the next object follows the copies";
  // The copy's next object takes the number after the copies.
  const int added = CreateObject(*p, KindWait);
  // CreateObject works on the current page, here the copy, and takes its number from that page's
  // PageNextOrder.
  EXPECT_EQ(p->PresWaitTable[added].order, 4);
}

}  // namespace
