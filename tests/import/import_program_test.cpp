// norvane-import run as a user runs it: what it refuses, with which status,
// and that a refusal writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "presentation/presentation.h"
#include "presentation/script.h"
#include "tests/import/encoders.h"
#include "tests/support/command.h"
#include "tests/support/workspace.h"

namespace {

using import_test::MakePixels;
using import_test::Rgba;
using testing_support::ProgramPath;
using testing_support::RunCommand;

// Gives the bytes of an opaque 4 by 4 PNG for cases where the picture itself does not matter. Red
// runs 0, 60, 120, 180 across and green the same down, so no product passes 255.
std::string Small() {
  return import_test::PngBytes(MakePixels(4, 4, [](int x, int y) {
    return Rgba{uint8_t(x * 60), uint8_t(y * 60), 0, 255};
  }));
}

TEST(ImportProgram, WritesAPictureThatIsAskedFor) {
  testing_support::Workspace workspace;
  workspace.Write("pic.png", Small());
  // The output name is in capitals, so the kind of file has to be recognised whatever the case of
  // its extension.
  std::string output;
  ASSERT_EQ(0, RunCommand(ProgramPath("norvane-import") + " pic.png PIC.BMP --fit 2x2 --dither off",
                          &output))
      << output;
  const std::string bmp = workspace.Read("PIC.BMP");
  // A BMP starts with a 14-byte file header and a 40-byte information header, 54 bytes together.
  // Stopping here when the file is shorter keeps the reads below within the string.
  ASSERT_GT(bmp.size(), 54u);
  EXPECT_EQ("BM", bmp.substr(0, 2));
  // Byte 18 is the low byte of the width: 4 pixels fitted into 2x2 give 2.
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
  // The extension says PNG and the content is text, so the refusal must come from looking at the
  // bytes.
  workspace.Write("notes.png", "just some text\n");
  workspace.Write("picture.bmp", "BM" + std::string(100, '\0'));
  workspace.Write("cut.png", png.substr(0, png.size() / 2));
  workspace.Write("cut.jpg", jpeg.substr(0, jpeg.size() / 2));
  // Only the last 12 bytes go, so the start of the GIF is whole and the damage shows only towards
  // its end.
  workspace.Write("cut.gif", gif.substr(0, gif.size() - 12));
  std::string bad = png;
  // XOR with a value that is not zero always changes the byte, and the length stays as it was.
  // This is damage inside the file, where cut.png is merely too short.
  bad[bad.size() / 2] = static_cast<char>(bad[bad.size() / 2] ^ 0x55);
  workspace.Write("bad.png", bad);
  // 10000 × 5001 is 50,010,000, the smallest step in height past the limit: 5000 rows would be
  // exactly 50 million.
  workspace.Write("huge.png", import_test::WithPngSize(png, 10000, 5001));
  workspace.Write("huge.jpg", import_test::WithJpegSize(jpeg, 10000, 5001));
  workspace.Write("huge.gif", import_test::WithGifSize(gif, 10000, 5001));
  // A sound input, so that in the cases using it only the output name or the options can be at
  // fault.
  workspace.Write("ok.png", png);
  // Status 1 stands for a file that cannot be read or written as asked, 2 for a command line that
  // is wrong in itself. The message is kept without the program's name, which the loop puts in
  // front.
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
  // The cases share one workspace, so an output left behind by one of them also fails those after
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string output;
    EXPECT_EQ(c.status, RunCommand(ProgramPath("norvane-import") + " " + c.arguments, &output));
    EXPECT_NE(std::string::npos, output.find("norvane-import: " + c.message)) << output;
    // Compares two truths, so the usage text must appear with status 2 and must be absent with
    // status 1.
    EXPECT_EQ(c.status == 2, output.find("usage: norvane-import") != std::string::npos);
    // The names are relative to the current directory and include the refused ones, out.gif and
    // out, in case a file is created before its name is checked.
    for (const char* name : {"out.bmp", "out.ico", "out.gif", "out"}) {
      EXPECT_FALSE(std::filesystem::exists(name)) << name;
    }
  }
}

