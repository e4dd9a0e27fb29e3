// Each kind drawn by the show as the display and the toolkit draw it, the
// page-start state, the order of Save and the pages shown.
#include <string>

#include "machine/display.h"
#include "show/show_state.h"
#include "tests/show/show_fixture.h"
#include "tests/toolkit/picture_files.h"
#include "toolkit/font.h"
#include "toolkit/pictures.h"

namespace show_test {
namespace {

using machine::LineKind;

// A 4-bit bitmap of 3x2 pixels whose palette turns colour 2 red.
std::string PaletteBitmap() {
  // The other entries stay black. The 252 of the file becomes 63 in the display's six-bit register
  // (252 / 4), the value the first test looks for.
  std::vector<picture_files::Rgb> palette(16);
  palette[2] = {252, 0, 0};
  palette[5] = {0, 0, 252};
  // Two pixels a byte, each row padded to four bytes: 25 20 holds the pixels 2, 5, 2 and 52 50
  // holds 5, 2, 5.
  return picture_files::BitmapFile(4, 3, 2, palette,
                                   picture_files::Rows({"25 20 00 00", "52 50 00 00"}));
}

// A 4-bit 4x4 icon: a coloured ring around black.
std::string RingIcon() {
  return picture_files::IconFile(
      4, 4, 8, picture_files::Rows({"cccc 0000", "c00c 0000", "c00c 0000", "cccc 0000"}));
}

// A font parsed from the bytes of a font file.
toolkit::Font Parsed(const std::string& bytes) {
  toolkit::Font font{};
  toolkit::ParseFont(bytes, font);
  return font;
}

// The desktop's font file of the current folder.
toolkit::Font DesktopFile() {
  toolkit::Font font{};
  toolkit::LoadDesktopFontFile(font);
  return font;
}

// The show draws the page from the presentation, then the same picture is built by direct calls in
// the same order, and the two screens must agree. A new object here needs its matching call at the
// same place below.
TEST_F(ShowTest, EachKindIsDrawnByTheDisplayAndTheToolkitOperations) {
  // The files' names differ in case from those the presentation gives, and the presentation
  // separates folders with backslashes, so this also checks that such names are found.
  workspace_.Write("Art/Photo.BMP", PaletteBitmap());
  workspace_.Write("Art/ring.ico", RingIcon());
  workspace_.Write("Fonts/Block.fon", BlockFont());
  AddFont("FONTS\\BLOCK.FON", 7);
  AddBackdrop(1, 3);
  AddText(1, 100, 40, "Block text", 14, 7);
  AddText(1, 100, 60, "Desktop text", 2, 0);  // port 0: no font declares it
  AddShape(presentation::KindLine, 1, -20, 500, 700, -30, 4);
  AddShape(presentation::KindBox, 1, 600, 400, 700, 500, 21);  // past the edges; colour's low bits
  AddShape(presentation::KindFilledBox, 1, 10, 300, 60, 350, 5);
  presentation::Presentation& p = Pres();
  const int circle = Add(presentation::KindCircle, 1);
  // The whole entry is replaced, so the order number from Add is carried over; otherwise the
  // circle would lose its place among the objects.
  p.PresCircleTable[circle] = {p.PresCircleTable[circle].order, 320, 240, 100, 12, 1};
  const int bitmap = Add(presentation::KindBitmap, 1);
  p.PresBitmapTable[bitmap].x = 200, p.PresBitmapTable[bitmap].y = 200;
  p.PresBitmapFiles[bitmap] = "art\\photo.bmp";
  const int icon = Add(presentation::KindIcon, 1);
  // The icon is drawn without this 9 in the expected picture, so the value must have no effect on
  // the screen.
  p.PresIconTable[icon].x = 300, p.PresIconTable[icon].y = 300, p.PresIconTable[icon].extra = 9;
  p.PresIconFiles[icon] = "ART\\RING.ICO";
  AddShape(presentation::KindFilledBox, 1, 400, 100, 450, 150, 2);  // in the bitmap's red
  // Capturing covers both preparing and drawing, and ends before the expected picture is made, so
  // only the show's own warnings are compared.
  testing::internal::CaptureStderr();
  show::PrepareShow(p, show::ShowSources{workspace_.Dir().string(), {}});
  show::DrawStop(0);
  const std::string warnings = testing::internal::GetCapturedStderr();
  // Taken before the graphics mode is set again, because the expected picture is drawn on the same
  // display.
  const machine::SurfaceCopy& actual = Actual();

  machine::SetGraphicsMode();
  // The backdrop is expected to equal a filled box over all 640 by 480 pixels.
  machine::DrawLine(0, 0, 639, 479, 3, LineKind::FilledBox);
  toolkit::DrawFontText(Parsed(BlockFont()), "Block text", 100, 40, 14);
  toolkit::DrawFontText(DesktopFile(), "Desktop text", 100, 60, 2);
  machine::DrawLine(-20, 500, 700, -30, 4, LineKind::Line);
  machine::DrawLine(600, 400, 700, 500, 21, LineKind::Box);
  machine::DrawLine(10, 300, 60, 350, 5, LineKind::FilledBox);
  machine::DrawCircle(320, 240, 100, 12);
  toolkit::DrawBitmapBytes(PaletteBitmap(), 200, 200);
  toolkit::DrawIconBytes(300, 300, RingIcon());
  machine::DrawLine(400, 100, 450, 150, 2, LineKind::FilledBox);
  EXPECT_EQ(Differences(actual), "");
  EXPECT_EQ(actual.palette[2][0], 63) << "the bitmap's palette stays for the rest of the page";
  EXPECT_EQ(warnings,
            "show: font port 0 is not declared by any fopen; its texts use the desktop's font\n");
}

// The stops of the presentation as "page:objects drawn" for each.
std::string Stops() {
  // Stops of one page share their first object, so the counts grow along the page, and waits are
  // counted as objects too.
  const show::ShowState& s = show::Show();
  std::string out;
  for (int i = 0; i < s.stopCount; ++i) {
    out += (out.empty() ? "" : " ") + std::to_string(s.stops[i].page) + ":" +
           std::to_string(s.stops[i].end - s.stops[i].first);
  }
  return out;
}

// Page 2 has no backdrop, so anything left of page 1's colour 9 would show, and its box uses the
// very colour the bitmap on page 1 changed.
TEST_F(ShowTest, EveryPageStartsFromTheStandardRegistersAndABlackScreen) {
  workspace_.Write("photo.bmp", PaletteBitmap());
  presentation::Presentation& p = Pres();
  AddBackdrop(1, 9);
  const int bitmap = Add(presentation::KindBitmap, 1);
  p.PresBitmapFiles[bitmap] = "photo.bmp";
  AddShape(presentation::KindFilledBox, 2, 5, 5, 20, 20, 2);
  show::PrepareShow(p, show::ShowSources{workspace_.Dir().string(), {}});
  show::DrawStop(0);
  // Makes sure the bitmap's red did reach the register; without that, a clean second page would
  // prove nothing.
  ASSERT_NE(machine::Display().palette[2][0], 0);
  show::DrawStop(1);
  const machine::SurfaceCopy& actual = Actual();
  machine::SetGraphicsMode();
  machine::DrawLine(5, 5, 20, 20, 2, LineKind::FilledBox);
  EXPECT_EQ(Differences(actual), "");
}

TEST_F(ShowTest, ObjectsComeInSaveOrderAndPagesAsSaveWritesThem) {
  // The filled boxes overlap; the one with the lower order number is drawn first
  // whatever its kind or slot.
  AddShape(presentation::KindFilledBox, 1, 0, 0, 100, 100, 4);
  AddShape(presentation::KindBox, 1, 0, 0, 100, 100, 6);
  presentation::Presentation& p = Pres();
  // Turns round the order in which the two were added. Drawn as added, the outline would come last
  // and leave 6 at the corner instead of 4.
  p.PresFilledBoxTable[1].order = 2;
  p.PresBoxTable[1].order = 1;
  // Page 3 holds objects, page 5 is declared and empty, page 4 is neither.
  AddShape(presentation::KindLine, 3, 1, 1, 9, 9, 15);
  p.PageExists[5] = 5;
  show::PrepareShow(p, show::ShowSources{});
  EXPECT_EQ(Stops(), "1:2 3:1 5:0");
  show::DrawStop(0);
  EXPECT_EQ(machine::ReadPixel(0, 0), 4) << "the box came first, the filled box over it";
}

TEST_F(ShowTest, WaitsStopThePageAndEachPageEndsWithAStop) {
  AddWait(1);  // a wait before anything
  AddBackdrop(1, 1);
  AddWait(1);
  AddWait(1);  // two waits in a row: two stops
  AddShape(presentation::KindLine, 1, 0, 0, 9, 0, 2);
  AddBackdrop(2, 2);
  AddWait(2);  // the page ends in a wait: no stop after it
  Pres().PageExists[3] = 3;
  show::PrepareShow(Pres(), show::ShowSources{});
  // Page 1 has five objects: wait, backdrop, wait, wait, line. Its waits stop it after 1, 3 and 4
  // objects and its end after 5; page 2 ends on its wait, so it has a single stop.
  EXPECT_EQ(Stops(), "1:1 1:3 1:4 1:5 2:2 3:0");
  // The result is an index into the stops, not a page: page 1 takes 0 to 3, so page 2 begins at 4.
  // Past the last page it is -1.
  EXPECT_EQ(show::FirstStopFrom(2), 4);
  EXPECT_EQ(show::FirstStopFrom(3), 5);
  EXPECT_EQ(show::FirstStopFrom(4), -1);
}

TEST_F(ShowTest, DrawingOnToALaterStopGivesTheScreenDrawnFromThePageStart) {
  workspace_.Write("ring.ico", RingIcon());
  AddBackdrop(1, 7);
  AddWait(1);
  const int icon = Add(presentation::KindIcon, 1);
  Pres().PresIconFiles[icon] = "ring.ico";
  AddWait(1);
  AddShape(presentation::KindBox, 1, 2, 2, 30, 30, 1);
  const show::ShowSources sources{workspace_.Dir().string(), {}};
  show::PrepareShow(Pres(), sources);
  // Each stop here continues from the screen of the one before, the way a show is stepped through.
  for (int stop : {0, 1, 2}) show::DrawStop(stop);
  const machine::SurfaceCopy& stepped = Actual();
  machine::SetGraphicsMode();
  // Preparing again makes the show forget the stop it had reached, so stop 2 is now drawn from the
  // start of the page.
  show::PrepareShow(Pres(), sources);
  show::DrawStop(2);
  EXPECT_EQ(Differences(stepped), "");
}

TEST_F(ShowTest, MissingFontsAndPicturesFallBackAndWarnOncePerPortAndPicture) {
  workspace_.Write("fonts/empty.fon", "");
  AddFont("fonts\\missing.fon", 1);
  AddFont("fonts\\empty.fon", 2);
  // Ports 1 and 2 come twice, yet each may warn only once; port 3 has no font declared at all. The
  // two bitmaps below share a name for the same reason.
  for (int port : {1, 2, 1, 2, 3}) AddText(1, 10, 10 * port, "Hello", 15, port);
  for (int i = 0; i < 2; ++i) {
    const int bitmap = Add(presentation::KindBitmap, 1);
    Pres().PresBitmapFiles[bitmap] = "gone.bmp";
  }
  workspace_.Write("text.ico", "not an icon at all");
  const int icon = Add(presentation::KindIcon, 1);
  Pres().PresIconFiles[icon] = "text.ico";
  testing::internal::CaptureStderr();
  show::PrepareShow(Pres(), show::ShowSources{workspace_.Dir().string(), {}});
  show::DrawStop(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "show: font port 1: fonts\\missing.fon is missing or empty; its texts use the "
            "desktop's font\n"
            "show: font port 2: fonts\\empty.fon is missing or empty; its texts use the "
            "desktop's font\n"
            "show: font port 3 is not declared by any fopen; its texts use the desktop's font\n"
            "show: picture gone.bmp is missing or cannot be drawn; nothing is drawn for it\n"
            "show: picture text.ico is missing or cannot be drawn; nothing is drawn for it\n");
  const machine::SurfaceCopy& actual = Actual();
  machine::SetGraphicsMode();
  const toolkit::Font desktop = DesktopFile();
  // Only the texts are expected, all in the desktop's font; the pictures that can't be drawn must
  // leave no mark.
  for (int port : {1, 2, 1, 2, 3}) toolkit::DrawFontText(desktop, "Hello", 10, 10 * port, 15);
  EXPECT_EQ(Differences(actual), "");
}

// Each text of a page keeps its port's font whatever is drawn between two of
// them: the desktop's font, here also between two stops of the page.
TEST_F(ShowTest, TextsKeepTheirFontWhateverIsDrawnBetweenThem) {
  workspace_.Write("fonts/block.fon", BlockFont());
  AddFont("fonts\\block.fon", 7);
  AddText(1, 10, 10, "One", 14, 7);
  AddText(1, 10, 30, "Two", 14, 7);
  AddText(1, 10, 50, "Desktop", 2, 0);
  AddText(1, 10, 70, "Three", 14, 7);
  AddWait(1);
  AddText(1, 10, 90, "Four", 14, 7);
  testing::internal::CaptureStderr();
  show::PrepareShow(Pres(), show::ShowSources{workspace_.Dir().string(), {}});
  show::DrawStop(0);
  // Drawn past the show with another font, so the show can't count on the toolkit still having its
  // own font when it goes on to stop 1. The text stays on the screen, so the expected picture has
  // it too.
  toolkit::DrawFontText(DesktopFile(), "Between the stops", 10, 400, 5);
  show::DrawStop(1);
  testing::internal::GetCapturedStderr();
  const machine::SurfaceCopy& actual = Actual();

  machine::SetGraphicsMode();
  const toolkit::Font block = Parsed(BlockFont());
  const toolkit::Font desktop = DesktopFile();
  toolkit::DrawFontText(block, "One", 10, 10, 14);
  toolkit::DrawFontText(block, "Two", 10, 30, 14);
  toolkit::DrawFontText(desktop, "Desktop", 10, 50, 2);
  toolkit::DrawFontText(block, "Three", 10, 70, 14);
  toolkit::DrawFontText(desktop, "Between the stops", 10, 400, 5);
  toolkit::DrawFontText(block, "Four", 10, 90, 14);
  EXPECT_EQ(Differences(actual), "");
}

// Port 4 is declared by no font. With no folder given, the block font passed as bytes has to stand
// in for the desktop's font file.
TEST_F(ShowTest, ADesktopFontGivenAsBytesServesTheUndeclaredPorts) {
  AddText(1, 10, 10, "Hello", 15, 4);
  testing::internal::CaptureStderr();
  show::PrepareShow(Pres(), show::ShowSources{{}, BlockFont()});
  show::DrawStop(0);
  testing::internal::GetCapturedStderr();
  const machine::SurfaceCopy& actual = Actual();
  machine::SetGraphicsMode();
  toolkit::DrawFontText(Parsed(BlockFont()), "Hello", 10, 10, 15);
  EXPECT_EQ(Differences(actual), "");
}

}  // namespace
}  // namespace show_test
