/*
 * Checks the in-memory model of a presentation: the counters that hand out slots, order numbers
 * and page numbers, and the page listing built from the object tables. Tests take a start-up state
 * from StartUp, change it through CreateObject, CreatePage, DeleteObject or SetObjectPlace, and
 * look at the tables directly or through ObjectOrder, ObjectPage and ObjectsInPageOrder. A slot
 * number counts within one kind, while an order number counts across kinds on one page, so the two
 * drift apart once kinds are mixed. CreateObject numbers by the current page, which CreatePage
 * moves to the page it makes.
 */
#include "presentation/presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace presentation;

std::unique_ptr<presentation::Presentation> StartUp() {
  auto p = std::make_unique<presentation::Presentation>();
  presentation::SetStartUpState(*p);
  return p;
}

TEST(Presentation, StartUpState) {
  auto p = StartUp();
  EXPECT_EQ(p->TypeNames[0], "");
  EXPECT_EQ(p->TypeNames[presentation::KindFilledBox], "Filled Box");
  EXPECT_EQ(p->TypeNames[presentation::KindWait], "Action Wait");
  EXPECT_EQ(p->TypeNames[presentation::KindPage], "Page");
  // PageExists holds the page's own number, not a plain flag: 1 here, and 3 for page 3 in a later
  // test. Zero means not declared.
  EXPECT_EQ(p->PageExists[1], 1);
  EXPECT_EQ(p->PageNextOrder[1], 1);
  EXPECT_EQ(p->PageWriteOrder[1], 1);
  EXPECT_EQ(p->PageExists[2], 0);
  EXPECT_EQ(p->PageNextOrder[2], 0);
  EXPECT_EQ(p->CurrentPage, 1);
  EXPECT_EQ(p->PageCount, 1);
  EXPECT_EQ(p->NextPageNumber, 2);
  for (int k = presentation::KindFont; k <= presentation::KindWait; ++k)
    EXPECT_EQ(p->NextSlot[k], 1) << "kind " << k;
}

TEST(Presentation, ObjectsAreNumberedAcrossKindsAndDeletionLeavesAHole) {
  auto p = StartUp();
  // Slots come out as 1, 1, 2 because text and line count separately, while the shared page
  // counter gives these three objects the numbers 1, 2, 3.
  EXPECT_EQ(presentation::CreateObject(*p, presentation::KindText), 1);
  EXPECT_EQ(presentation::CreateObject(*p, presentation::KindLine), 1);
  EXPECT_EQ(presentation::CreateObject(*p, presentation::KindText), 2);
  EXPECT_EQ(presentation::ObjectOrder(*p, presentation::KindText, 1), 1);
  EXPECT_EQ(presentation::ObjectOrder(*p, presentation::KindLine, 1), 2);
  EXPECT_EQ(presentation::ObjectOrder(*p, presentation::KindText, 2), 3);
  EXPECT_EQ(presentation::ObjectPage(*p, presentation::KindText, 2), 1);

  // A nonzero colour makes it visible that deletion clears the record as well as the order and
  // page.
  p->PresLineTable[1].colour = 4;
  presentation::DeleteObject(*p, presentation::KindLine, 1);
  EXPECT_EQ(presentation::ObjectOrder(*p, presentation::KindLine, 1), 0);
  EXPECT_EQ(presentation::ObjectPage(*p, presentation::KindLine, 1), 0);
  EXPECT_EQ(p->PresLineTable[1].colour, 0);
  // Deleting number 2 does not wind the counter back: it stays at 4, and the wait created next
  // takes that number.
  EXPECT_EQ(p->PageNextOrder[1], 4);
  EXPECT_EQ(presentation::CreateObject(*p, presentation::KindWait), 1);
  EXPECT_EQ(presentation::ObjectOrder(*p, presentation::KindWait, 1), 4);
  EXPECT_EQ(p->NextSlot[presentation::KindLine], 2);  // slots are never reused
}

TEST(Presentation, AFontTakesANumberOfTheCurrentPageButNoPage) {
  auto p = StartUp();
  ASSERT_TRUE(presentation::CreatePage(*p));
  ASSERT_TRUE(presentation::CreatePage(*p));
  EXPECT_EQ(p->CurrentPage, 3);
  EXPECT_EQ(p->PageCount, 3);
  EXPECT_EQ(p->NextPageNumber, 4);
  EXPECT_EQ(p->PageExists[3], 3);
  presentation::CreateObject(*p, presentation::KindText);
  const int font = presentation::CreateObject(*p, presentation::KindFont);
  p->PresFontFiles[font] = "F.FON";
  // The text took number 1 of page 3 and the font number 2, so the page's next number is 3 even
  // though the font reports page 0.
  EXPECT_EQ(presentation::ObjectOrder(*p, presentation::KindFont, font), 2);
  EXPECT_EQ(presentation::ObjectPage(*p, presentation::KindFont, font), 0);
  EXPECT_EQ(p->PageNextOrder[3], 3);
  presentation::DeleteObject(*p, presentation::KindFont, font);
  EXPECT_EQ(p->PresFontFiles[font], "");
}

