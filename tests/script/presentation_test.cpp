/*
 * Checks the bookkeeping of a presentation in memory: how slots, order numbers and page counters
 * move as objects and pages are created and deleted, and in what sequence the objects are listed.
 * An object takes the next slot of its kind and the next order number of the current page, so the
 * expected values follow from the exact order of the calls before them. Each test builds its own
 * presentation in the start-up state. Records are written directly where a test needs a state that
 * creating and deleting would not give.
 */
#include "presentation/presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace designer;

std::unique_ptr<Presentation> StartUp() {
  auto p = std::make_unique<Presentation>();
  SetStartUpState(*p);
  return p;
}

TEST(Presentation, StartUpState) {
  auto p = StartUp();
  EXPECT_EQ(p->TypeNames[0], "");
  EXPECT_EQ(p->TypeNames[KindFilledBox], "Filled Box");
  EXPECT_EQ(p->TypeNames[KindWait], "Action Wait");
  EXPECT_EQ(p->TypeNames[KindPage], "Page");
  EXPECT_EQ(p->PageExists[1], 1);
  EXPECT_EQ(p->PageNextOrder[1], 1);
  EXPECT_EQ(p->PageWriteOrder[1], 1);
  EXPECT_EQ(p->PageExists[2], 0);
  EXPECT_EQ(p->PageNextOrder[2], 0);
  EXPECT_EQ(p->CurrentPage, 1);
  EXPECT_EQ(p->PageCount, 1);
  EXPECT_EQ(p->NextPageNumber, 2);
  for (int k = KindFont; k <= KindWait; ++k) EXPECT_EQ(p->NextSlot[k], 1) << "kind " << k;
}

TEST(Presentation, ObjectsAreNumberedAcrossKindsAndDeletionLeavesAHole) {
  auto p = StartUp();
  EXPECT_EQ(CreateObject(*p, KindText), 1);
  EXPECT_EQ(CreateObject(*p, KindLine), 1);
  EXPECT_EQ(CreateObject(*p, KindText), 2);
  EXPECT_EQ(ObjectOrder(*p, KindText, 1), 1);
  EXPECT_EQ(ObjectOrder(*p, KindLine, 1), 2);
  EXPECT_EQ(ObjectOrder(*p, KindText, 2), 3);
  EXPECT_EQ(ObjectPage(*p, KindText, 2), 1);

  p->PresLineTable[1].colour = 4;
  DeleteObject(*p, KindLine, 1);
  EXPECT_EQ(ObjectOrder(*p, KindLine, 1), 0);
  EXPECT_EQ(ObjectPage(*p, KindLine, 1), 0);
  EXPECT_EQ(p->PresLineTable[1].colour, 0);
  // Numbers 1 to 3 were handed out and number 2 is now free, but the counter does not go back. The
  // wait created next gets 4, so it still comes after everything older on the page.
  EXPECT_EQ(p->PageNextOrder[1], 4);
  EXPECT_EQ(CreateObject(*p, KindWait), 1);
  EXPECT_EQ(ObjectOrder(*p, KindWait, 1), 4);
  EXPECT_EQ(p->NextSlot[KindLine], 2);  // slots are never reused
}

TEST(Presentation, AFontTakesANumberOfTheCurrentPageButNoPage) {
  auto p = StartUp();
  ASSERT_TRUE(CreatePage(*p));
  ASSERT_TRUE(CreatePage(*p));
  EXPECT_EQ(p->CurrentPage, 3);
  EXPECT_EQ(p->PageCount, 3);
  EXPECT_EQ(p->NextPageNumber, 4);
  EXPECT_EQ(p->PageExists[3], 3);
  CreateObject(*p, KindText);
  const int font = CreateObject(*p, KindFont);
  p->PresFontFiles[font] = "F.FON";
  // The text took number 1 of page 3 and the font number 2. The font's own page stays 0, which is
  // what keeps it out of the page listings.
  EXPECT_EQ(ObjectOrder(*p, KindFont, font), 2);
  EXPECT_EQ(ObjectPage(*p, KindFont, font), 0);
  EXPECT_EQ(p->PageNextOrder[3], 3);
  DeleteObject(*p, KindFont, font);
  EXPECT_EQ(p->PresFontFiles[font], "");
}