TEST(ImportProgram, MakesATalkFromAnOutlineWithItsPicturesBesideIt) {
  testing_support::Workspace workspace;
  std::filesystem::create_directories("notes/pics");
  std::filesystem::create_directories("talks");
  // 800 by 600 is 4:3 and larger than the room on a page, so both pictures have to be scaled down.
  // The remainders keep the channels within a byte.
  const auto photo = MakePixels(800, 600, [](int x, int y) {
    return Rgba{uint8_t(x % 256), uint8_t(y % 256), uint8_t((x + y) % 256), 255};
  });
  workspace.Write("notes/pics/beach.png", import_test::PngBytes(photo));
  workspace.Write("notes/pics/hills.jpg", import_test::JpegBytes(photo));
  // The + line before the second picture becomes the wait expected on page 2.
  workspace.Write("notes/talk.md",
                  "# Holidays\n\nWe went away.\n\n![](pics/beach.png)\n\n# Hills\n+\n"
                  "![](pics/hills.jpg)\n");
  std::string output;
  ASSERT_EQ(0, RunCommand(ProgramPath("norvane-import") +
                              " notes/talk.md talks/talk.prs --backdrop 0 --title-colour 12"
                              " --text-colour 7 --font fonts/verdana.fon",
                          &output))
      << output;
  auto p = std::make_unique<presentation::Presentation>();
  presentation::SetStartUpState(*p);
  // Reading the script back with the presentation's own reader checks its meaning, not its text.
  // No skipped lines means the reader understood everything written.
  const presentation::ScriptResult read = presentation::ReadPresentation(*p, "talks/talk.prs");
  ASSERT_TRUE(read.ok) << read.Message();
  EXPECT_EQ(0, read.skippedLines);
  // The font was given with a forward slash and is stored with a backslash. Records are counted
  // from slot 1.
  EXPECT_EQ("fonts\\verdana.fon", p->PresFontFiles[1]);
  EXPECT_EQ(0, p->PresBackdropTable[1].colour);
  EXPECT_EQ("Holidays", p->PresTextStrings[1]);
  EXPECT_EQ(12, p->PresTextTable[1].colour);
  EXPECT_EQ(7, p->PresTextTable[2].colour);
  EXPECT_EQ("beach.bmp", p->PresBitmapFiles[1]);
  EXPECT_EQ("hills.bmp", p->PresBitmapFiles[2]);
  EXPECT_EQ(2, p->PresBitmapTable[2].page);
  EXPECT_EQ(2, p->PresWaitTable[1].page);
  // The pictures lie beside the script, fitted to where they were put.
  for (const char* bitmap : {"talks/beach.bmp", "talks/hills.bmp"}) {
    const std::string bmp = workspace.Read(bitmap);
    ASSERT_GT(bmp.size(), 54u) << bitmap;
    // The width is stored low byte first: 560 is 0x30, 0x02, or 48 + 512. The casts matter where
    // char is signed, since a byte above 127 would otherwise turn negative.
    const int width = static_cast<uint8_t>(bmp[18]) | static_cast<uint8_t>(bmp[19]) << 8;
    const int height = static_cast<uint8_t>(bmp[22]) | static_cast<uint8_t>(bmp[23]) << 8;
    // Rounding one side to whole pixels moves the products apart: 370 rows ask for 493.3 columns,
    // and 493 × 3 is 1479 against 1480.
    EXPECT_NEAR(width * 3, height * 4, 4) << bitmap;  // 4:3, to the pixel
    EXPECT_LE(width, 560);
    EXPECT_LE(height, 370);
  }
}

TEST(ImportProgram, RefusesAnOutlineItCannotBringInAndWritesNothing) {
  testing_support::Workspace workspace;
  workspace.Write("ok.png", Small());
  workspace.Write("photo.md", "Hi\n\n![](ok.png)\n");
  workspace.Write("missing.md", "# One\n\n![](ok.png)\n\n# Two\n\n![](gone.jpg)\n");
  std::string many;
  for (int i = 1; i <= 51; ++i) many += "# Page " + std::to_string(i) + "\n\n![](ok.png)\n\n";
  workspace.Write("many.md", many);
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"missing.md out.prs", 1, "missing.md:7: gone.jpg: the file does not exist"},
      {"many.md out.prs", 1,
       "many.md:201: the talk needs more than 50 pages, the most the designer holds"},
      {"photo.md out.txt", 1, "out.txt: an outline is written as a .prs presentation"},
      {"photo.md out.prs --font nofont.fon", 1, "nofont.fon: the file does not exist"},
      {"photo.md out.prs --backdrop 16", 2, "bad value for --backdrop: 16"},
      {"photo.md out.prs --bold", 2, "unknown option --bold for an outline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string output;
    EXPECT_EQ(c.status, RunCommand(ProgramPath("norvane-import") + " " + c.arguments, &output));
    EXPECT_NE(std::string::npos, output.find("norvane-import: " + c.message)) << output;
    // ok.bmp is what the good picture would become beside the script, so a half-finished talk is
    // caught too.
    for (const char* name : {"out.prs", "out.txt", "ok.bmp"}) {
      EXPECT_FALSE(std::filesystem::exists(name)) << name;
    }
  }
}

}  // namespace