TEST(Presentation, LimitsCreateNothing) {
  auto p = StartUp();
  for (int i = 1; i <= presentation::kUsableSlots; ++i)
    ASSERT_EQ(presentation::CreateObject(*p, presentation::KindCircle), i);
  // A return of 0 means nothing was created; real slots start at 1. Neither the slot counter nor
  // the page's order counter moves on such a call.
  EXPECT_EQ(presentation::CreateObject(*p, presentation::KindCircle), 0);
  EXPECT_EQ(p->NextSlot[presentation::KindCircle], 101);
  EXPECT_EQ(p->PageNextOrder[1], 101);
  EXPECT_EQ(p->PresCircleTable[101].order, 0);

  // Page 1 exists from the start, so this makes 49 pages and reaches the limit of 50.
  for (int page = 2; page <= presentation::kPages; ++page)
    ASSERT_TRUE(presentation::CreatePage(*p));
  EXPECT_FALSE(presentation::CreatePage(*p));
  EXPECT_EQ(p->CurrentPage, 50);
  EXPECT_EQ(p->PageCount, 50);
  EXPECT_EQ(p->NextPageNumber, 51);

  presentation::DeleteObject(*p, presentation::KindCircle,
                             101);  // outside the usable slots: nothing
  presentation::DeleteObject(*p, presentation::KindCircle, 0);
}

TEST(Presentation, ObjectsInPageOrderSkipFontsAndDeletedObjects) {
  auto p = StartUp();
  presentation::CreateObject(*p, presentation::KindFont);
  presentation::CreateObject(*p, presentation::KindLine);
  const int text = presentation::CreateObject(*p, presentation::KindText);
  presentation::CreateObject(*p, presentation::KindLine);
  presentation::CreatePage(*p);
  presentation::CreateObject(*p, presentation::KindCircle);
  presentation::DeleteObject(*p, presentation::KindText, text);
  // Gives an unused record a page, so that only its slot number can keep it out of the list.
  p->PresBoxTable[105].page = 1;  // beyond the usable slots: ignored

  std::string seen;
  for (const presentation::ObjectRef& o : presentation::ObjectsInPageOrder(*p)) {
    seen += p->TypeNames[o.kind] + " " + std::to_string(o.slot) + " p" + std::to_string(o.page) +
            " #" + std::to_string(o.order) + "; ";
  }
  // The font took #1 and the deleted text #3 on page 1, which leaves the lines at #2 and #4. Page
  // 2 numbers from 1 again.
  EXPECT_EQ(seen, "Line 1 p1 #2; Line 2 p1 #4; Circle 1 p2 #1; ");
}

// Full pages in every kind, numbered close together, far apart (beyond what
// counting takes) and from the bottom of the range, with shared numbers: the
// order is by page, then number, then the writer's scan order of kinds, then
// slot.
TEST(Presentation, ObjectsInPageOrderOfFullPages) {
  struct Case {
    const char* what;
    int pages;    // objects go to pages 1..pages in turn
    int numbers;  // order numbers from `lowest`, this many apart at most
    int lowest;
  };
  const Case cases[] = {
      {"one page, close numbers", 1, 300, 1},
      {"one page, every number shared", 1, 1, 7},
      {"two pages, far apart", 2, 30000, 1},
      {"three pages, from the bottom", 3, 900, -32768},
  };
  // The order of this array is part of the expected result: it settles ties between kinds that
  // share a page and number. Fonts are absent because they belong to no page.
  const presentation::Kind scanOrder[] = {
      presentation::KindText,   presentation::KindWait, presentation::KindBackdrop,
      presentation::KindLine,   presentation::KindBox,  presentation::KindFilledBox,
      presentation::KindBitmap, presentation::KindIcon, presentation::KindCircle};
  for (const Case& c : cases) {
    auto p = StartUp();
    std::vector<presentation::ObjectRef> expected;
    unsigned seed = 12345;
    for (presentation::Kind kind : scanOrder) {
      for (int slot = 1; slot <= presentation::kUsableSlots; ++slot) {
        // Unsigned arithmetic wraps without undefined behaviour, and the fixed seed gives each
        // case the same sequence. The low bits of such a generator repeat quickly, so they are
        // shifted out before the remainder is taken.
        seed = seed * 1103515245 + 12345;
        const auto order =
            static_cast<int16_t>(c.lowest + static_cast<int>((seed >> 8) % c.numbers));
        // With three pages, slots 1, 2, 3 go to pages 2, 3, 1.
        const auto page = static_cast<int16_t>(1 + slot % c.pages);
        presentation::SetObjectPlace(*p, kind, slot, order, page);
        expected.push_back({kind, static_cast<int16_t>(slot), order, page});
      }
    }
    // The sort must be stable: the comparison looks at page and number alone, and equal entries
    // keep the kind and slot order in which they were added.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const presentation::ObjectRef& a, const presentation::ObjectRef& b) {
                       return a.page != b.page ? a.page < b.page : a.order < b.order;
                     });
    const std::vector<presentation::ObjectRef> objects = presentation::ObjectsInPageOrder(*p);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(objects.size(), expected.size()) << c.what;
    for (size_t i = 0; i < objects.size(); ++i) {
      const presentation::ObjectRef &o = objects[i], &e = expected[i];
      ASSERT_TRUE(o.kind == e.kind && o.slot == e.slot && o.order == e.order && o.page == e.page)
          << c.what << ": object " << i;
    }
  }
}

}  // namespace
