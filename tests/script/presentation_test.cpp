#include "presentation/presentation.h"

#include <gtest/gtest.h>

#include <memory>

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
  EXPECT_EQ(p->NextSlot[KindCircle], 101);
  EXPECT_EQ(p->PageNextOrder[1], 101);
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
  p->PresBoxTable[105].page = 1;  // beyond the usable slots: ignored

  std::string seen;
  for (const ObjectRef& o : ObjectsInPageOrder(*p)) {
    seen += p->TypeNames[o.kind] + " " + std::to_string(o.slot) + " p" + std::to_string(o.page) +
            " #" + std::to_string(o.order) + "; ";
  }
  EXPECT_EQ(seen, "Line 1 p1 #2; Line 2 p1 #4; Circle 1 p2 #1; ");
}

}  // namespace
