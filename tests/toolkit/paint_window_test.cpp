#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/paint.h"

namespace toolkit_test {
namespace {

using namespace toolkit;

// The test theme: title colour A = 1, shadow B = 4, window colour F = 7.
constexpr int A = 1;
constexpr int B = 4;
constexpr int F = 7;

class WindowPaintTest : public ToolkitTest {};

TEST_F(WindowPaintTest, NotchesOfASmallWindow) {
  Fill(3);
  DrawWindowFrame(0, 0, 119, 79, "");
  // top band: dark across the outer edge and the band, white beside it
  EXPECT_TRUE(SpotsAre({{23, 0, B},
                        {23, 1, B},
                        {23, 2, B},
                        {23, 3, B},
                        {24, 1, 15},
                        {24, 2, 15},
                        {24, 3, 15},
                        {24, 4, B},
                        {95, 0, B},
                        {95, 3, B},
                        {96, 2, 15},
                        {96, 3, 15},
                        {97, 2, A}}));
  // bottom band: dark from the inner edge across the band, white three rows
  EXPECT_TRUE(SpotsAre({{23, 75, B},
                        {23, 76, B},
                        {23, 77, B},
                        {23, 78, B},
                        {24, 76, 15},
                        {24, 77, 15},
                        {24, 78, 15},
                        {24, 75, 15},
                        {95, 75, B},
                        {95, 77, B},
                        {96, 76, 15},
                        {96, 78, 15},
                        {97, 77, A}}));
  // left band: rows 23/24 and 55/56
  EXPECT_TRUE(SpotsAre({{0, 23, B},
                        {1, 23, B},
                        {2, 23, B},
                        {3, 23, B},
                        {2, 24, 15},
                        {3, 24, 15},
                        {0, 55, B},
                        {3, 55, B},
                        {2, 56, 15},
                        {3, 56, 15},
                        {2, 57, A}}));
  // right band
  EXPECT_TRUE(SpotsAre({{115, 23, B},
                        {116, 23, B},
                        {117, 23, B},
                        {116, 24, 15},
                        {117, 24, 15},
                        {118, 24, 15},
                        {115, 55, B},
                        {117, 55, B},
                        {116, 56, 15},
                        {118, 56, 15},
                        {117, 57, A}}));
}

TEST_F(WindowPaintTest, FaceEdgesTitleBarAndCloseBox) {
  Fill(3);
  DrawWindowFrame(0, 0, 119, 79, "");
  EXPECT_TRUE(
      SpotsAre({{60, 0, 15},  {60, 1, 15},   {0, 40, 15},  {1, 40, 15},   // lit outer edge
                {118, 0, 15}, {119, 0, B},   {118, 1, B},  {0, 79, B},    // shadowed outer edge
                {60, 79, B},  {60, 78, B},   {118, 40, B}, {119, 40, B},  //
                {2, 40, A},   {3, 40, A},    {116, 40, A}, {117, 40, A},  // border band
                {60, 76, A},  {60, 77, A},                                //
                {60, 2, A},   {60, 3, A},    {60, 4, B},   {60, 5, 15},   // title bar
                {5, 10, 15},  {60, 10, A},   {60, 22, B},  {60, 23, B},   //
                {4, 10, B},   {115, 10, 15}, {114, 10, A},  // the inner edge over the outline
                {9, 12, 15},  {18, 12, 15},  {19, 12, B},  {9, 15, 15},   // close box glyph
                {9, 16, B},   {19, 16, B},   {10, 14, A},                 //
                {23, 5, B},   {23, 21, B},   {24, 6, 15},  {24, 22, 15},  // separator
                {24, 5, 15},                                              //
                {60, 50, F},  {5, 50, F},    {114, 74, F},                // client area
                {4, 50, B},   {115, 50, 15}, {60, 75, 15}, {4, 75, B},    // its inner edge
                {120, 40, 3}, {60, 80, 3}}));
}

TEST_F(WindowPaintTest, TitleIsCentredByEstimate) {
  UseFont(DotFont());
  struct Case {
    const char* title;
    int firstDot;
  };
  for (const Case c : {Case{"A", 197}, Case{"AAAA", 187}}) {
    SCOPED_TRACE(c.title);
    Fill(3);
    DrawWindowFrame(100, 50, 300, 150, c.title);
    EXPECT_EQ(Pixel(c.firstDot, 58), 0);  // text at y1 + 8, one column after its origin
    EXPECT_EQ(Pixel(c.firstDot - 1, 58), A);
  }
}

TEST_F(WindowPaintTest, CloseBoxPressedAndRaised) {
  Fill(3);
  DrawWindowFrame(0, 0, 119, 79, "");
  DrawCloseBox(0, 0, 1);
  EXPECT_TRUE(SpotsAre({{9, 12, B},
                        {18, 12, B},
                        {9, 15, B},
                        {19, 12, 15},
                        {9, 16, 15},
                        {19, 16, 15},
                        {10, 14, A},
                        {18, 15, A}}));
  DrawCloseBox(0, 0, 0);
  EXPECT_TRUE(
      SpotsAre({{9, 12, 15}, {18, 12, 15}, {9, 15, 15}, {19, 12, B}, {9, 16, B}, {10, 14, A}}));
  DrawCloseBox(0, 0, 2);
  EXPECT_TRUE(SpotsAre({{9, 12, 15}, {19, 12, B}}));
}

TEST_F(WindowPaintTest, EveryPaintReadsTheThemeAfresh) {
  Fill(3);
  DrawWindowFrame(0, 0, 119, 79, "");
  ws_.Write("SYSTEM/THEME.INI", "\"other\",2,5,6\n");
  DrawCloseBox(0, 0, 1);
  EXPECT_EQ(Pixel(9, 12), 5);  // the close box uses the shadow colour of this moment
  EXPECT_EQ(Pixel(60, 10), A);
  DrawWindowFrame(0, 0, 119, 79, "");
  EXPECT_TRUE(SpotsAre({{60, 10, 2}, {2, 40, 2}, {119, 40, 5}, {60, 50, 6}}));
}

// A theme held from an earlier paint still gives way to any change of the
// file: one of the same size with its old modification time, one put in its
// place by a rename, and its removal.
TEST_F(WindowPaintTest, AThemeHeldBetweenPaintsGivesWayToChangesOfTheFile) {
  const std::filesystem::path file = ws_.Dir() / "SYSTEM" / "THEME.INI";
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // An old modification time, and a moment's wait so that the change time
  // is old enough too: only then does the theme held stand for the file.
  auto settle = [&] {
    std::filesystem::last_write_time(file, past);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  };
  settle();
  DrawWindowFrame(0, 0, 119, 79, "");
  DrawWindowFrame(0, 0, 119, 79, "");  // from the theme held
  EXPECT_EQ(Pixel(60, 10), A);
  ws_.Write("SYSTEM/THEME.INI", "\"test\"\n2\n4\n7\n");
  settle();
  DrawWindowFrame(0, 0, 119, 79, "");
  EXPECT_EQ(Pixel(60, 10), 2);
  ws_.Write("SYSTEM/NEW.INI", "\"test\"\n3\n4\n7\n");
  std::filesystem::last_write_time(ws_.Dir() / "SYSTEM" / "NEW.INI", past);
  DrawWindowFrame(0, 0, 119, 79, "");  // the theme of the last change held
  std::filesystem::rename(ws_.Dir() / "SYSTEM" / "NEW.INI", file);
  DrawWindowFrame(0, 0, 119, 79, "");
  EXPECT_EQ(Pixel(60, 10), 3);
  settle();
  DrawWindowFrame(0, 0, 119, 79, "");
  std::filesystem::remove(file);
  EXPECT_EQ(RunEndReport([] { DrawWindowFrame(0, 0, 119, 79, ""); }),
            "File not found: SYSTEM\\THEME.INI");
}

TEST_F(WindowPaintTest, ThemeProblemsStopThePaint) {
  ws_.Write("SYSTEM/THEME.INI", "\"short\",1,4\n");
  EXPECT_EQ(RunEndReport([] { DrawWindowFrame(0, 0, 119, 79, ""); }),
            "Input past end of file: SYSTEM\\THEME.INI");
  std::filesystem::remove(ws_.Dir() / "SYSTEM" / "THEME.INI");
  // The close box reads the theme even when it draws nothing.
  EXPECT_EQ(RunEndReport([] { DrawCloseBox(0, 0, 2); }), "File not found: SYSTEM\\THEME.INI");
}

}  // namespace
}  // namespace toolkit_test
