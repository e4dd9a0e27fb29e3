// Inserting, copying and moving pages on the presentation's tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "presentation/editing.h"
#include "presentation/presentation.h"

namespace {

using namespace presentation;

// Pages 1..count, page q holding a text "q" and a circle of radius q, in that
// order; one font on page 1.
std::unique_ptr<Presentation> Numbered(int count) {
  auto p = std::make_unique<Presentation>();
  SetStartUpState(*p);
  const int font = CreateObject(*p, KindFont);
  p->PresFontTable[font].port = 10;
  p->PresFontFiles[font] = "fonts\\verdana.fon";
  for (int q = 1; q <= count; ++q) {
    if (q > 1) CreatePage(*p);
    const int text = CreateObject(*p, KindText);
    p->PresTextStrings[text] = std::to_string(q);
    const int circle = CreateObject(*p, KindCircle);
    p->PresCircleTable[circle].radius = static_cast<int16_t>(q);
  }
  return p;
}

// Each page's objects in order: "t3 c3" for the text "3" and the circle of
// radius 3; an empty page gives "".
std::vector<std::string> Pages(const Presentation& p) {
  std::vector<std::string> pages(static_cast<size_t>(p.PageCount));
  for (const ObjectRef& o : ObjectsInPageOrder(p)) {
    if (o.page > p.PageCount) {
      ADD_FAILURE() << "object on page " << o.page << " beyond " << p.PageCount;
      continue;
    }
    std::string& page = pages[static_cast<size_t>(o.page - 1)];
    if (!page.empty()) page += " ";
    page += o.kind == KindText ? "t" + p.PresTextStrings[o.slot]
                               : "c" + std::to_string(p.PresCircleTable[o.slot].radius);
  }
  return pages;
}

TEST(PageMoves, MovingAPageShiftsThoseBetweenAndKeepsEachPageWhole) {
  struct Case {
    int from, to;
    std::vector<std::string> pages;
  };
  const Case cases[] = {
      {1, 3, {"t2 c2", "t3 c3", "t1 c1", "t4 c4"}}, {4, 2, {"t1 c1", "t4 c4", "t2 c2", "t3 c3"}},
      {2, 3, {"t1 c1", "t3 c3", "t2 c2", "t4 c4"}},  // Later
      {3, 2, {"t1 c1", "t3 c3", "t2 c2", "t4 c4"}},  // Earlier
      {2, 2, {"t1 c1", "t2 c2", "t3 c3", "t4 c4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    auto p = Numbered(4);
    p->CurrentPage = static_cast<int16_t>(c.from);
    p->PageNextOrder[c.from] = 9;  // tells this page's counter apart
    MovePage(*p, c.from, c.to);
    EXPECT_EQ(Pages(*p), c.pages);
    EXPECT_EQ(p->CurrentPage, c.to);
    EXPECT_EQ(p->PageNextOrder[c.to], 9);
    for (int q = 1; q <= 4; ++q) EXPECT_EQ(p->PageExists[q], q);
    EXPECT_EQ(p->PageCount, 4);
    EXPECT_EQ(p->NextPageNumber, 5);
    EXPECT_EQ(p->PresFontTable[1].port, 10);
    EXPECT_EQ(p->PresFontTable[1].order, 1);
  }
}

TEST(PageMoves, AnUndeclaredPageStaysUndeclaredWhereItGoes) {
  auto p = Numbered(3);
  p->PageExists[2] = 0;  // a script that names page 2 only through its objects
  MovePage(*p, 2, 3);
  EXPECT_EQ(std::vector<int>({p->PageExists[1], p->PageExists[2], p->PageExists[3]}),
            std::vector<int>({1, 2, 0}));
}

TEST(PageMoves, InsertAndCopyPlaceTheNewPageAfterTheChosenOne) {
  auto p = Numbered(3);
  EXPECT_EQ(InsertPage(*p, 1), 2);
  EXPECT_EQ(Pages(*p), (std::vector<std::string>{"t1 c1", "", "t2 c2", "t3 c3"}));
  EXPECT_EQ(p->CurrentPage, 2);
  EXPECT_EQ(p->PageNextOrder[2], 1);
  EXPECT_EQ(p->PageExists[2], 2);

  EXPECT_EQ(CopyPageAfter(*p, 3), 4);
  EXPECT_EQ(Pages(*p), (std::vector<std::string>{"t1 c1", "", "t2 c2", "t2 c2", "t3 c3"}));
  EXPECT_EQ(p->CurrentPage, 4);
  EXPECT_EQ(p->PageCount, 5);
  EXPECT_EQ(p->NextPageNumber, 6);
  // The copy's next object follows its copied objects.
  EXPECT_EQ(p->PageNextOrder[4], p->PageNextOrder[3]);

  EXPECT_EQ(InsertPage(*p, 0), 1);
  EXPECT_EQ(Pages(*p).front(), "");
  EXPECT_EQ(InsertPage(*p, p->PageCount), 7);
  EXPECT_EQ(Pages(*p).back(), "");
}

TEST(PageMoves, FullPresentationsRefuseAndChangeNothing) {
  auto full = Numbered(kPages);
  const std::vector<std::string> before = Pages(*full);
  full->CurrentPage = 7;
  EXPECT_EQ(InsertPage(*full, 3), 0);
  EXPECT_EQ(CopyPageAfter(*full, 3), 0);
  EXPECT_EQ(Pages(*full), before);
  EXPECT_EQ(full->CurrentPage, 7);
  EXPECT_EQ(full->PageCount, kPages);

  // Every text slot handed out: a page with a text cannot be copied.
  auto crowded = Numbered(30);
  while (CreateObject(*crowded, KindText) != 0) {
  }
  EXPECT_EQ(PageCopyBlocker(*crowded, 1), KindText);
  EXPECT_EQ(CopyPageAfter(*crowded, 1), 0);
  EXPECT_EQ(crowded->PageCount, 30);
}

}  // namespace
