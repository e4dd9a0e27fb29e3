// norvane-import run as a user runs it: what it refuses, with which status,
// and that a refusal writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/import/encoders.h"
#include "tests/support/command.h"
#include "tests/support/workspace.h"

namespace {

using import_test::MakePixels;
using import_test::Rgba;
using testing_support::ProgramPath;
using testing_support::RunCommand;

std::string Small() {
  return import_test::PngBytes(MakePixels(4, 4, [](int x, int y) {
    return Rgba{uint8_t(x * 60), uint8_t(y * 60), 0, 255};
  }));
}

TEST(ImportProgram, WritesAPictureThatIsAskedFor) {
  testing_support::Workspace workspace;
  workspace.Write("pic.png", Small());
  std::string output;
  ASSERT_EQ(0, RunCommand(ProgramPath("norvane-import") + " pic.png PIC.BMP --fit 2x2 --dither off",
                          &output))
      << output;
  const std::string bmp = workspace.Read("PIC.BMP");
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ("BM", bmp.substr(0, 2));
  EXPECT_EQ(2, bmp[18]);
}

TEST(ImportProgram, RefusesWhatItCannotBringInAndWritesNothing) {
  testing_support::Workspace workspace;
  const auto photo = MakePixels(16, 8, [](int x, int y) {
    return Rgba{uint8_t(x * 16), uint8_t(y * 30), 90, uint8_t(x == 0 ? 0 : 255)};
  });
  const std::string png = import_test::PngBytes(photo);
  const std::string jpeg = import_test::JpegBytes(photo);
  const std::string gif = import_test::GifBytes(photo);
  workspace.Write("notes.png", "just some text\n");
  workspace.Write("picture.bmp", "BM" + std::string(100, '\0'));
  workspace.Write("cut.png", png.substr(0, png.size() / 2));
  workspace.Write("cut.jpg", jpeg.substr(0, jpeg.size() / 2));
  workspace.Write("cut.gif", gif.substr(0, gif.size() - 12));
  std::string bad = png;
  bad[bad.size() / 2] = static_cast<char>(bad[bad.size() / 2] ^ 0x55);
  workspace.Write("bad.png", bad);
  workspace.Write("huge.png", import_test::WithPngSize(png, 10000, 5001));
  workspace.Write("huge.jpg", import_test::WithJpegSize(jpeg, 10000, 5001));
  workspace.Write("huge.gif", import_test::WithGifSize(gif, 10000, 5001));
  workspace.Write("ok.png", png);
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"notes.png out.bmp", 1, "notes.png: it is not a PNG, JPEG or GIF picture"},
      {"picture.bmp out.bmp", 1, "picture.bmp: it is not a PNG, JPEG or GIF picture"},
      {"missing.png out.bmp", 1, "missing.png: the file does not exist"},
      {"cut.png out.bmp", 1, "cut.png: the picture is damaged"},
      {"bad.png out.bmp", 1, "bad.png: the picture is damaged"},
      {"cut.jpg out.bmp", 1, "cut.jpg: the picture is damaged"},
      {"cut.gif out.bmp", 1, "cut.gif: the picture is damaged"},
      {"huge.png out.bmp", 1, "huge.png: the picture is 10000×5001 pixels, more than 50 million"},
      {"huge.jpg out.ico", 1, "huge.jpg: the picture is 10000×5001 pixels, more than 50 million"},
      {"huge.gif out.bmp", 1, "huge.gif: the picture is 10000×5001 pixels, more than 50 million"},
      {"ok.png out.gif", 1, "out.gif: a picture is written as a .bmp or an .ico file"},
      {"ok.png out", 1, "out: a picture is written as a .bmp or an .ico file"},
      {"ok.png", 2, "expected an input file and an output file"},
      {"ok.png out.bmp --fit 0x10", 2, "bad value for --fit: 0x10"},
      {"ok.png out.bmp --palette best", 2, "bad value for --palette: best"},
      {"ok.png out.bmp --dither yes", 2, "bad value for --dither: yes"},
      {"ok.png out.bmp --background 16", 2, "bad value for --background: 16"},
      {"ok.png out.bmp --size 12", 2, "unknown option --size for a picture"},
      {"ok.png out.bmp --fit", 2, "--fit needs a value"},
      {"ok.png out.ico --palette own", 2,
       "an icon is drawn in the standard colours: --palette own is for a .bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string output;
    EXPECT_EQ(c.status, RunCommand(ProgramPath("norvane-import") + " " + c.arguments, &output));
    EXPECT_NE(std::string::npos, output.find("norvane-import: " + c.message)) << output;
    EXPECT_EQ(c.status == 2, output.find("usage: norvane-import") != std::string::npos);
    for (const char* name : {"out.bmp", "out.ico", "out.gif", "out"}) {
      EXPECT_FALSE(std::filesystem::exists(name)) << name;
    }
  }
}

}  // namespace