TEST(Presentation, LimitsCreateNothing) {
  auto p = StartUp();
  for (int i = 1; i <= kUsableSlots; ++i) ASSERT_EQ(CreateObject(*p, KindCircle), i);
  EXPECT_EQ(CreateObject(*p, KindCircle), 0);
  // The refused creation must move neither counter: both stand at 101 after 100 circles. Had the
  // page counter moved, each refusal would leave a hole in the numbering.
  EXPECT_EQ(p->NextSlot[KindCircle], 101);
  EXPECT_EQ(p->PageNextOrder[1], 101);
  // The table has records beyond the usable slots, so reading 101 is within bounds, and it must
  // still be blank.
  EXPECT_EQ(p->PresCircleTable[101].order, 0);

  for (int page = 2; page <= kPages; ++page) ASSERT_TRUE(CreatePage(*p));
  EXPECT_FALSE(CreatePage(*p));
  EXPECT_EQ(p->CurrentPage, 50);
  EXPECT_EQ(p->PageCount, 50);
  EXPECT_EQ(p->NextPageNumber, 51);

  DeleteObject(*p, KindCircle, 101);  // outside the usable slots: nothing
  DeleteObject(*p, KindCircle, 0);
}

TEST(Presentation, ObjectsInPageOrderSkipFontsAndDeletedObjects) {
  auto p = StartUp();
  CreateObject(*p, KindFont);
  CreateObject(*p, KindLine);
  const int text = CreateObject(*p, KindText);
  CreateObject(*p, KindLine);
  CreatePage(*p);
  CreateObject(*p, KindCircle);
  DeleteObject(*p, KindText, text);
  // Only the page is set, straight in the record, since CreateObject never hands out this slot.
  p->PresBoxTable[105].page = 1;  // beyond the usable slots: ignored

  std::string seen;
  for (const ObjectRef& o : ObjectsInPageOrder(*p)) {
    seen += p->TypeNames[o.kind] + " " + std::to_string(o.slot) + " p" + std::to_string(o.page) +
            " #" + std::to_string(o.order) + "; ";
  }
  // The font took number 1 and the deleted text number 3, so page 1 shows only 2 and 4. Page 2
  // numbers its objects from 1 again.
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
  // The expected list is gathered in this sequence of kinds with slots ascending, so the stable
  // sort below leaves ties in just the order the listing must give. Changing the sequence here
  // changes what the test demands.
  const Kind scanOrder[] = {KindText,      KindWait,   KindBackdrop, KindLine,  KindBox,
                            KindFilledBox, KindBitmap, KindIcon,     KindCircle};
  for (const Case& c : cases) {
    auto p = StartUp();
    std::vector<ObjectRef> expected;
    unsigned seed = 12345;
    for (Kind kind : scanOrder) {
      for (int slot = 1; slot <= kUsableSlots; ++slot) {
        // A fixed seed gives the same numbers on each run, and unsigned arithmetic wraps without
        // undefined behaviour. The shift drops the low bits, which repeat quickly in a generator
        // of this kind.
        seed = seed * 1103515245 + 12345;
        const auto order =
            static_cast<int16_t>(c.lowest + static_cast<int>((seed >> 8) % c.numbers));
        const auto page = static_cast<int16_t>(1 + slot % c.pages);
        // Setting the place directly allows shared numbers, which CreateObject would not give on
        // one page.
        SetObjectPlace(*p, kind, slot, order, page);
        expected.push_back({kind, static_cast<int16_t>(slot), order, page});
      }
    }
    std::stable_sort(expected.begin(), expected.end(), [](const ObjectRef& a, const ObjectRef& b) {
      return a.page != b.page ? a.page < b.page : a.order < b.order;
    });
    const std::vector<ObjectRef> objects = ObjectsInPageOrder(*p);
    // The sizes must agree before the loop, which indexes both lists with one counter.
    ASSERT_EQ(objects.size(), expected.size()) << c.what;
    for (size_t i = 0; i < objects.size(); ++i) {
      const ObjectRef &o = objects[i], &e = expected[i];
      ASSERT_TRUE(o.kind == e.kind && o.slot == e.slot && o.order == e.order && o.page == e.page)
          << c.what << ": object " << i;
    }
  }
}

}  // namespace
