// The picture viewer run as a user would: headless, with the end screenshot.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/support/command.h"
#include "tests/support/png_file.h"
#include "tests/support/workspace.h"
#include "tests/toolkit/picture_files.h"

namespace {

using picture_files::BitmapFile;
using picture_files::IconFile;
using picture_files::Rows;
using testing_support::ProgramPath;
using testing_support::RunCommand;

// Runs the viewer on the file until its first look at the mouse and reads the
// end screenshot.
testing_support::RgbImage View(const std::string& file) {
  std::string output;
  // A failed run is only recorded here, because gtest's ASSERT macros need a function that returns
  // void and this one returns the image. The screenshot is then still looked for, and both
  // failures are reported.
  EXPECT_EQ(0, RunCommand(ProgramPath("norvane-view") + " --headless --screenshot end.png " + file,
                          &output))
      << output;
  testing_support::RgbImage image;
  std::string error;
  EXPECT_TRUE(testing_support::ReadPng("end.png", image, error)) << error;
  return image;
}

TEST(ViewProgram, ShowsABitmapInItsOwnColoursAt10And30InWindowOne) {
  testing_support::Workspace workspace;
  // Rows are stored bottom up, one nibble a pixel. The second row, 21 20, is the top line, so its
  // first three nibbles 2, 1, 2 give green, red, green at y 30, and 12 10 gives red, green, red at
  // y 31. The palette's 252 is expected back as 255 on the screen.
  workspace.Write("pic.bmp", BitmapFile(4, 3, 2, {{0, 0, 0}, {252, 0, 0}, {0, 252, 0}},
                                        Rows({"12 10 00 00", "21 20 00 00"})));
  const auto image = View("pic.bmp");
  ASSERT_EQ(640, image.width);
  EXPECT_EQ("0,255,0", image.At(10, 30));
  EXPECT_EQ("255,0,0", image.At(11, 30));
  EXPECT_EQ("0,255,0", image.At(12, 30));
  EXPECT_EQ("255,0,0", image.At(10, 31));
  EXPECT_EQ("0,255,0", image.At(11, 31));
  EXPECT_EQ("0,0,0", image.At(13, 31));  // the last byte's low nibble, past the width
}

TEST(ViewProgram, ShowsAnIconWithItsEdgeBlackInTheWindowsColour) {
  testing_support::Workspace workspace;
  // The last row is again the top line: 9A gives the colours checked at (10,30) and (11,30), and
  // the C of C0 the one at (10,31).
  workspace.Write("pic.ico", IconFile(4, 2, 4, Rows({"C0 00 00 00", "9A 00 00 00"})));
  const auto image = View("pic.ico");
  ASSERT_EQ(640, image.width);
  EXPECT_EQ("85,85,255", image.At(10, 30));
  EXPECT_EQ("85,255,85", image.At(11, 30));
  EXPECT_EQ("255,85,85", image.At(10, 31));
  // This pixel is the 0 nibble of C0. Comparing it with its neighbour avoids fixing the window's
  // colour in the test.
  EXPECT_EQ(image.At(12, 31), image.At(11, 31));  // swept to the background
}

TEST(ViewProgram, EndsWhenTheCloseBoxIsClicked) {
  testing_support::Workspace workspace;
  workspace.Write("pic.ico", IconFile(4, 2, 4, Rows({"C0 00 00 00", "9A 00 00 00"})));
  // The two shots bracket the click. The first proves that the events were being played, and the
  // missing second one that the click ended the program before the rest of the list ran.
  workspace.Write("close.txt", "move 300 200\nshot before.png\nclick 12 12\nshot after.png\n");
  std::string output;
  EXPECT_EQ(0, RunCommand(ProgramPath("norvane-view") + " --headless --events close.txt pic.ico",
                          &output))
      << output;
  EXPECT_TRUE(std::filesystem::exists("before.png"));
  EXPECT_FALSE(std::filesystem::exists("after.png"));
}

TEST(ViewProgram, RefusesWhatItCannotShow) {
  testing_support::Workspace workspace;
  workspace.Write("notes.txt", "text");
  workspace.Write("huge.bmp", "");
  // 100 << 30 is 107374182400, the byte count in the message expected below. It does not fit an
  // int, hence the ull.
  std::filesystem::resize_file("huge.bmp", 100ull << 30);  // sparse
  std::filesystem::create_directory("folder.bmp");
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here, so
  // a viewer that simply opened it would hang the test.
  ASSERT_EQ(mkfifo("fifo.ico", 0644), 0);
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  // Status 2 stands for arguments that are wrong in themselves, status 1 for a well-formed name
  // whose file cannot be used.
  const Case cases[] = {
      {"", 2, "norvane-view: expected one picture file"},
      {"a.bmp b.bmp", 2, "norvane-view: expected one picture file"},
      {"notes.txt", 2, "norvane-view: the file's name must end in .bmp or .ico"},
      {"missing.bmp", 1, "File not found: missing.bmp"},
      {"folder.bmp", 1, "folder.bmp: it is a folder"},
      {"fifo.ico", 1, "fifo.ico: it is a FIFO, not a regular file"},
      {"huge.bmp", 1, "huge.bmp: it is too large (107374182400 bytes; the limit is 64 MiB)"},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_EQ(c.status,
              RunCommand(ProgramPath("norvane-view") + " --headless " + c.arguments, &output))
        << c.arguments;
    EXPECT_NE(std::string::npos, output.find(c.message)) << c.arguments << ": " << output;
  }
}

}  // namespace
