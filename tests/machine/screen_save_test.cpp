#include "machine/screen_save.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine/display.h"
#include "tests/support/surface.h"
#include "tests/support/workspace.h"

namespace machine {
namespace {

namespace fs = std::filesystem;
using testing_support::ExpectSurface;
using testing_support::Workspace;

// A random picture that surely holds every colour.
void PaintPicture(uint32_t seed) {
  testing_support::PaintRandomPicture(seed);
  for (int c = 0; c < 16; ++c) SetPixel(c, 0, c);
}

std::string PlaneFile(const std::vector<uint8_t>& plane, int length = kPlaneBytes) {
  std::string bytes = {'\xFD',
                       '\x00',
                       '\xA0',
                       '\x00',
                       '\x00',
                       static_cast<char>(length & 0xFF),
                       static_cast<char>((length >> 8) & 0xFF)};
  bytes.append(reinterpret_cast<const char*>(plane.data()), plane.size());
  return bytes;
}

class ScreenSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDisplay(); }
  Workspace ws{false};
};

TEST_F(ScreenSaveTest, SaveWritesTheHeaderAndTheFourPlanes) {
  PaintPicture(5);
  SaveScreen("TEMP12");
  std::vector<uint8_t> plane(kPlaneBytes);
  for (int p = 0; p < 4; ++p) {
    const std::string name = "TEMP12" + std::to_string(p) + ".BSV";
    const std::string bytes = ws.Read(name);
    ASSERT_EQ(bytes.size(), 38407u) << name;
    ReadDisplayPlane(p, plane.data());
    EXPECT_EQ(bytes, PlaneFile(plane)) << name;
  }
  EXPECT_EQ(ws.Read("TEMP120.BSV").substr(0, 7), std::string("\xFD\x00\xA0\x00\x00\x00\x96", 7));
}

TEST_F(ScreenSaveTest, RestoreBringsBackTheWholeScreen) {
  PaintPicture(1);
  const DisplayState saved = Display();
  SaveScreen("TEMP");
  PaintPicture(2);
  SaveScreen("TEMP2");  // replaced by the next save under the same name
  DrawLine(100, 100, 300, 200, 14, LineKind::FilledBox);
  SaveScreen("TEMP2");
  const DisplayState window = Display();

  DrawLine(0, 0, 639, 479, 9, LineKind::FilledBox);
  RestoreScreen("TEMP");
  ExpectSurface(saved, "restore of TEMP");
  RestoreScreen("TEMP2");
  ExpectSurface(window, "restore of TEMP2");
}

// Every save leaves the files equal to the screen, whatever happened to them
// since the last one: written over or replaced by another program, removed. A
// file made read-only is left alone.
TEST_F(ScreenSaveTest, LaterSavesKeepTheFilesEqualToTheScreen) {
  std::vector<uint8_t> plane(kPlaneBytes);
  auto expectFiles = [&](const char* what) {
    for (int p = 0; p < 4; ++p) {
      ReadDisplayPlane(p, plane.data());
      EXPECT_EQ(ws.Read("TEMP" + std::to_string(p) + ".BSV"), PlaneFile(plane))
          << what << ", plane " << p;
    }
  };
  PaintPicture(7);
  SaveScreen("TEMP");
  DrawLine(0, 479, 639, 479, 9, LineKind::Line);  // the last bytes of each plane
  SaveScreen("TEMP");
  expectFiles("one row changed");

  const std::string foreign(kPlaneFileBytes, 'x');
  ws.Write("TEMP0.BSV", foreign);  // written over in place by another program
  ws.Write("TEMP1.BSV.new", foreign);
  fs::rename(ws.Dir() / "TEMP1.BSV.new", ws.Dir() / "TEMP1.BSV");  // replaced
  SaveScreen("TEMP");
  expectFiles("same screen after other writers");

  fs::remove(ws.Dir() / "TEMP2.BSV");
  SaveScreen("TEMP");
  expectFiles("a file removed");

  if (::geteuid() != 0) {
    fs::permissions(ws.Dir() / "TEMP3.BSV", fs::perms::owner_read);
    PaintPicture(8);
    SaveScreen("TEMP");
    ReadDisplayPlane(3, plane.data());
    EXPECT_NE(ws.Read("TEMP3.BSV"), PlaneFile(plane)) << "a file made read-only is left alone";
    fs::permissions(ws.Dir() / "TEMP3.BSV", fs::perms::owner_all);
  }
}

TEST_F(ScreenSaveTest, AScreenThatCannotBeSavedStaysAsItIs) {
  // Directories in the way of planes 1 and 3: those saves fail, the others land.
  fs::create_directory(ws.Dir() / "TEMP1.BSV");
  fs::create_directory(ws.Dir() / "TEMP3.BSV");
  PaintPicture(4);
  const DisplayState shown = Display();
  SaveScreen("TEMP");
  SaveScreen("NoDir/TEMP");
  ExpectSurface(shown, "after the failed saves");
  EXPECT_TRUE(fs::is_directory(ws.Dir() / "TEMP1.BSV"));

  std::vector<uint8_t> plane(kPlaneBytes);
  ReadDisplayPlane(0, plane.data());
  EXPECT_EQ(ws.Read("TEMP0.BSV"), PlaneFile(plane)) << "the plane that could be written";

  if (::geteuid() != 0) {  // permissions do not hold back the superuser
    fs::create_directory(ws.Dir() / "ro");
    fs::permissions(ws.Dir() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    SaveScreen("ro/TEMP");
    ExpectSurface(shown, "after a save into a read-only directory");
    fs::permissions(ws.Dir() / "ro", fs::perms::owner_all);
  }
}

TEST_F(ScreenSaveTest, MissingOrShortFilesRestoreWhatTheyHold) {
  // Plane 0 all ones, but only its first 80 bytes (row 0) in the file; plane 1
  // missing; plane 2 with a length field past the plane; plane 3 only a header.
  const std::vector<uint8_t> ones(kPlaneBytes, 0xFF);
  ws.Write("PART0.BSV", PlaneFile(ones).substr(0, 7 + 80));
  std::string tooLong = PlaneFile(ones, 0xFFFF) + std::string(100, '\xFF');
  ws.Write("PART2.BSV", tooLong);
  ws.Write("PART3.BSV", PlaneFile({}, 38400));

  PaintPicture(6);
  DisplayState want = Display();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (y == 0) want.pixel[y][x] |= 1;
      want.pixel[y][x] |= 4;
    }
  }
  RestoreScreen("part");
  ExpectSurface(want, "restore of partial plane files");

  ws.Write("BAD0.BSV", std::string(38407, '\x01'));  // no block marker
  ws.Write("BAD1.BSV", "\xFD\x00");                  // cut inside the header
  RestoreScreen("BAD");
  RestoreScreen("NOTHING");
  ExpectSurface(want, "restore of files that hold no plane");
}

TEST_F(ScreenSaveTest, ALengthFieldBelowThePlaneLoadsOnlyThatMuch) {
  const std::vector<uint8_t> ones(kPlaneBytes, 0xFF);
  ws.Write("LEN3.BSV", PlaneFile(ones, 2));
  RestoreScreen("LEN");
  for (int x = 0; x < 20; ++x) EXPECT_EQ(ReadPixel(x, 0), x < 16 ? 8 : 0) << "x " << x;
  EXPECT_EQ(ReadPixel(0, 1), 0);
}

}  // namespace
}  // namespace machine
